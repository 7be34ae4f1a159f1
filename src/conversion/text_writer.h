#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_buffer.h"
#include "conversion/text_block.h"
#include "platform/code_page_tables/unicode_transcoder.h"
#include "platform/folder.h"
#include "platform/replacement.h"

// A buffered text file written a stretch of a line at a time, each line ended
// by CR LF unless told otherwise; the buffer goes to the file when it is full
// and at the end. The
// file is new, and replaces whatever stood under its name: it takes the name
// as it is made, or only once it is complete. Every failed operation raises
// EInOutError at once, naming the file.
class TextWriter {
 public:
  // `name` names the file in failures. The buffer size is a multiple of
  // kTextBlockSize; a larger buffer gives the same file with fewer calls.
  explicit TextWriter(std::string_view name, std::size_t buffer_size = kTextBlockSize);

  // Releases whatever is still open: a file that never took its name is
  // deleted; one that did keeps what was written before the line under way.
  // Failures are ignored, as the one that stopped the work is the one being
  // reported.
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // A new file in place of the one at `path`, standing under that name from
  // now on, with the permission bits of the open file `model`.
  void CreateNamedNow(std::string_view path, platform::FileHandle model);
  // A new file in place of `name` in `folder`, which takes that name only by
  // PutInPlace.
  void CreateIn(platform::FolderHandle folder, std::string_view name, platform::FileHandle model);
  // The program's standard output, which closing only flushes.
  void OpenStandardOutput();
  // No file: what is written goes nowhere, so that a dry run reads its
  // source through the rules a real run follows and finds what they drop.
  void WriteNowhere() { nowhere_ = true; }

  platform::FileHandle Handle() const { return replacement_.file; }

  // Lines end with `bytes` (at most two) from now on, rather than CR LF.
  void EndLinesWith(std::string_view bytes);
  // Before anything is written: the text written is UTF-8, and goes to the
  // file as UTF-16 or UTF-32 (`page`), after `mark` (see ResultMark).
  void EncodeUnicode(unsigned page, std::string_view mark);
  bool EncodesUnicode() const { return encoder_ != nullptr; }

  // A line begins. Should a failure stop the work before EndLine, the part of
  // the line still in the buffer is not written: a line cut short stays out
  // of the result, but for the blocks of a long line already in the file.
  void BeginLine();
  // The free end of the buffer, never empty: fill a prefix, then Commit it.
  std::span<char> Room() { return {buffer_.data() + end_, buffer_.size() - end_}; }
  void Commit(std::size_t count) {
    end_ += count;
    if (end_ == buffer_.size()) WriteOutFullBuffer();
  }
  void Write(std::string_view bytes);
  // Ends the line with CR LF, or the bytes EndLinesWith chose.
  void EndLine();
  // What ends a line, for a caller that writes whole lines into Room itself.
  std::string_view LineEndBytes() const { return {line_end_, line_end_length_}; }
  // `count` bytes put into Room that end one line or more, each with
  // LineEndBytes: the last `open_tail` of them begin a line still under way,
  // and none means the last line has ended.
  void CommitLines(std::size_t count, std::size_t open_tail);

  // The text is complete: writes out all that waits, as before giving the
  // file a date.
  void Flush();
  // A file named now: all of it written, and closed. Standard output is
  // only flushed.
  void Close();
  // A file named only when complete: all of it written, still under no name
  // of its own (see FinishReplacement), then given its name by PutInPlace.
  void Finish();
  void PutInPlace();
  // The same in place of the watched source (see PutInPlaceOfSource): false,
  // and the result given up, where a program opened the source to write as
  // the result took its name, and the source kept it.
  bool PutInPlaceOfSource(const platform::WriteWatch& watch);
  // Gives up a file that cannot be finished: one not yet named is deleted,
  // one named now is closed without the rest of its buffer and deleted;
  // standard output keeps what it was sent before the line under way.
  void Abandon();

 private:
  void WriteOutFullBuffer();
  platform::OsError WriteOutBuffer();
  platform::OsError WriteEncoded(std::size_t count);
  platform::OsError WriteOutAll();
  platform::OsError Release();

  std::string name_;
  ByteBuffer buffer_;
  platform::Replacement replacement_;
  bool standard_output_ = false;
  bool nowhere_ = false;
  // end_ bytes wait in the buffer.
  std::size_t end_ = 0;
  // Where the unfinished line begins in the buffer, while one is.
  bool line_open_ = false;
  std::size_t line_start_ = 0;
  // What ends a line: line_end_length_ of these bytes.
  char line_end_[2] = {'\r', '\n'};
  std::size_t line_end_length_ = 2;
  // Where the file is UTF-16 or UTF-32: the stage that encodes the UTF-8
  // written, and the bytes it makes of a buffer-full.
  std::unique_ptr<platform::Utf8ToUnicode> encoder_;
  std::vector<char> encoded_;
};

inline void TextWriter::BeginLine() {
  line_open_ = true;
  line_start_ = end_;
}

inline void TextWriter::CommitLines(std::size_t count, std::size_t open_tail) {
  line_open_ = open_tail > 0;
  line_start_ = end_ + count - open_tail;
  Commit(count);
}

// Most line ends fit what is left of the buffer and need no loop; both bytes
// are stored whatever the length, a second one past the end being free room.
inline void TextWriter::EndLine() {
  line_open_ = false;
  if (buffer_.size() - end_ > 2) {
    buffer_[end_] = line_end_[0];
    buffer_[end_ + 1] = line_end_[1];
    end_ += line_end_length_;
    return;
  }
  Write({line_end_, line_end_length_});
}

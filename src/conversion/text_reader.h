#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_buffer.h"
#include "conversion/text_block.h"
#include "conversion/unicode_decoding.h"
#include "platform/file.h"

// Told how much of a file of known size has been read, once a buffer-full:
// with the command line's 64 KiB buffers the cost is lost in the reading.
class ReadProgress {
 public:
  virtual ~ReadProgress() = default;
  virtual void BytesRead(std::uint64_t bytes_read, std::uint64_t size) = 0;
};

// How a TextReader finds the lines of its text.
enum class LineRule {
  // The window's: LF ends a line; every CR is dropped (so CR LF and CR CR LF
  // end a line too, and a lone CR vanishes); at the start of a line, Ctrl+Z
  // or the end of the file ends the input; a Ctrl+Z at a block start ends it
  // anywhere.
  kDos,
  // For a file whose lines end with CR alone (the classic Mac OS's): a CR
  // ends a line too, an LF right after it being part of that end. Ctrl+Z as
  // in kDos.
  kCrEndsLines,
  // Nothing is dropped: CR and LF each end a line, which hands its end on
  // (LineEnd), and Ctrl+Z is a character like any other.
  kAsItCame,
};

// A buffered text file read a stretch of a line at a time under a line rule,
// the window's unless told otherwise, so that a line of any length passes
// through the buffer alone. Every failed read raises EInOutError at once,
// naming the file.
class TextReader {
 public:
  // Reads the open `file`, which it closes when done, unless it is the
  // program's standard input. `name` names it in failures. The buffer size is
  // a multiple of kTextBlockSize; a larger buffer gives the same lines with
  // fewer calls.
  TextReader(platform::FileHandle file, std::string_view name,
             std::size_t buffer_size = kTextBlockSize, bool standard_input = false);
  // Opens the file at `path`, or raises EInOutError.
  static platform::FileHandle Open(std::string_view path);

  // Closes the file if it is still open, ignoring failures: the one that
  // stopped the work is the one being reported.
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  platform::FileHandle Handle() const { return file_; }
  const std::string& Name() const { return name_; }

  // `progress` hears of each read, when the file's size is known; a pipe's or
  // a device's is not, and they read unwatched.
  void ReportReading(ReadProgress* progress);
  // Before the first read: `bytes` already read from the file come first.
  void HoldInput(std::string_view bytes) { held_ = bytes; }
  // Before the first read: the lines are found by `rule`.
  void FollowLineRule(LineRule rule) { rule_ = rule; }
  LineRule Rule() const { return rule_; }
  // Before the first read, after FollowLineRule: the file is UTF-16 or UTF-32 (`page` as chosen,
  // by a name that leaves the byte order open or not), read on as UTF-8, so
  // that the line rules apply to its units (see UnicodeDecoding). The offsets
  // this reader tells stay the file's. In strict mode a unit that is no
  // character raises InexactCharacterError.
  void DecodeUnicode(unsigned page, bool byte_order_open, bool strict);
  bool DecodesUnicode() const { return decoding_ != nullptr; }
  // At the start of the input: its first bytes, as many as the buffer holds,
  // and a way to pass over a mark at the start without it becoming text.
  std::string_view PeekStart();
  void SkipStart(std::size_t count) { position_ += count; }

  // At the start of a line: whether the input has ended.
  bool AtEnd();
  // Inside a line: the unread bytes up to the next CR or the buffer's end;
  // false at the end of the input. The caller looks for the line's LF among
  // them as it copies them, then Consumes `count` of them, and the LF after
  // them when `at_lf`, or the CR after them; false when that ended the line.
  bool UnreadUpToCr(std::string_view& unread);
  bool Consume(std::size_t count, bool at_lf);
  // Under kAsItCame, once a line has ended: the CR or LF that ended it, or
  // nothing where the text ended it.
  std::string_view LineEnd() const;

  // Once the input has ended, what the line rules left out of it: where a
  // Ctrl+Z ended it, if one did, and how many CRs were dropped that ended
  // no line (CR LF and CR CR LF end one; a lone CR joins two lines).
  std::optional<std::uint64_t> CtrlZOffset() const { return ctrl_z_offset_; }
  std::uint64_t LoneCrCount() const { return lone_crs_ + pending_crs_; }
  // How many bytes follow the Ctrl+Z (or Ctrl+Z unit) that ended the input:
  // a file's size tells, the rest of a stream is read.
  std::uint64_t CountBytesAfterCtrlZ();

  // Releases the file: closed, unless it is standard input.
  void Close();

 private:
  bool FillBuffer();
  void ReadNext();
  void DecodeNext();
  std::size_t ReadSome(char* into, std::size_t size);
  platform::OsError Read(char* into, std::size_t size, std::size_t* count);
  std::size_t NextCr();
  std::size_t SearchCr() const;
  void EndInputAtBlockStartCtrlZ();
  bool EndAtCtrlZ(std::size_t position);
  void DropCr();
  void ResolvePendingCrs(char next);
  bool EndLineAtCr();
  platform::OsError Release();

  std::string name_;
  platform::FileHandle file_;
  bool standard_input_;
  ByteBuffer buffer_;
  // The unread bytes are buffer_[position_, end_).
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  // File offset of the first byte the last read brought: of buffer_[0], but
  // where the text is decoded.
  std::uint64_t buffer_offset_ = 0;
  bool input_ended_ = false;
  // The reads found the input's end; the last line, if any, had no end of
  // its own.
  bool exhausted_ = false;
  LineRule rule_ = LineRule::kDos;
  // Under kCrEndsLines, a CR ended the last buffer: an LF first in the next
  // belongs to it.
  bool skip_lf_ = false;
  // Where the text is UTF-16 or UTF-32: the stage that makes it UTF-8, and
  // whether the file has ended under it.
  std::unique_ptr<UnicodeDecoding> decoding_;
  bool file_ended_ = false;
  // Who hears of each read, if anyone, and of what size.
  ReadProgress* progress_ = nullptr;
  std::uint64_t size_ = 0;
  // The position of the first CR at or after position_, or end_.
  std::size_t next_cr_ = 0;
  // How many bytes the last read brought, Ctrl+Z and after included.
  std::size_t filled_ = 0;
  // Bytes read before, served ahead of the file's own.
  std::string_view held_;
  // What the line rules left out. Dropped CRs wait in pending_crs_ until the
  // next byte that is no CR tells whether they ended a line.
  std::optional<std::uint64_t> ctrl_z_offset_;
  std::uint64_t lone_crs_ = 0;
  std::uint64_t pending_crs_ = 0;
};

// The line loop's steps are defined here, so that they inline into it: they
// run a few times for every line.

inline bool TextReader::AtEnd() {
  if (position_ == end_ && !FillBuffer()) return true;
  return buffer_[position_] == kCtrlZ && EndAtCtrlZ(position_);
}

// A CR before an LF, or before more CRs and then an LF, is part of a line
// end; any other is lone. Most files have one CR a line, always before LF.
inline void TextReader::DropCr() {
  ++pending_crs_;
  if (position_ < end_) ResolvePendingCrs(buffer_[position_]);
}

inline void TextReader::ResolvePendingCrs(char next) {
  if (next == '\r') return;
  if (next != '\n') lone_crs_ += pending_crs_;
  pending_crs_ = 0;
}

// The position of the first CR at or after the read position, or end_. It is
// kept, as most files have none or one a line: the search for it then costs
// once per buffer rather than once per line.
inline std::size_t TextReader::NextCr() {
  if (next_cr_ < position_) next_cr_ = SearchCr();
  return next_cr_;
}

inline std::size_t TextReader::SearchCr() const {
  const void* found = std::memchr(buffer_.data() + position_, '\r', end_ - position_);
  if (found == nullptr) return end_;
  return static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
}

inline bool TextReader::UnreadUpToCr(std::string_view& unread) {
  if (position_ == end_ && !FillBuffer()) return false;
  unread = {buffer_.data() + position_, NextCr() - position_};
  return true;
}

inline bool TextReader::Consume(std::size_t count, bool at_lf) {
  position_ += count + (at_lf ? 1 : 0);
  if (at_lf) return false;
  if (position_ == next_cr_ && position_ < end_) {
    ++position_;
    if (rule_ != LineRule::kDos) return EndLineAtCr();
    DropCr();
  }
  return true;
}

// The byte before the read position is the CR or LF just consumed, as a
// buffer is only refilled when a line goes on past its end.
inline std::string_view TextReader::LineEnd() const {
  if (exhausted_) return {};
  return {buffer_.data() + position_ - 1, 1};
}

// The next stretch of the source's line: its bytes up to the next CR, the
// LF or the buffer's end, valid until the next read; false when it was the
// line's last, its line end consumed. For a reader that copies a stretch as
// it is rather than looking for the LF as it copies.
inline bool ReadStretch(TextReader& source, std::string_view& stretch) {
  stretch = {};
  std::string_view unread;
  if (!source.UnreadUpToCr(unread)) return false;
  const void* lf = std::memchr(unread.data(), '\n', unread.size());
  const std::size_t count =
      lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - unread.data())
                    : unread.size();
  stretch = unread.substr(0, count);
  return source.Consume(count, lf != nullptr);
}

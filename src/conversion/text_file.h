#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

// Text files are read in blocks at file offsets that are multiples of this;
// a Ctrl+Z as the first byte of a block ends the input.
inline constexpr std::size_t kTextBlockSize = 128;

// At the start of a line, or at a block start, it ends the input.
inline constexpr char kCtrlZ = '\x1A';

// The longest path a text file's name holds.
inline constexpr std::size_t kMaxTextFilePathLength = 259;

// Told how much of a file of known size has been read, once a buffer-full:
// with the command line's 64 KiB buffers the cost is lost in the reading.
class ReadProgress {
 public:
  virtual ~ReadProgress() = default;
  virtual void BytesRead(std::uint64_t bytes_read, std::uint64_t size) = 0;
};

enum class TextFileMode { kClosed, kInput, kOutput };

// When a new result takes its name. The window's takes it as it is created,
// so that it stands there from then on with what was written before any
// failure; the command line's only once it is complete, so that a failure
// never leaves half a result where an earlier one was.
enum class ResultNaming { kWhenCreated, kWhenComplete };

// A buffered text file with CR LF line ends, read or written a stretch of a
// line at a time, so that a line of any length passes through the buffer
// alone. Every failed operation raises EInOutError at once.
//
// Reading: LF ends a line; every CR is dropped (so CR LF and CR CR LF end a
// line too, and a lone CR vanishes); at the start of a line, Ctrl+Z or the end
// of the file ends the input; a Ctrl+Z at a block start ends it anywhere.
// Writing: each line is followed by CR LF; the buffer goes to the file when
// it is full and when the file is closed.
class TextFile {
 public:
  // A closed file named `path`. The buffer size is a multiple of
  // kTextBlockSize; a larger buffer gives the same results with fewer calls.
  // A path longer than kMaxTextFilePathLength is refused with code 206.
  explicit TextFile(std::string_view path, std::size_t buffer_size = kTextBlockSize);

  // Releases the file if it is still open: what is left of the output is
  // written first, and failures are ignored, since the one that stopped the
  // work is the one being reported.
  ~TextFile();

  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void OpenForInput();
  // A new file that replaces whatever stands under the path, never writing
  // through a link or into a file that is there, with the permissions of
  // `model`, an open input. With kWhenComplete it is written under a name of
  // its own until Close, and a failure before that leaves no trace of it.
  void OpenForOutput(const TextFile& model, ResultNaming naming);
  // The same on the program's standard input or output, whatever the path:
  // block starts count from the start of the stream, and closing only
  // flushes, since the streams are not the program's to close.
  void OpenStandardInput();
  void OpenStandardOutput();
  // After OpenForInput: `progress` hears of each read, when the file's size
  // is known; a pipe's or a device's is not, and they read unwatched.
  void ReportReading(ReadProgress* progress);
  // Before the first read: `bytes` already read from the input come first.
  void HoldInput(std::string_view bytes) { held_ = bytes; }
  // At the start of the input: its first bytes, as many as the buffer holds,
  // and a way to pass over a mark at the start without it becoming text.
  std::string_view PeekStart();
  void SkipStart(std::size_t count) { position_ += count; }

  // At the start of a line: whether the input has ended.
  bool AtEnd();
  // Once the input has ended, what the line rules left out of it: where a
  // Ctrl+Z ended it, if one did, and how many CRs were dropped that ended
  // no line (CR LF and CR CR LF end one; a lone CR joins two lines).
  std::optional<std::uint64_t> CtrlZOffset() const { return ctrl_z_offset_; }
  std::uint64_t LoneCrCount() const { return lone_crs_ + pending_crs_; }
  // How many bytes follow the Ctrl+Z that ended the input: a file's size
  // tells, the rest of a stream is read.
  std::uint64_t CountBytesAfterCtrlZ();
  // Inside a line: the next stretch of it, straight from the buffer and valid
  // until the next call: the bytes up to the next CR, the line end or the
  // buffer's end; it may be empty. False when it is the line's last, the line
  // end consumed.
  bool ReadStretch(std::string_view& stretch);
  // The same for a reader that looks for the line end itself while it copies:
  // the unread bytes up to the next CR or the buffer's end, false at the end
  // of the input. Consume then takes `count` of them, and the LF after them
  // when `at_lf`, or the CR after them; false when that ended the line.
  bool UnreadUpToCr(std::string_view& unread);
  bool Consume(std::size_t count, bool at_lf);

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
  // Ends the line with CR LF.
  void EndLine();

  // An output converted in place keeps its source's owner, group and
  // permission bits; with the date kept, the source's modification time is
  // given once the rest of the buffer is written, so no write comes after.
  void KeepOwnerAndPermissionsOf(const TextFile& model);
  void KeepModificationTimeOf(const TextFile& model);
  // An output kept under a name of its own takes its path here, once all of
  // it is written.
  void Close();
  // Gives up an output that cannot be finished: a file is closed without the
  // rest of its buffer and deleted, failures ignored, as the failure that
  // stopped the work is the one to report; a standard stream keeps what it
  // was sent before the line under way.
  void Abandon();

 private:
  bool FillBuffer();
  platform::OsError Read(std::size_t* count);
  const char* FindCrOrLf();
  std::size_t NextCr();
  static const char* Find(const char* begin, const char* end, char byte);
  void StartInput();
  void StartOutput();
  void EndInputAtBlockStartCtrlZ();
  bool EndAtCtrlZ(std::size_t position);
  void DropCr();
  void ResolvePendingCrs(char next);
  void WriteOutFullBuffer();
  platform::OsError WriteOutBuffer();
  platform::OsError PutInPlace();
  platform::OsError CloseInPlace();
  platform::OsError Release();
  void DeleteUnnamedOutput();

  std::string path_;
  // Output: where the file is written until it takes path_; empty once it has.
  std::string temporary_path_;
  platform::FileHandle handle_ = platform::kNoFile;
  TextFileMode mode_ = TextFileMode::kClosed;
  // A standard stream: released without being closed.
  bool standard_ = false;
  std::vector<char> buffer_;
  // Input: the unread bytes are buffer_[position_, end_). Output: end_ bytes wait.
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  // File offset of buffer_[0] while reading.
  std::uint64_t buffer_offset_ = 0;
  bool input_ended_ = false;
  // Input: who hears of each read, if anyone, and of what size.
  ReadProgress* progress_ = nullptr;
  std::uint64_t size_ = 0;
  // Input: the position of the first CR at or after position_, or end_.
  std::size_t next_cr_ = 0;
  // Input: how many bytes the last read brought, Ctrl+Z and after included.
  std::size_t filled_ = 0;
  // Input: bytes read before, served ahead of the file's own.
  std::string_view held_;
  // Input: what the line rules left out. Dropped CRs wait in pending_crs_
  // until the next byte that is no CR tells whether they ended a line.
  std::optional<std::uint64_t> ctrl_z_offset_;
  std::uint64_t lone_crs_ = 0;
  std::uint64_t pending_crs_ = 0;
  // Output: where the unfinished line begins in the buffer, while one is.
  bool line_open_ = false;
  std::size_t line_start_ = 0;
};

// The line loop's steps are defined here, so that they inline into it: they
// run a few times for every line.

inline bool TextFile::AtEnd() {
  if (position_ == end_ && !FillBuffer()) return true;
  return buffer_[position_] == kCtrlZ && EndAtCtrlZ(position_);
}

// A CR before an LF, or before more CRs and then an LF, is part of a line
// end; any other is lone. Most files have one CR a line, always before LF.
inline void TextFile::DropCr() {
  ++pending_crs_;
  if (position_ < end_) ResolvePendingCrs(buffer_[position_]);
}

inline void TextFile::ResolvePendingCrs(char next) {
  if (next == '\r') return;
  if (next != '\n') lone_crs_ += pending_crs_;
  pending_crs_ = 0;
}

// The stretch ends before a CR, which is dropped, before an LF, which is
// consumed and ends the line with this stretch, or at the buffer's end.
inline bool TextFile::ReadStretch(std::string_view& stretch) {
  stretch = {};
  if (position_ == end_ && !FillBuffer()) return false;
  const char* begin = buffer_.data() + position_;
  const char* stop = FindCrOrLf();
  stretch = {begin, static_cast<std::size_t>(stop - begin)};
  position_ += stretch.size();
  if (position_ == end_) return true;
  ++position_;
  if (*stop != '\r') return false;
  DropCr();
  return true;
}

// The first `byte` of [begin, end), or `end`.
inline const char* TextFile::Find(const char* begin, const char* end, char byte) {
  auto found = std::memchr(begin, byte, static_cast<std::size_t>(end - begin));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// The first CR or LF from the read position on, or the buffer's end.
inline const char* TextFile::FindCrOrLf() {
  return Find(buffer_.data() + position_, buffer_.data() + NextCr(), '\n');
}

// The position of the first CR at or after the read position, or end_. It is
// kept, as most files have none or one a line: the search for it then costs
// once per buffer rather than once per line.
inline std::size_t TextFile::NextCr() {
  if (next_cr_ < position_) {
    next_cr_ = static_cast<std::size_t>(
        Find(buffer_.data() + position_, buffer_.data() + end_, '\r') - buffer_.data());
  }
  return next_cr_;
}

inline bool TextFile::UnreadUpToCr(std::string_view& unread) {
  if (position_ == end_ && !FillBuffer()) return false;
  unread = {buffer_.data() + position_, NextCr() - position_};
  return true;
}

inline bool TextFile::Consume(std::size_t count, bool at_lf) {
  position_ += count + (at_lf ? 1 : 0);
  if (at_lf) return false;
  if (position_ == next_cr_ && position_ < end_) {
    ++position_;
    DropCr();
  }
  return true;
}

inline void TextFile::BeginLine() {
  line_open_ = true;
  line_start_ = end_;
}

// Most line ends fit what is left of the buffer and need no loop.
inline void TextFile::EndLine() {
  line_open_ = false;
  if (buffer_.size() - end_ > 2) {
    buffer_[end_++] = '\r';
    buffer_[end_++] = '\n';
    return;
  }
  Write("\r\n");
}

#include "conversion/text_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "conversion/in_out_error.h"

namespace {

constexpr char kCtrlZ = '\x1A';

// Appends [begin, end) to `line` without its CRs.
void AppendWithoutCr(std::string& line, const char* begin, const char* end) {
  while (begin < end) {
    auto cr =
        static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
    const char* stop = cr != nullptr ? cr : end;
    line.append(begin, stop);
    begin = cr != nullptr ? cr + 1 : end;
  }
}

}  // namespace

TextFile::TextFile(std::string_view path, std::size_t buffer_size)
    : path_(path), buffer_(std::max(buffer_size, kTextBlockSize)) {
  if (path_.size() > kMaxTextFilePathLength) throw EInOutError(platform::kErrorFilenameTooLong);
}

TextFile::~TextFile() { Release(); }

void TextFile::OpenForInput() {
  CheckIo(platform::OpenFileForReading(path_.c_str(), &handle_));
  mode_ = TextFileMode::kInput;
  position_ = end_ = 0;
  buffer_offset_ = 0;
  input_ended_ = false;
}

void TextFile::OpenForOutput() {
  CheckIo(platform::CreateFileForWriting(path_.c_str(), &handle_));
  mode_ = TextFileMode::kOutput;
  end_ = 0;
}

bool TextFile::AtEnd() {
  if (position_ == end_ && !FillBuffer()) return true;
  return buffer_[position_] == kCtrlZ;
}

void TextFile::ReadLine(std::string& line) {
  line.clear();
  while (position_ < end_ || FillBuffer()) {
    const char* begin = buffer_.data() + position_;
    const char* stop = buffer_.data() + end_;
    auto lf = static_cast<const char*>(std::memchr(begin, '\n', end_ - position_));
    AppendWithoutCr(line, begin, lf != nullptr ? lf : stop);
    if (lf != nullptr) {
      position_ = static_cast<std::size_t>(lf - buffer_.data()) + 1;
      return;
    }
    position_ = end_;
  }
}

// Reads the next buffer-full; false once the input has ended. A broken pipe
// means the writer has gone: that is the end of the input, not a failure.
bool TextFile::FillBuffer() {
  if (input_ended_) return false;
  buffer_offset_ += end_;
  position_ = end_ = 0;
  std::size_t count = 0;
  platform::OsError error = platform::ReadFromFile(handle_, buffer_.data(), buffer_.size(), &count);
  if (error != platform::kErrorBrokenPipe) CheckIo(error);
  end_ = error == platform::kSuccess ? count : 0;
  EndInputAtBlockStartCtrlZ();
  if (end_ == 0) input_ended_ = true;
  return end_ > 0;
}

// Block starts are file offsets, not buffer positions, so the buffer's size
// and short reads cannot change where the input ends.
void TextFile::EndInputAtBlockStartCtrlZ() {
  std::size_t first = (kTextBlockSize - buffer_offset_ % kTextBlockSize) % kTextBlockSize;
  for (std::size_t i = first; i < end_; i += kTextBlockSize) {
    if (buffer_[i] == kCtrlZ) {
      end_ = i;
      input_ended_ = true;
      return;
    }
  }
}

void TextFile::WriteLine(std::string_view line) {
  // Most lines fit in what is left of the buffer: one copy and the line end.
  // A line that would fill the buffer exactly goes through Put, which writes
  // the buffer out as soon as it is full.
  if (buffer_.size() - end_ > line.size() + 2) {
    char* out = buffer_.data() + end_;
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\r';
    out[line.size() + 1] = '\n';
    end_ += line.size() + 2;
    return;
  }
  Put(line.data(), line.size());
  Put("\r\n", 2);
}

void TextFile::Put(const char* data, std::size_t size) {
  while (size > 0) {
    std::size_t count = std::min(size, buffer_.size() - end_);
    std::memcpy(buffer_.data() + end_, data, count);
    end_ += count;
    data += count;
    size -= count;
    if (end_ == buffer_.size()) CheckIo(WriteOutBuffer());
  }
}

// The buffer counts as written even when the write fails, so releasing the
// file afterwards does not try the same bytes again.
platform::OsError TextFile::WriteOutBuffer() {
  std::size_t count = std::exchange(end_, 0);
  return count == 0 ? platform::kSuccess : platform::WriteToFile(handle_, buffer_.data(), count);
}

void TextFile::Close() { CheckIo(Release()); }

// Closes an open file, writing out what is left of the output first; the
// handle is given up even when that fails. Returns the first failure.
platform::OsError TextFile::Release() {
  if (mode_ == TextFileMode::kClosed) return platform::kSuccess;
  platform::OsError error = mode_ == TextFileMode::kOutput ? WriteOutBuffer() : platform::kSuccess;
  platform::OsError close_error = platform::CloseFile(handle_);
  handle_ = platform::kNoFile;
  mode_ = TextFileMode::kClosed;
  return error != platform::kSuccess ? error : close_error;
}

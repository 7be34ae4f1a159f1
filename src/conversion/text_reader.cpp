#include "conversion/text_reader.h"

#include <algorithm>
#include <utility>

#include "conversion/in_out_error.h"

TextReader::TextReader(platform::FileHandle file, std::string_view name, std::size_t buffer_size,
                       bool standard_input)
    : name_(name),
      file_(file),
      standard_input_(standard_input),
      buffer_(std::max(buffer_size, kTextBlockSize)) {}

platform::FileHandle TextReader::Open(std::string_view path) {
  const std::string name(path);
  platform::FileHandle file = platform::kNoFile;
  CheckIo(platform::OpenFileForReading(name.c_str(), &file), path);
  return file;
}

TextReader::~TextReader() { Release(); }

void TextReader::ReportReading(ReadProgress* progress) {
  if (progress != nullptr && platform::KnownFileSize(file_, &size_)) progress_ = progress;
}

// Reads the next buffer-full; false once the input has ended. A broken pipe
// means the writer has gone: that is the end of the input, not a failure.
bool TextReader::FillBuffer() {
  if (input_ended_) return false;
  buffer_offset_ += end_;
  position_ = end_ = 0;
  std::size_t count = 0;
  platform::OsError error = Read(&count);
  if (error != platform::kErrorBrokenPipe) CheckIo(error, name_);
  if (progress_ != nullptr) progress_->BytesRead(buffer_offset_ + count, size_);
  end_ = filled_ = error == platform::kSuccess ? count : 0;
  if (pending_crs_ != 0 && end_ != 0) ResolvePendingCrs(buffer_[0]);
  EndInputAtBlockStartCtrlZ();
  next_cr_ = SearchCr();
  if (end_ == 0) input_ended_ = true;
  return end_ > 0;
}

// Block starts are file offsets, not buffer positions, so the buffer's size
// and short reads cannot change where the input ends.
void TextReader::EndInputAtBlockStartCtrlZ() {
  std::size_t first = (kTextBlockSize - buffer_offset_ % kTextBlockSize) % kTextBlockSize;
  for (std::size_t i = first; i < end_; i += kTextBlockSize) {
    if (buffer_[i] == kCtrlZ) {
      end_ = i;
      input_ended_ = true;
      EndAtCtrlZ(i);
      return;
    }
  }
}

platform::OsError TextReader::Read(std::size_t* count) {
  if (held_.empty()) return platform::ReadFromFile(file_, buffer_.data(), buffer_.size(), count);
  *count = std::min(held_.size(), buffer_.size());
  std::memcpy(buffer_.data(), held_.data(), *count);
  held_.remove_prefix(*count);
  return platform::kSuccess;
}

std::string_view TextReader::PeekStart() {
  if (position_ == end_ && !FillBuffer()) return {};
  return {buffer_.data() + position_, end_ - position_};
}

bool TextReader::EndAtCtrlZ(std::size_t position) {
  ctrl_z_offset_ = buffer_offset_ + position;
  return true;
}

std::uint64_t TextReader::CountBytesAfterCtrlZ() {
  if (!ctrl_z_offset_) return 0;
  const std::uint64_t after = *ctrl_z_offset_ + 1;
  std::uint64_t size = 0;
  if (platform::KnownFileSize(file_, &size)) return size > after ? size - after : 0;
  std::uint64_t count = buffer_offset_ + filled_ - after;
  for (;;) {
    std::size_t read = 0;
    platform::OsError error = platform::ReadFromFile(file_, buffer_.data(), buffer_.size(), &read);
    if (error == platform::kErrorBrokenPipe) return count;
    CheckIo(error, name_);
    if (read == 0) return count;
    count += read;
  }
}

void TextReader::Close() { CheckIo(Release(), name_); }

platform::OsError TextReader::Release() {
  if (file_ == platform::kNoFile) return platform::kSuccess;
  const platform::FileHandle file = std::exchange(file_, platform::kNoFile);
  return standard_input_ ? platform::kSuccess : platform::CloseFile(file);
}

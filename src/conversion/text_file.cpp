#include "conversion/text_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "conversion/in_out_error.h"

TextFile::TextFile(std::string_view path, std::size_t buffer_size)
    : path_(path), buffer_(std::max(buffer_size, kTextBlockSize)) {
  if (path_.size() > kMaxTextFilePathLength)
    throw EInOutError(platform::kErrorFilenameTooLong, path_);
}

// An output that never took its name is unfinished and goes.
TextFile::~TextFile() {
  if (!temporary_path_.empty()) DeleteUnnamedOutput();
  Release();
}

void TextFile::OpenForInput() {
  CheckIo(platform::OpenFileForReading(path_.c_str(), &handle_), path_);
  StartInput();
}

void TextFile::OpenForOutput(const TextFile& model, ResultNaming naming) {
  CheckIo(platform::CreateReplacement(path_.c_str(), model.handle_, &handle_, &temporary_path_),
          path_);
  StartOutput();
  if (naming == ResultNaming::kWhenCreated) {
    platform::OsError error = PutInPlace();
    if (error != platform::kSuccess) DeleteUnnamedOutput();
    CheckIo(error, path_);
  }
}

void TextFile::OpenStandardInput() {
  CheckIo(platform::OpenStandardInput(&handle_), path_);
  standard_ = true;
  StartInput();
}

void TextFile::OpenStandardOutput() {
  CheckIo(platform::OpenStandardOutput(&handle_), path_);
  standard_ = true;
  StartOutput();
}

void TextFile::ReportReading(ReadProgress* progress) {
  if (progress != nullptr && platform::KnownFileSize(handle_, &size_)) progress_ = progress;
}

void TextFile::StartInput() {
  mode_ = TextFileMode::kInput;
  position_ = end_ = filled_ = 0;
  ctrl_z_offset_.reset();
  lone_crs_ = pending_crs_ = 0;
  buffer_offset_ = 0;
  input_ended_ = false;
}

void TextFile::StartOutput() {
  mode_ = TextFileMode::kOutput;
  end_ = 0;
  line_open_ = false;
}

// Reads the next buffer-full; false once the input has ended. A broken pipe
// means the writer has gone: that is the end of the input, not a failure.
bool TextFile::FillBuffer() {
  if (input_ended_) return false;
  buffer_offset_ += end_;
  position_ = end_ = 0;
  std::size_t count = 0;
  platform::OsError error = Read(&count);
  if (error != platform::kErrorBrokenPipe) CheckIo(error, path_);
  if (progress_ != nullptr) progress_->BytesRead(buffer_offset_ + count, size_);
  end_ = filled_ = error == platform::kSuccess ? count : 0;
  if (pending_crs_ != 0 && end_ != 0) ResolvePendingCrs(buffer_[0]);
  EndInputAtBlockStartCtrlZ();
  next_cr_ =
      static_cast<std::size_t>(Find(buffer_.data(), buffer_.data() + end_, '\r') - buffer_.data());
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
      EndAtCtrlZ(i);
      return;
    }
  }
}

platform::OsError TextFile::Read(std::size_t* count) {
  if (held_.empty()) return platform::ReadFromFile(handle_, buffer_.data(), buffer_.size(), count);
  *count = std::min(held_.size(), buffer_.size());
  std::memcpy(buffer_.data(), held_.data(), *count);
  held_.remove_prefix(*count);
  return platform::kSuccess;
}

std::string_view TextFile::PeekStart() {
  if (position_ == end_ && !FillBuffer()) return {};
  return {buffer_.data() + position_, end_ - position_};
}

bool TextFile::EndAtCtrlZ(std::size_t position) {
  ctrl_z_offset_ = buffer_offset_ + position;
  return true;
}

std::uint64_t TextFile::CountBytesAfterCtrlZ() {
  if (!ctrl_z_offset_) return 0;
  const std::uint64_t after = *ctrl_z_offset_ + 1;
  std::uint64_t size = 0;
  if (platform::KnownFileSize(handle_, &size)) return size > after ? size - after : 0;
  std::uint64_t count = buffer_offset_ + filled_ - after;
  for (;;) {
    std::size_t read = 0;
    platform::OsError error =
        platform::ReadFromFile(handle_, buffer_.data(), buffer_.size(), &read);
    if (error == platform::kErrorBrokenPipe) return count;
    CheckIo(error, path_);
    if (read == 0) return count;
    count += read;
  }
}

// The buffer goes to the file as soon as it is full.
void TextFile::WriteOutFullBuffer() { CheckIo(WriteOutBuffer(), path_); }

void TextFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t count = std::min(bytes.size(), buffer_.size() - end_);
    std::memcpy(buffer_.data() + end_, bytes.data(), count);
    bytes.remove_prefix(count);
    Commit(count);
  }
}

// The buffer counts as written even when the write fails, so releasing the
// file afterwards does not try the same bytes again.
platform::OsError TextFile::WriteOutBuffer() {
  line_start_ = 0;
  std::size_t count = std::exchange(end_, 0);
  return count == 0 ? platform::kSuccess : platform::WriteToFile(handle_, buffer_.data(), count);
}

void TextFile::KeepOwnerAndPermissionsOf(const TextFile& model) {
  CheckIo(platform::KeepOwnerAndPermissions(handle_, model.handle_), path_);
}

void TextFile::KeepModificationTimeOf(const TextFile& model) {
  CheckIo(WriteOutBuffer(), path_);
  CheckIo(platform::KeepModificationTime(handle_, model.handle_), path_);
}

// The last of the buffer goes out before the file takes its name, so that
// under that name it is only ever complete.
void TextFile::Close() {
  if (temporary_path_.empty()) {
    CheckIo(Release(), path_);
    return;
  }
  platform::OsError error = WriteOutBuffer();
  if (error == platform::kSuccess) error = CloseInPlace();
  if (error != platform::kSuccess) DeleteUnnamedOutput();
  CheckIo(error, path_);
}

void TextFile::Abandon() {
  if (mode_ != TextFileMode::kOutput || standard_) {
    Release();
    return;
  }
  if (!temporary_path_.empty()) {
    DeleteUnnamedOutput();
    return;
  }
  end_ = 0;
  line_open_ = false;
  Release();
  platform::RemoveFile(path_.c_str());
}

platform::OsError TextFile::PutInPlace() {
  platform::OsError error = platform::PutInPlace(handle_, temporary_path_, path_.c_str());
  if (error == platform::kSuccess) temporary_path_.clear();
  return error;
}

platform::OsError TextFile::CloseInPlace() {
  platform::OsError error = platform::CloseInPlace(handle_, temporary_path_, path_.c_str());
  handle_ = platform::kNoFile;
  mode_ = TextFileMode::kClosed;
  if (error == platform::kSuccess) temporary_path_.clear();
  return error;
}

// Closes an output that never took its name, without writing more, and
// deletes it; failures are ignored, as the one that stopped the work is
// the one to report.
void TextFile::DeleteUnnamedOutput() {
  end_ = 0;
  line_open_ = false;
  Release();
  platform::RemoveFile(temporary_path_.c_str());
  temporary_path_.clear();
}

// Closes an open file, writing out what is left of the output first, but for
// a line that a failure cut short; the handle is given up even when writing
// fails. A standard stream is only flushed. Returns the first failure.
platform::OsError TextFile::Release() {
  if (mode_ == TextFileMode::kClosed) return platform::kSuccess;
  if (line_open_) end_ = line_start_;
  platform::OsError error = mode_ == TextFileMode::kOutput ? WriteOutBuffer() : platform::kSuccess;
  platform::OsError close_error = standard_ ? platform::kSuccess : platform::CloseFile(handle_);
  standard_ = false;
  handle_ = platform::kNoFile;
  mode_ = TextFileMode::kClosed;
  return error != platform::kSuccess ? error : close_error;
}

#include "conversion/text_reader.h"

#include <algorithm>
#include <span>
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

void TextReader::DecodeUnicode(unsigned page, bool byte_order_open, bool strict) {
  const std::size_t read_size = std::max(buffer_.size() / 2, kTextBlockSize);
  decoding_ = std::make_unique<UnicodeDecoding>(page, byte_order_open, rule_ != LineRule::kAsItCame,
                                                strict, read_size);
  buffer_.resize(decoding_->MaxOutput());
}

// Fills the buffer until there are unread bytes; false once the input has
// ended.
bool TextReader::FillBuffer() {
  do {
    if (input_ended_) {
      exhausted_ = true;
      return false;
    }
    if (decoding_ != nullptr) {
      DecodeNext();
    } else {
      ReadNext();
    }
    if (skip_lf_ && end_ != 0) {
      skip_lf_ = false;
      if (buffer_[0] == '\n') position_ = 1;
    }
    next_cr_ = SearchCr();
  } while (position_ == end_);
  return true;
}

void TextReader::ReadNext() {
  position_ = 0;
  end_ = ReadSome(buffer_.data(), buffer_.size());
  if (pending_crs_ != 0 && end_ != 0) ResolvePendingCrs(buffer_[0]);
  EndInputAtBlockStartCtrlZ();
  if (end_ == 0) input_ended_ = true;
}

// Reads and decodes until some text comes out or the text has ended.
void TextReader::DecodeNext() {
  position_ = end_ = 0;
  while (end_ == 0 && !decoding_->Ended()) {
    const std::span<char> room = decoding_->Room();
    std::size_t count = 0;
    if (!file_ended_ && !room.empty()) {
      count = ReadSome(room.data(), room.size());
      file_ended_ = count == 0;
    }
    end_ = decoding_->Decode(count, file_ended_, buffer_.data());
  }
  if (pending_crs_ != 0 && end_ != 0) ResolvePendingCrs(buffer_[0]);
  if (!decoding_->Ended()) return;
  input_ended_ = true;
  if (decoding_->CtrlZOffset()) ctrl_z_offset_ = decoding_->CtrlZOffset();
}

// What comes next, the bytes held first; none at the end. A broken pipe
// means the writer has gone: that is the end of the input, not a failure.
std::size_t TextReader::ReadSome(char* into, std::size_t size) {
  buffer_offset_ += filled_;
  std::size_t count = 0;
  const platform::OsError error = Read(into, size, &count);
  if (error != platform::kErrorBrokenPipe) CheckIo(error, name_);
  filled_ = error == platform::kSuccess ? count : 0;
  if (progress_ != nullptr) progress_->BytesRead(buffer_offset_ + filled_, size_);
  return filled_;
}

// Block starts are file offsets, not buffer positions, so the buffer's size
// and short reads cannot change where the input ends.
void TextReader::EndInputAtBlockStartCtrlZ() {
  if (rule_ == LineRule::kAsItCame) return;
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

platform::OsError TextReader::Read(char* into, std::size_t size, std::size_t* count) {
  if (held_.empty()) return platform::ReadFromFile(file_, into, size, count);
  *count = std::min(held_.size(), size);
  std::memcpy(into, held_.data(), *count);
  held_.remove_prefix(*count);
  return platform::kSuccess;
}

std::string_view TextReader::PeekStart() {
  if (position_ == end_ && !FillBuffer()) return {};
  return {buffer_.data() + position_, end_ - position_};
}

// Where the text is decoded, the offset is the Ctrl+Z unit's in the file.
bool TextReader::EndAtCtrlZ(std::size_t position) {
  if (rule_ == LineRule::kAsItCame) return false;
  ctrl_z_offset_ = decoding_ != nullptr ? decoding_->SourceOffset(buffer_.data(), position)
                                        : buffer_offset_ + position;
  return true;
}

// Under kCrEndsLines an LF right after the CR is part of the line's end,
// also when it comes first in the next buffer.
bool TextReader::EndLineAtCr() {
  if (rule_ != LineRule::kCrEndsLines) return false;
  if (position_ == end_) {
    skip_lf_ = true;
  } else if (buffer_[position_] == '\n') {
    ++position_;
  }
  return false;
}

std::uint64_t TextReader::CountBytesAfterCtrlZ() {
  if (!ctrl_z_offset_) return 0;
  const std::uint64_t after = *ctrl_z_offset_ + (decoding_ != nullptr ? decoding_->UnitWidth() : 1);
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

#include "conversion/text_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "conversion/in_out_error.h"

TextWriter::TextWriter(std::string_view name, std::size_t buffer_size)
    : name_(name), buffer_(std::max(buffer_size, kTextBlockSize)) {}

TextWriter::~TextWriter() {
  if (!replacement_.named && !standard_output_) {
    platform::DiscardReplacement(replacement_);
    return;
  }
  Release();
}

// Should naming fail, the file that never took its name goes.
void TextWriter::CreateNamedNow(std::string_view path, platform::FileHandle model) {
  const std::string result(path);
  CheckIo(platform::CreateReplacement(result.c_str(), model, &replacement_), name_);
  const platform::OsError error = platform::PutInPlace(replacement_);
  if (error != platform::kSuccess) platform::DiscardReplacement(replacement_);
  CheckIo(error, name_);
}

void TextWriter::CreateIn(platform::FolderHandle folder, std::string_view name,
                          platform::FileHandle model) {
  CheckIo(platform::CreateReplacementIn(folder, name, model, &replacement_), name_);
}

void TextWriter::OpenStandardOutput() {
  CheckIo(platform::OpenStandardOutput(&replacement_.file), name_);
  standard_output_ = true;
}

void TextWriter::EndLinesWith(std::string_view bytes) {
  line_end_length_ = std::min(bytes.size(), sizeof line_end_);
  std::copy_n(bytes.begin(), line_end_length_, line_end_);
}

void TextWriter::EncodeUnicode(unsigned page, std::string_view mark) {
  encoder_ = std::make_unique<platform::Utf8ToUnicode>(page, mark);
  encoded_.resize(platform::Utf8ToUnicode::MaxOutput(buffer_.size()));
}

// The buffer goes to the file as soon as it is full.
void TextWriter::WriteOutFullBuffer() { CheckIo(WriteOutBuffer(), name_); }

void TextWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t count = std::min(bytes.size(), buffer_.size() - end_);
    std::memcpy(buffer_.data() + end_, bytes.data(), count);
    bytes.remove_prefix(count);
    Commit(count);
  }
}

// The buffer counts as written even when the write fails, so releasing the
// file afterwards does not try the same bytes again.
platform::OsError TextWriter::WriteOutBuffer() {
  line_start_ = 0;
  std::size_t count = std::exchange(end_, 0);
  if (count == 0 || nowhere_) return platform::kSuccess;
  if (encoder_ != nullptr)
    return WriteEncoded(encoder_->Encode({buffer_.data(), count}, encoded_.data()));
  return platform::WriteToFile(replacement_.file, buffer_.data(), count);
}

platform::OsError TextWriter::WriteEncoded(std::size_t count) {
  if (count == 0 || nowhere_) return platform::kSuccess;
  return platform::WriteToFile(replacement_.file, encoded_.data(), count);
}

// The buffer, and what the encoding still holds: the mark of an empty text,
// a UTF-8 sequence cut short at the end. Ending the encoding twice adds
// nothing.
platform::OsError TextWriter::WriteOutAll() {
  platform::OsError error = WriteOutBuffer();
  if (error == platform::kSuccess && encoder_ != nullptr) {
    error = WriteEncoded(encoder_->Finish(encoded_.data()));
  }
  return error;
}

void TextWriter::Flush() { CheckIo(WriteOutAll(), name_); }

void TextWriter::Close() {
  if (encoder_ != nullptr && replacement_.file != platform::kNoFile) Flush();
  CheckIo(Release(), name_);
}

// The last of the buffer goes out before the file takes its name, so that
// under that name it is only ever complete.
void TextWriter::Finish() {
  platform::OsError error = WriteOutAll();
  if (error == platform::kSuccess) error = platform::FinishReplacement(replacement_);
  if (error != platform::kSuccess) platform::DiscardReplacement(replacement_);
  CheckIo(error, name_);
}

void TextWriter::PutInPlace() {
  platform::OsError error = platform::PutInPlace(replacement_);
  if (error != platform::kSuccess) {
    platform::DiscardReplacement(replacement_);
  } else {
    error = platform::CloseReplacement(replacement_);
  }
  CheckIo(error, name_);
}

bool TextWriter::PutInPlaceOfSource(const platform::WriteWatch& watch) {
  bool source_kept = false;
  platform::OsError error = platform::PutInPlaceOfSource(replacement_, watch, &source_kept);
  if (error != platform::kSuccess || source_kept) {
    platform::DiscardReplacement(replacement_);
  } else {
    error = platform::CloseReplacement(replacement_);
  }
  CheckIo(error, name_);
  return !source_kept;
}

void TextWriter::Abandon() {
  end_ = line_open_ ? line_start_ : end_;
  line_open_ = false;
  if (standard_output_) {
    Release();
    return;
  }
  end_ = 0;
  if (!replacement_.named) {
    platform::DiscardReplacement(replacement_);
    return;
  }
  const std::string name = replacement_.name;
  const platform::FolderHandle folder = replacement_.folder;
  platform::CloseFile(std::exchange(replacement_.file, platform::kNoFile));
  platform::RemoveFileIn(folder, name);
  platform::CloseReplacement(replacement_);
}

// Closes an open file, writing out what is left of the buffer first, but for
// a line that a failure cut short; the file is given up even when writing
// fails. Standard output is only flushed. Returns the first failure.
platform::OsError TextWriter::Release() {
  if (replacement_.file == platform::kNoFile) return platform::CloseReplacement(replacement_);
  if (line_open_) end_ = line_start_;
  line_open_ = false;
  const platform::OsError error = WriteOutBuffer();
  if (standard_output_) {
    replacement_.file = platform::kNoFile;
    return error;
  }
  const platform::OsError close_error = platform::CloseReplacement(replacement_);
  return error != platform::kSuccess ? error : close_error;
}

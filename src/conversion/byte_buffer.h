#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

// A buffer of bytes that are not set to anything when it is made: a file's
// reader and writer each have one for every file, most files fill a little
// of it, and zeroing all of it for each would cost more than the copying.
class ByteBuffer {
 public:
  explicit ByteBuffer(std::size_t size)
      : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t index) { return bytes_[index]; }
  char operator[](std::size_t index) const { return bytes_[index]; }

  // A larger or smaller buffer, holding what this one held as far as it goes.
  void resize(std::size_t size) {
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::copy_n(bytes_.get(), std::min(size, size_), bytes.get());
    bytes_ = std::move(bytes);
    size_ = size;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

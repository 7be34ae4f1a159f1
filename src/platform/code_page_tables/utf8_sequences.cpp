#include "platform/code_page_tables/utf8_sequences.h"

#include <algorithm>

namespace platform {
namespace {

unsigned char ByteAt(std::string_view bytes, std::size_t index) {
  return static_cast<unsigned char>(bytes[index]);
}

// The bytes a sequence announces by its first byte; the decoder takes a byte
// no sequence starts with alone.
std::size_t AnnouncedLength(unsigned char first) {
  return std::max<std::size_t>(Utf8SequenceLength(first), 1);
}

// Whether the bytes after the first one of `sequence`, fewer than it
// announces, all continue it.
bool FitsSoFar(std::string_view sequence) {
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    const unsigned char next = ByteAt(sequence, k);
    if (k == 1 ? !Utf8SecondByteFits(ByteAt(sequence, 0), next) : !IsUtf8ContinuationByte(next)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes, bool may_be_cut) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(ByteAt(bytes, i));
    if (length == 0) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k == bytes.size()) return may_be_cut;
      const unsigned char next = ByteAt(bytes, i + k);
      if (k == 1 ? !Utf8SecondByteFits(ByteAt(bytes, i), next) : !IsUtf8ContinuationByte(next)) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

// Only a first byte among the last three can begin a sequence still short of
// its bytes, and only if every byte after it continues it.
std::size_t WholeUtf8Characters(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t at = size > kMostUtf8LeftOut ? size - kMostUtf8LeftOut : 0; at < size; ++at) {
    const std::size_t length = Utf8SequenceLength(ByteAt(bytes, at));
    if (length < 2 || at + length <= size) continue;
    if (FitsSoFar(bytes.substr(at))) return at;
  }
  return size;
}

std::size_t FirstUtf8SequenceLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const std::size_t announced = AnnouncedLength(ByteAt(bytes, 0));
  std::size_t length = 1;
  while (length < std::min(announced, bytes.size()) &&
         IsUtf8ContinuationByte(ByteAt(bytes, length))) {
    ++length;
  }
  return length;
}

std::size_t CountUtf8Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return !IsUtf8ContinuationByte(static_cast<unsigned char>(byte));
  }));
}

}  // namespace platform

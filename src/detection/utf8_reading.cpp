#include "detection/utf8_reading.h"

#include "platform/code_page_tables/utf8_sequences.h"

namespace {

unsigned char ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// How many bytes of a sequence start at `at`: its length where it is whole
// and valid, else 0.
std::size_t ValidSequenceAt(std::string_view bytes, std::size_t at) {
  const std::size_t length = platform::Utf8SequenceLength(ByteAt(bytes, at));
  if (length == 0 || at + length > bytes.size()) return 0;
  if (length > 1 && !platform::Utf8SecondByteFits(ByteAt(bytes, at), ByteAt(bytes, at + 1)))
    return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!platform::IsUtf8ContinuationByte(ByteAt(bytes, at + k))) return 0;
  }
  return length;
}

// At most one odd byte for this many sequences.
constexpr std::size_t kSequencesPerOddByte = 16;

}  // namespace

Utf8Reading ReadAsUtf8(std::string_view bytes) {
  Utf8Reading reading;
  const std::size_t whole = platform::WholeUtf8Characters(bytes);
  for (std::size_t at = 0; at < whole;) {
    if (ByteAt(bytes, at) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = ValidSequenceAt(bytes, at);
    if (length == 0) {
      ++reading.odd;
      ++at;
    } else {
      ++reading.sequences;
      at += length;
    }
  }
  reading.is_utf8 = reading.odd == 0 ? reading.sequences > 0
                                     : reading.odd * kSequencesPerOddByte <= reading.sequences;
  return reading;
}

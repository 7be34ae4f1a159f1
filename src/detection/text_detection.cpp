#include "detection/text_detection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "detection/double_byte_scorer.h"
#include "detection/single_byte_scorer.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace {

unsigned char Byte(char byte) { return static_cast<unsigned char>(byte); }

// Text in UTF-16 without a mark: nearly every other byte is zero, as nearly
// every character of a Latin, Greek or Cyrillic text is below U+0100 or
// U+0500, while the bytes between are not.
unsigned UnmarkedUtf16Page(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return 0;
  std::size_t zero_even = 0, zero_odd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    (i % 2 == 0 ? zero_even : zero_odd) += bytes[i] == 0;
  const std::size_t half = bytes.size() / 2;
  if (zero_odd * 10 >= half * 9 && zero_even * 10 < half) return kUtf16LeCodePage;
  if (zero_even * 10 >= half * 9 && zero_odd * 10 < half) return kUtf16BeCodePage;
  return 0;
}

}  // namespace

// As dos2unix judges: a NUL, or more control characters than text has. TAB,
// LF, VT, FF, CR, Ctrl+Z (DOS's end-of-file mark) and ESC (colours) are text.
bool LooksBinary(std::string_view bytes) {
  std::size_t controls = 0;
  for (char byte : bytes) {
    const unsigned char value = Byte(byte);
    if (value == 0) return true;
    if (value < 0x20 && !(value >= 0x09 && value <= 0x0D) && value != 0x1A && value != 0x1B) {
      ++controls;
    }
  }
  return controls * 100 > bytes.size();
}

unsigned Utf16PageOf(std::string_view bytes) {
  const unsigned marked = platform::ByteOrderMarkOf(bytes).page;
  if (marked == kUtf16LeCodePage || marked == kUtf16BeCodePage) return marked;
  return UnmarkedUtf16Page(bytes);
}

namespace {

bool HasHighBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return Byte(byte) >= 0x80; });
}

TextDetection Unicode(TextKind kind, unsigned page, std::size_t mark) {
  TextDetection detection;
  detection.kind = kind;
  detection.page = page;
  detection.byte_order_mark = mark;
  return detection;
}

}  // namespace

namespace {

// A page's reading of the text and its price, in eighths of a bit.
struct PricedReading {
  TextKind kind;
  unsigned page;
  const char* language;
  std::uint64_t cost;
};

// The single-byte pages' best reading and the best that reads other
// characters, then every double-byte page that reads the text at all: both
// kinds price the same bytes, so the cheapest reading wins whatever its kind.
std::vector<PricedReading> PricedReadings(std::string_view bytes,
                                          platform::CodePagePair system_pages) {
  std::vector<PricedReading> readings;
  const SingleByteReading single = ReadAsSingleBytePage(bytes, system_pages.oem, system_pages.ansi);
  if (single.page != 0) {
    const char* language = single.language != nullptr ? single.language->name : nullptr;
    readings.push_back({TextKind::kSingleByte, single.page, language, single.cost});
  }
  if (single.runner_up != 0)
    readings.push_back({TextKind::kSingleByte, single.runner_up, nullptr, single.runner_up_cost});
  for (const DoubleByteReading& reading :
       ReadAsDoubleBytePages(bytes, bytes.size() == kDetectionSampleSize)) {
    readings.push_back({TextKind::kDoubleByte, reading.page, reading.language->name, reading.cost});
  }
  // Stable: at a tie the single-byte reading, the one known longer, stays first.
  std::stable_sort(readings.begin(), readings.end(),
                   [](const PricedReading& a, const PricedReading& b) { return a.cost < b.cost; });
  return readings;
}

// The cheapest reading, and its margin over the next in bits per byte above 0x7F.
TextDetection ReadInCodePage(std::string_view bytes, platform::CodePagePair system_pages) {
  const std::vector<PricedReading> readings = PricedReadings(bytes, system_pages);
  TextDetection detection;
  detection.kind = TextKind::kSingleByte;
  if (readings.empty()) return detection;
  detection.kind = readings[0].kind;
  detection.page = readings[0].page;
  detection.language = readings[0].language;
  if (readings.size() > 1) {
    detection.runner_up = readings[1].page;
    const auto high_count =
        std::count_if(bytes.begin(), bytes.end(), [](char byte) { return Byte(byte) >= 0x80; });
    detection.margin = static_cast<double>(readings[1].cost - readings[0].cost) / 8.0 /
                       static_cast<double>(std::max<std::ptrdiff_t>(1, high_count));
  }
  return detection;
}

}  // namespace

TextDetection DetectText(std::string_view bytes, platform::CodePagePair system_pages) {
  bytes = bytes.substr(0, kDetectionSampleSize);
  const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(bytes);
  if (mark.page == platform::kUtf8CodePage) return Unicode(TextKind::kUtf8, mark.page, mark.length);
  if (unsigned page = Utf16PageOf(bytes); page != 0) {
    return Unicode(TextKind::kUtf16, page, mark.length);
  }
  TextDetection detection;
  if (LooksBinary(bytes)) {
    detection.kind = TextKind::kBinary;
    return detection;
  }
  if (!HasHighBytes(bytes)) return detection;
  if (platform::IsValidUtf8(bytes, bytes.size() == kDetectionSampleSize))
    return Unicode(TextKind::kUtf8, platform::kUtf8CodePage, 0);
  return ReadInCodePage(bytes, system_pages);
}

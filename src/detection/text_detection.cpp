#include "detection/text_detection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "detection/double_byte_scorer.h"
#include "detection/iso2022jp_reading.h"
#include "detection/markup.h"
#include "detection/single_byte_scorer.h"
#include "detection/unicode_units.h"
#include "detection/utf8_reading.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

unsigned char Byte(char byte) { return static_cast<unsigned char>(byte); }

// Text in UTF-16 without a mark: nearly every other byte is zero, as nearly
// every character of a Latin, Greek or Cyrillic text is below U+0100 or
// U+0500, while the bytes between are not.
unsigned MostlyZeroUtf16Page(std::string_view bytes) {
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
  return MostlyZeroUtf16Page(bytes);
}

namespace {

bool HasHighBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return Byte(byte) >= 0x80; });
}

TextDetection Unicode(TextKind kind, unsigned page, std::size_t mark,
                      Sureness sureness = Sureness::kSure) {
  TextDetection detection;
  detection.kind = kind;
  detection.page = page;
  detection.byte_order_mark = mark;
  detection.sureness = sureness;
  return detection;
}

// A page's reading of the text and its price, in eighths of a bit.
struct PricedReading {
  TextKind kind;
  unsigned page;
  const char* language;
  std::uint64_t cost;
};

// What a reading of the page a text names for itself is spared, as the
// single-byte pages' readings are (kDeclaredPageBonus).
constexpr std::uint64_t kDeclaredBonus = 64;

void AddReadings(const std::vector<DoubleByteReading>& found, TextKind kind, unsigned declared,
                 std::vector<PricedReading>& readings) {
  for (const DoubleByteReading& reading : found) {
    const std::uint64_t bonus = reading.page == declared ? kDeclaredBonus : 0;
    const std::uint64_t cost = reading.cost > bonus ? reading.cost - bonus : 0;
    readings.push_back({kind, reading.page, reading.language->name, cost});
  }
}

// The single-byte pages' best reading and the best that reads other
// characters, then every double-byte page that reads the text at all, and
// UTF-16 where the text is all Japanese, Chinese or Korean characters in it:
// each prices the same bytes, so the cheapest reading wins whatever its kind.
std::vector<PricedReading> PricedReadings(std::string_view bytes, std::string_view raw,
                                          const PagePreferences& preferences) {
  std::vector<PricedReading> readings;
  const SingleByteReading single = ReadAsSingleBytePage(bytes, preferences);
  if (single.page != 0) {
    const char* language = single.language != nullptr ? single.language->name : nullptr;
    readings.push_back({TextKind::kSingleByte, single.page, language, single.cost});
  }
  if (single.runner_up != 0) {
    const char* language =
        single.runner_up_language != nullptr ? single.runner_up_language->name : nullptr;
    readings.push_back({TextKind::kSingleByte, single.runner_up, language, single.runner_up_cost});
  }
  AddReadings(ReadAsDoubleBytePages(bytes), TextKind::kDoubleByte, preferences.declared, readings);
  AddReadings(ReadAsCjkUtf16(raw), TextKind::kUtf16, preferences.declared, readings);
  std::stable_sort(readings.begin(), readings.end(),
                   [](const PricedReading& a, const PricedReading& b) { return a.cost < b.cost; });
  return readings;
}

// How sure a reading is, by how far it is ahead of the next: in all, in
// bits, which says how much likelier it is, and per byte above 0x7F, which
// says how much of the text bears it out. Set with bench/detection/
// tune-sureness on the tuning part of the sources, apart from the models'
// and the benchmark's: there no reading at least 8 bits and 1 bit a byte
// ahead was wrong (of 6,269); `sure` asks a step more, 12 bits. Of those
// less sure but 8 bits and a quarter of a bit a byte ahead, 1 in 501 was;
// of those 32 bits ahead with less a byte (a long text of rare characters,
// a list of the rare kanji of the extension rows), none of 16.
constexpr double kSureBits = 12.0;
constexpr double kSureBitsPerByte = 1.0;
constexpr double kLikelyBits = 8.0;
constexpr double kLikelyBitsPerByte = 0.25;
constexpr double kLikelyBitsAtAnyRate = 32.0;

Sureness SurenessOf(double bits, double bits_per_byte) {
  if (bits >= kSureBits && bits_per_byte >= kSureBitsPerByte) return Sureness::kSure;
  if ((bits >= kLikelyBits && bits_per_byte >= kLikelyBitsPerByte) || bits >= kLikelyBitsAtAnyRate)
    return Sureness::kLikely;
  return Sureness::kUnsure;
}

// Classic Mac OS ended lines with CR alone; DOS, Windows and Unix with LF,
// after a CR or not.
LineEnds LineEndsOf(std::string_view bytes) {
  if (bytes.find('\n') != std::string_view::npos) return LineEnds::kLineFeeds;
  return bytes.find('\r') != std::string_view::npos ? LineEnds::kCarriageReturns : LineEnds::kNone;
}

// The cheapest reading, the next, and how far the first is ahead.
TextDetection ReadInCodePage(std::string_view raw, platform::CodePagePair system_pages) {
  const PagePreferences preferences{system_pages.oem, system_pages.ansi, DeclaredPage(raw),
                                    LineEndsOf(raw)};
  const std::string text = WithoutMarkup(raw);
  const std::vector<PricedReading> readings = PricedReadings(text, raw, preferences);
  TextDetection detection;
  detection.kind = TextKind::kSingleByte;
  detection.declared_page = preferences.declared;
  if (readings.empty()) return detection;
  detection.kind = readings[0].kind;
  detection.page = readings[0].page;
  detection.language = readings[0].language;
  if (readings.size() > 1) {
    detection.runner_up = readings[1].page;
    detection.runner_up_language = readings[1].language;
    const auto high_count =
        std::count_if(text.begin(), text.end(), [](char byte) { return Byte(byte) >= 0x80; });
    const double bits = static_cast<double>(readings[1].cost - readings[0].cost) / 8.0;
    detection.margin = bits / static_cast<double>(std::max<std::ptrdiff_t>(1, high_count));
    detection.sureness = SurenessOf(bits, detection.margin);
  }
  return detection;
}

// ISO-2022-JP's escape sequences name it: no other page reads them as
// characters. Sure where every character reads, likely where a few do not.
TextDetection Iso2022Jp(const Iso2022JpReading& reading) {
  TextDetection detection;
  detection.kind = TextKind::kDoubleByte;
  detection.page = reading.page;
  detection.language = "Japanese";
  detection.sureness = reading.odd == 0 ? Sureness::kSure : Sureness::kLikely;
  return detection;
}

// UTF-8's or UTF-16's mark at the start.
TextDetection Marked(const platform::ByteOrderMark& mark) {
  return Unicode(mark.page == platform::kUtf8CodePage ? TextKind::kUtf8 : TextKind::kUtf16,
                 mark.page, mark.length);
}

}  // namespace

TextDetection DetectText(std::string_view bytes, platform::CodePagePair system_pages) {
  bytes = bytes.substr(0, kDetectionSampleSize);
  if (const unsigned utf32 = Utf32MarkPageOf(bytes); utf32 != 0)
    return Unicode(TextKind::kUtf16, utf32, 4);
  if (const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(bytes); mark.page != 0)
    return Marked(mark);
  const bool nul = std::find(bytes.begin(), bytes.end(), '\0') != bytes.end();
  // Before telling binary: 50222's SO and SI are control characters.
  if (const Iso2022JpReading jis = nul ? Iso2022JpReading{} : ReadAsIso2022Jp(bytes); jis.page != 0)
    return Iso2022Jp(jis);
  if (nul || LooksBinary(bytes)) {
    if (const unsigned page = UnmarkedUnicodePage(bytes); page != 0)
      return Unicode(TextKind::kUtf16, page, 0);
    TextDetection detection;
    detection.kind = TextKind::kBinary;
    return detection;
  }
  if (!HasHighBytes(bytes)) return TextDetection{};
  if (const Utf8Reading utf8 = ReadAsUtf8(bytes); utf8.is_utf8)
    return Unicode(TextKind::kUtf8, platform::kUtf8CodePage, 0,
                   utf8.odd == 0 ? Sureness::kSure : Sureness::kLikely);
  return ReadInCodePage(bytes, system_pages);
}

// The detector on paragraphs written for these tests (none comes from the
// texts its models were made from), each in the pages its language is
// written in.
#include <gtest/gtest.h>

#include <string>

#include "detection/text_detection.h"
#include "platform/code_page_tables/recoding_tables.h"

namespace {

constexpr platform::CodePagePair kUsPair{437, 1252};

// `text` in `page`, byte for byte as Windows converts it.
std::string Encode(const std::u16string& text, unsigned page) {
  const platform::SingleBytePage* table = platform::FindSingleBytePage(page);
  if (table == nullptr) return {};
  static platform::FromUnicodeTable from_unicode;
  platform::FillFromUnicode(*table, from_unicode);
  std::string bytes;
  for (char16_t unit : text) bytes += static_cast<char>(from_unicode[unit]);
  return bytes;
}

struct Paragraph {
  const char* language;
  std::u16string text;
  std::vector<unsigned> pages;
};

const Paragraph kParagraphs[] = {
    {"German",
     u"Über die Brücke gehen täglich viele Fußgänger, während die Straßenbahn wieder "
     u"größere Verspätungen hat und niemand weiß, warum.",
     {850, 1252, 28591}},
    {"Portuguese",
     u"A viagem de comboio até à aldeia demorou três horas, mas a paisagem não deixou "
     u"ninguém indiferente.",
     {860, 850, 1252}},
    {"Polish",
     u"Każdego wieczoru spędzamy czas przy ognisku, słuchając opowieści o dawnych "
     u"czasach i jedząc pieczone ziemniaki.",
     {852, 1250}},
    {"Russian",
     u"Сегодня утром мы долго гуляли по старому парку, а потом пили горячий чай с "
     u"вареньем и говорили о будущем.",
     {866, 1251, 855, 20866, 28595}},
    {"Greek",
     u"Το πρωί περπατήσαμε στην παραλία και μετά καθίσαμε σε ένα μικρό καφενείο για "
     u"να πιούμε καφέ.",
     {737, 1253, 869}},
    {"Turkish",
     u"Bugün hava çok güzel olduğu için çocuklarla birlikte sahilde uzun bir yürüyüş "
     u"yaptık ve dondurma yedik.",
     {857, 1254}},
    {"Lithuanian",
     u"Šiandien rytą ėjome per senamiestį, o vakare žiūrėjome filmą su draugais ir "
     u"valgėme cepelinus.",
     {775, 1257}},
    {"Arabic",
     u"ذهبنا صباح اليوم إلى السوق واشترينا الخبز والخضار الطازجة ثم جلسنا في المقهى.",
     {720, 1256}},
    {"Thai", u"เมื่อเช้านี้เราไปตลาดเพื่อซื้อผักสดและขนมปัง แล้วนั่งดื่มกาแฟที่ร้านเล็กๆ", {874}},
    {"Hebrew",
     u"הבוקר הלכנו לשוק לקנות ירקות טריים, לחם חם וגבינה, ואחר כך ישבנו בבית קפה קטן.",
     {862, 1255}},
};

// Each paragraph is read in its page as the same characters: by that very
// page, or by one that holds them at the same bytes.
TEST(DetectText, ReadsEachParagraphInItsPage) {
  for (const Paragraph& paragraph : kParagraphs) {
    for (unsigned page : paragraph.pages) {
      SCOPED_TRACE(std::string(paragraph.language) + " in " + std::to_string(page));
      const std::string bytes = Encode(paragraph.text, page);
      TextDetection detection = DetectText(bytes, kUsPair);
      EXPECT_EQ(detection.kind, TextKind::kSingleByte);
      EXPECT_EQ(Encode(paragraph.text, detection.page), bytes) << "read as " << detection.page;
      EXPECT_GT(detection.margin, 0.5);
    }
  }
}

// German's letters stand at the same bytes in 437 and 850: the system's page
// wins, and without it Windows' own page over DOS's.
TEST(DetectText, AmongPagesThatReadAlikeTheSystemsPairWins) {
  const std::string bytes = Encode(kParagraphs[0].text, 850);
  EXPECT_EQ(DetectText(bytes, {850, 1252}).page, 850u);
  EXPECT_EQ(DetectText(bytes, {437, 1252}).page, 437u);
  const std::string windows = Encode(kParagraphs[0].text, 1252);
  EXPECT_EQ(DetectText(windows, {866, 1251}).page, 1252u);
}

TEST(DetectText, UnicodeAsciiAndBinary) {
  const struct {
    const char* what;
    std::string bytes;
    TextKind kind;
    unsigned page;
    std::size_t mark;
  } kCases[] = {
      {"UTF-8", "caf\xC3\xA9 cr\xC3\xA8me\n", TextKind::kUtf8, 65001, 0},
      {"UTF-8 with its mark", "\xEF\xBB\xBFplain\n", TextKind::kUtf8, 65001, 3},
      {"UTF-16 LE with its mark", std::string("\xFF\xFEh\0i\0", 6), TextKind::kUtf16, 1200, 2},
      {"UTF-16 BE with its mark", std::string("\xFE\xFF\0h\0i", 6), TextKind::kUtf16, 1201, 2},
      {"UTF-16 LE without", std::string("h\0e\0l\0l\0o\0", 10), TextKind::kUtf16, 1200, 0},
      {"ASCII", "plain text\r\n\x1A", TextKind::kAscii, 0, 0},
      {"a NUL", std::string("ab\0cd\xE9", 6), TextKind::kBinary, 0, 0},
      {"control characters", std::string(20, 'a') + "\x01\x02\x03", TextKind::kBinary, 0, 0},
      {"a lead byte at the end is no UTF-8", "caf\xE9", TextKind::kSingleByte, 1252, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TextDetection detection = DetectText(c.bytes, kUsPair);
    EXPECT_EQ(detection.kind, c.kind);
    EXPECT_EQ(detection.page, c.page);
    EXPECT_EQ(detection.byte_order_mark, c.mark);
  }
}

TEST(IsValidUtf8, RefusesWhatWindowsWouldReplace) {
  EXPECT_TRUE(IsValidUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80", false));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF", false));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80", false));      // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80", false));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE2\x82", false));
  EXPECT_TRUE(IsValidUtf8("\xE2\x82", true));
}

}  // namespace

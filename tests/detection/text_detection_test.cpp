// The detector on paragraphs written for these tests (none comes from the
// texts its models were made from), each in the pages its language is
// written in.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "detection/text_detection.h"
#include "detection_test_text.h"
#include "platform/code_page_tables/double_byte_pages.h"

namespace {

constexpr platform::CodePagePair kUsPair{437, 1252};

bool IsDoubleByte(unsigned page) { return platform::FindDoubleBytePage(page) != nullptr; }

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
    {"Japanese",
     u"昨日は友達と一緒に新しい喫茶店へ行きました。窓の外では雨が静かに降っていて、"
     u"温かいコーヒーを飲みながら夏休みの旅行について長い時間話しました。",
     {932}},
    {"Chinese (Simplified)",
     u"今天早上我们去公园散步，看见很多老人在打太极拳。中午回家以后，妈妈做了一顿"
     u"丰盛的午饭，大家都吃得很开心。",
     {936}},
    {"Chinese (Traditional)",
     u"昨天晚上我們在夜市買了許多小吃，還遇到幾位很久沒見的老朋友。大家一邊聊天一邊"
     u"散步，直到深夜才回家。",
     {950}},
    {"Korean",
     u"오늘 아침에는 비가 많이 와서 우산을 들고 학교에 갔습니다. 점심에는 친구들과 함께 "
     u"따뜻한 국수를 먹고 도서관에서 공부했습니다.",
     {949}},
};

const Paragraph& ParagraphIn(const std::string& language) {
  for (const Paragraph& paragraph : kParagraphs) {
    if (paragraph.language == language) return paragraph;
  }
  throw std::logic_error("no paragraph in " + language);
}

// Each paragraph is read in its page as the same characters: by that very
// page, or by one that holds them at the same bytes.
TEST(DetectText, ReadsEachParagraphInItsPage) {
  for (const Paragraph& paragraph : kParagraphs) {
    for (unsigned page : paragraph.pages) {
      SCOPED_TRACE(std::string(paragraph.language) + " in " + std::to_string(page));
      const std::string bytes = Encode(paragraph.text, page);
      TextDetection detection = DetectText(bytes, kUsPair);
      EXPECT_EQ(detection.kind, IsDoubleByte(page) ? TextKind::kDoubleByte : TextKind::kSingleByte);
      EXPECT_EQ(Encode(paragraph.text, detection.page), bytes) << "read as " << detection.page;
      EXPECT_GT(detection.margin, 0.5);
    }
  }
}

// A double-byte page is the only one that reads its language: the page and
// the language are named exactly, and surely, however little of it there is.
TEST(DetectText, NamesEachDoubleBytePageAndItsLanguage) {
  for (const Paragraph& paragraph : kParagraphs) {
    const unsigned page = paragraph.pages.front();
    if (!IsDoubleByte(page)) continue;
    // The whole paragraph, then its first sentence: one short line.
    const std::u16string sentence =
        paragraph.text.substr(0, paragraph.text.find_first_of(u"。.") + 1);
    for (const std::u16string& text : {paragraph.text, sentence}) {
      SCOPED_TRACE(std::string(paragraph.language) + " in " + std::to_string(page) + ", " +
                   std::to_string(text.size()) + " characters");
      const TextDetection detection = DetectText(Encode(text, page), kUsPair);
      EXPECT_EQ(detection.page, page);
      EXPECT_STREQ(detection.language, paragraph.language);
      EXPECT_GE(detection.margin, 2.0);
    }
  }
}

// Short lines of single-byte pages that double-byte pages read too: words
// with an even number of letters, a pair of letters a character; or a letter
// and the ASCII letter after it, a character inside a Latin word, and at
// times a common one (Polish "Żółte łąki" in ISO 8859-2 reads as Big5's
// "草速e 陰ki"). The single-byte page still wins.
TEST(DetectText, SingleBytePagesThatDoubleBytePagesAlsoReadStayTheirs) {
  const struct {
    const char* language;
    std::u16string text;
    unsigned page;
  } kCases[] = {
      {"Russian", u"Файл не найден", 1251},
      {"Russian", u"Файл не найден", 866},
      {"Russian", u"Файл не найден", 20866},
      {"Greek", u"Κλείσιμο όλων", 1253},
      {"Hebrew", u"שלום עולם", 1255},
      {"Thai", u"สวัสดีครับ", 874},
      {"French", u"Fichier créé", 1252},
      {"German", u"Größe ändern", 850},
      {"Polish", u"Będą ładne", 1250},
      {"Danish", u"Smørrebrød er lækkert", 850},
      {"Dutch", u"Een geëxporteerde ruïne", 437},
      {"Polish", u"Żółte łąki", 28592},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.language) + " in " + std::to_string(c.page));
    const std::string bytes = Encode(c.text, c.page);
    const TextDetection detection = DetectText(bytes, kUsPair);
    EXPECT_EQ(detection.kind, TextKind::kSingleByte);
    EXPECT_EQ(Encode(c.text, detection.page), bytes) << "read as " << detection.page;
  }
}

// A lead byte alone, or a pair the page gives no character, costs its page
// much: one in a short line rules the page out, while a last character cut
// short costs nothing, wherever the bytes end.
TEST(DetectText, ALeadByteAloneCostsItsPageButNotAtTheEnd) {
  const std::string japanese = Encode(ParagraphIn("Japanese").text, 932);
  ASSERT_EQ(DetectText(japanese, kUsPair).page, 932u);
  const std::string cut = japanese.substr(0, japanese.size() - 1);
  ASSERT_TRUE(platform::IsLeadByte(*platform::FindDoubleBytePage(932),
                                   static_cast<unsigned char>(cut.back())));
  EXPECT_EQ(DetectText(cut, kUsPair).page, 932u);
  // A short line of a single-byte page that a double-byte page reads but for
  // a lead byte before a space stays single-byte.
  const std::string line = Encode(u"Größe ändern", 850);
  EXPECT_EQ(Decode(line, DetectText(line, kUsPair).page), u"Größe ändern");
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
      {"Japanese in UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", TextKind::kUtf8, 65001, 0},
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

}  // namespace

// The detector on the files people really have: DOS screens drawn with box
// characters, nearly-ASCII text with a symbol or two, truncated files,
// Unicode without a byte order mark, web pages that name their page, text
// with colour escapes. Every text here was written for these tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detection/text_detection.h"
#include "detection_test_text.h"
#include "platform/code_page_tables/double_byte_pages.h"

namespace {

constexpr platform::CodePagePair kUsPair{437, 1252};

struct Case {
  const char* what;
  std::u16string text;
  unsigned page;
};

// The detector must name the text's page, or one that reads its bytes as the
// same characters; and act on it: sure or likely.
void ExpectReadRight(const Case& c, const std::string& bytes,
                     platform::CodePagePair pair = kUsPair) {
  SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(c.page));
  const TextDetection detection = DetectText(bytes, pair);
  EXPECT_EQ(Decode(bytes, detection.page), Decode(bytes, c.page)) << "read as " << detection.page;
  EXPECT_NE(detection.sureness, Sureness::kUnsure) << "read as " << detection.page;
}

std::u16string Repeat(const std::u16string& text, std::size_t bytes_at_least) {
  std::u16string repeated;
  while (repeated.size() < bytes_at_least) repeated += text;
  return repeated;
}

const std::u16string kGermanMenu =
    u"╔══════════════════════════╗\n"
    u"║  Datei öffnen       F3   ║\n"
    u"║  Speichern unter    F2   ║\n"
    u"║  Drucken            F9   ║\n"
    u"╠══════════════════════════╣\n"
    u"║  Programm beenden   Alt+X║\n"
    u"╚══════════════════════════╝\n"
    u" Wählen Sie einen Befehl mit den Pfeiltasten und drücken Sie die Eingabetaste.\n";

const std::u16string kHungarianTable =
    u"┌────────────┬──────────┬────────┐\n"
    u"│ Név        │ Város    │ Összeg │\n"
    u"├────────────┼──────────┼────────┤\n"
    u"│ Kovács Éva │ Győr     │  1 250 │\n"
    u"│ Szabó Ödön │ Pécs     │    870 │\n"
    u"│ Tóth Lőrinc│ Szeged   │  2 015 │\n"
    u"└────────────┴──────────┴────────┘\n";

const std::u16string kBlockArt =
    u"  ▄▄▄▄  ▄▄▄▄▄ ▄▄▄▄   ▄▄▄▄\n"
    u" █    █ █     █   █ █    \n"
    u" ▓▓▓▓▓▓ ▓▓▓▓  ▓▓▓▓  ▓▓▓▓▓\n"
    u" ▒    ▒ ▒     ▒  ▒      ▒\n"
    u" ░    ░ ░░░░░ ░   ░ ░░░░ \n"
    u"     ■ THE FINAL LEVEL ■ 1995 ■\n";

const std::u16string kEnglishPost =
    u"Re: cheapest place to get the new keyboard?\n\n"
    u"I paid £45 for mine last week at the shop on the high street, which\n"
    u"seemed fair. Online it was £39 plus postage, so not much in it really.\n"
    u"Whichever you pick, check the layout before you buy it.\n";

const std::u16string kGermanEllipsis =
    u"Die Installation läuft noch… Bitte warten Sie, bis der Fortschrittsbalken voll ist.\n";

const std::u16string kEuroInLatin9 =
    u"Le prix du billet est passé à 12 € pour les adultes et 6 € pour les enfants.\n";

// The table, row by row: each file as a new user has it.
TEST(DetectText, ReadsDosScreensDrawnWithBoxCharacters) {
  ExpectReadRight({"a German menu with double lines", kGermanMenu, 850}, Encode(kGermanMenu, 850));
  ExpectReadRight({"a Hungarian table with single lines", kHungarianTable, 852},
                  Encode(kHungarianTable, 852));
  ExpectReadRight({"block art", kBlockArt, 437}, Encode(kBlockArt, 437));
  // The system's pair does not make block art Cyrillic.
  ExpectReadRight({"block art on a Russian system", kBlockArt, 437}, Encode(kBlockArt, 437),
                  {866, 1251});
}

TEST(DetectText, ReadsNearlyAsciiTextByWhereItsSymbolsStand) {
  ExpectReadRight({"an English post with two pounds", kEnglishPost, 1252},
                  Encode(kEnglishPost, 1252));
  // 0x85 is "…" in 1252 and a C1 control in 8859-1, which no text holds.
  ExpectReadRight({"German with an ellipsis", kGermanEllipsis, 1252},
                  Encode(kGermanEllipsis, 1252));
  // 0xA4 is "€" in 8859-15 and "¤" in 1252.
  ExpectReadRight({"prices in euros", kEuroInLatin9, 28605}, Encode(kEuroInLatin9, 28605));
}

const std::u16string kKorean =
    u"오늘 아침에는 비가 많이 와서 우산을 들고 학교에 갔습니다. 점심에는 친구들과 함께 "
    u"따뜻한 국수를 먹고 도서관에서 공부했습니다. 저녁에는 가족과 함께 영화를 보았습니다.\n";

TEST(DetectText, ATruncatedFileKeepsItsPage) {
  const std::string korean = Encode(Repeat(kKorean, 2100), 949);
  // Cut at 4,000 bytes, inside a character or not.
  for (std::size_t size : {std::size_t{4000}, std::size_t{3999}, std::size_t{401}}) {
    SCOPED_TRACE(size);
    const TextDetection detection = DetectText(korean.substr(0, size), kUsPair);
    EXPECT_EQ(detection.page, 949u);
    EXPECT_EQ(detection.sureness, Sureness::kSure);
  }
  const std::string utf8 = EncodeUtf8(kKorean);
  EXPECT_EQ(DetectText(utf8.substr(0, utf8.size() - 2), kUsPair).page, 65001u);
}

// Every character of the NEC and IBM extension rows that Windows' 932 has,
// listed with its code as a web page does.
std::string RareKanjiPage() {
  const platform::DoubleBytePage& page = *platform::FindDoubleBytePage(932);
  std::string bytes = "<html><head><meta charset=\"Shift_JIS\"><title>" +
                      Encode(u"機種依存文字の一覧", 932) + "</title></head><body>\n<p>" +
                      Encode(
                          u"以下の文字はWindowsでは表示できますが、他の環境では正しく表示されない"
                          u"場合があります。",
                          932) +
                      "</p>\n<table>\n";
  const char* const hex = "0123456789ABCDEF";
  for (unsigned lead : {0x87u, 0xEDu, 0xEEu, 0xFAu, 0xFBu}) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      if (!platform::DecodeDoubleByte(page, code).valid) continue;
      bytes += std::string("<tr><td>") + hex[lead >> 4] + hex[lead & 15] + hex[trail >> 4] +
               hex[trail & 15] + "</td><td>" + code + "</td></tr>\n";
    }
  }
  return bytes + "</table></body></html>\n";
}

TEST(DetectText, RareKanjiOfTheExtensionRowsReadAsShiftJis) {
  const std::string page = RareKanjiPage();
  const TextDetection detection = DetectText(page, kUsPair);
  EXPECT_EQ(detection.page, 932u);
  EXPECT_NE(detection.sureness, Sureness::kUnsure);
  EXPECT_EQ(detection.declared_page, 932u);
}

const std::u16string kJapanese =
    u"昨日は友達と一緒に新しい喫茶店へ行きました。窓の外では雨が静かに降っていて、"
    u"温かいコーヒーを飲みながら夏休みの旅行について長い時間話しました。";

TEST(DetectText, UnicodeWithoutAByteOrderMarkByTheShapeOfItsUnits) {
  const std::u16string russian = u"Привет, мир! Это обычный текст в UTF-16.\n";
  const struct {
    const char* what;
    std::string bytes;
    unsigned page;
  } kCases[] = {
      {"Japanese in UTF-16 LE, no ASCII at all", EncodeUtf16(kJapanese, false), 1200},
      {"Japanese in UTF-16 BE, no ASCII at all", EncodeUtf16(kJapanese, true), 1201},
      {"Japanese in UTF-16 LE, with a line end", EncodeUtf16(kJapanese + u"\n", false), 1200},
      {"Korean in UTF-16 BE", EncodeUtf16(kKorean, true), 1201},
      {"Russian in UTF-16 LE", EncodeUtf16(russian, false), 1200},
      {"Russian in UTF-16 BE", EncodeUtf16(russian, true), 1201},
      {"Russian in UTF-32 LE", EncodeUtf32(russian, false), 12000},
      {"Japanese in UTF-32 BE", EncodeUtf32(kJapanese, true), 12001},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}}) {
      const TextDetection detection = DetectText(c.bytes.substr(0, c.bytes.size() - cut), kUsPair);
      EXPECT_EQ(detection.kind, TextKind::kUtf16);
      EXPECT_EQ(detection.page, c.page);
    }
  }
}

// Tags, entities and colour escapes are ASCII that stands between letters;
// the page is read from the letters alone.
TEST(DetectText, MarkupAndEscapesDoNotVote) {
  const std::u16string russian =
      u"Сегодня утром мы долго гуляли по старому парку, а потом пили горячий чай.";
  std::u16string html = u"<p class=\"note\">";
  std::u16string screen;
  for (char16_t letter : russian) {
    html += letter == u' ' ? std::u16string(u"&nbsp;<b></b>") : std::u16string(1, letter);
    screen += letter == u' ' ? std::u16string(u"\x1B[0;37m \x1B[1;33m") : std::u16string(1, letter);
  }
  ExpectReadRight({"Russian in markup", html, 866}, Encode(html, 866));
  ExpectReadRight({"Russian between colour escapes", screen, 866}, Encode(screen, 866));
}

// A page the text names is a hint the bytes must bear out.
TEST(DetectText, ADeclaredPageIsReportedAndWeighedNotObeyed) {
  const std::u16string greek =
      u"Το πρωί περπατήσαμε στην παραλία και μετά καθίσαμε σε ένα καφενείο.";
  const std::string declared_greek =
      "<?xml version=\"1.0\" encoding=\"windows-1253\"?>\n<p>" + Encode(greek, 1253) + "</p>\n";
  TextDetection detection = DetectText(declared_greek, kUsPair);
  EXPECT_EQ(detection.page, 1253u);
  EXPECT_EQ(detection.declared_page, 1253u);
  // Declared Latin-1, written in 1252 with "…": the bytes win.
  const std::string wrong =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n" +
      Encode(kGermanEllipsis, 1252);
  detection = DetectText(wrong, kUsPair);
  EXPECT_EQ(detection.page, 1252u);
  EXPECT_EQ(detection.declared_page, 28591u);
  // An editor's line names UTF-8, but the bytes are KOI8-R.
  const std::string koi8 =
      "# -*- coding: utf-8 -*-\n# " +
      Encode(u"Комментарий на русском языке о том, что делает программа", 20866);
  detection = DetectText(koi8, kUsPair);
  EXPECT_EQ(detection.page, 20866u);
  EXPECT_EQ(detection.declared_page, 65001u);
}

// UTF-8 with a stray byte or two is still UTF-8, if less surely.
TEST(DetectText, AFewOddBytesCostInProportion) {
  const std::string whole = EncodeUtf8(Repeat(u"Größere Änderungen für die Straßenbahn. ", 2000));
  const std::string utf8 = whole.substr(0, 100) + "\xE9" + whole.substr(100);
  TextDetection detection = DetectText(utf8, kUsPair);
  EXPECT_EQ(detection.page, 65001u);
  EXPECT_EQ(detection.sureness, Sureness::kLikely);
  // Japanese with a lead byte before a space in its middle.
  const std::string paragraphs = Encode(Repeat(kJapanese, 2000), 932);
  const std::string japanese = paragraphs.substr(0, 500) + "\x88 " + paragraphs.substr(500);
  detection = DetectText(japanese, kUsPair);
  EXPECT_EQ(detection.page, 932u);
}

// The two best readings and how sure the first is travel with the answer.
TEST(DetectText, NamesTheTwoBestReadingsAndHowSure) {
  const std::string long_russian = Encode(
      Repeat(u"Сегодня утром мы долго гуляли по старому парку, а потом пили горячий чай. ", 2000),
      1251);
  TextDetection detection = DetectText(long_russian, kUsPair);
  EXPECT_EQ(detection.page, 1251u);
  EXPECT_STREQ(detection.language, "Russian");
  EXPECT_EQ(detection.sureness, Sureness::kSure);
  EXPECT_NE(detection.runner_up, 0u);
  EXPECT_NE(detection.runner_up, 1251u);
  // One letter outside ASCII says little about its page.
  detection = DetectText(Encode(u"caf\u00e9", 850), kUsPair);
  EXPECT_NE(detection.sureness, Sureness::kSure);
  EXPECT_NE(detection.runner_up, 0u);
}

}  // namespace

// The pages told apart by more than single- and double-byte models: EUC-JP
// beside Shift_JIS, ISO-2022-JP by its escape sequences, GB18030 by its
// four-byte characters, and the Mac pages, whose files end their lines with
// CR alone. Every text here was written for these tests.
#include <gtest/gtest.h>

#include <string>

#include "detection/text_detection.h"
#include "detection_test_text.h"

namespace {

constexpr platform::CodePagePair kUsPair{437, 1252};

const std::u16string kJapanese =
    u"駅前の古い本屋は、今月の終わりに店を閉めることになりました。店主の田中さんは"
    u"四十年以上この町で本を売ってきましたが、最近は客が少なくなり、続けるのが難しく"
    u"なったそうです。最後の週には、常連の人たちが集まって、思い出の本について話し合う"
    u"小さな会が開かれる予定です。";

// Half-width katakana, which 50221 and 50222 write as they are.
const std::u16string kJapaneseWithKana =
    u"本日のお知らせ：ｺｰﾋｰとｹｰｷのセットは午後三時までです。ﾃｲｸｱｳﾄもできます。";

const std::u16string kChinese =
    u"今年春天，我们在城市北边的山上种了很多树。每个周末都有学生和老人来帮忙浇水，"
    u"大家一起劳动，一起吃饭，慢慢地成了好朋友。到了秋天，山上的树已经长得很高了。";

// Chinese with what GBK lacks: a foreign name's letters, a symbol, an
// ideograph of extension B; GB18030 writes each in four bytes.
const std::u16string kChineseWithFourByteCharacters =
    u"这家公司的创始人叫弗朗索瓦·米歇尔（François Michel），商标是“咖啡™”。"
    u"他的中国朋友姓𠀋，大家都觉得这个字很少见，很多电脑都打不出来。今年春天，我们"
    u"在城市北边的山上种了很多树。";

// Lines of a classic Mac file: CR alone ends each.
const std::u16string kFrenchMacLines =
    u"Chère Hélène,\r"
    u"Merci pour ta lettre. Nous arrivons à Genève jeudi après-midi, vers quinze heures.\r"
    u"Le déjeuner est prévu chez ta sœur ; n’oublie pas les gâteaux et le café.\r"
    u"À bientôt, et bonnes fêtes à toute la famille !\r";

const std::u16string kGermanWindowsLines =
    u"Sehr geehrte Frau Müller,\r\n"
    u"vielen Dank für Ihre Anfrage. Die Lieferung der Bücher erfolgt nächste Woche.\r\n"
    u"Bei Rückfragen erreichen Sie uns täglich von 8 bis 17 Uhr.\r\n"
    u"Mit freundlichen Grüßen\r\n";

const std::u16string kCzechMacLines =
    u"Vážený pane Dvořáku,\r"
    u"děkujeme za Vaši objednávku. Zboží bude odesláno v pondělí a doručení potrvá "
    u"přibližně tři pracovní dny.\r"
    u"S pozdravem, účetní oddělení\r";

const std::u16string kRussianMacLines =
    u"Дорогой Иван Петрович!\r"
    u"Спасибо за Ваше письмо. Мы приедем в Москву в среду вечером.\r"
    u"Передайте привет Наталье и детям.\r";

const std::u16string kGreekMacLines =
    u"Αγαπητή Ελένη,\r"
    u"Σε ευχαριστούμε για το γράμμα σου. Θα έρθουμε στην Αθήνα την Τετάρτη το απόγευμα.\r"
    u"Με αγάπη, Γιώργος\r";

struct Case {
  const char* what;
  std::string bytes;
  unsigned page;     // the page it must be named
  unsigned read_as;  // the page it is in, whose characters the answer must give
  bool sure;         // sure, else at least likely
};

TEST(DetectNewPages, NamesEachPageAndReadsItsCharacters) {
  const Case kCases[] = {
      {"Japanese in EUC-JP", Encode(kJapanese, 51932), 51932, 51932, true},
      {"Japanese in Shift_JIS", Encode(kJapanese, 932), 932, 932, true},
      {"ISO-2022-JP without half-width katakana", Encode(kJapanese, 50220), 50220, 50220, true},
      {"ISO-2022-JP, half-width katakana after ESC ( I", Encode(kJapaneseWithKana, 50221), 50221,
       50221, true},
      {"ISO-2022-JP, half-width katakana between SO and SI", Encode(kJapaneseWithKana, 50222),
       50222, 50222, true},
      {"GB18030 with four-byte characters", Encode(kChineseWithFourByteCharacters, 54936), 54936,
       54936, false},
      {"Chinese GB18030 writes as GBK does", Encode(kChinese, 54936), 936, 54936, true},
      {"French in Mac Roman, CR line ends", Encode(kFrenchMacLines, 10000), 10000, 10000, true},
      {"Czech in Mac Central European, CR line ends", Encode(kCzechMacLines, 10029), 10029, 10029,
       true},
      {"Greek in Mac Greek, CR line ends", Encode(kGreekMacLines, 10006), 10006, 10006, true},
      {"Russian in Mac Cyrillic, CR line ends", Encode(kRussianMacLines, 10007), 10007, 10007,
       true},
      {"German in 1252, CR LF line ends", Encode(kGermanWindowsLines, 1252), 1252, 1252, true},
      {"French in 1252, CR line ends: the characters outweigh the line ends",
       Encode(kFrenchMacLines, 1252), 1252, 1252, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const TextDetection detection = DetectText(c.bytes, kUsPair);
    EXPECT_EQ(detection.page, c.page);
    EXPECT_EQ(Decode(c.bytes, detection.page), Decode(c.bytes, c.read_as));
    if (c.sure) {
      EXPECT_EQ(detection.sureness, Sureness::kSure) << "margin " << detection.margin;
    } else {
      EXPECT_NE(detection.sureness, Sureness::kUnsure) << "margin " << detection.margin;
    }
  }
}

// ISO-2022-JP's escape sequences are 7-bit: without them the detector would
// call such text ASCII, and with them it is Japanese. The ESC ( B that
// terminals write to switch back to ASCII says nothing of the sort.
TEST(DetectNewPages, IsoJapaneseIsNoAsciiButATerminalsEscapesStayAscii) {
  const std::string jis = Encode(kJapanese, 50220);
  ASSERT_EQ(jis.find_first_of(std::string("\x80\xFF", 2)), std::string::npos);
  EXPECT_EQ(DetectText(jis, kUsPair).kind, TextKind::kDoubleByte);
  EXPECT_STREQ(DetectText(jis, kUsPair).language, "Japanese");
  const std::string terminal = "\x1B(B\x1B[mbuild finished\r\n\x1B[1;32mok\x1B(B\x1B[m\r\n";
  EXPECT_EQ(DetectText(terminal, kUsPair).kind, TextKind::kAscii);
}

}  // namespace

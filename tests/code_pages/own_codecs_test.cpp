// The recoder's own codecs (UTF-16, UTF-32, GB18030, EUC-JP, ISO-2022-JP),
// the same in both builds: what they make of chosen texts, text cut
// anywhere recoding as it does whole, round trips of every BMP character,
// and the streaming transcoders and byte order marks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/unicode_transcoder.h"
#include "platform/code_page_tables/utf8_codec.h"

namespace {

using platform::CodePageRecoder;
using platform::kUtf8CodePage;
using platform::ShiftState;
using namespace std::string_literals;

// The exactness test below runs each of these against UTF-8 both ways. That test tells the
// Japanese pages by the range 50220 to 51932, so a page added here with a number in that range is
// held to the lower count of exact characters.
constexpr unsigned kOwnPages[] = {1200, 1201, 12000, 12001, 50220, 50221, 50222, 51932, 54936};

// Recodes a text as a whole: the buffer has room for the largest growth of each byte plus a line's
// end, and is then cut to the length Recode returns. No shift state is passed, so the result
// stands alone, and an ISO-2022-JP result ends switched back to ASCII.
std::string Recoded(const CodePageRecoder& recoder, std::string_view text) {
  std::string out(
      text.size() * CodePageRecoder::kMaxBytesPerByte + CodePageRecoder::kMaxEndLineBytes, '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

// EncodeUtf8 fills the array and returns how many of its four bytes it used. The string is built
// after both arguments are evaluated, so it reads the finished bytes.
std::string Utf8Of(char32_t code_point) {
  char bytes[4];
  return std::string(bytes, platform::EncodeUtf8(code_point, bytes));
}

struct Decoding {
  // Becomes the end of the test's name, so GoogleTest needs it unique within the table, not empty,
  // and made of letters and digits.
  const char* name;
  unsigned page;
  // A std::string rather than a C string, since UTF-16 and UTF-32 texts contain zero bytes. Such
  // cases need the s suffix on the literal, or the text would end at its first zero.
  std::string bytes;
  std::string utf8;
};

class DecodeTest : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeTest, GivesTheCharacters) {
  const Decoding& c = GetParam();
  EXPECT_EQ(Recoded(CodePageRecoder(c.page, kUtf8CodePage), c.bytes), c.utf8);
}

// A four-byte GB18030 code counts in steps of 12600, 1260, 10 and 1. From 90 30 81 30, which is
// U+10000, 94 39 FC 36 lies 4 * 12600 + 9 * 1260 + 123 * 10 + 6 = 62976 = F600 further on, so it
// is U+1F600. Literals are split where the next character is a hex digit: "\x0E" followed by 2
// would otherwise be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    testing::Values(
        Decoding{"Gb18030TwoBytes", 54936, "a\xB0\xA1", "a\u554A"},
        Decoding{"Gb18030FirstFourBytes", 54936, "\x81\x30\x81\x30", "\u0080"},
        Decoding{"Gb18030LastBmpCode", 54936, "\x84\x31\xA4\x39", "\uFFFF"},
        Decoding{"Gb18030Supplementary", 54936, "\x90\x30\x81\x30\x94\x39\xFC\x36",
                 "\U00010000\U0001F600"},
        Decoding{"Gb18030LastCode", 54936, "\xE3\x32\x9A\x35", "\U0010FFFF"},
        Decoding{"Gb18030NoSuchCodeIsOneReplacement", 54936, "\xFE\x39\xFE\x39z", "\uFFFDz"},
        Decoding{"Gb18030LeadBeforeAsciiAlone", 54936, "\x81 \x80\xFF", "\uFFFD \uFFFD\uFFFD"},
        Decoding{"Gb18030CutShortByTheEnd", 54936, "\x81\x30\x81", "\uFFFD0\uFFFD"},
        Decoding{"EucJpKanjiKanaAndJisX0212", 51932, "\xA4\xA2\x8E\xB1\x8F\xA2\xAF",
                 "\u3042\uFF71\u02D8"},
        Decoding{"EucJpInvalid", 51932, "\xA4\x41\x8E\x41\xA4", "\uFFFDA\uFFFDA\uFFFD"},
        Decoding{"Iso2022JpSets", 50220,
                 "a\x1B$B$\"%\"\x1B(I1\x1B(Bb\x0E"
                 "2\x0F"
                 "c\xB3",
                 "a\u3042\u30A2\uFF71b\uFF72c\uFF73"},
        Decoding{"Iso2022JpRomanIsAsciiAsOnWindows", 50222, "\x1B(J\\~\x1B$@$\"", "\\~\u3042"},
        Decoding{"Iso2022JpJisX0212IsNoSetOfThePage", 50220, "\x1B$(D\x30\x21\x1B(Bz",
                 "\uFFFD\uFFFD\uFFFDz"},
        Decoding{"Iso2022JpUnknownSetReadAsNoOther", 50221, "a\x1B$(O!!\n!\x1B$B0!",
                 "a\uFFFD\uFFFD\uFFFD\n\uFFFD\u4E9C"},
        Decoding{"Iso2022JpUnknownSwitchOfAnotherSetKeepsTheSet", 50222, "\x1B$B0!\x1B)I0!",
                 "\u4E9C\uFFFD\u4E9C"},
        Decoding{"Iso2022JpEscapeSequenceCutShortByTheEnd", 50220, "a\x1B$(", "a\uFFFD"},
        Decoding{"Iso2022JpControlsInKanjiMode", 50221, "\x1B$B$\"\t$\"", "\u3042\t\u3042"},
        Decoding{"Iso2022JpLoneEscapeAndCutPair", 50220, "\x1Bx\x1B$B$", "\uFFFDx\uFFFD"},
        Decoding{"Utf16LePairAndLoneSurrogates", 1200, "A\0\x3D\xD8\x00\xDE\x00\xDC\x00\xD8"s,
                 "A\U0001F600\uFFFD\uFFFD"},
        Decoding{"Utf16BeOddByte", 1201, "\0A\xD8\x3D\xDE\x00z"s, "A\U0001F600\uFFFD"},
        Decoding{"Utf32Le", 12000, "\x00\xF6\x01\x00\x00\xD8\x00\x00\x00\x00\x11\x00"s,
                 "\U0001F600\uFFFD\uFFFD"},
        Decoding{"Utf32BeCut", 12001, "\0\0\0A\0\0"s, "A\uFFFD"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The mirror of Decoding: the source is UTF-8 and may be invalid, and the bytes are those of the
// page, with any escape sequences the page needs.
struct Encoding {
  const char* name;
  unsigned page;
  std::string utf8;
  std::string bytes;
};

class EncodeTest : public testing::TestWithParam<Encoding> {};

// A text on its own ends in ASCII.
TEST_P(EncodeTest, GivesTheBytes) {
  const Encoding& c = GetParam();
  EXPECT_EQ(Recoded(CodePageRecoder(kUtf8CodePage, c.page), c.utf8), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    testing::Values(
        Encoding{"Iso2022Jp50220KanaFullWidth", 50220, "a\u3042\uFF71b", "a\x1B$B$\"%\"\x1B(Bb"},
        Encoding{"Iso2022Jp50221KanaByEscape", 50221, "a\u3042\uFF71b", "a\x1B$B$\"\x1B(I1\x1B(Bb"},
        Encoding{"Iso2022Jp50222KanaShiftedOut", 50222, "a\u3042\uFF71b",
                 "a\x1B$B$\"\x0E"
                 "1\x0F\x1B(Bb"},
        Encoding{"Iso2022JpEndsInAscii", 50221, "\u3042\uFF71", "\x1B$B$\"\x1B(I1\x1B(B"},
        Encoding{"Iso2022JpEndsInAsciiAfterShiftIn", 50222, "\u3042\uFF71",
                 "\x1B$B$\"\x0E"
                 "1\x0F\x1B(B"},
        Encoding{"Iso2022JpUnmapped", 50220, "\u0E01", "?"},
        Encoding{"Iso2022JpEscapeInTextIsNoSwitch", 50221,
                 "\u3042\x1B$B\x0E"
                 "1\x0F",
                 "\x1B$B$\"\x1B(B?$B?1?"},
        Encoding{"Gb18030", 54936, "\u20AC\u0080\U0001F600",
                 "\xA2\xE3\x81\x30\x81\x30\x94\x39\xFC\x36"},
        Encoding{"EucJp", 51932, "\u02D8\uFF71\u3042\u2603", "\x8F\xA2\xAF\x8E\xB1\xA4\xA2?"},
        Encoding{"Utf16Le", 1200, "A\U0001F600", "A\0\x3D\xD8\x00\xDE"s},
        Encoding{"Utf16BeInvalidUtf8", 1201, "\xC3", "\xFF\xFD"s},
        Encoding{"Utf32Be", 12001, "A\U0001F600", "\0\0\0A\0\x01\xF6\x00"s}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Recodes `text` as the line engine does: in pieces cut at `cuts`, each cut
// short character waiting for the next piece, one shift state throughout,
// and the line's end switching back to ASCII.
std::string RecodedInPieces(const CodePageRecoder& recoder, std::string_view text,
                            const std::vector<std::size_t>& cuts) {
  // One state serves source and target for the whole text. A fresh one for each piece would forget
  // the set an earlier piece switched on.
  ShiftState state;
  std::string out, waiting;
  // Reused by each call, as its contents are appended to the result at once. The 16 extra bytes of
  // text leave room for the line's end even when the text is empty.
  std::string buffer(CodePageRecoder::kMaxBytesPerByte * (text.size() + 16), '\0');
  auto recode = [&](std::string_view whole) {
    out.append(buffer.data(), recoder.Recode(whole, buffer.data(), &state));
  };
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    // What the last piece left unfinished comes first, so a character cut in two is joined again
    // before it is measured.
    waiting += text.substr(from, cut - from);
    // Measured before recoding, with the state as it is at the start of the waiting bytes: in
    // ISO-2022-JP the set in force decides whether a character takes one byte or two. The result
    // may be zero, and then the piece just waits.
    const std::size_t whole = recoder.WholeCharacters(waiting, state);
    recode(std::string_view(waiting).substr(0, whole));
    // Comes after the recoding, which reads a view into this string.
    waiting.erase(0, whole);
    from = cut;
  }
  waiting += text.substr(from);
  // No more bytes will come, so what is left is taken one character at a time, cut short or not.
  // Each length is found before the recoding changes the state, and it has to be at least one for
  // the loop to end.
  for (std::string_view rest = waiting; !rest.empty();) {
    const std::size_t length = recoder.FirstCharacterLength(rest, state);
    recode(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  // Writes the switch back to ASCII that Recoded gives at the end of a whole text; without it an
  // ISO-2022-JP result would be shorter than the one it is compared with.
  out.append(buffer.data(), recoder.EndLine(state, buffer.data()));
  return out;
}

// Holds no expected bytes: the text recoded whole is the measure, and whether that result is right
// is left to the decoding and encoding cases above.
struct CutText {
  const char* name;
  unsigned from;
  unsigned to;
  std::string text;
};

class CutAnywhereTest : public testing::TestWithParam<CutText> {};

// Every cut in two, and every byte a piece of its own.
TEST_P(CutAnywhereTest, RecodesAsTheWholeText) {
  const CutText& c = GetParam();
  const CodePageRecoder recoder(c.from, c.to);
  const std::string whole = Recoded(recoder, c.text);
  // Both ends are included, so one run has an empty first piece and another has nothing after the
  // cut.
  for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
    EXPECT_EQ(RecodedInPieces(recoder, c.text, {cut}), whole) << "cut at " << cut;
  }
  // A text of n bytes has n - 1 cuts inside it; its last byte arrives as the tail after the last
  // cut.
  std::vector<std::size_t> every_byte;
  for (std::size_t cut = 1; cut < c.text.size(); ++cut) every_byte.push_back(cut);
  EXPECT_EQ(RecodedInPieces(recoder, c.text, every_byte), whole);
}

// Many of these texts hold a first byte whose character never comes. After EA two more bytes could
// follow, so a piece ending there has to wait; when an a arrives instead, EA is settled as invalid
// and the a must still come out as itself. The escape sequences cut apart here test the same
// waiting for ISO-2022-JP.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutAnywhereTest,
    testing::Values(
        CutText{"Gb18030FourByteCharacters", 54936, kUtf8CodePage,
                "a\x90\x30\x81\x30\x81\x30\x81\x30z\xB0\xA1\x94\x39\xFC\x36\x81"},
        CutText{"Gb18030ToEucJp", 54936, 51932, "\xB0\xA1\x90\x30\x81\x30\xA4\xA2"},
        CutText{"Iso2022JpEscapes", 50220, kUtf8CodePage,
                "a\x1B$B$\"$$\x1B(I1\x1B(Bz\x0E"
                "2\x0F\x1B$(D$\"\x1B&@q"},
        CutText{"Iso2022JpEscapeOfThreeIntermediatesAndAFinal", 50221, kUtf8CodePage, "a\x1B,',o,"},
        CutText{"Iso2022JpShiftedInLast", 50222, kUtf8CodePage,
                "\x1B$B$\"\x0E"
                "1\x0F$\"$$"},
        CutText{"Iso2022JpToGb18030", 50222, 54936,
                "\x1B$B$\"\x1B(B\x0E"
                "1\x0F"},
        CutText{"Utf16SurrogatePairs", 1200, kUtf8CodePage,
                "\x3D\xD8\x00\xDE"
                "A\0\x00\xD8\x3D\xD8\x01\xDE"s},
        CutText{"Utf32BeToUtf16", 12001, 1201, "\0\x01\xF6\x00\0\0\0A\0\0\xD8\0"s},
        CutText{"Utf8ToIso2022Jp", kUtf8CodePage, 50222, "a\u3042\uFF71\u3044b\uFF72\U0001F600"},
        CutText{"WindowsPageToIso2022Jp", 1251, 50220, "\xC0\xE1z\xC2"},
        CutText{"Utf8ToUtf32", kUtf8CodePage, 12000, "\U0001F600\xE3\x81z"},
        CutText{"Utf8RunOfSequencesEachEndedByAscii", kUtf8CodePage, 1200,
                "\xEA"
                "a\xEA"
                "a\xEA"
                "a\xEA"
                "a\xEA"
                "a\xEA"
                "a\xEA"
                "a\xEA"
                "a\n"},
        CutText{"Utf8RunOfFirstBytesToWindowsPage", kUtf8CodePage, 1252,
                "a\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xF0\xE9"
                "b\xE9"
                "c\xE9"
                "d\xC3\xA9\xF0\x9F\x98"},
        CutText{"Utf8RunOfFirstBytesToUtf8", kUtf8CodePage, kUtf8CodePage,
                "\xE9"
                "b\xE9"
                "c\xE9"
                "d\xE9"
                "e\xE9"
                "f\xE9"
                "g\xE9"
                "h\xF4\x8F"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Whatever FirstInexact calls exact comes back as itself, and whatever it
// does not, does not: every BMP character but the surrogates, and some
// beyond, through every own page.
TEST(OwnCodecsTest, ExactCharactersAreThoseThatComeBack) {
  // The surrogates are left out because UTF-8 has no encoding for them, which leaves 63488
  // characters of the BMP.
  std::vector<char32_t> code_points;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) code_points.push_back(c);
  }
  // The step of 1023 divides the range evenly: 1025 steps from U+10000 land on U+10FFFF, so both
  // ends are tried. As it is odd, the low bits vary from one character to the next.
  for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x3FF) code_points.push_back(c);
  for (unsigned page : kOwnPages) {
    const CodePageRecoder there(kUtf8CodePage, page);
    const CodePageRecoder back(page, kUtf8CodePage);
    std::size_t exact = 0;
    for (char32_t c : code_points) {
      const std::string character = Utf8Of(c);
      // Each character goes there and back as a text of its own, so no shift state leaks into the
      // next. On 50220, U+FF71 is written as a full-width letter and returns as U+30A2, so
      // FirstInexact has to report it.
      const bool comes_back = Recoded(back, Recoded(there, character)) == character;
      // An assertion rather than an expectation, so that a broken table stops at its first
      // character instead of printing thousands of failures.
      ASSERT_EQ(!there.FirstInexact(character).has_value(), comes_back)
          << page << " U+" << std::hex << static_cast<unsigned>(c);
      exact += comes_back ? 1 : 0;
    }
    // Unicode and GB18030 take everything; the Japanese pages some thousands.
    EXPECT_GT(exact, page >= 50220 && page <= 51932 ? 6000u : code_points.size() - 1) << page;
  }
}

TEST(OwnCodecsTest, InexactSourceCharactersAreFoundWhereTheyAre) {
  const CodePageRecoder gb18030(54936, 1252);
  // The euro sign at offset 2 exists in 1252 and is passed over, so the first loss is the two-byte
  // character after it. Offsets and lengths count bytes of the source, not characters.
  const auto found = gb18030.FirstInexact("ab\xA2\xE3\xB0\xA1");  // "ab€啊"
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->offset, 4u);
  EXPECT_EQ(found->length, 2u);
  EXPECT_EQ(found->code_point, char32_t{0x554A});
  const CodePageRecoder jis(50220, kUtf8CodePage);
  // Three bytes of escape, two of a kanji-set character and three of escape put the invalid byte
  // at offset 8. The count of 2 is that character and the invalid byte.
  const std::string text = "\x1B$B$\"\x1B(B\x80";
  const auto invalid = jis.FirstInexact(text);
  ASSERT_TRUE(invalid.has_value());
  EXPECT_EQ(invalid->offset, 8u);
  EXPECT_EQ(invalid->code_point, platform::kNotACharacter);
  EXPECT_EQ(jis.CountCharacters(text), 2u);  // the escapes are none
  // A page Windows converts on one side: its characters, and its invalid bytes.
  const auto euro = CodePageRecoder(1252, 51932).FirstInexact("ab\x80");
  ASSERT_TRUE(euro.has_value());
  EXPECT_EQ(euro->offset, 2u);
  EXPECT_EQ(euro->code_point, char32_t{0x20AC});
  // A first byte of a pair with nothing after it is invalid, whereas the whole pair 82 A0 further
  // down is a character GB18030 has.
  const auto lead = CodePageRecoder(932, 54936).FirstInexact("a\x81");
  ASSERT_TRUE(lead.has_value());
  EXPECT_EQ(lead->offset, 1u);
  EXPECT_EQ(lead->code_point, platform::kNotACharacter);
  EXPECT_FALSE(CodePageRecoder(932, 54936).FirstInexact("a\x82\xA0").has_value());
}

// What --strict stops at: an escape sequence the page does not define, and
// the text of the set it switches on; ESC, SO and SI in text bound for the
// page, which would be read back as switches.
TEST(OwnCodecsTest, SwitchesThePageLacksAreInexact) {
  // The offset is 1 throughout because an a precedes the switch. A full sequence such as ESC $ ( D
  // is reported whole, with length 4, while ESC before a q, or a control in UTF-8 text, is a
  // single byte.
  const struct {
    unsigned from, to;
    std::string text;
    std::size_t offset, length;
  } cases[] = {
      {50220, kUtf8CodePage, "a\x1B$(D0!", 1, 4}, {50222, kUtf8CodePage, "a\x1B$(O", 1, 4},
      {50221, kUtf8CodePage, "a\x1Bq", 1, 1},     {kUtf8CodePage, 50221, "a\x1B$B", 1, 1},
      {kUtf8CodePage, 50222, "a\x0E", 1, 1},
  };
  for (const auto& c : cases) {
    const auto found = CodePageRecoder(c.from, c.to).FirstInexact(c.text);
    // Asserted first, because the lines after it look into the optional.
    ASSERT_TRUE(found.has_value()) << testing::PrintToString(c.text);
    EXPECT_EQ(found->offset, c.offset) << testing::PrintToString(c.text);
    EXPECT_EQ(found->length, c.length) << testing::PrintToString(c.text);
  }
}

// The state carries over: a set switched on in one call stays on in the next.
TEST(OwnCodecsTest, ShiftStateCarriesOverFromCallToCall) {
  const CodePageRecoder recoder(50220, kUtf8CodePage);
  ShiftState state;
  char out[64];
  // The escape sequence yields no characters; its whole effect is in the state, which the next
  // call needs to read the two bytes as one kanji-set character.
  EXPECT_EQ(std::string(out, recoder.Recode("\x1B$B", out, &state)), "");
  EXPECT_EQ(std::string(out, recoder.Recode("$\"", out, &state)), "\u3042");
  const CodePageRecoder writer(kUtf8CodePage, 50220);
  // A state of its own, since the other one describes a text being read and this one a text being
  // written.
  ShiftState target;
  EXPECT_EQ(std::string(out, writer.Recode("\u3042", out, &target)), "\x1B$B$\"");
  // No second escape sequence: the state says the kanji set is already on.
  EXPECT_EQ(std::string(out, writer.Recode("\u3044", out, &target)), "$$");
  EXPECT_EQ(std::string(out, writer.EndLine(target, out)), "\x1B(B");
  // EndLine also puts the state back to ASCII, so calling it again writes nothing and the next
  // line starts clean.
  EXPECT_EQ(std::string(out, writer.EndLine(target, out)), "");
}

// The texts that grow most: a character of one byte that needs an escape
// sequence before it and one back after it, UTF-32 from one byte, and a line
// left in half-width katakana on 50222. Each reaches the bound, none passes it.
TEST(OwnCodecsTest, TheWorstGrowthReachesTheBound) {
  struct Case {
    unsigned from;
    unsigned to;
    std::string text;
    std::size_t per_byte;  // the growth of each byte, the line's end apart
  };
  const Case cases[] = {
      {1251, 50220, "\xE0", 5},           // ESC $ B and two bytes
      {1251, 12001, "z", 4},              // four bytes of UTF-32
      {kUtf8CodePage, 12000, "\xFF", 4},  // invalid: U+FFFD in four bytes
      {932, 50221, "\xB1", 4},            // ESC ( I and a byte
  };
  for (const Case& c : cases) {
    const CodePageRecoder recoder(c.from, c.to);
    std::string text;
    // For the ISO-2022-JP pages an a follows each character, which forces a switch back to ASCII
    // and a new escape sequence for the next one. Without it, one escape would serve all hundred
    // characters.
    for (int i = 0; i < 100; ++i) text += c.text + (c.to >= 50220 && c.to <= 50222 ? "a" : "");
    const std::size_t unit = c.text.size() + (c.to >= 50220 && c.to <= 50222 ? 1 : 0);
    const std::size_t bound =
        CodePageRecoder::kMaxBytesPerByte * text.size() + CodePageRecoder::kMaxEndLineBytes;
    const std::string recoded = Recoded(recoder, text);
    EXPECT_LE(recoded.size(), bound) << c.from << " to " << c.to;
    // The floor for 1251 to 50220 is 100 * (5 * 1 + 2 - 1) = 600 bytes: five for the letter and
    // one for the a, with the escape sequence back to ASCII not counted.
    EXPECT_GE(recoded.size(), 100 * (c.per_byte * c.text.size() + unit - c.text.size()))
        << c.from << " to " << c.to;
  }
  ShiftState state;
  char out[16];
  const CodePageRecoder katakana(kUtf8CodePage, 50222);
  // With a state passed in, Recode leaves the line open. It writes ESC $ B, two bytes, SO and one
  // byte, 7 in all, and EndLine adds SI and ESC ( B, 4 more, within the 16 of the buffer.
  std::size_t written = katakana.Recode("\u3042\uFF71", out, &state);
  EXPECT_EQ(katakana.EndLine(state, out + written), CodePageRecoder::kMaxEndLineBytes);
  EXPECT_EQ(std::string(out + written, 4), "\x0F\x1B(B");
}

// The existing pages are left stateless: EndLine writes nothing.
TEST(OwnCodecsTest, OtherPagesWriteNothingAtTheLineEnd) {
  // GB18030 and UTF-16 are among these although they are own codecs: neither has sets to switch,
  // so there is nothing to undo.
  for (unsigned to : {1252u, 932u, kUtf8CodePage, 54936u, 1200u}) {
    ShiftState state;
    char out[8];
    EXPECT_EQ(CodePageRecoder(1251, to).EndLine(state, out), 0u) << to;
  }
}

// The transcoders, fed a text cut at every place, and a byte at a time.
TEST(UnicodeTranscoderTest, PiecesDecodeAsTheWholeText) {
  const std::string utf8 = "A\U0001F600\u00E9\u4E2D\U00010000z";
  for (unsigned page : {1200u, 1201u, 12000u, 12001u}) {
    const std::string encoded = Recoded(CodePageRecoder(kUtf8CodePage, page), utf8);
    // The added 01 ends the text inside a code unit on each page, which can be settled only once
    // the text is known to be over. For UTF-16 the first unit, the A, is repeated before it: 1200
    // ends in 41 00 01.
    const std::string with_lone = encoded + encoded.substr(0, page < 12000 ? 2 : 0) + "\x01"s;
    const std::string expected = Recoded(CodePageRecoder(page, kUtf8CodePage), with_lone);
    for (std::size_t cut = 0; cut <= with_lone.size(); ++cut) {
      platform::UnicodeToUtf8 decoder(page);
      std::string out(platform::UnicodeToUtf8::MaxOutput(with_lone.size()), '\0');
      std::size_t written = decoder.Decode(std::string_view(with_lone).substr(0, cut), out.data());
      written += decoder.Decode(std::string_view(with_lone).substr(cut), out.data() + written);
      // Has to come last: it writes what the bytes still held become, here the replacement for the
      // incomplete unit.
      written += decoder.Finish(out.data() + written);
      EXPECT_EQ(out.substr(0, written), expected) << page << " cut at " << cut;
    }
    platform::UnicodeToUtf8 bytewise(page);
    std::string out;
    char buffer[32];
    // The view covers a loop variable that changes with each step, so the decoder has to keep
    // unfinished bytes itself, not the view.
    for (char byte : with_lone) out.append(buffer, bytewise.Decode({&byte, 1}, buffer));
    out.append(buffer, bytewise.Finish(buffer));
    EXPECT_EQ(out, expected) << page;
  }
}

TEST(UnicodeTranscoderTest, PiecesEncodeAsTheWholeTextAfterTheMark) {
  // One sequence is broken off by the z, which Encode can settle, and one by the end of the text,
  // which is left to Finish.
  const std::string utf8 = "A\U0001F600\u00E9\xE2\x82z\xF0\x9F";
  for (unsigned page : {1200u, 1201u, 12000u, 12001u}) {
    const std::string mark(platform::ByteOrderMarkFor(page));
    const std::string expected = mark + Recoded(CodePageRecoder(kUtf8CodePage, page), utf8);
    for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
      // The mark is given once, at construction, and must come out once before the text, even when
      // the cut at 0 makes the first piece empty.
      platform::Utf8ToUnicode encoder(page, mark);
      std::string out(platform::Utf8ToUnicode::MaxOutput(utf8.size()), '\0');
      std::size_t written = encoder.Encode(std::string_view(utf8).substr(0, cut), out.data());
      written += encoder.Encode(std::string_view(utf8).substr(cut), out.data() + written);
      written += encoder.Finish(out.data() + written);
      EXPECT_EQ(out.substr(0, written), expected) << page << " cut at " << cut;
    }
  }
}

TEST(ByteOrderMarksTest, Utf32LittleEndianIsFoundBeforeUtf16) {
  struct Case {
    std::string bytes;
    unsigned page;
    std::size_t length;
  };
  // FF FE 00 00 also begins with the UTF-16 mark, so the longer mark has to be tried first. A text
  // without a mark gives page 0 and length 0.
  const Case cases[] = {
      {"\xFF\xFE\x00\x00"s, 12000, 4},
      {"\x00\x00\xFE\xFF"s, 12001, 4},
      {"\xFF\xFE"
       "A\0"s,
       1200, 2},
      {"\xFE\xFF"s, 1201, 2},
      {"\xEF\xBB\xBFx", 65001, 3},
      {"\xFF", 0, 0},
  };
  for (const Case& c : cases) {
    const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(c.bytes);
    EXPECT_EQ(mark.page, c.page) << testing::PrintToString(c.bytes);
    EXPECT_EQ(mark.length, c.length) << testing::PrintToString(c.bytes);
  }
}

// utf-16 as a source goes by its mark, else little-endian; a mark of the
// page read is dropped; utf-16 as a target is little-endian with a mark.
TEST(ByteOrderMarksTest, TheMarkRule) {
  struct Case {
    const char* name;
    unsigned page;
    std::string start;
    unsigned read_as;
    std::size_t dropped;
  };
  // The name decides whether a mark may change the byte order: FE FF turns utf-16 into 1201, but
  // under utf-16le it is kept as text. A mark never changes the width, so under utf-16 the bytes
  // FF FE 00 00 lose two bytes and the zeros stay.
  const Case cases[] = {
      {"utf-16", 1200, "\xFE\xFF\0A"s, 1201, 2},
      {"UTF16", 1200, "A\0"s, 1200, 0},
      {"utf-16le", 1200,
       "\xFF\xFE"
       "A\0"s,
       1200, 2},
      {"utf-16le", 1200, "\xFE\xFF"s, 1200, 0},
      {"utf-16be", 1201, "\xFE\xFF\0A"s, 1201, 2},
      {"utf-16", 1200, "\xFF\xFE\0\0"s, 1200, 2},
      {"utf-32", 12000, "\0\0\xFE\xFF"s, 12001, 4},
      {"utf-32", 12000, "\xFF\xFE\0\0"s, 12000, 4},
      {"utf-32be", 12001, "\xFF\xFE\0\0"s, 12001, 0},
  };
  for (const Case& c : cases) {
    const platform::UnicodeSourceForm form =
        platform::ReadUnicodeSourceAs(c.page, platform::LeavesByteOrderOpen(c.name), c.start);
    EXPECT_EQ(form.page, c.read_as) << c.name << " " << testing::PrintToString(c.start);
    EXPECT_EQ(form.mark_length, c.dropped) << c.name << " " << testing::PrintToString(c.start);
  }
  // Only a name that leaves the order open gets a mark; utf-16le on the same page already states
  // it.
  EXPECT_EQ(platform::ResultMark(1200, platform::LeavesByteOrderOpen("utf-16")), "\xFF\xFE");
  EXPECT_EQ(platform::ResultMark(1200, platform::LeavesByteOrderOpen("utf-16le")), "");
  EXPECT_EQ(platform::ResultMark(1201, platform::LeavesByteOrderOpen("UTF-16BE")), "");
}

}  // namespace

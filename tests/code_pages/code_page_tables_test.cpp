/*
 * Checks the choice of code pages and the translation tables against fixed expectations, without
 * asking Windows. Locale names run one by one through CodePagesForLocale as a parameterized test.
 * The other tests look tables up by their OEM and ANSI pages: which pairs have one, whether ASCII
 * passes unchanged, and whether chosen characters land on the listed bytes. Cases live in constant
 * arrays, so a new one is usually just a new row.
 */
#include "platform/code_page_tables/code_page_tables.h"

#include <gtest/gtest.h>

#include "platform/code_page_catalogue.h"

#include <ostream>
#include <string>

namespace {

using platform::CodePagePair;
using platform::CodePagesForLocale;
using platform::FindCodePageTable;

struct LocaleCase {
  const char* locale;
  unsigned oem;
  unsigned ansi;
};

// What Wine 8.0 gives GetOEMCP/GetACP with LC_ALL set to each name.
constexpr LocaleCase kLocaleCases[] = {
    {"", 437, 1252},
    {"C", 437, 1252},
    {"POSIX", 437, 1252},
    {"C.UTF-8", 437, 1252},
    {"en_US", 437, 1252},
    {"en_US.UTF-8", 437, 1252},
    {"en_GB.UTF-8", 850, 1252},
    {"de_DE@euro", 850, 1252},
    {"pt_BR.ISO-8859-1", 850, 1252},
    {"ca_ES.UTF-8@valencia", 850, 1252},
    {"ru_RU.UTF-8", 866, 1251},
    {"ru_RU.KOI8-R", 866, 1251},
    {"RU_ru", 866, 1251},
    {"ru", 866, 1251},
    {"uk_UA.UTF-8", 866, 1251},
    {"be_BY.UTF-8", 866, 1251},
    {"bg_BG.UTF-8", 866, 1251},
    {"mk_MK.UTF-8", 866, 1251},
    {"tg_TJ.UTF-8", 866, 1251},
    {"sr_RS@latin", 852, 1250},
    {"sr_RS.UTF-8@cyrillic", 855, 1251},
    {"pl_PL.UTF-8", 852, 1250},
    {"cs_CZ", 852, 1250},
    {"hu_HU", 852, 1250},
    {"ro_RO", 852, 1250},
    {"el_GR.UTF-8", 737, 1253},
    {"tr_TR.UTF-8", 857, 1254},
    {"az_AZ@latin", 857, 1254},
    {"he_IL.UTF-8", 862, 1255},
    {"ar_EG.UTF-8", 720, 1256},
    {"ckb_IQ.UTF-8", 720, 1256},
    {"et_EE", 775, 1257},
    {"lt_LT.UTF-8", 775, 1257},
    {"th_TH.UTF-8", 874, 874},
    {"vi_VN", 1258, 1258},
    {"ja_JP.eucJP", 932, 932},
    {"zh_CN.UTF-8", 936, 936},
    {"zh_TW.UTF-8", 950, 950},
    {"zh_HK", 950, 950},
    {"ko_KR.UTF-8", 949, 949},
    {"hi_IN.UTF-8", 65001, 65001},
    // Locales Windows cannot take as the system locale, and names it does not
    // know, fall back to the default pair, whatever the language alone would give.
    {"ru_UA.UTF-8", 437, 1252},
    {"sr_RS", 437, 1252},
    {"el_CY", 437, 1252},
    {"ru_RU@latin", 437, 1252},
    {"aa_ER@saaho", 437, 1252},
    {"xx_YY.UTF-8", 437, 1252},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << '"' << c.locale << '"'; }

// Adds nothing to the base; it gives the suite its name and its parameter type.
class CodePagesForLocaleTest : public testing::TestWithParam<LocaleCase> {};

// The system pair is one that chosen pages and strict mode can take, so
// --code-pages never shows a pair that a conversion would refuse.
TEST_P(CodePagesForLocaleTest, GivesWinesPair) {
  const LocaleCase& c = GetParam();
  CodePagePair pair = CodePagesForLocale(c.locale);
  EXPECT_EQ(pair.oem, c.oem);
  EXPECT_EQ(pair.ansi, c.ansi);
  // Checked besides the numbers, because a pair can match the row and still have no place in the
  // catalogue.
  EXPECT_TRUE(platform::IsRecodableCodePage(pair.oem)) << pair.oem;
  EXPECT_TRUE(platform::IsRecodableCodePage(pair.ansi)) << pair.ansi;
}

INSTANTIATE_TEST_SUITE_P(Locales, CodePagesForLocaleTest, testing::ValuesIn(kLocaleCases),
                         [](const testing::TestParamInfo<LocaleCase>& param_info) {
                           // The index keeps names unique even where two locales differ only in
                           // punctuation, and gives the empty locale a name, "0_". The row
                           // "ru_RU.UTF-8", at index 10, becomes "10_ru_RU_UTF_8".
                           std::string name = std::to_string(param_info.index) + "_";
                           for (const char* c = param_info.param.locale; *c != '\0'; ++c) {
                             // GoogleTest takes only ASCII letters, digits and underscores in
                             // these names. Plain ranges do not depend on the C locale, as isalnum
                             // would.
                             bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                                          (*c >= '0' && *c <= '9');
                             name += alnum ? *c : '_';
                           }
                           return name;
                         });

TEST(FindCodePageTableTest, HasEverySingleBytePair) {
  constexpr CodePagePair kPairs[] = {{437, 1252}, {850, 1252}, {852, 1250}, {855, 1251},
                                     {857, 1254}, {866, 1251}, {720, 1256}, {737, 1253},
                                     {775, 1257}, {862, 1255}, {874, 874},  {1258, 1258}};
  for (CodePagePair pair : kPairs) {
    const platform::CodePageTable* table = FindCodePageTable(pair);
    // An assertion, since the lines below read through the pointer; it ends the test, so later
    // pairs go unchecked after a failure.
    ASSERT_NE(table, nullptr) << pair.oem << "/" << pair.ansi;
    EXPECT_EQ(table->pair.oem, pair.oem);
    EXPECT_EQ(table->pair.ansi, pair.ansi);
    // ASCII is the same in every one of these pages.
    for (unsigned byte = 0; byte < 0x80; ++byte) {
      EXPECT_EQ(table->oem_to_ansi[byte], byte) << pair.oem << "/" << pair.ansi;
      EXPECT_EQ(table->ansi_to_oem[byte], byte) << pair.oem << "/" << pair.ansi;
    }
  }
}

// In a multibyte page a byte may be only part of a character, so no table of single bytes can
// translate it. The last pair is different: 437 and 1251 each occur in pairs that have a table,
// but not with each other, so the lookup must match both pages.
TEST(FindCodePageTableTest, MultiBytePagesTranslateNothing) {
  constexpr CodePagePair kPairs[] = {{932, 932}, {936, 936},     {949, 949},
                                     {950, 950}, {65001, 65001}, {437, 1251}};
  for (CodePagePair pair : kPairs) {
    EXPECT_EQ(FindCodePageTable(pair), nullptr) << pair.oem << "/" << pair.ansi;
  }
}

struct CharacterCase {
  CodePagePair pair;
  unsigned char oem;
  unsigned char ansi;
  bool round_trips;  // false where the OEM character has no ANSI counterpart
};

// The rows marked false are one-way: a line-drawing character becomes a look-alike that belongs to
// another character. 0xC4 turns into a hyphen, and the hyphen, being ASCII, translates back to
// itself and not to 0xC4.
constexpr CharacterCase kCharacterCases[] = {
    {{866, 1251}, 0x80, 0xC0, true},   // А
    {{866, 1251}, 0xAF, 0xEF, true},   // я
    {{866, 1251}, 0xF0, 0xA8, true},   // Ё
    {{437, 1252}, 0x82, 0xE9, true},   // é
    {{437, 1252}, 0x9C, 0xA3, true},   // £
    {{850, 1252}, 0x9D, 0xD8, true},   // Ø
    {{852, 1250}, 0xA5, 0xB9, true},   // ą
    {{737, 1253}, 0x80, 0xC1, true},   // Α
    {{857, 1254}, 0x9E, 0xDE, true},   // Ş
    {{437, 1252}, 0xC4, '-', false},   // ─ becomes a hyphen
    {{866, 1251}, 0xC4, '-', false},   // ─
    {{437, 1252}, 0xB3, 0xA6, false},  // │ becomes a broken bar
};

TEST(FindCodePageTableTest, TranslatesKnownCharacters) {
  for (const CharacterCase& c : kCharacterCases) {
    const platform::CodePageTable* table = FindCodePageTable(c.pair);
    ASSERT_NE(table, nullptr);
    // The cast to int makes a failure print the byte as a number; an unsigned char would print as
    // a character.
    EXPECT_EQ(table->oem_to_ansi[c.oem], c.ansi) << c.pair.oem << " byte " << int{c.oem};
    if (c.round_trips) {
      // The way back starts from the expected byte: under 866/1251, 0x80 must give 0xC0, and 0xC0
      // must give 0x80 again.
      EXPECT_EQ(table->ansi_to_oem[c.ansi], c.oem) << c.pair.ansi << " byte " << int{c.ansi};
    }
  }
}

}  // namespace

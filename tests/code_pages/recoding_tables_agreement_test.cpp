// Checks the Linux layer's recoding tables, and the recoder built on them,
// against Windows' MultiByteToWideChar and WideCharToMultiByte (under Wine).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/recoding_tables.h"
#include "platform/code_page_tables/table_recoder.h"
#include "random_text.h"
#include "windows_calls.h"

namespace {

using platform::kUtf8CodePage;

std::vector<unsigned> SingleBytePages() {
  std::vector<unsigned> pages;
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    if (page.number != kUtf8CodePage && !platform::IsDoubleBytePage(page.number) &&
        !platform::IsOwnCodecPage(page.number)) {
      pages.push_back(page.number);
    }
  }
  return pages;
}

std::vector<unsigned> AllPages() {
  std::vector<unsigned> pages = SingleBytePages();
  pages.push_back(kUtf8CodePage);
  return pages;
}

std::string Recoded(const platform::TableRecoder& recoder, std::string_view text) {
  std::string out(text.size() * platform::CodePageRecoder::kMaxBytesPerByte, '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

TEST(RecodingTablesAgreementTest, EachByteGivesWindowsCharacter) {
  for (unsigned number : SingleBytePages()) {
    const platform::SingleBytePage* page = platform::FindSingleBytePage(number);
    ASSERT_NE(page, nullptr) << number;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const std::u16string windows =
          WindowsToUtf16(number, std::string(1, static_cast<char>(byte)));
      EXPECT_EQ(windows, std::u16string(1, page->to_unicode[byte])) << number << " byte " << byte;
    }
  }
}

// All units in one call: each goes alone, so the generator found, and the one
// surrogate pair among them (DBFF DC00) becomes two default bytes too.
TEST(RecodingTablesAgreementTest, EachUnitGivesWindowsByte) {
  std::u16string units(0x10000, u'\0');
  for (unsigned unit = 0; unit < 0x10000; ++unit) units[unit] = static_cast<char16_t>(unit);
  platform::FromUnicodeTable table;
  for (unsigned number : SingleBytePages()) {
    platform::FillFromUnicode(*platform::FindSingleBytePage(number), table);
    const std::string windows = WindowsFromUtf16(number, units);
    ASSERT_EQ(windows.size(), table.size()) << number;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
      ASSERT_EQ(static_cast<unsigned char>(windows[unit]), table[unit]) << number << " " << unit;
    }
  }
}

// Windows makes one U+FFFD of a UTF-8 sequence that the end of the text cuts
// short together with the bytes after it, which the recoder does not (see
// DecodeUtf8Character): three bytes of ASCII at the end keep that rule out.
TEST(RecodingTablesAgreementTest, RecoderGivesWindowsResultForEveryPair) {
  std::mt19937 random(20261215);
  for (unsigned from : AllPages()) {
    for (unsigned to : AllPages()) {
      const platform::TableRecoder recoder(from, to);
      const std::string text =
          from == kUtf8CodePage ? RandomUtf8(random, 300) + "..." : RandomBytes(random, 600);
      EXPECT_EQ(Recoded(recoder, text), WindowsRecode(from, to, text)) << from << " to " << to;
    }
  }
}

// Exact: Windows recodes the character there and back to itself.
bool WindowsKeeps(unsigned from, unsigned to, std::string_view character) {
  return WindowsToUtf16(to, WindowsRecode(from, to, character)) == WindowsToUtf16(from, character);
}

TEST(RecodingTablesAgreementTest, InexactBytesAreThoseWindowsChanges) {
  for (unsigned from : SingleBytePages()) {
    for (unsigned to : AllPages()) {
      const platform::TableRecoder recoder(from, to);
      for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string character(1, static_cast<char>(byte));
        EXPECT_EQ(!recoder.FirstInexact(character).has_value(), WindowsKeeps(from, to, character))
            << from << " to " << to << " byte " << byte;
      }
    }
  }
}

// Character by character, as FirstInexact finds them, against Windows.
TEST(RecodingTablesAgreementTest, InexactUtf8CharactersAreThoseWindowsChanges) {
  std::mt19937 random(7);
  for (unsigned to : AllPages()) {
    const platform::TableRecoder recoder(kUtf8CodePage, to);
    std::string text = RandomUtf8(random, 400);
    while (std::optional<platform::InexactCharacter> inexact = recoder.FirstInexact(text)) {
      const std::string_view exact_part = std::string_view(text).substr(0, inexact->offset);
      EXPECT_TRUE(WindowsKeeps(kUtf8CodePage, to, exact_part)) << to;
      const std::string character = text.substr(inexact->offset, inexact->length);
      const bool invalid = inexact->code_point == platform::kNotACharacter;
      EXPECT_TRUE(invalid || !WindowsKeeps(kUtf8CodePage, to, character)) << to;
      EXPECT_EQ(invalid, WindowsToUtf16(kUtf8CodePage, character) == u"\uFFFD" &&
                             character != "\xEF\xBF\xBD")
          << to;
      text.erase(0, inexact->offset + inexact->length);
    }
    EXPECT_TRUE(WindowsKeeps(kUtf8CodePage, to, text)) << to;
  }
}

}  // namespace

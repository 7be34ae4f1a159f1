// Checks the Linux layer's tables against the real Windows calls under the
// system code pages the test runs with (the locale in LC_ALL, under Wine).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/code_page_tables/code_page_tables.h"
#include "platform/win32/windows_api.h"

namespace {

using platform::CodePagePair;

TEST(CodePageAgreementTest, LocaleGivesTheSystemPages) {
  const char* locale = std::getenv("LC_ALL");
  ASSERT_NE(locale, nullptr);
  CodePagePair pair = platform::CodePagesForLocale(locale);
  EXPECT_EQ(pair.oem, GetOEMCP()) << locale;
  EXPECT_EQ(pair.ansi, GetACP()) << locale;
}

TEST(CodePageAgreementTest, TableMatchesTheWindowsCalls) {
  const platform::CodePageTable* table = platform::FindCodePageTable({GetOEMCP(), GetACP()});
  ASSERT_NE(table, nullptr) << GetOEMCP() << "/" << GetACP();
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    char to_ansi = 0;
    char to_oem = 0;
    OemToCharBuffA(&in, &to_ansi, 1);
    CharToOemBuffA(&in, &to_oem, 1);
    EXPECT_EQ(table->oem_to_ansi[byte], static_cast<unsigned char>(to_ansi)) << "OEM " << byte;
    EXPECT_EQ(table->ansi_to_oem[byte], static_cast<unsigned char>(to_oem)) << "ANSI " << byte;
  }
}

}  // namespace

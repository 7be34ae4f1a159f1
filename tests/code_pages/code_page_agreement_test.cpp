// Checks the Linux layer's tables against the real Windows calls under the
// system code pages the test runs with (the locale in LC_ALL, under Wine).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/code_page_catalogue.h"
#include "platform/code_page_tables/code_page_tables.h"
#include "platform/code_page_tables/double_byte_translation.h"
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
  if (platform::IsDoubleBytePage(GetOEMCP())) GTEST_SKIP() << "a double-byte system";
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

using TranslateFunction = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

// How many bytes Windows' translation of `text` takes whole: through UTF-16
// into a buffer with room enough.
std::size_t WholeLength(UINT from_page, UINT to_page, const std::string& text) {
  wchar_t units[8];
  const int unit_count =
      MultiByteToWideChar(from_page, 0, text.data(), static_cast<int>(text.size()), units, 8);
  char bytes[16];
  return static_cast<std::size_t>(
      WideCharToMultiByte(to_page, 0, units, unit_count, bytes, sizeof bytes, nullptr, nullptr));
}

// Translated in place, as the window translates. Where the translation comes
// out shorter than the text (a pair that is no character becoming a one-byte
// default character), Wine goes on to translate UTF-16 units it never wrote,
// so the bytes after it are whatever its heap held there; the Linux layer
// leaves the source's bytes, as Windows leaves a buffer's unused end.
void ExpectTranslatesAsWindows(TranslateFunction windows,
                               const platform::DoubleByteTranslation& ours, UINT from_page,
                               UINT to_page, const std::string& text) {
  std::string by_windows = text;
  windows(by_windows.data(), by_windows.data(), static_cast<DWORD>(text.size()));
  std::string by_us = text;
  ours.Translate(by_us.data(), by_us.data(), text.size());
  const std::size_t defined = std::min(WholeLength(from_page, to_page, text), text.size());
  ASSERT_EQ(by_us.substr(0, defined), by_windows.substr(0, defined))
      << testing::PrintToString(text);
  ASSERT_EQ(by_us.substr(defined), text.substr(defined)) << testing::PrintToString(text);
}

// Every one- and two-byte text, both ways, against OemToCharBuffA and
// CharToOemBuffA under a Japanese, Chinese or Korean system locale.
TEST(CodePageAgreementTest, DoubleByteTranslationMatchesTheWindowsCalls) {
  const UINT oem = GetOEMCP();
  const UINT ansi = GetACP();
  if (!platform::IsDoubleBytePage(oem)) GTEST_SKIP() << "a single-byte system";
  const platform::DoubleByteTranslation oem_to_ansi(oem, ansi);
  const platform::DoubleByteTranslation ansi_to_oem(ansi, oem);
  for (unsigned first = 0; first < 256; ++first) {
    const std::string alone(1, static_cast<char>(first));
    ExpectTranslatesAsWindows(OemToCharBuffA, oem_to_ansi, oem, ansi, alone);
    ExpectTranslatesAsWindows(CharToOemBuffA, ansi_to_oem, ansi, oem, alone);
    for (unsigned second = 0; second < 256; ++second) {
      const std::string pair = alone + static_cast<char>(second);
      ExpectTranslatesAsWindows(OemToCharBuffA, oem_to_ansi, oem, ansi, pair);
      ExpectTranslatesAsWindows(CharToOemBuffA, ansi_to_oem, ansi, oem, pair);
    }
  }
}

}  // namespace

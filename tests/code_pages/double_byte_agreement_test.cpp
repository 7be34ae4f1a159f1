// Checks the Linux layer's double-byte tables, and the recoder built on them,
// against Windows' MultiByteToWideChar and WideCharToMultiByte (under Wine):
// every byte alone, every lead byte with every byte after it, every UTF-16
// unit, and the code page structure the recoder knows by itself.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/double_byte_pages.h"
#include "platform/code_page_tables/table_recoder.h"
#include "platform/win32/windows_api.h"
#include "random_text.h"
#include "windows_calls.h"

namespace {

constexpr unsigned kDoubleBytePages[] = {932, 936, 949, 950, 1361, 20932};

// Our decoding of a whole text, character by character.
std::u16string TableToUtf16(const platform::DoubleBytePage& page, std::string_view text) {
  std::u16string units;
  for (std::size_t offset = 0; offset < text.size();) {
    const platform::DoubleByteCharacter character =
        platform::DecodeDoubleByte(page, text.substr(offset));
    units += character.unit;
    offset += character.length;
  }
  return units;
}

// Windows tells a character from bytes that are none with MB_ERR_INVALID_CHARS.
bool WindowsValid(unsigned page, std::string_view character) {
  wchar_t units[4];
  return MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, character.data(),
                             static_cast<int>(character.size()), units, 4) > 0;
}

const platform::DoubleBytePage& PageOf(unsigned number) {
  const platform::DoubleBytePage* page = platform::FindDoubleBytePage(number);
  if (page == nullptr) throw std::runtime_error("no table for " + std::to_string(number));
  return *page;
}

TEST(DoubleByteAgreementTest, LeadBytesAreWindows) {
  for (unsigned number : kDoubleBytePages) {
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(number, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    std::vector<bool> windows_lead(256);
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
      for (unsigned byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte)
        windows_lead[byte] = true;
    }
    const platform::CodePageRecoder recoder(number, platform::kUtf8CodePage);
    for (unsigned byte = 0; byte < 256; ++byte) {
      const char alone = static_cast<char>(byte);
      EXPECT_EQ(platform::IsLeadByte(PageOf(number), static_cast<unsigned char>(byte)),
                windows_lead[byte])
          << number << " " << byte;
      // The recoder's own knowledge: a lead byte at the end waits for its trail.
      EXPECT_EQ(recoder.WholeCharacters({&alone, 1}) == 0, windows_lead[byte])
          << number << " " << byte;
    }
  }
}

// Every byte alone, and every lead byte before every byte: the units and
// whether Windows takes them for a character.
TEST(DoubleByteAgreementTest, EveryOneAndTwoByteTextDecodesAsWindows) {
  for (unsigned number : kDoubleBytePages) {
    const platform::DoubleBytePage& page = PageOf(number);
    for (unsigned first = 0; first < 256; ++first) {
      const std::string alone(1, static_cast<char>(first));
      ASSERT_EQ(TableToUtf16(page, alone), WindowsToUtf16(number, alone)) << number << " " << first;
      ASSERT_EQ(platform::DecodeDoubleByte(page, alone).valid, WindowsValid(number, alone))
          << number << " " << first;
      if (!platform::IsLeadByte(page, static_cast<unsigned char>(first))) continue;
      for (unsigned second = 0; second < 256; ++second) {
        const std::string pair = alone + static_cast<char>(second);
        ASSERT_EQ(TableToUtf16(page, pair), WindowsToUtf16(number, pair))
            << number << " " << first << " " << second;
        const platform::DoubleByteCharacter character = platform::DecodeDoubleByte(page, pair);
        ASSERT_EQ(character.valid, WindowsValid(number, pair.substr(0, character.length)))
            << number << " " << first << " " << second;
      }
    }
  }
}

// All units in one call: each goes alone, as the generator found.
TEST(DoubleByteAgreementTest, EveryUnitEncodesAsWindows) {
  std::u16string units(0x10000, u'\0');
  for (unsigned unit = 0; unit < 0x10000; ++unit) units[unit] = static_cast<char16_t>(unit);
  platform::DoubleByteCodeTable table;
  for (unsigned number : kDoubleBytePages) {
    platform::FillFromUnicode(PageOf(number), table);
    std::string expected;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
      char code[2];
      expected.append(code, platform::WriteCode(table[unit], code));
    }
    ASSERT_EQ(WindowsFromUtf16(number, units), expected) << number;
  }
}

std::string Recoded(const platform::TableRecoder& recoder, std::string_view text) {
  std::string out(text.size() * platform::CodePageRecoder::kMaxBytesPerByte, '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

// Random bytes are mostly pairs that are no character, lone lead bytes and
// lead bytes before NUL; every valid pair of a page follows in one text.
std::string EveryValidPair(const platform::DoubleBytePage& page) {
  std::string text;
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    for (unsigned trail = 1; trail < 0x100; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (platform::IsLeadByte(page, static_cast<unsigned char>(lead)) &&
          platform::DecodeDoubleByte(page, {pair, 2}).valid) {
        text.append(pair, 2);
      }
    }
  }
  return text;
}

std::vector<unsigned> TargetPages() {
  std::vector<unsigned> pages;
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    if (!platform::IsOwnCodecPage(page.number)) pages.push_back(page.number);
  }
  return pages;
}

TEST(DoubleByteAgreementTest, RecoderGivesWindowsResultToEveryPage) {
  std::mt19937 random(17);
  for (unsigned from : kDoubleBytePages) {
    const std::string valid = EveryValidPair(PageOf(from));
    for (unsigned to : TargetPages()) {
      const platform::TableRecoder recoder(from, to);
      const std::string text = RandomBytes(random, 600);
      EXPECT_EQ(Recoded(recoder, text), WindowsRecode(from, to, text)) << from << " to " << to;
      EXPECT_EQ(Recoded(recoder, valid), WindowsRecode(from, to, valid)) << from << " to " << to;
    }
  }
}

TEST(DoubleByteAgreementTest, RecoderGivesWindowsResultFromEveryPage) {
  std::mt19937 random(18);
  for (unsigned from : TargetPages()) {
    for (unsigned to : kDoubleBytePages) {
      const platform::TableRecoder recoder(from, to);
      const std::string text =
          from == platform::kUtf8CodePage ? RandomUtf8(random, 300) : RandomBytes(random, 600);
      EXPECT_EQ(Recoded(recoder, text), WindowsRecode(from, to, text)) << from << " to " << to;
    }
  }
}

// Exact: a character Windows takes for one, recoded there and back to itself.
bool WindowsKeeps(unsigned from, unsigned to, std::string_view character) {
  return WindowsValid(from, character) &&
         WindowsToUtf16(to, WindowsRecode(from, to, character)) == WindowsToUtf16(from, character);
}

// Every character of a few random texts, as FirstInexact finds them.
TEST(DoubleByteAgreementTest, InexactCharactersAreThoseWindowsChanges) {
  std::mt19937 random(19);
  for (unsigned from : kDoubleBytePages) {
    for (unsigned to : {932u, 936u, 949u, 950u, 1252u, 866u, platform::kUtf8CodePage}) {
      const platform::TableRecoder recoder(from, to);
      const platform::CodePageRecoder structure(from, to);  // the Windows build's
      std::string text = RandomBytes(random, 400);
      while (!text.empty()) {
        const std::size_t length = structure.FirstCharacterLength(text);
        const std::string character = text.substr(0, length);
        const bool exact = WindowsKeeps(from, to, character);
        EXPECT_EQ(!recoder.FirstInexact(character).has_value(), exact)
            << from << " to " << to << " " << testing::PrintToString(character);
        // The Windows build's own recoder, which asks Windows.
        EXPECT_EQ(!structure.FirstInexact(character).has_value(), exact)
            << from << " to " << to << " " << testing::PrintToString(character);
        text.erase(0, length);
      }
    }
  }
}

}  // namespace

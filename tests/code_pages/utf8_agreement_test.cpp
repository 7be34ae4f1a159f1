// Checks the Linux layer's UTF-8 decoder and encoder, and where UTF-8 text may
// be cut, against Windows' MultiByteToWideChar and WideCharToMultiByte (under
// Wine), invalid input included.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/utf8_codec.h"
#include "platform/code_page_tables/utf8_sequences.h"
#include "random_text.h"
#include "windows_calls.h"

namespace {

using platform::kUtf8CodePage;

void ExpectDecodesLikeWindows(std::string_view text) {
  ASSERT_EQ(platform::Utf8ToUtf16(text), WindowsToUtf16(kUtf8CodePage, text))
      << testing::PrintToString(std::string(text));
}

TEST(Utf8AgreementTest, DecodesEveryOneAndTwoByteText) {
  for (unsigned first = 0; first < 256; ++first) {
    std::string text(1, static_cast<char>(first));
    ExpectDecodesLikeWindows(text);
    for (unsigned second = 0; second < 256; ++second) {
      ExpectDecodesLikeWindows(text + static_cast<char>(second));
    }
  }
}

// Below E0 three bytes are one- and two-byte texts over again.
TEST(Utf8AgreementTest, DecodesEveryThreeByteTextFromE0On) {
  std::string text(3, '\0');
  for (unsigned first = 0xE0; first < 256; ++first) {
    for (unsigned rest = 0; rest < 0x10000; ++rest) {
      text = {static_cast<char>(first), static_cast<char>(rest >> 8), static_cast<char>(rest)};
      ExpectDecodesLikeWindows(text);
    }
  }
}

// Four-byte texts from F0 on, the last two bytes from those that tell the
// decoder's cases apart.
TEST(Utf8AgreementTest, DecodesFourByteTextsFromF0On) {
  const std::string tails = std::string("\x00\x41\x7F\x80\x8F\x90\xBF\xC0\xC2\xE0\xF0\xFF", 12);
  for (unsigned first = 0xF0; first < 256; ++first) {
    for (unsigned second = 0; second < 256; ++second) {
      for (char third : tails) {
        for (char fourth : tails) {
          ExpectDecodesLikeWindows(
              std::string{static_cast<char>(first), static_cast<char>(second), third, fourth});
        }
      }
    }
  }
}

TEST(Utf8AgreementTest, DecodesRandomTexts) {
  std::mt19937 random(65001);
  for (int round = 0; round < 2000; ++round) ExpectDecodesLikeWindows(RandomUtf8(random, 12));
}

TEST(Utf8AgreementTest, EncodesEveryUnitAlone) {
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const std::u16string text(1, static_cast<char16_t>(unit));
    ASSERT_EQ(platform::Utf16ToUtf8(text), WindowsFromUtf16(kUtf8CodePage, text)) << unit;
  }
}

TEST(Utf8AgreementTest, EncodesRandomTextsWithSurrogates) {
  std::mt19937 random(1200);
  for (int round = 0; round < 2000; ++round) {
    const std::u16string text = RandomUtf16(random, 8);
    ASSERT_EQ(platform::Utf16ToUtf8(text), WindowsFromUtf16(kUtf8CodePage, text));
  }
}

std::string Recoded(const platform::CodePageRecoder& recoder, std::string_view text) {
  std::string out(text.size() * platform::CodePageRecoder::kMaxBytesPerByte, '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

// Cut short anywhere, the whole characters before the cut recode alone as
// they do in the whole text. Windows makes one U+FFFD of a sequence the end
// cuts short together with the bytes after it, which the recoder does not
// (a piece cannot know it is the last): three bytes of ASCII after the text
// keep that rule out of Windows' whole.
TEST(Utf8AgreementTest, CutAtWholeCharactersRecodesAsTheWhole) {
  std::mt19937 random(1252);
  for (unsigned to : {1252u, kUtf8CodePage}) {
    const platform::CodePageRecoder recoder(kUtf8CodePage, to);
    for (int round = 0; round < 300; ++round) {
      const std::string text = RandomUtf8(random, 12);
      const std::string whole = WindowsRecode(kUtf8CodePage, to, text + "...");
      for (std::size_t end = 0; end <= text.size(); ++end) {
        const std::size_t cut =
            platform::WholeUtf8Characters(std::string_view(text).substr(0, end));
        const std::string parts =
            Recoded(recoder, text.substr(0, cut)) + Recoded(recoder, text.substr(cut) + "...");
        ASSERT_EQ(parts, whole) << testing::PrintToString(text) << " cut at " << cut;
      }
    }
  }
}

}  // namespace

// Chosen code pages: the text goes through Unicode from one page to the
// other, as Windows' MultiByteToWideChar and WideCharToMultiByte take it,
// with the same line rules as the system's pair.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversion/convert_file.h"
#include "conversion/inexact_character_error.h"
#include "platform/code_page_recoder.h"
#include "support/temp_folder.h"

namespace {

constexpr unsigned kUtf8 = platform::kUtf8CodePage;

struct Recoding {
  unsigned from;
  unsigned to;
};

// Converts `source` OEM -> ANSI with the pages `recoding` names; returns the result.
std::string Convert(const TempFolder& folder, Recoding recoding, const std::string& source,
                    std::size_t buffer_size = kTextBlockSize, bool strict = false) {
  WriteFileBytes(folder.File("in.txt"), source);
  const CodePageChoice choice{{recoding.from, recoding.to}, strict};
  ConvertTextFile(folder.File("in.txt"), "ANSI_", Direction::kOemToAnsi,
                  {.buffer_size = buffer_size, .choice = &choice});
  return ReadFileBytes(folder.File("ANSI_in.txt"));
}

// What Windows (and Wine) give, lines ended by CR LF by the line rules.
TEST(RecodingTest, ChosenPagesGiveWhatWindowsGives) {
  const struct {
    Recoding recoding;
    std::string source;
    std::string result;
  } kCases[] = {
      // A Russian DOS file to UTF-8 and back.
      {{866, kUtf8},
       "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\n",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x96\x91\r\n"},
      {{kUtf8, 866},
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x96\x91\n",
       "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\r\n"},
      // Best fit: A with macron, euro sign, left quote, full-width A.
      {{kUtf8, 1252}, "\xC4\x80 \xE2\x82\xAC \xE2\x80\x9C \xEF\xBC\xA1", "A \x80 \x93 A\r\n"},
      {{kUtf8, 866}, "\xC4\x80 \xE2\x82\xAC \xE2\x80\x9C \xEF\xBC\xA1", "A ? \" A\r\n"},
      // Invalid UTF-8: lone continuation byte, truncated inside and at the end
      // of a line, overlong forms, an encoded surrogate, beyond U+10FFFF.
      {{kUtf8, 1252},
       "a\x80"
       "b\na\xE2\x82"
       "b\na\xE2\x82\n",
       "a?b\r\na?b\r\na?\r\n"},
      {{kUtf8, 1252},
       "a\xC0\xAF"
       "b\na\xE0\x80\xAF"
       "b\na\xF0\x80\x80\xAF"
       "b\n",
       "a??b\r\na??b\r\na???b\r\n"},
      {{kUtf8, 1252},
       "a\xED\xA0\x80"
       "b\na\xF4\x90\x80\x80"
       "b\n",
       "a??b\r\na???b\r\n"},
      // A sequence cut short before the line's end keeps the bytes after it
      // (Latin-1 "café." read as UTF-8).
      {{kUtf8, 1252},
       "caf\xE9.\nx\xF0\x9F"
       "ab\n",
       "caf?.\r\nx?ab\r\n"},
      // A character beyond U+FFFF is two UTF-16 units, each without a counterpart.
      {{kUtf8, 1252}, "\xF0\x9F\x98\x80", "??\r\n"},
      {{kUtf8, kUtf8},
       "a\xE2\x82"
       "b\xF0\x9F\x98\x80",
       "a\xEF\xBF\xBD"
       "b\xF0\x9F\x98\x80\r\n"},
      // The line rules see bytes: a CR inside a character vanishes, CR CR LF
      // ends a line, Ctrl+Z at a line start ends the text.
      {{kUtf8, 866}, "\xD0\r\x9F\r\r\nx\n\x1Ay\n", "\x8F\r\nx\r\n"},
  };
  TempFolder folder;
  for (const auto& c : kCases) {
    EXPECT_EQ(Convert(folder, c.recoding, c.source), c.result)
        << c.recoding.from << " -> " << c.recoding.to << ": " << c.source;
  }
}

// Every byte but the line rules' own: naming the system's pair gives what the
// system's translation gives (the tests run with LC_ALL=C: 437 and 1252).
TEST(RecodingTest, TheSystemPairNamedGivesTheSystemTranslation) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) {
    if (value != '\r' && value != '\n' && value != 0x1A) bytes += static_cast<char>(value);
  }
  TempFolder folder;
  WriteFileBytes(folder.File("in.txt"), bytes);
  for (Direction direction : {Direction::kOemToAnsi, Direction::kAnsiToOem}) {
    const CodePageChoice choice{{437, 1252}, false};
    ConvertTextFile(folder.File("in.txt"), "chosen_", direction, {.choice = &choice});
    ConvertTextFile(folder.File("in.txt"), "system_", direction);
    EXPECT_EQ(ReadFileBytes(folder.File("chosen_in.txt")),
              ReadFileBytes(folder.File("system_in.txt")));
  }
}

// `length` bytes of `parts` in random order; most LFs become "x", so that
// lines are longer than a buffer and than the recoder's pieces.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& parts,
                       std::size_t length) {
  std::string text;
  std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
  while (text.size() < length) {
    const std::string& part = parts[pick(random)];
    text += part == "\n" && random() % 8 != 0 ? "x" : part;
  }
  return text;
}

// Valid and invalid UTF-8, CRs between any two bytes.
std::string RandomUtf8Text(std::mt19937& random, std::size_t length) {
  static const std::vector<std::string> kParts = {"a",
                                                  " ",
                                                  "\r",
                                                  "\n",
                                                  "\xC3\xA9",
                                                  "\xE2\x82\xAC",
                                                  "\xF0\x9F\x98\x80",
                                                  "\x80",
                                                  "\xC3",
                                                  "\xE0\x80",
                                                  "\xED\xA0\x80",
                                                  "\xF0\x9F\x98",
                                                  "\xFF",
                                                  "\xD0\x96"};
  return RandomText(random, kParts, length);
}

// The reference: each line, without its CRs, recoded whole.
std::string RecodedWholeLines(const platform::CodePageRecoder& recoder, const std::string& text) {
  std::string result;
  std::string line;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.clear();
    for (std::size_t i = start; i < end; ++i) {
      if (text[i] != '\r') line += text[i];
    }
    std::string recoded(platform::CodePageRecoder::kMaxBytesPerByte * line.size(), '\0');
    recoded.resize(recoder.Recode(line, recoded.data()));
    result += recoded + "\r\n";
    start = end + 1;
  }
  return result;
}

// Shift_JIS characters of two bytes (trail bytes "{" and "\" among them) and
// of one, lead bytes alone and before NUL, an unassigned pair, and CRs
// between any two bytes, a lead byte and its trail byte included.
std::string RandomDoubleByteText(std::mt19937& random, std::size_t length) {
  static const std::vector<std::string> kParts = {"a",
                                                  " ",
                                                  "\r",
                                                  "\n",
                                                  "\x82\xA0",
                                                  "\x93\xFA",
                                                  "\x96\x7B",
                                                  "\x83\x5C",
                                                  "\xB1",
                                                  "\x81",
                                                  std::string("\x81\0", 2),
                                                  "\x85\x40",
                                                  "\xA0"};
  return RandomText(random, kParts, length);
}

TEST(RecodingTest, StretchesNeverCutACharacter) {
  std::mt19937 random(20261215);
  TempFolder folder;
  for (Recoding recoding : {Recoding{kUtf8, kUtf8}, Recoding{kUtf8, 1251}, Recoding{866, kUtf8},
                            Recoding{932, kUtf8}, Recoding{932, 936}, Recoding{950, 949}}) {
    const platform::CodePageRecoder recoder(recoding.from, recoding.to);
    for (std::size_t length : {300u, 5000u, 40000u}) {
      const std::string text = platform::IsDoubleBytePage(recoding.from)
                                   ? RandomDoubleByteText(random, length)
                                   : RandomUtf8Text(random, length);
      for (std::size_t buffer_size : {kTextBlockSize, 3 * kTextBlockSize, std::size_t{65536}}) {
        ASSERT_EQ(Convert(folder, recoding, text, buffer_size), RecodedWholeLines(recoder, text))
            << recoding.from << " -> " << recoding.to << ", " << length << " bytes, buffer "
            << buffer_size;
      }
    }
  }
}

// The reference for the own codecs' pages: each line, without its CRs,
// recoded whole, the character set ISO-2022-JP switched on carried from one
// line to the next.
std::string RecodedWholeLinesCarryingState(const platform::CodePageRecoder& recoder,
                                           const std::string& text) {
  std::string result;
  platform::ShiftState state;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (std::size_t i = start; i < end; ++i) {
      if (text[i] != '\r') line += text[i];
    }
    std::string recoded(platform::CodePageRecoder::kMaxBytesPerByte * line.size() + 8, '\0');
    std::size_t size = recoder.Recode(line, recoded.data(), &state);
    size += recoder.EndLine(state, recoded.data() + size);
    result += recoded.substr(0, size) + "\r\n";
    start = end + 1;
  }
  return result;
}

// GB18030's four-byte characters, whole, cut short before a line's end and
// at the file's, and with a CR between their bytes; ISO-2022-JP's escape
// sequences and shifts, whole and cut short, with CRs among them; and EUC-JP's
// three-byte characters: wherever the buffers' ends fall, the lines come out
// as recoding each whole gives them.
TEST(RecodingTest, OwnCodecsAcrossEveryBufferEnd) {
  const struct {
    unsigned page;
    std::vector<std::string> parts;
  } kPages[] = {
      {54936,
       {"a", " ", "\r", "\n", "\xD6\xD0", "\x81\x30\x81\x30", "\x95\x32\x82\x36", "\x81",
        "\x81\x30", "\x81\x30\x81", "\x80", "0", "\x81\x30\r\x81\x30"}},
      {50220,
       {"a", " ", "\r", "\n", "\x1B$B", "F|", "K\\", "\x1B(B", "\x1B(J", "\x1B(I", "1", "\x0E",
        "\x0F", "\x1B$", "\x1B", "\x1B$\rB", "\xB1"}},
      {51932, {"a", " ", "\r", "\n", "\xC6\xFC", "\x8E\xB1", "\x8F\xB0\xA1", "\x8F", "\x8F\xB0"}},
  };
  std::mt19937 random(20261218);
  TempFolder folder;
  for (const auto& page : kPages) {
    const platform::CodePageRecoder recoder(page.page, kUtf8);
    for (std::size_t length : {300u, 5000u}) {
      const std::string text = RandomText(random, page.parts, length);
      const std::string expected = RecodedWholeLinesCarryingState(recoder, text);
      for (std::size_t buffer_size : {kTextBlockSize, 3 * kTextBlockSize, std::size_t{65536}}) {
        ASSERT_EQ(Convert(folder, {page.page, kUtf8}, text, buffer_size), expected)
            << page.page << ", " << length << " bytes, buffer " << buffer_size;
      }
    }
    // Every position against the 128-byte buffer's end.
    for (std::size_t shift = 0; shift < 130; ++shift) {
      std::string text(shift, 's');
      for (int i = 0; i < 8; ++i) text += page.parts[4 + static_cast<std::size_t>(i) % 3];
      text += "\n";
      ASSERT_EQ(Convert(folder, {page.page, kUtf8}, text),
                RecodedWholeLinesCarryingState(recoder, text))
          << page.page << ", shift " << shift;
    }
  }
}

// "Ж" 300 times, then the euro sign: the column counts characters, across
// the buffer's ends.
std::string LongCyrillicLineEndingInEuro() {
  std::string line;
  for (int i = 0; i < 300; ++i) line += "\xD0\x96";
  return line + "\xE2\x82\xAC\n";
}

// "日" 300 times, then a lead byte alone at the line's end.
std::string LongJapaneseLineEndingInLoneLead() {
  std::string line;
  for (int i = 0; i < 300; ++i) line += "\x93\xFA";
  return line + "\x81\n";
}

// Strict mode stops at the first character that does not arrive exactly and
// says where it is; the unfinished result is gone and the source untouched.
TEST(RecodingTest, StrictStopsAtTheFirstInexactCharacter) {
  const struct {
    Recoding recoding;
    std::string source;
    std::string message;
  } kCases[] = {
      {{kUtf8, 866},
       "ok\nab\xE2\x82\xAC"
       "c\n",
       "line 2, column 3: U+20AC has no exact counterpart in code page 866"},
      {{866, 1252},
       "x\xB0",
       "line 1, column 2: 0xB0 (U+2591) has no exact counterpart in code page 1252"},
      {{kUtf8, 1252}, "\xC3\xA9\r\n\xC3\xA9\xC3", "line 2, column 2: 0xC3 is not valid UTF-8"},
      {{kUtf8, kUtf8}, "\xD0\x96\x80", "line 1, column 2: 0x80 is not valid UTF-8"},
      {{kUtf8, kUtf8}, "a\xC0\xAF", "line 1, column 2: 0xC0 is not valid UTF-8"},
      {{kUtf8, 1252}, "ab\xED\xA0\x80", "line 1, column 3: 0xED is not valid UTF-8"},
      {{kUtf8, kUtf8}, "\xE0\x80\xAF", "line 1, column 1: 0xE0 is not valid UTF-8"},
      {{kUtf8, 866},
       LongCyrillicLineEndingInEuro(),
       "line 1, column 301: U+20AC has no exact counterpart in code page 866"},
      {{932, kUtf8}, "ab\x85\x40", "line 1, column 3: 0x85 0x40 is no character of code page 932"},
      {{932, kUtf8},
       LongJapaneseLineEndingInLoneLead(),
       "line 1, column 301: 0x81 is no character of code page 932"},
      {{932, 1252},
       "x\x93\xFA",
       "line 1, column 2: 0x93 0xFA (U+65E5) has no exact counterpart in code page 1252"},
      {{kUtf8, 936},
       "\xE6\x97\xA5\xE2\x82\xAC\xEA\xB0\x80",
       "line 1, column 3: U+AC00 has no exact counterpart in code page 936"},
  };
  TempFolder folder;
  for (const auto& c : kCases) {
    try {
      Convert(folder, c.recoding, c.source, kTextBlockSize, true);
      ADD_FAILURE() << "no stop: " << c.message;
    } catch (const InexactCharacterError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_FALSE(FileExists(folder.File("ANSI_in.txt"))) << c.message;
    EXPECT_EQ(ReadFileBytes(folder.File("in.txt")), c.source);
  }
}

// What arrives exactly is the same with strict mode as without.
TEST(RecodingTest, StrictChangesNothingInAnExactFile) {
  const std::string source = "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\r\nline two\n";
  TempFolder folder;
  EXPECT_EQ(Convert(folder, {866, kUtf8}, source, kTextBlockSize, true),
            Convert(folder, {866, kUtf8}, source));
}

}  // namespace

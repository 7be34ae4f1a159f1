// On a double-byte page (Japanese, 932, for this program) a line's stretches
// must never cut a character in two: wherever the buffers' ends fall, the
// result is the whole line translated at once. Run under LC_ALL=ja_JP.UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "conversion/convert_file.h"
#include "conversion/direction.h"
#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace {

// Shift JIS: two-byte characters, among them trail bytes that are ASCII
// ("{" and "\"), and a one-byte half-width katakana.
const std::string kJapanese =
    "\x82\xA0"  // hiragana a
    "\x93\xFA"  // "day"
    "x"         //
    "\x96\x7B"  // "book", trail byte "{"
    "\x83\x5C"  // katakana so, trail byte "\"
    "\xB1";     // half-width katakana a

// A line of `count` characters of kJapanese's kinds after `shift` ASCII
// bytes, so that two-byte characters straddle every block end in both
// alignments.
std::string JapaneseLine(std::size_t shift, std::size_t length) {
  std::string line(shift, 's');
  while (line.size() < length) line += kJapanese;
  return line;
}

struct Line {
  std::string text;   // without CRs: what whole-line translation gets
  std::string bytes;  // as the source holds it, line end included
};

// The lines: long ones in both alignments, one with a CR between a lead byte
// and its trail byte, and one that ends on a lone lead byte.
std::vector<Line> Lines() {
  std::vector<Line> lines;
  for (std::size_t shift = 0; shift < 3; ++shift) {
    std::string text = JapaneseLine(shift, 700);
    lines.push_back({text, text + (shift == 1 ? "\r\n" : "\n")});
  }
  lines.push_back(
      {"ab\x93\xFA"
       "cd",
       "ab\x93\r\xFA"
       "cd\n"});
  lines.push_back({"lone \x82", "lone \x82\n"});
  return lines;
}

// In place, as a line is translated: bytes the calls give nothing for (a lone
// lead byte at the end) stay as they were.
std::string WholeLineTranslation(Direction direction, const std::string& text) {
  std::string translated = text;
  Translate(direction, translated.data(), translated.data(), translated.size());
  return translated + "\r\n";
}

TEST(DoubleBytePage, StretchesGiveTheWholeLineTranslationAtEveryBufferSize) {
  const platform::CodePagePair pages = platform::SystemCodePages();
  ASSERT_EQ(pages.oem, 932u) << "run under LC_ALL=ja_JP.UTF-8";
  ASSERT_EQ(pages.ansi, 932u);
  std::string source;
  for (const Line& line : Lines()) source += line.bytes;
  for (Direction direction : {Direction::kOemToAnsi, Direction::kAnsiToOem}) {
    std::string expected;
    for (const Line& line : Lines()) expected += WholeLineTranslation(direction, line.text);
    for (std::size_t buffer_size : {kTextBlockSize, 3 * kTextBlockSize, std::size_t{64 * 1024}}) {
      SCOPED_TRACE("direction " + std::to_string(static_cast<int>(direction)) + ", buffer " +
                   std::to_string(buffer_size));
      TempFolder folder;
      WriteFileBytes(folder.File("a.txt"), source);
      ConvertTextFile(folder.File("a.txt"), ResultPrefix(direction), direction,
                      {.buffer_size = buffer_size});
      EXPECT_EQ(ReadFileBytes(folder.File(std::string(ResultPrefix(direction)) + "a.txt")),
                expected);
    }
  }
}

// A lead byte before NUL comes out as a two-byte default character and NUL,
// a byte longer, moving the bytes after it on and the line's last byte out.
// Short lines of it, read in one buffer-full, each in its own alignment to
// the end of the result's buffer, which the lines' CR LFs push past it; each
// ends on a lead byte, which the longer line leaves out.
TEST(DoubleBytePage, LinesThatComeOutLongerAcrossTheResultBuffersEnd) {
  const std::size_t buffer_size = 64 * 1024;
  std::string source, expected;
  for (std::size_t i = 0; i < 21780; ++i) {
    source += "y\n";
    expected += "y\r\n";
  }
  for (std::size_t length = 0; length < 40; ++length) {
    const std::string text = std::string("\x82\x00", 2) + std::string(length, 'z') + "\x82";
    source += text + "\n";
    expected += WholeLineTranslation(Direction::kOemToAnsi, text);
  }
  ASSERT_LT(source.size(), buffer_size);
  ASSERT_GT(expected.size(), buffer_size);
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), source);
  ConvertTextFile(folder.File("a.txt"), ResultPrefix(Direction::kOemToAnsi), Direction::kOemToAnsi,
                  {.buffer_size = buffer_size});
  EXPECT_EQ(ReadFileBytes(folder.File(std::string(ResultPrefix(Direction::kOemToAnsi)) + "a.txt")),
            expected);
}

// Translated in place, a lead byte before NUL (a two-byte default character
// and NUL) pushes the last character out, and the source's last byte stays
// in its place; with room for all, none is cut off, and
// parts cut between characters give the whole in parts.
TEST(DoubleBytePage, UncutTranslationKeepsWhatComesOutLonger) {
  const std::string text("\x82\x00t\x93\xFA", 5);
  for (Direction direction : {Direction::kOemToAnsi, Direction::kAnsiToOem}) {
    std::string in_place = text;
    Translate(direction, in_place.data(), in_place.data(), in_place.size());
    EXPECT_EQ(in_place, std::string("\x81\x45\x00t\xFA", 5));
    std::string uncut(platform::kMostTranslatedBytes * text.size(), '?');
    uncut.resize(TranslateUncut(direction, text.data(), text.size(), uncut.data()));
    EXPECT_EQ(uncut, std::string("\x81\x45\x00t\x93\xFA", 6));
    std::string parts(platform::kMostTranslatedBytes * text.size(), '?');
    std::size_t count = TranslateUncut(direction, text.data(), 3, parts.data());
    count += TranslateUncut(direction, text.data() + 3, 2, parts.data() + count);
    EXPECT_EQ(parts.substr(0, count), uncut);
  }
}

// A line that a buffer's end or a CR cuts, its characters coming out longer
// (a lead byte before NUL: a two-byte default character and NUL) or ending on
// a lone lead byte. `offset` is where the line starts in the file, after a
// line of filler; the source's 128-byte blocks cut it at 128 and 256.
struct CutLine {
  const char* name;
  std::size_t offset;
  std::string text;   // as translated whole
  std::string bytes;  // as the source holds it, without its LF
};

std::string Repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::vector<CutLine> CutLines() {
  const std::string lead_nul_t("\x82\x00t", 3);
  std::vector<CutLine> lines = {
      {"lead byte last before the cut", 0, std::string(127, 'a') + lead_nul_t + "bcd", {}},
      {"NUL last before the cut", 0, std::string(126, 'a') + lead_nul_t + "bcd", {}},
      {"NUL first after the cut", 0, std::string(125, 'a') + lead_nul_t + "bcd", {}},
      {"line begun in the block before", 100, std::string(27, 'a') + lead_nul_t + "bcd", {}},
      {"longer over three blocks", 0, Repeated(std::string("\x82\x00", 2), 150) + "end", {}},
      {"longer to a lone lead byte",
       0,
       std::string(120, 'a') + Repeated(std::string("\x82\x00", 2), 10) + "\x82",
       {}},
      {"two-byte characters around it",
       0,
       Repeated("\x82\xA0", 63) + "x" + lead_nul_t + Repeated("\x93\xFA", 70),
       {}},
  };
  for (CutLine& line : lines) line.bytes = line.text;
  lines.push_back(
      {"CR between the lead byte and NUL", 0, lead_nul_t + "u", std::string("\x82\r\x00tu", 5)});
  lines.push_back({"CR after NUL", 0, lead_nul_t + "u", std::string("\x82\x00\rtu", 5)});
  return lines;
}

// The filler line puts the cut line at its offset.
std::string Filler(std::size_t offset) {
  return offset == 0 ? std::string() : std::string(offset - 1, 'f') + "\n";
}

TEST(DoubleBytePage, LinesTheBuffersCutGiveTheWholeLineTranslation) {
  for (const CutLine& line : CutLines()) {
    for (Direction direction : {Direction::kOemToAnsi, Direction::kAnsiToOem}) {
      for (std::size_t buffer_size : {kTextBlockSize, 2 * kTextBlockSize}) {
        SCOPED_TRACE(std::string(line.name) + ", direction " +
                     std::to_string(static_cast<int>(direction)) + ", buffer " +
                     std::to_string(buffer_size));
        TempFolder folder;
        WriteFileBytes(folder.File("a.txt"), Filler(line.offset) + line.bytes + "\n");
        ConvertTextFile(folder.File("a.txt"), ResultPrefix(direction), direction,
                        {.buffer_size = buffer_size});
        const std::string filler =
            line.offset == 0 ? "" : std::string(line.offset - 1, 'f') + "\r\n";
        EXPECT_EQ(ReadFileBytes(folder.File(std::string(ResultPrefix(direction)) + "a.txt")),
                  filler + WholeLineTranslation(direction, line.text));
      }
    }
  }
}

}  // namespace

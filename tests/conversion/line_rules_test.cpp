// How source bytes become result lines: the line rules of the reader and the
// CR LF ends of the writer, through real files.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "conversion/convert_file.h"
#include "support/temp_folder.h"

using namespace std::string_literals;

namespace {

// Converts `source` (ASCII and control bytes, which both code pages keep as
// they are) and returns the result file's bytes.
std::string Convert(const std::string& source, std::size_t buffer_size = kTextBlockSize) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), source);
  ConvertTextFile(folder.File("a.txt"), "ANSI_", Direction::kOemToAnsi,
                  {.buffer_size = buffer_size});
  return ReadFileBytes(folder.File("ANSI_a.txt"));
}

// `count` filler bytes, so that what follows lands at a chosen file offset.
std::string Filler(std::size_t count) { return std::string(count, 'x'); }

// Ctrl+Z, spelled out so that no hex escape runs into the letters after it.
const std::string Z = "\x1A";

struct LineCase {
  const char* name;
  std::string source;
  std::string result;
};

const LineCase kLineCases[] = {
    {"empty source", "", ""},
    {"no line end", "abc", "abc\r\n"},
    {"lf ends", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"crlf ends", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    {"last line without end", "one\ntwo", "one\r\ntwo\r\n"},
    {"lone cr dropped", "a\rb\n", "ab\r\n"},
    {"cr cr lf is one end", "a\r\r\nb\n", "a\r\nb\r\n"},
    {"any run of crs before lf is one end", "a\r\r\r\nb\n", "a\r\nb\r\n"},
    {"cr at end of file dropped", "abc\r", "abc\r\n"},
    {"single cr", "\r", "\r\n"},
    {"empty lines", "\n\n", "\r\n\r\n"},
    {"nul kept", "a\0b\n"s, "a\0b\r\n"s},
    {"ctrl-z at line start ends", "one\n\x1Atwo\n", "one\r\n"},
    {"ctrl-z first byte", Z + "abc\n", ""},
    {"ctrl-z inside line kept", "ab" + Z + "cd\n", "ab" + Z + "cd\r\n"},
    {"ctrl-z after last text kept", "abc\x1A", "abc\x1A\r\n"},
    {"cr before ctrl-z is no line start", "a\n\r" + Z + "b", "a\r\n" + Z + "b\r\n"},
    {"long line whole", std::string(300, 'q') + "\n", std::string(300, 'q') + "\r\n"},
    {"line of 255", std::string(255, 'q') + "\nz", std::string(255, 'q') + "\r\nz\r\n"},
    {"cr at 127, lf at 128", Filler(127) + "\r\nnext", Filler(127) + "\r\nnext\r\n"},
    {"cr at 127, ctrl-z at 128", Filler(127) + "\r" + Z + "after", Filler(127) + "\r\n"},
    {"ctrl-z at 128 inside line", Filler(128) + Z + "b\n", Filler(128) + "\r\n"},
    {"ctrl-z at 127 inside line kept", Filler(127) + Z + "b\n", Filler(127) + Z + "b\r\n"},
    {"ctrl-z at line start at 128", Filler(127) + "\n" + Z + "more", Filler(127) + "\r\n"},
    {"lone cr line before ctrl-z at 128", Filler(126) + "\n\r" + Z + "more",
     Filler(126) + "\r\n\r\n"},
    {"lf at 128 after block", Filler(128) + "\n", Filler(128) + "\r\n"},
};

// Cases print by name: their bytes are unreadable on a terminal.
void PrintTo(const LineCase& line_case, std::ostream* out) { *out << line_case.name; }

class LineRules : public testing::TestWithParam<LineCase> {};

TEST_P(LineRules, ResultHoldsEachLineEndedByCrLf) {
  EXPECT_EQ(Convert(GetParam().source), GetParam().result);
}

// A bigger buffer must not move where blocks start.
TEST_P(LineRules, LargeBufferGivesTheSameBytes) {
  EXPECT_EQ(Convert(GetParam().source, 64 * 1024), GetParam().result);
}

std::string CaseName(const testing::TestParamInfo<LineCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRules, testing::ValuesIn(kLineCases), CaseName);

TEST(BlockStarts, CtrlZAt256InsideLineEndsInput) {
  std::string source = Filler(200) + "\n" + Filler(55) + Z + "tail\n";
  ASSERT_EQ(source[256], '\x1A');
  EXPECT_EQ(Convert(source), Filler(200) + "\r\n" + Filler(55) + "\r\n");
}

TEST(LongLines, LineOfSeveralMegabytesComesOutWhole) {
  std::string line(5 * 1024 * 1024 + 17, 'm');
  for (std::size_t i = 0; i < line.size(); i += 4099) line[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(Convert(line + "\r\nend"), line + "\r\nend\r\n");
}

// The line rules written the plain way, byte by byte, for comparison.
std::string ReferenceResult(const std::string& source) {
  std::size_t data_end = source.size();
  for (std::size_t offset = 0; offset < source.size(); offset += kTextBlockSize) {
    if (source[offset] == '\x1A') {
      data_end = offset;
      break;
    }
  }
  std::string result;
  std::size_t i = 0;
  while (i < data_end && source[i] != '\x1A') {
    std::string line;
    while (i < data_end && source[i] != '\n') {
      if (source[i] != '\r') line += source[i];
      ++i;
    }
    if (i < data_end) ++i;  // the LF
    result += line + "\r\n";
  }
  return result;
}

// Files dense in the bytes the rules care about, over several block starts.
// Ctrl+Z is rarer than the rest, or most files would end in their first lines.
std::string RandomSource(std::mt19937& random) {
  static const std::string kAlphabet = "\r\n\r\n\r\n\r\n"s + '\0' + "abcdefghijklmnopqrst\x1A";
  std::uniform_int_distribution<std::size_t> length(0, 700);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string source(length(random), 'a');
  for (char& c : source) c = kAlphabet[pick(random)];
  return source;
}

TEST(LineRulesRandomized, AgreesWithThePlainReading) {
  std::mt19937 random(20261215);
  const std::size_t kBufferSizes[] = {kTextBlockSize, 2 * kTextBlockSize, 64 * 1024};
  for (int round = 0; round < 600; ++round) {
    std::string source = RandomSource(random);
    std::size_t buffer_size = kBufferSizes[static_cast<std::size_t>(round) % 3];
    ASSERT_EQ(Convert(source, buffer_size), ReferenceResult(source))
        << "round " << round << ", buffer " << buffer_size;
  }
}

}  // namespace

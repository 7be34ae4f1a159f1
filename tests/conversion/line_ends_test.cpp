// The result's line ends as the command line chooses them, and the line
// rules it reads by besides the window's: CR as a line end for a classic Mac
// file, and every line end and Ctrl+Z kept as they came.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "staged_conversion.h"

using namespace std::string_literals;

namespace {

const std::string Z = "\x1A";

std::string Filler(std::size_t count) { return std::string(count, 'x'); }

// What a result is under each choice of line ends; kKeep's is the source.
struct LineEndCase {
  const char* name;
  std::string source;
  std::string crlf;
  std::string lf;
  std::string cr;
};

const LineEndCase kLineEndCases[] = {
    {"empty", "", "", "", ""},
    {"lf and cr lf", "one\ntwo\r\n", "one\r\ntwo\r\n", "one\ntwo\n", "one\rtwo\r"},
    {"cr cr lf", "a\r\r\nb\n", "a\r\nb\r\n", "a\nb\n", "a\rb\r"},
    {"run of crs before lf", "a\r\r\r\r\nb\n", "a\r\nb\r\n", "a\nb\n", "a\rb\r"},
    {"lone cr", "a\rb\n", "ab\r\n", "ab\n", "ab\r"},
    {"single cr", "\r", "\r\n", "\n", "\r"},
    {"no final line end", "one\ntwo", "one\r\ntwo\r\n", "one\ntwo\n", "one\rtwo\r"},
    {"ctrl-z at line start", "one\n" + Z + "two\n", "one\r\n", "one\n", "one\r"},
    {"ctrl-z at a block start", Filler(128) + Z + "b\n", Filler(128) + "\r\n", Filler(128) + "\n",
     Filler(128) + "\r"},
    {"ctrl-z at the end", "one\n" + Z, "one\r\n", "one\n", "one\r"},
    {"cr at 127, lf at 128", Filler(127) + "\r\nz", Filler(127) + "\r\nz\r\n",
     Filler(127) + "\nz\n", Filler(127) + "\rz\r"},
    {"nul kept", "a\0b\n"s, "a\0b\r\n"s, "a\0b\n"s, "a\0b\r"s},
};

void PrintTo(const LineEndCase& line_case, std::ostream* out) { *out << line_case.name; }

class LineEnds : public testing::TestWithParam<LineEndCase> {};

// The window's way of translating and the recoding of chosen pages alike, in
// the window's 128-byte buffers and in the command line's.
TEST_P(LineEnds, EachChoiceEndsEveryLine) {
  const LineEndCase& c = GetParam();
  for (bool system_pair : {true, false}) {
    for (std::size_t buffer_size : {kTextBlockSize, std::size_t{64 * 1024}}) {
      SCOPED_TRACE(testing::Message()
                   << (system_pair ? "system pair" : "437 to UTF-8") << ", buffer " << buffer_size);
      Stages stages{.from = 437, .buffer_size = buffer_size, .system_pair = system_pair};
      EXPECT_EQ(Convert(c.source, stages).bytes, c.crlf);
      stages.line_end = "\n";
      EXPECT_EQ(Convert(c.source, stages).bytes, c.lf);
      stages.line_end = "\r";
      EXPECT_EQ(Convert(c.source, stages).bytes, c.cr);
      stages.line_end = "";
      stages.rule = LineRule::kAsItCame;
      const Converted kept = Convert(c.source, stages);
      EXPECT_EQ(kept.bytes, c.source);
      EXPECT_FALSE(kept.dropped.Any());
      EXPECT_FALSE(kept.dropped.ctrl_z_offset);
    }
  }
}

std::string CaseName(const testing::TestParamInfo<LineEndCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds, testing::ValuesIn(kLineEndCases), CaseName);

// The CRs right before an LF end the line with it, however many: the warning
// about dropped lone CRs counts only those that end no line.
TEST(LineEnds, CrsBeforeAnLfAreNoLoneCrs) {
  const struct {
    std::string source;
    std::uint64_t lone_crs;
  } kCases[] = {
      {"a\r\nb", 0}, {"a\r\r\nb", 0}, {"a\r\r\r\r\nb", 0}, {"a\rb\r\r\n", 1}, {"a\r\rb\n", 2}};
  for (const auto& c : kCases) {
    for (bool system_pair : {true, false}) {
      const Converted converted = Convert(c.source, {.from = 437, .system_pair = system_pair});
      EXPECT_EQ(converted.dropped.lone_crs, c.lone_crs) << testing::PrintToString(c.source);
    }
  }
}

// Bytes dense in what line rules look at, over several block starts.
std::string RandomSource(std::mt19937& random) {
  static const std::string kAlphabet = "\r\n\r\n\r\n\r\n"s + '\0' + "abcdefghijklmnopqrst\x1A";
  std::uniform_int_distribution<std::size_t> length(0, 700);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string source(length(random), 'a');
  for (char& c : source) c = kAlphabet[pick(random)];
  return source;
}

// Kept line ends give back every byte, whatever the buffers: the system's
// pair, a chosen page, and UTF-16 decoded and encoded again.
TEST(KeptLineEnds, ArePureRecoding) {
  std::mt19937 random(20261217);
  const std::size_t kBufferSizes[] = {kTextBlockSize, 2 * kTextBlockSize, 64 * 1024};
  for (int round = 0; round < 300; ++round) {
    const std::string source = RandomSource(random);
    Stages stages{.from = 437,
                  .to = 437,
                  .rule = LineRule::kAsItCame,
                  .line_end = "",
                  .buffer_size = kBufferSizes[static_cast<std::size_t>(round) % 3],
                  .system_pair = round % 2 == 0};
    ASSERT_EQ(Convert(source, stages).bytes, source) << "round " << round;
    std::string wide = "\xFF\xFE";
    for (char c : source) wide += {c, '\0'};
    stages = {.from = platform::kUtf16LeCodePage,
              .from_open = true,
              .to = platform::kUtf16LeCodePage,
              .to_open = true,
              .rule = LineRule::kAsItCame,
              .line_end = "",
              .buffer_size = stages.buffer_size,
              .held = static_cast<std::size_t>(round) % 5};
    ASSERT_EQ(Convert(wide, stages).bytes, wide) << "round " << round;
  }
}

// A file whose lines end with CR alone: each CR ends a line, an LF right
// after one belongs to it, even across the buffers' end; Ctrl+Z ends the
// text as under the window's rules; no CR is dropped.
TEST(CrEndsLines, EachCrEndsALine) {
  const struct {
    const char* what;
    std::string source;
    std::string result;
  } kCases[] = {
      {"cr ends", "one\rtwo\rthree", "one\r\ntwo\r\nthree\r\n"},
      {"cr lf is one end", "one\r\ntwo\r", "one\r\ntwo\r\n"},
      {"cr cr", "one\r\r", "one\r\n\r\n"},
      {"lf alone ends too", "one\ntwo\r", "one\r\ntwo\r\n"},
      {"cr at 127, lf at 128", Filler(127) + "\r\nz\r", Filler(127) + "\r\nz\r\n"},
      {"cr at 127, lf at 128, ctrl-z at 129", Filler(127) + "\r\n" + Z + "z", Filler(127) + "\r\n"},
      {"ctrl-z at line start", "one\r" + Z + "two\r", "one\r\n"},
      {"ctrl-z at a block start", Filler(127) + "\r" + Z + "z", Filler(127) + "\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (std::size_t buffer_size : {kTextBlockSize, std::size_t{64 * 1024}}) {
      for (bool system_pair : {true, false}) {
        const Converted converted = Convert(c.source, {.from = 437,
                                                       .rule = LineRule::kCrEndsLines,
                                                       .buffer_size = buffer_size,
                                                       .system_pair = system_pair});
        EXPECT_EQ(converted.bytes, c.result);
        EXPECT_EQ(converted.dropped.lone_crs, 0u);
      }
    }
  }
  // The same in UTF-16's units.
  const std::string wide("o\0\r\0\n\0t\0\r\0", 10);
  EXPECT_EQ(Convert(wide, {.from = platform::kUtf16LeCodePage,
                           .rule = LineRule::kCrEndsLines,
                           .line_end = "\n"})
                .bytes,
            "o\nt\n");
}

// ISO-2022-JP ends each line in ASCII before the end the line came with.
TEST(KeptLineEnds, IsoTwentyTwentyTwoJpEndsEachLineInAscii) {
  EXPECT_EQ(Convert("\xE6\x97\xA5\r\xE6\x9C\xAC\n\xE6\x97\xA5",
                    {.to = 50220, .rule = LineRule::kAsItCame, .line_end = ""})
                .bytes,
            "\x1B$BF|\x1B(B\r\x1B$BK\\\x1B(B\n\x1B$BF|\x1B(B");
}

}  // namespace

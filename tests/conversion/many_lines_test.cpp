// Many lines a step give the very bytes one line a step gives, and leave out
// the same: whatever the line ends, CRs and Ctrl+Zs, wherever the buffer's
// ends fall, for the system's pair and for two chosen single-byte pages.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/composed_table.h"
#include "staged_conversion.h"

namespace {

// Text of the bytes the line rules care about among letters, one of them
// above 0x7F, so that a table that went wrong shows.
std::string MixedText(std::mt19937& random, std::size_t length) {
  static const char kBytes[] = {'a', 'b', '\xC4', '\xE9', ' ', '\n', '\n', '\r', '\x1A'};
  std::discrete_distribution<int> pick({30, 20, 8, 8, 10, 10, 6, 4, 1});
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kBytes[pick(random)];
  return text;
}

void ExpectSameBothWays(const std::string& source, Stages stages) {
  const Converted one = Convert(source, stages);
  stages.step = LinesAStep::kMany;
  const Converted many = Convert(source, stages);
  ASSERT_EQ(many.bytes, one.bytes);
  EXPECT_EQ(many.dropped.ctrl_z_offset, one.dropped.ctrl_z_offset);
  EXPECT_EQ(many.dropped.bytes_after_ctrl_z, one.dropped.bytes_after_ctrl_z);
  EXPECT_EQ(many.dropped.lone_crs, one.dropped.lone_crs);
}

struct Pairing {
  const char* name;
  Stages stages;
};

const Pairing kPairings[] = {
    {"system pair", {.system_pair = true}},
    {"437 to 1252", {.from = 437, .to = 1252}},
    {"1251 to 866, LF ends", {.from = 1251, .to = 866, .line_end = "\n"}},
    {"1252 to itself, strict", {.from = 1252, .to = 1252, .strict = true}},
};

// Each chosen pairing above does go the many-lines way.
TEST(ManyLines, ChosenPairingsComposeIntoOneTable) {
  for (const Pairing& pairing : kPairings) {
    if (pairing.stages.system_pair) continue;
    SCOPED_TRACE(pairing.name);
    const auto composed = platform::ComposedTableFor(pairing.stages.from, pairing.stages.to);
    ASSERT_NE(composed, nullptr);
    EXPECT_FALSE(pairing.stages.strict && composed->any_inexact);
  }
}

TEST(ManyLines, GiveTheBytesOfOneLineAtATime) {
  std::mt19937 random(20261215);
  for (const Pairing& pairing : kPairings) {
    for (std::size_t buffer_size : {kTextBlockSize, 2 * kTextBlockSize, 64 * kTextBlockSize}) {
      for (int trial = 0; trial < 40; ++trial) {
        const std::string source = MixedText(random, random() % 3000);
        SCOPED_TRACE(std::string(pairing.name) + ", buffer " + std::to_string(buffer_size) +
                     ", trial " + std::to_string(trial));
        Stages stages = pairing.stages;
        stages.buffer_size = buffer_size;
        ExpectSameBothWays(source, stages);
      }
    }
  }
}

// Where the many-lines step stops: an LF last in a buffer with Ctrl+Z first
// in the next, CR LF split by the buffer's end, a Ctrl+Z at a block start,
// and lines that end where the result's room does.
TEST(ManyLines, BufferEndsAtTheLineRulesTurns) {
  const std::size_t block = kTextBlockSize;
  const std::string filler(block - 1, 'x');
  const std::string cases[] = {
      filler + "\n\x1A" + "after\n", filler + "\r\nnext\n",
      filler + "\r\r\nnext",         std::string(block, 'y') + "\x1A" + "gone\n",
      std::string(block * 3, '\n'),  std::string(block * 2 + 5, 'z'),
      "short\nlines\n\x1A",
  };
  for (const std::string& source : cases) {
    for (const Pairing& pairing : kPairings) {
      SCOPED_TRACE(pairing.name);
      Stages stages = pairing.stages;
      for (std::size_t buffer_size : {block, 2 * block}) {
        stages.buffer_size = buffer_size;
        ExpectSameBothWays(source, stages);
      }
    }
  }
}

}  // namespace

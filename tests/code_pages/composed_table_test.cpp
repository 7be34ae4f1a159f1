// A pair of single-byte pages as one byte table: every byte comes out as
// recoding it through Unicode gives it, and strict mode's inexact bytes are
// the recoder's own. Pairs whose bytes are not one to one have no table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/code_page_recoder.h"
#include "platform/composed_table.h"

namespace {

bool OneBytePage(unsigned page) {
  return !platform::IsDoubleBytePage(page) && !platform::IsOwnCodecPage(page) &&
         page != platform::kUtf8CodePage;
}

TEST(ComposedTable, EveryByteOfEverySingleBytePairAsTheRecoderGivesIt) {
  int tables = 0;
  for (const platform::RecodableCodePage& from : platform::RecodableCodePages()) {
    if (!OneBytePage(from.number)) continue;
    for (unsigned to : {437u, 866u, 1252u, 1251u, 20127u, 10000u}) {
      SCOPED_TRACE(std::to_string(from.number) + " to " + std::to_string(to));
      const auto composed = platform::ComposedTableFor(from.number, to);
      if (composed == nullptr) continue;  // some byte becomes two (Vietnamese 1258, say)
      ++tables;
      const platform::CodePageRecoder recoder(from.number, to);
      for (unsigned byte = 0; byte < 256; ++byte) {
        const char source = static_cast<char>(byte);
        char expected[16], translated = 0;
        ASSERT_EQ(recoder.Recode(std::string_view(&source, 1), expected), 1u) << byte;
        composed->table.Translate(&source, &translated, 1);
        ASSERT_EQ(translated, expected[0]) << "byte " << byte;
        const bool inexact = recoder.FirstInexact(std::string_view(&source, 1)).has_value();
        ASSERT_EQ(composed->inexact[byte], inexact) << "byte " << byte;
      }
    }
  }
  EXPECT_GT(tables, 100);
}

TEST(ComposedTable, NoTableWhereACharacterTakesOtherThanOneByte) {
  EXPECT_EQ(platform::ComposedTableFor(platform::kUtf8CodePage, 1252), nullptr);
  EXPECT_EQ(platform::ComposedTableFor(1252, platform::kUtf8CodePage), nullptr);
  EXPECT_EQ(platform::ComposedTableFor(932, 1252), nullptr);
  EXPECT_EQ(platform::ComposedTableFor(1252, 932), nullptr);
  EXPECT_NE(platform::ComposedTableFor(437, 1252), nullptr);
}

}  // namespace

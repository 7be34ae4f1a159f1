// What the catalogue's rows promise, the same in both builds: each page and
// each name once, and what is read off a row (an own codec, lead bytes)
// there exactly where the row says.

#include "platform/code_page_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "platform/code_page_tables/own_codecs.h"

namespace {

using platform::PageKind;
using platform::RecodableCodePage;
using platform::RecodableCodePages;

std::string Upper(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

TEST(CodePageCatalogueTest, EachPageHasOneRow) {
  std::set<unsigned> numbers;
  for (const RecodableCodePage& row : RecodableCodePages()) {
    EXPECT_TRUE(numbers.insert(row.number).second) << row.number;
    EXPECT_EQ(platform::RecodableCodePageRow(row.number), &row) << row.number;
    EXPECT_TRUE(platform::IsRecodableCodePage(row.number)) << row.number;
  }
}

// So no name can stand for two pages: each leads to its own row, whatever
// its case, and so does the number.
TEST(CodePageCatalogueTest, EachNameNamesItsOwnPage) {
  for (const RecodableCodePage& row : RecodableCodePages()) {
    EXPECT_EQ(platform::RecodableCodePageNamed(std::to_string(row.number)), row.number);
    std::istringstream aliases(row.aliases);
    for (std::string alias; aliases >> alias;) {
      EXPECT_EQ(platform::RecodableCodePageNamed(alias), row.number) << alias;
      EXPECT_EQ(platform::RecodableCodePageNamed(Upper(alias)), row.number) << alias;
    }
  }
}

TEST(CodePageCatalogueTest, AnOwnCodecIsTheRowsOwn) {
  for (const RecodableCodePage& row : RecodableCodePages()) {
    const bool own = row.own_codec != nullptr;
    EXPECT_EQ(platform::IsOwnCodecPage(row.number), own) << row.number;
    EXPECT_EQ(platform::OwnCodecOf(row.number) != nullptr, own) << row.number;
    // Windows converts every single- and double-byte page, and UTF-8.
    const bool system_kind = row.kind == PageKind::kSingleByte ||
                             row.kind == PageKind::kDoubleByte || row.kind == PageKind::kUtf8;
    EXPECT_NE(system_kind, own) << row.number;
  }
}

TEST(CodePageCatalogueTest, OnlyDoubleBytePagesHaveLeadBytes) {
  for (const RecodableCodePage& row : RecodableCodePages()) {
    const platform::LeadByteRanges* leads = platform::LeadByteRangesOf(row.number);
    ASSERT_EQ(leads != nullptr, row.kind == PageKind::kDoubleByte) << row.number;
    EXPECT_EQ(platform::IsDoubleBytePage(row.number), leads != nullptr) << row.number;
    for (std::size_t range = 0; leads != nullptr && range < 3; ++range) {
      EXPECT_GE(leads->first[range], 0x80) << row.number;  // ASCII is itself on every such page
      EXPECT_LE(leads->first[range], leads->last[range]) << row.number;
    }
  }
}

TEST(CodePageCatalogueTest, TheUnicodePagesAreTheirNumbers) {
  for (unsigned page : {platform::kUtf16LeCodePage, platform::kUtf16BeCodePage,
                        platform::kUtf32LeCodePage, platform::kUtf32BeCodePage}) {
    ASSERT_NE(platform::RecodableCodePageRow(page), nullptr) << page;
    EXPECT_EQ(platform::RecodableCodePageRow(page)->kind, PageKind::kUnicode) << page;
    EXPECT_TRUE(platform::IsUnicodePage(page)) << page;
  }
  ASSERT_NE(platform::RecodableCodePageRow(platform::kUtf8CodePage), nullptr);
  EXPECT_EQ(platform::RecodableCodePageRow(platform::kUtf8CodePage)->kind, PageKind::kUtf8);
  for (unsigned page : {platform::kUtf8CodePage, 1252u, 932u, platform::kGb18030CodePage, 0u}) {
    EXPECT_FALSE(platform::IsUnicodePage(page)) << page;
  }
}

// The double-byte Mac pages among them, which are not offered.
TEST(CodePageCatalogueTest, APageWithoutARowIsNone) {
  for (unsigned page : {0u, 1u, 10001u, 10008u, 65000u, 99999u}) {
    EXPECT_EQ(platform::RecodableCodePageRow(page), nullptr) << page;
    EXPECT_FALSE(platform::IsRecodableCodePage(page)) << page;
    EXPECT_FALSE(platform::IsOwnCodecPage(page)) << page;
    EXPECT_EQ(platform::OwnCodecOf(page), nullptr) << page;
    EXPECT_EQ(platform::LeadByteRangesOf(page), nullptr) << page;
    EXPECT_EQ(platform::RecodableCodePageNamed(std::to_string(page)), std::nullopt) << page;
  }
}

}  // namespace

// Checks the catalogue's rows of the pages Windows converts against what
// Windows' GetCPInfo says of them (under Wine): one byte a character, or on
// a double-byte page two, opened by the very lead bytes the row gives.

#include <gtest/gtest.h>

#include <bitset>

#include "platform/code_page_catalogue.h"
#include "platform/win32/windows_api.h"

namespace {

using platform::PageKind;

std::bitset<256> WindowsLeadBytes(const CPINFO& info) {
  std::bitset<256> leads;
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    for (unsigned byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte) leads.set(byte);
  }
  return leads;
}

std::bitset<256> RowLeadBytes(const platform::RecodableCodePage& row) {
  std::bitset<256> leads;
  if (row.kind != PageKind::kDoubleByte) return leads;
  for (std::size_t range = 0; range < 3; ++range) {
    for (unsigned byte = row.leads.first[range]; byte <= row.leads.last[range]; ++byte) {
      leads.set(byte);
    }
  }
  return leads;
}

TEST(CatalogueAgreementTest, SystemPagesAreAsWindowsDescribesThem) {
  for (const platform::RecodableCodePage& row : platform::RecodableCodePages()) {
    if (row.own_codec != nullptr || row.kind == PageKind::kUtf8) continue;
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(row.number, &info)) << row.number;
    EXPECT_EQ(info.MaxCharSize, row.kind == PageKind::kDoubleByte ? 2u : 1u) << row.number;
    EXPECT_EQ(WindowsLeadBytes(info), RowLeadBytes(row)) << row.number;
  }
}

}  // namespace

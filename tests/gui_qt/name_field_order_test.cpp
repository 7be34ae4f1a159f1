// The chosen files in the order the open dialog's name field gives them.
#include <gtest/gtest.h>

#include "gui/qt/name_field_order.h"

namespace {

TEST(InNameFieldOrder, FollowsTheQuotedNamesOrder) {
  EXPECT_EQ(InNameFieldOrder({"/d/a.txt", "/d/b.txt", "/d/c.txt"}, R"("c.txt" "a.txt" "b.txt")"),
            (QStringList{"/d/c.txt", "/d/a.txt", "/d/b.txt"}));
}

// The text a.txt also occurs inside xa.txt, so a search without the quotes would find it in the
// wrong name.
TEST(InNameFieldOrder, QuotesKeepANameApartFromLongerOnesContainingIt) {
  EXPECT_EQ(InNameFieldOrder({"/d/a.txt", "/d/xa.txt"}, R"("xa.txt" "a.txt")"),
            (QStringList{"/d/xa.txt", "/d/a.txt"}));
}

TEST(InNameFieldOrder, FilesTheFieldDoesNotNameComeLastInTheirOrder) {
  // Only b.txt is named, so it moves to the front, while y.txt stays ahead of x.txt as given, not
  // sorted.
  EXPECT_EQ(InNameFieldOrder({"/d/y.txt", "/d/b.txt", "/d/x.txt"}, R"("b.txt")"),
            (QStringList{"/d/b.txt", "/d/y.txt", "/d/x.txt"}));
  EXPECT_EQ(InNameFieldOrder({"/d/one.txt"}, "one.txt"), QStringList{"/d/one.txt"});
}

}  // namespace

// The open dialog's filter text as Qt's file dialog takes it.
#include <gtest/gtest.h>

#include "gui/qt/name_filters.h"

namespace {

// The parts alternate between display text and patterns. As a wildcard, *.* would miss names
// without a dot, hence the plain star.
TEST(QtNameFilters, DesignsFilterBecomesTwoFiltersWithEveryFileAsStar) {
  EXPECT_EQ(QtNameFilters("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
            (QStringList{"Text files (*.txt)", "All files (*)"}));
}

TEST(QtNameFilters, SeveralPatternsAreSeparatedBySpaces) {
  // The patterns inside the display text are rewritten too, not just added after it.
  EXPECT_EQ(QtNameFilters("Texts (*.txt;*.log)|*.txt;*.log"), QStringList{"Texts (*.txt *.log)"});
  // The blank after the semicolon does not lead to a double space.
  EXPECT_EQ(QtNameFilters("Logs|*.log; *.old"), QStringList{"Logs (*.log *.old)"});
}

TEST(QtNameFilters, DisplayTextWithoutPatternsGetsThem) {
  EXPECT_EQ(QtNameFilters("Everything|*.*|Notes|*.not"),
            (QStringList{"Everything (*)", "Notes (*.not)"}));
}

TEST(QtNameFilters, DisplayTextWithoutPatternsAfterItIsLeftOut) {
  EXPECT_EQ(QtNameFilters("Texts|*.txt|Dangling"), QStringList{"Texts (*.txt)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

}  // namespace

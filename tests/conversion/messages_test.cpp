// The exception a failed file operation raises.
#include <gtest/gtest.h>

#include "conversion/in_out_error.h"

namespace {

TEST(EInOutError, CarriesCodeAndMessage) {
  EInOutError failure(5);
  EXPECT_EQ(failure.ErrorCode(), 5u);
  // what() returns a C string, so compare characters, not pointers.
  EXPECT_STREQ(failure.what(), "File access denied");
}

TEST(CheckIo, RaisesOnlyOnFailure) {
  // Without this check, a CheckIo that threw on every code would pass.
  EXPECT_NO_THROW(CheckIo(platform::kSuccess));
  EXPECT_THROW(CheckIo(platform::kErrorDiskFull), EInOutError);
}

}  // namespace

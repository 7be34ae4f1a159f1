#pragma once

#include <stdexcept>

#include "conversion/unsupported_text_error.h"

// Raised when another program changed or replaced the source while it was
// converted: the result is dropped, the newer file stays.
class SourceChangedError : public std::runtime_error {
 public:
  SourceChangedError() : std::runtime_error("changed while being converted") {}
};

#include "conversion/error_text.h"

// Only the last byte is looked at: a two-byte character's trail byte is never
// below 0x40, so it gets the full stop like any byte above '.'.
std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

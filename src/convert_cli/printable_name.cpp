#include "convert_cli/printable_name.h"

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string PrintableName(std::string_view name) {
  std::string printable;
  printable.reserve(name.size());
  for (char byte : name) {
    const auto value = static_cast<unsigned char>(byte);
    if (!IsControl(value)) {
      printable += byte;
      continue;
    }
    printable += "\\x";
    printable += "0123456789ABCDEF"[value >> 4];
    printable += "0123456789ABCDEF"[value & 0xF];
  }
  return printable;
}

// Prints the catalogue of pages, a row a line, for encodings_doc.py, which
// makes docs/encodings.md's list of pages of them and checks the list: each
// line is the number, the kind of page, what recodes it, the name Windows
// gives it and its other names, separated by tabs.
//
// usage: code-page-rows

#include <cstdio>

#include "platform/code_page_catalogue.h"

namespace {

const char* KindText(platform::PageKind kind) {
  switch (kind) {
    case platform::PageKind::kSingleByte:
      return "single-byte";
    case platform::PageKind::kDoubleByte:
      return "double-byte";
    case platform::PageKind::kMultiByte:
      return "multibyte";
    case platform::PageKind::kIso2022:
      return "ISO-2022";
    case platform::PageKind::kUnicode:
      return "Unicode";
    case platform::PageKind::kUtf8:
      break;
  }
  return "UTF-8";
}

// The three ways of recoding docs/encodings.md tells apart.
const char* RecodedBy(const platform::RecodableCodePage& row) {
  if (row.own_codec != nullptr) return "own codec";
  return row.kind == platform::PageKind::kUtf8 ? "Windows, but see above" : "Windows";
}

}  // namespace

int main() {
  for (const platform::RecodableCodePage& row : platform::RecodableCodePages()) {
    std::printf("%u\t%s\t%s\t%s\t%s\n", row.number, KindText(row.kind), RecodedBy(row), row.name,
                row.aliases);
  }
  return 0;
}

/*
 * Builds one line of text from a detection, page number first. DetectionReport words ASCII, binary
 * and Unicode results itself and leaves single- and double-byte pages to CodePageReport, which
 * adds language, sureness, runner-up and declared page. ReadingName shares the number-and-name
 * form through Page.
 */
#include "convert_cli/detection_report.h"

#include <cstdio>

#include "platform/code_page_catalogue.h"

namespace {

// The name the page's row gives it.
std::string PageName(unsigned page) {
  const platform::RecodableCodePage* row = platform::RecodableCodePageRow(page);
  // A page without a row still gets a name: 1234 becomes "code page 1234", so Page gives "1234
  // code page 1234".
  return row != nullptr ? row->name : "code page " + std::to_string(page);
}

std::string Page(unsigned page) { return std::to_string(page) + " " + PageName(page); }

const char* SurenessName(Sureness sureness) {
  switch (sureness) {
    case Sureness::kSure:
      return "sure";
    case Sureness::kLikely:
      return "likely";
    case Sureness::kUnsure:
      break;
  }
  return "unsure";
}

// What the text says of itself, where it names a page.
std::string Declared(const TextDetection& detection) {
  // Zero means the text declares no page, so nothing is added.
  if (detection.declared_page == 0) return "";
  if (detection.declared_page == detection.page) return ", as it declares";
  return ", though it declares " + Page(detection.declared_page);
}

// A single- or double-byte page is told by its language, and may be a close call.
std::string CodePageReport(const TextDetection& detection) {
  std::string report = Page(detection.page);
  if (detection.language != nullptr) report += std::string(", ") + detection.language;
  report += std::string(", ") + SurenessName(detection.sureness);
  // The runner-up shows only when the choice is less than sure, and zero means there is none.
  if (detection.sureness != Sureness::kSure && detection.runner_up != 0)
    report += " (next: " + Page(detection.runner_up) + ")";
  return report + Declared(detection);
}

}  // namespace

std::string ReadingName(unsigned page, const char* language) {
  return Page(page) + (language != nullptr ? std::string(", ") + language : "");
}

std::string DetectionReport(const TextDetection& detection) {
  switch (detection.kind) {
    case TextKind::kAscii:
      return "ascii";
    case TextKind::kBinary:
      return "binary";
    case TextKind::kUtf8:
    case TextKind::kUtf16:
      // Both lesser degrees of sureness read "likely" here, kUnsure included; a sure result adds
      // no word.
      return Page(detection.page) +
             (detection.byte_order_mark != 0 ? ", with byte order mark" : "") +
             (detection.sureness != Sureness::kSure ? ", likely" : "");
    case TextKind::kSingleByte:
    case TextKind::kDoubleByte:
      break;
  }
  return CodePageReport(detection);
}

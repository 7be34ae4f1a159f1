#include "convert_cli/detection_report.h"

#include <cstdio>

#include "platform/code_page_recoder.h"

namespace {

std::string PageName(unsigned page) {
  if (page == kUtf16LeCodePage) return "Unicode (UTF-16 LE)";
  if (page == kUtf16BeCodePage) return "Unicode (UTF-16 BE)";
  for (const platform::RecodableCodePage& known : platform::RecodableCodePages()) {
    if (known.number == page) return known.name;
  }
  return "code page " + std::to_string(page);
}

std::string Page(unsigned page) { return std::to_string(page) + " " + PageName(page); }

// A margin in bits per byte above 0x7F: at 2 another page's reading is about
// a quarter as likely for every such byte.
const char* Sureness(double margin) {
  if (margin >= 2.0) return "sure";
  if (margin >= 0.5) return "likely";
  return "unsure";
}

// A single- or double-byte page is told by its language, and may be a close call.
std::string CodePageReport(const TextDetection& detection) {
  std::string report = Page(detection.page);
  if (detection.language != nullptr) report += std::string(", ") + detection.language;
  if (detection.runner_up == 0) return report + ", sure";
  report += std::string(", ") + Sureness(detection.margin);
  if (detection.margin < 2.0) report += " (next: " + Page(detection.runner_up) + ")";
  return report;
}

}  // namespace

std::string DetectionReport(const TextDetection& detection) {
  switch (detection.kind) {
    case TextKind::kAscii:
      return "ascii";
    case TextKind::kBinary:
      return "binary";
    case TextKind::kUtf8:
    case TextKind::kUtf16:
      return Page(detection.page) +
             (detection.byte_order_mark != 0 ? ", with byte order mark" : "");
    case TextKind::kSingleByte:
    case TextKind::kDoubleByte:
      break;
  }
  return CodePageReport(detection);
}

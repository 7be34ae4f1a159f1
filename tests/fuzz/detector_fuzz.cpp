// The detector takes any bytes, a file's first megabyte or less cut anywhere,
// and answers without crashing, with an answer that holds together, in time
// that grows with the bytes alone: each input's processor time is held to a
// bound per byte far above what the detector needs, so that only work that
// grows faster than the text (a scan begun again at each byte) reaches it,
// never a loaded machine.
//
// Input: the system's OEM and ANSI pages' indices among
// RecodableCodePages(), then the bytes.
#include <cstdint>
#include <ctime>

#include "detection/text_detection.h"
#include "fuzz_input.h"
#include "platform/code_page_recoder.h"

namespace {

// Processor time allowed, under the sanitizers: a start, and a share for each
// byte some fifty times what the slowest text measured takes (under 2 us a
// byte, for a megabyte of Shift-JIS or of bytes above 0x7F after letters).
constexpr double kSecondsToStart = 1.0;
constexpr double kSecondsPerByte = 1e-4;

bool IsUnicode(unsigned page) {
  return page == kUtf16LeCodePage || page == kUtf16BeCodePage || page == kUtf32LeCodePage ||
         page == kUtf32BeCodePage;
}

void CheckAnswer(const TextDetection& found, std::size_t size) {
  Require(found.byte_order_mark <= size && found.byte_order_mark <= 4, "the mark's length");
  switch (found.kind) {
    case TextKind::kAscii:
    case TextKind::kBinary:
      Require(found.page == 0, "no page for ASCII or binary");
      break;
    case TextKind::kUtf8:
      Require(found.page == platform::kUtf8CodePage, "UTF-8's page");
      break;
    case TextKind::kUtf16:
      Require(IsUnicode(found.page), "a UTF-16 or UTF-32 page");
      break;
    case TextKind::kSingleByte:
    case TextKind::kDoubleByte:
      Require(platform::IsRecodableCodePage(found.page), "a recodable page");
      break;
  }
  Require(found.margin >= 0, "a margin not below zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kDetectionSampleSize) return -1;
  FuzzInput input(data, size);
  const auto pages = platform::RecodableCodePages();
  const platform::CodePagePair system{input.Pick(pages).number, input.Pick(pages).number};
  const std::string_view bytes = input.Rest();
  const std::clock_t start = std::clock();
  const TextDetection found = DetectText(bytes, system);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  CheckAnswer(found, bytes.size());
  Require(seconds < kSecondsToStart + kSecondsPerByte * static_cast<double>(bytes.size()),
          "the detector's time grows with the bytes alone");
  return 0;
}

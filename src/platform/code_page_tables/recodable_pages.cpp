// The code pages text can be recoded between, in both builds alike.

#include <algorithm>

#include "platform/code_page_recoder.h"

namespace platform {
namespace {

// The names Windows gives the pages, so that people find the one they know.
constexpr RecodableCodePage kRecodablePages[] = {
    {437, "OEM United States"},
    {708, "Arabic (ASMO 708)"},
    {720, "Arabic (DOS)"},
    {737, "Greek (DOS)"},
    {775, "Baltic (DOS)"},
    {850, "Western European (DOS)"},
    {852, "Central European (DOS)"},
    {855, "OEM Cyrillic"},
    {857, "Turkish (DOS)"},
    {860, "Portuguese (DOS)"},
    {861, "Icelandic (DOS)"},
    {862, "Hebrew (DOS)"},
    {863, "French Canadian (DOS)"},
    {864, "Arabic (864)"},
    {865, "Nordic (DOS)"},
    {866, "Cyrillic (DOS)"},
    {869, "Greek, Modern (DOS)"},
    {874, "Thai (Windows)"},
    {1250, "Central European (Windows)"},
    {1251, "Cyrillic (Windows)"},
    {1252, "Western European (Windows)"},
    {1253, "Greek (Windows)"},
    {1254, "Turkish (Windows)"},
    {1255, "Hebrew (Windows)"},
    {1256, "Arabic (Windows)"},
    {1257, "Baltic (Windows)"},
    {1258, "Vietnamese (Windows)"},
    {20866, "Cyrillic (KOI8-R)"},
    {21866, "Cyrillic (KOI8-U)"},
    {28591, "Western European (ISO)"},
    {28592, "Central European (ISO)"},
    {28593, "Latin 3 (ISO)"},
    {28594, "Baltic (ISO)"},
    {28595, "Cyrillic (ISO)"},
    {28596, "Arabic (ISO)"},
    {28597, "Greek (ISO)"},
    {28598, "Hebrew (ISO-Visual)"},
    {28599, "Turkish (ISO)"},
    {28603, "Estonian (ISO)"},
    {28605, "Latin 9 (ISO)"},
    {kUtf8CodePage, "Unicode (UTF-8)"},
};

}  // namespace

std::span<const RecodableCodePage> RecodableCodePages() { return kRecodablePages; }

bool IsRecodableCodePage(unsigned page) {
  return std::any_of(std::begin(kRecodablePages), std::end(kRecodablePages),
                     [page](const RecodableCodePage& known) { return known.number == page; });
}

}  // namespace platform

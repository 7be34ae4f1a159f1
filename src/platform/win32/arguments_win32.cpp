#include "platform/arguments.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

// The C runtime's own reading of the command line in UTF-16, which expands
// wildcards as Windows programs do when asked: what it does for main's
// arguments, there in the ANSI code page.
extern "C" {
struct CrtStartupInfo {
  int new_mode;
};
int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand_wildcards,
                   CrtStartupInfo* startup);
}

namespace platform {

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/, Wildcards wildcards) {
  int count = 0;
  wchar_t** arguments = nullptr;
  wchar_t** environment = nullptr;
  CrtStartupInfo startup{0};
  const int expand = wildcards == Wildcards::kExpanded ? 1 : 0;
  if (__wgetmainargs(&count, &arguments, &environment, expand, &startup) < 0) return {};
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(Utf8(arguments[i]));
  return result;
}

}  // namespace platform

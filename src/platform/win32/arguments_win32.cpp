#include "platform/arguments.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/win32/command_words.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

// The C runtime's own reading of the command line in UTF-16: what it does for
// main's arguments, there in the ANSI code page.
extern "C" {
struct CrtStartupInfo {
  int new_mode;
};
int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand_wildcards,
                   CrtStartupInfo* startup);
}

namespace platform {
namespace {

bool IsDotOrDotDot(std::wstring_view name) { return name == L"." || name == L".."; }

// The names in the folder that `pattern` matches, as Windows lists them.
std::vector<std::string> NamesMatching(const std::string& pattern) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(WidePath(pattern).c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::vector<std::string> names;
  do {
    if (!IsDotOrDotDot(found.cFileName)) names.push_back(Utf8(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Each name joined to the pattern's folder as it was typed, and sorted by
// name, byte for byte, as a folder walked is: a run goes the same way every
// time. A pattern that matches nothing stays as it is, for its run to say so.
void AddExpanded(const CommandWord& word, std::vector<std::string>* arguments) {
  const std::string pattern = Utf8(word.text);
  std::vector<std::string> names;
  if (word.pattern) names = NamesMatching(pattern);
  if (names.empty()) {
    arguments->push_back(pattern);
    return;
  }
  std::sort(names.begin(), names.end());
  const std::string folder = pattern.substr(0, FileNameStart(pattern));
  // A name the folder lists is never an option: "-r.txt" matched by "*"
  // comes as ".\-r.txt", as a user would have to type it.
  for (const std::string& name : names) {
    const bool like_an_option = folder.empty() && name.starts_with('-');
    arguments->push_back((like_an_option ? ".\\" : folder) + name);
  }
}

// The window takes its arguments as the C runtime reads them.
std::vector<std::string> RuntimesArguments() {
  int count = 0;
  wchar_t** arguments = nullptr;
  wchar_t** environment = nullptr;
  CrtStartupInfo startup{0};
  if (__wgetmainargs(&count, &arguments, &environment, 0, &startup) < 0) return {};
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(Utf8(arguments[i]));
  return result;
}

}  // namespace

// Wildcards are expanded here, from the command line itself, rather than by
// the C runtime: which words were quoted, and so are no patterns, is known
// only there, and the names are then the folder's own, as FindFirstFileExW
// lists them, whatever the runtime would make of them.
std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/, Wildcards wildcards) {
  if (wildcards == Wildcards::kKept) return RuntimesArguments();
  std::vector<std::string> arguments;
  for (const CommandWord& word : CommandWords(GetCommandLineW())) AddExpanded(word, &arguments);
  return arguments;
}

}  // namespace platform

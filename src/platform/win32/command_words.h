#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One word of a Windows command line, as the C runtime reads it into a
// program's arguments, and whether a `*` or `?` stood in it outside quotes:
// a pattern for the program to expand, as cmd.exe passes it on as typed.
struct CommandWord {
  std::wstring text;
  bool pattern = false;
  bool operator==(const CommandWord&) const = default;
};

// The words of `line` after the program's name. Blanks (spaces and tabs)
// part them, except inside quotes; a quote begins or ends quoted text, two
// inside it are one quote of the word's own; backslashes are themselves,
// except before a quote: 2n and a quote are n backslashes and that quote,
// 2n+1 are n backslashes and a quote of the word's own.
std::vector<CommandWord> CommandWords(std::wstring_view line);

}  // namespace platform

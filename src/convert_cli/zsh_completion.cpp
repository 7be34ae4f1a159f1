#include "convert_cli/shell_completions.h"

namespace {

// A help text inside one of _arguments' single-quoted "[...]".
std::string Described(const OptionRow& option) {
  std::string described;
  for (char c : HelpOf(option)) {
    if (c == '\'')
      described += "'\\''";
    else if (c == '[' || c == ']' || c == ':' || c == '\\')
      described.append("\\").push_back(c);
    else
      described += c;
  }
  return described.empty() ? "" : "[" + described + "]";
}

// ":PAGE:(auto 437 ...)": the message and the action of a value.
std::string ValueAction(const OptionRow& option) {
  if (option.value == ValueKind::kNone) return "";
  const std::string message = option.value_name ? option.value_name : option.long_name + 2;
  if (option.value == ValueKind::kFolder) return ":" + message + ":_files -/";
  std::string words;
  for (const std::string& word : ValueWords(option)) words.append(words.empty() ? "" : " ") += word;
  return ":" + message + ":" + (words.empty() ? "" : "(" + words + ")");
}

// "-f" takes its value as the next word, "-j" attached too ("-j+"), and a
// long name either way ("--from=").
std::string ArgumentLines(const OptionRow& option) {
  const bool takes = option.value != ValueKind::kNone;
  const std::string tail = Described(option) + ValueAction(option) + "' \\\n";
  std::string lines = "  '" + std::string(option.long_name) + (takes ? "=" : "") + tail;
  if (option.short_name) {
    lines += "  '" + std::string(option.short_name) + (option.attached_value ? "+" : "") + tail;
  }
  if (option.alias) lines += "  '" + std::string(option.alias) + tail;
  return lines;
}

}  // namespace

std::string ZshScript() {
  std::string script =
      "#compdef trelvane-convert\n"
      "# zsh completion for trelvane-convert; written by write-completions from the\n"
      "# program's option table and its catalogue of code pages.\n"
      "_arguments -S \\\n";
  for (const OptionRow& option : OptionTable()) script += ArgumentLines(option);
  return script + "  '*:FILE:_files'\n";
}

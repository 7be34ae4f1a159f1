#include "convert_cli/shell_completions.h"

namespace {

// A help text inside one of _arguments' single-quoted "[...]".
std::string Described(const OptionSpec& option) {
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
std::string ValueAction(const OptionSpec& option) {
  if (option.value == ValueKind::kNone) return "";
  const std::string message = option.value_name ? option.value_name : option.long_name + 2;
  if (option.value == ValueKind::kFolder) return ":" + message + ":_files -/";
  std::string words;
  for (const std::string& word : ValueWords(option)) words.append(words.empty() ? "" : " ") += word;
  return ":" + message + ":" + (words.empty() ? "" : "(" + words + ")");
}

// "-f" takes its value as the next word, "-j" attached too ("-j+"), and a
// long name either way ("--from=").
std::string Specs(const OptionSpec& option) {
  const bool takes = option.value != ValueKind::kNone;
  const std::string tail = Described(option) + ValueAction(option) + "' \\\n";
  std::string specs = "  '" + std::string(option.long_name) + (takes ? "=" : "") + tail;
  if (option.short_name) {
    specs += "  '" + std::string(option.short_name) + (option.attached_value ? "+" : "") + tail;
  }
  if (option.alias) specs += "  '" + std::string(option.alias) + tail;
  return specs;
}

}  // namespace

std::string ZshScript() {
  std::string script =
      "#compdef trelvane-convert\n"
      "# zsh completion for trelvane-convert; written by write-completions from the\n"
      "# program's option table and its catalogue of code pages.\n"
      "_arguments -S \\\n";
  for (const OptionSpec& option : OptionTable()) script += Specs(option);
  return script + "  '*:FILE:_files'\n";
}

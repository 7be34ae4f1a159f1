#include "convert_cli/shell_completions.h"

namespace {

// A word inside fish's single quotes.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// What follows an option that takes a value: its words, or folders, and no
// files where files are not what it takes.
std::string ValueArguments(const OptionRow& option) {
  if (option.value == ValueKind::kNone) return "";
  if (option.value == ValueKind::kFolder) return " -x -a '(__fish_complete_directories)'";
  std::string words;
  for (const std::string& word : ValueWords(option)) words.append(words.empty() ? "" : " ") += word;
  return " -x" + (words.empty() ? std::string() : " -a " + Quoted(words));
}

// Fish names options without their dashes: "-s f -l from"; the manual's
// alias is a short name of its own.
std::string Line(const OptionRow& option) {
  std::string line = "complete -c trelvane-convert";
  if (option.short_name) line.append(" -s ").append(option.short_name + 1);
  if (option.alias) line.append(" -s ").append(option.alias + 1);
  line.append(" -l ").append(option.long_name + 2);
  line += ValueArguments(option);
  if (const std::string help = HelpOf(option); !help.empty()) line += " -d " + Quoted(help);
  return line + "\n";
}

}  // namespace

// Files are fish's completion where no line says otherwise.
std::string FishScript() {
  std::string script =
      "# fish completion for trelvane-convert; written by write-completions from the\n"
      "# program's option table and its catalogue of code pages.\n";
  for (const OptionRow& option : OptionTable()) script += Line(option);
  return script;
}

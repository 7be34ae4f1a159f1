#include <sstream>

#include "convert_cli/shell_completions.h"
#include "platform/code_page_catalogue.h"

// The pages in the order --list-code-pages lists them: by number, then by
// name, where the names of one page stand together.
std::vector<std::string> PageWords() {
  std::vector<std::string> words{"auto"};
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    words.push_back(std::to_string(page.number));
  }
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    std::istringstream names(page.aliases);
    for (std::string name; names >> name;) words.push_back(name);
  }
  return words;
}

// The rows are in --help's order, and a row with no text of its own shares
// the text of the row above it.
std::string HelpOf(const OptionRow& option) {
  const OptionRow* row = &option;
  while (!row->help && row != OptionTable().data()) --row;
  return row->help ? row->help : "";
}

std::vector<std::string> ValueWords(const OptionRow& option) {
  switch (option.value) {
    case ValueKind::kPage:
      return PageWords();
    case ValueKind::kChoice:
      return {option.choices.begin(), option.choices.end()};
    default:
      return {};
  }
}

std::optional<Shell> ShellNamed(std::string_view name) {
  if (name == "bash") return Shell::kBash;
  if (name == "zsh") return Shell::kZsh;
  if (name == "fish") return Shell::kFish;
  return std::nullopt;
}

std::string CompletionScript(Shell shell) {
  switch (shell) {
    case Shell::kBash:
      return BashScript();
    case Shell::kZsh:
      return ZshScript();
    case Shell::kFish:
      break;
  }
  return FishScript();
}

// The completion scripts are written from the option table: each names every
// option in its shell's form, and offers the values the table gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "convert_cli/option_table.h"
#include "convert_cli/shell_completions.h"

namespace {

// How a shell's script writes an option's name: bash and zsh as typed
// ("--from", within quotes or a word list), fish without the dashes.
std::string Written(Shell shell, std::string_view name) {
  const bool is_long = name.starts_with("--");
  std::string written;
  if (shell == Shell::kZsh) written = "'";
  if (shell != Shell::kFish) return written.append(name);
  written = is_long ? "-l " : "-s ";
  return written.append(name.substr(is_long ? 2 : 1));
}

std::vector<const char*> NamesOf(const OptionRow& option) {
  std::vector<const char*> names;
  for (const char* name : {option.long_name, option.short_name, option.alias}) {
    if (name) names.push_back(name);
  }
  return names;
}

bool IsNameLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Whether `word` stands whole somewhere in `script`, not as a part of a
// longer name ("--to" of "--to-x", "cp86" of "cp866").
bool HasWord(const std::string& script, const std::string& word) {
  for (std::size_t at = script.find(word); at != std::string::npos;
       at = script.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool starts = at == 0 || !IsNameLetter(script[at - 1]) || word.front() == '\'';
    if (starts && (end == script.size() || !IsNameLetter(script[end]))) return true;
  }
  return false;
}

constexpr Shell kShells[] = {Shell::kBash, Shell::kZsh, Shell::kFish};

TEST(ShellCompletions, EveryScriptNamesEveryOptionInTheTable) {
  for (Shell shell : kShells) {
    const std::string script = CompletionScript(shell);
    for (const OptionRow& option : OptionTable()) {
      for (const char* name : NamesOf(option)) {
        EXPECT_TRUE(HasWord(script, Written(shell, name)))
            << Written(shell, name) << " in " << static_cast<int>(shell);
      }
    }
  }
}

TEST(ShellCompletions, EveryScriptOffersEachValueTheTableGives) {
  for (Shell shell : kShells) {
    const std::string script = CompletionScript(shell);
    for (const OptionRow& option : OptionTable()) {
      for (const std::string& word : ValueWords(option)) {
        EXPECT_TRUE(HasWord(script, word)) << word << " in " << static_cast<int>(shell);
      }
    }
  }
}

TEST(ShellCompletions, PagesAreAutoAndEachNumberAndNameOfTheCatalogue) {
  const std::vector<std::string> words = PageWords();
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "auto");
  for (const char* word : {"866", "cp866", "ibm866", "koi8-r", "utf-8", "1252"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
  }
}

TEST(ShellCompletions, AShellIsNamedAsTyped) {
  EXPECT_EQ(ShellNamed("bash"), Shell::kBash);
  EXPECT_EQ(ShellNamed("zsh"), Shell::kZsh);
  EXPECT_EQ(ShellNamed("fish"), Shell::kFish);
  EXPECT_EQ(ShellNamed("Bash"), std::nullopt);
}

}  // namespace

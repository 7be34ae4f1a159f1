#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert_cli/option_table.h"

// The completion scripts of bash, zsh and fish for trelvane-convert, written
// from the option table and the catalogue of pages, so that a new option or
// page completes without a line of shell written by hand. The build runs
// write-completions to make them; the packages install what it wrote.
enum class Shell { kBash, kZsh, kFish };

std::optional<Shell> ShellNamed(std::string_view name);
std::string CompletionScript(Shell shell);

// What the scripts share: the words a PAGE completes to (auto, and each
// page's number and names from the catalogue), and a row's help text, the
// row above's where it shares that row.
std::vector<std::string> PageWords();
std::string HelpOf(const OptionRow& option);
// The words a value completes to, none for a folder or a number.
std::vector<std::string> ValueWords(const OptionRow& option);

std::string BashScript();
std::string ZshScript();
std::string FishScript();

/*
 * Builds the bash completion script as one string, from the same option table that the command
 * line is parsed by. Each option that takes a value becomes a branch of the script's case
 * statement, and the names of all options become one word list. Both are computed when the script
 * is made, so the script itself never runs the program.
 */
#include "convert_cli/shell_completions.h"

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined.append(joined.empty() ? "" : " ").append(word);
  return joined;
}

// Every name of every option, short, long and the manual's alias.
std::string AllNames() {
  std::vector<std::string> names;
  for (const OptionRow& option : OptionTable()) {
    for (const char* name : {option.short_name, option.long_name, option.alias}) {
      // An option may lack some of its names, which are then null.
      if (name) names.emplace_back(name);
    }
  }
  return Joined(names);
}

// "-f|--from) ..." : what the word after an option that takes a value is.
std::string ValueCase(const OptionRow& option) {
  std::string names = option.short_name ? std::string(option.short_name) + "|" : "";
  names += option.long_name;
  // Kept for a value with nothing to suggest: the branch still returns, so file names are not
  // offered in its place.
  std::string action = "COMPREPLY=()";
  if (option.value == ValueKind::kFolder) action = "COMPREPLY=($(compgen -d -- \"$cur\"))";
  // A list of words wins over folder completion.
  if (!ValueWords(option).empty()) {
    action = "COMPREPLY=($(compgen -W '" + Joined(ValueWords(option)) + "' -- \"$cur\"))";
  }
  return "    " + names + ")\n      " + action + "\n      return ;;\n";
}

std::string ValueCases() {
  std::string cases;
  for (const OptionRow& option : OptionTable()) {
    // After an option without a value, the next word completes as an option or FILE.
    if (option.value != ValueKind::kNone) cases += ValueCase(option);
  }
  return cases;
}

}  // namespace

// bash splits "--from=cp8" at the '=' into three words: the option is then
// the word before the '='. After "--" every word is a FILE.
std::string BashScript() {
  // At "--from=", cur is "=" and is emptied, so every page matches.
  return "# bash completion for trelvane-convert; written by write-completions from\n"
         "# the program's option table and its catalogue of code pages.\n"
         "_trelvane_convert() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
         "  if [[ $cur == = ]]; then\n"
         "    cur=\n"
         "  elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then\n"
         "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
         "  fi\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
         "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "      return\n"
         "    fi\n"
         "  done\n"
         "  case $prev in\n" +
         ValueCases() +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W '" +
         AllNames() +
         "' -- \"$cur\"))\n"
         "  else\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _trelvane_convert trelvane-convert\n";
}

// The option table is the one place an option is defined: the parser reads
// every form of an option by it, --help prints it as the usage text always
// was, and the manual page lists exactly its options, each with its names
// and its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert_cli/command_line.h"
#include "convert_cli/option_table.h"
#include "run_command.h"

namespace {

std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(OptionTable, HelpIsTheUsageTextAsItWas) {
  const Outcome outcome = RunCommand({"--help"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, FileText(TRELVANE_USAGE_TEXT));
  EXPECT_EQ(outcome.err, "");
}

// Each way of giving an option and its value, and what the parser makes of
// it: "" where it is taken, else the usage error.
TEST(OptionTable, EachFormOfAnOptionReadsOrIsRefusedAsBefore) {
  const std::string kNotAPage =
      " is not one this program can use; --list-code-pages shows those it can";
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } kCases[] = {
      {{"-f", "cp866", "a"}, ""},
      {{"--from", "cp866", "a"}, ""},
      {{"--from=cp866", "a"}, ""},
      {{"-fcp866", "a"}, "unknown option -fcp866"},
      {{"-f=cp866", "a"}, "unknown option -f=cp866"},
      {{"-f"}, "-f needs a code page"},
      {{"--from"}, "--from needs a code page"},
      {{"--from=", "a"}, "--from: code page " + kNotAPage},
      {{"-f", "--to", "a"}, "-f: code page --to" + kNotAPage},
      {{"-f", "cp866", "--from=850", "a"}, "--from given twice"},
      {{"-t", "1251", "-t", "1252", "a"}, "-t given twice"},
      {{"--strict=1", "a"}, "unknown option --strict=1"},
      {{"--oem-to-ansi=1", "a"}, "unknown option --oem-to-ansi=1"},
      {{"--help=x"}, "unknown option --help=x"},
      {{"--ansi-to-oem", "--oem-to-ansi", "a"}, "choose one direction"},
      {{"--line-ends", "keep", "a"}, ""},
      {{"--line-ends=keep", "a"}, ""},
      {{"--line-ends=LF", "a"}, "--line-ends takes crlf, lf, cr or keep"},
      {{"--line-ends"}, "--line-ends takes crlf, lf, cr or keep"},
      {{"--line-ends", "--help"}, "--line-ends takes crlf, lf, cr or keep"},
      {{"-j4", "a"}, ""},
      {{"-j", "4", "a"}, ""},
      {{"--jobs=4", "a"}, ""},
      {{"--jobs", "4", "a"}, ""},
      {{"-j"}, "--jobs takes a number from 1 to 64"},
      {{"-j=4", "a"}, "--jobs takes a number from 1 to 64"},
      {{"-jj", "a"}, "--jobs takes a number from 1 to 64"},
      {{"-j", "007", "a"}, "--jobs takes a number from 1 to 64"},
      {{"--jobsx", "a"}, "unknown option --jobsx; did you mean --jobs?"},
      {{"-rj4", "a"}, "unknown option -rj4"},
      {{"-rf", "a"}, "unknown option -rf"},
      {{"--output-dir", "out", "a"}, ""},
      {{"--output-dir=out", "a"}, ""},
      {{"--output-dir"}, "--output-dir needs a folder"},
      {{"--output-dir", "", "a"}, "--output-dir needs a folder"},
      {{"---"}, "unknown option ---"},
      {{"--="}, "unknown option --="},
      {{"--", "-f"}, ""},
      {{"--bogus", ""}, "unknown option --bogus"},
      {{"", "--bogus"}, "an empty FILE names no file"},
      {{"--detect", "-j8", "a"}, "-j8 does not apply to --detect, which only reads"},
      {{"--detect", "--oem-code-page", "866", "-r", "--follow-symlinks", "a"}, ""},
  };
  for (const auto& c : kCases) {
    const RunPlan plan = ParseCommandLine(c.arguments);
    EXPECT_EQ(plan.error, c.error) << c.arguments.front();
  }
}

// A mistyped long option is told the one name it is close to, and only where
// one name is: a unique start, or two edits or fewer.
TEST(OptionTable, AMistypedLongOptionIsToldTheOneNameItIsCloseTo) {
  const struct {
    const char* argument;
    const char* suggested;  // "" for none
  } kCases[] = {
      {"--in-plcae", "--in-place"},   // two swapped
      {"--in-", "--in-place"},        // the start of one name only
      {"--recursiv", "--recursive"},  // one dropped
      {"--too", "--to"},              // one added
      {"--dtect=x", "--detect"},      // the name before '=' only
      {"--keep", ""},                 // the start of two names
      {"--form", ""},                 // two edits from --from and from --force
      {"---", ""},                    // the one letter changed too
      {"--=", ""},
      {"--bogus", ""},
      {"--del\x7f", ""},   // two edits from --help, but no name holds a DEL
      {"--strict=1", ""},  // a known name with a value it does not take
      {"-rf", ""},         // short names are not guessed at
  };
  for (const auto& c : kCases) {
    const std::string told = *c.suggested ? std::string("; did you mean ") + c.suggested + "?" : "";
    EXPECT_EQ(ParseCommandLine({c.argument, "a"}).error,
              std::string("unknown option ") + c.argument + told);
  }
}

TEST(OptionTable, AValueReadsTheSameInEveryForm) {
  for (const std::vector<std::string>& jobs : std::vector<std::vector<std::string>>{
           {"-j7", "a"}, {"-j", "7", "a"}, {"--jobs=7", "a"}, {"--jobs", "7", "a"}}) {
    EXPECT_EQ(ParseCommandLine(jobs).jobs, 7) << jobs.front();
  }
  for (const std::vector<std::string>& ends :
       std::vector<std::vector<std::string>>{{"--line-ends=cr", "a"}, {"--line-ends", "cr", "a"}}) {
    EXPECT_EQ(ParseCommandLine(ends).file.line_ends, LineEnds::kCr) << ends.front();
  }
  EXPECT_EQ(ParseCommandLine({"--output-dir=a=b", "a"}).output_folder, "a=b");
  EXPECT_EQ(ParseCommandLine({"-h", "--bogus"}).action, CommandAction::kHelp);
}

// The words of a manual page's tag line: "\-f", "\-\-from" and "\fIPAGE\fP"
// become "-f", "--from" and "PAGE"; commas, bars and quotes go.
std::set<std::string> TagWords(std::string tag) {
  tag = std::regex_replace(tag, std::regex(R"(^\.[A-Z]+ )"), "");
  tag = std::regex_replace(tag, std::regex(R"(\\f[A-Z])"), "");
  tag = std::regex_replace(tag, std::regex(R"(\\-)"), "-");
  tag = std::regex_replace(tag, std::regex(R"([",|])"), " ");
  std::istringstream words(tag);
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// The tag lines of the OPTIONS section: the line after each .TP.
std::vector<std::string> OptionTags(const std::string& page) {
  std::istringstream lines(page.substr(page.find("\n.SH OPTIONS\n") + 1));
  std::vector<std::string> tags;
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && !line.starts_with(".SH ")) {
    if (line == ".TP" && std::getline(lines, line)) tags.push_back(line);
  }
  return tags;
}

std::set<std::string> WordsOf(const OptionRow& option) {
  std::set<std::string> words{option.long_name};
  for (const char* name : {option.short_name, option.alias, option.value_name}) {
    if (name) words.insert(name);
  }
  words.insert(option.choices.begin(), option.choices.end());
  return words;
}

std::string Joined(const std::set<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// Each option's paragraph is tagged with all its names and its value, and
// with nothing else; "--" ends the options, which is no option of its own.
TEST(OptionTable, TheManualPageListsEveryOptionAndNoOther) {
  std::vector<std::set<std::string>> tags;
  for (const std::string& tag : OptionTags(FileText(TRELVANE_MANUAL_PAGE))) {
    tags.push_back(TagWords(tag));
  }
  ASSERT_FALSE(tags.empty());
  std::erase(tags, std::set<std::string>{std::string(kEndOfOptions)});
  for (const OptionRow& option : OptionTable()) {
    const auto tag = std::find(tags.begin(), tags.end(), WordsOf(option));
    EXPECT_TRUE(tag != tags.end()) << "no paragraph tagged " << Joined(WordsOf(option));
    if (tag != tags.end()) tags.erase(tag);
  }
  for (const std::set<std::string>& tag : tags) {
    ADD_FAILURE() << "a paragraph of no option of the table: " << Joined(tag);
  }
}

TEST(OptionTable, EachNameNamesOneOption) {
  std::set<std::string> names;
  for (const OptionRow& option : OptionTable()) {
    for (const char* name : {option.long_name, option.short_name, option.alias}) {
      if (!name) continue;
      EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ(option.value == ValueKind::kNone, !option.value_name && option.choices.empty())
        << option.long_name;
  }
}

}  // namespace

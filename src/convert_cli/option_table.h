#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "convert_cli/given_options.h"

// Every option of trelvane-convert, each defined once, in one table: the
// parser reads the arguments by it, --help prints its rows, and a test holds
// the manual page's OPTIONS to it. A new option is a row here, a field of
// GivenOptions with its use in PlanFrom, and its paragraph in the manual.
//
// The shells' completions are written from the same rows
// (shell_completions.h): each option's names (`short_name`, `long_name` and
// `alias`), whether a value follows it (`value`), and what that value may
// be: a PAGE is "auto" or a number or name of platform::RecodableCodePages(),
// a DIR is a folder, a kChoice one of `choices`, and N a number from 1 to
// kMostJobs; a row's help text is its description. A mistyped long name is
// told the nearest of them (option_suggestion.h). Nothing else has to know
// the options.

// What an option takes after its name: "--name VALUE" or "--name=VALUE",
// and "-s VALUE" where it has a short name.
enum class ValueKind {
  kNone,    // nothing; "--name=VALUE" is an unknown option
  kPage,    // PAGE: a code page's number or name, or auto
  kFolder,  // DIR: a folder's path
  kNumber,  // N: a whole number
  kChoice,  // one of `choices`, shown as "a|b|c"
};

// One use of an option: its name as given ("-f", "--from"; "-j8" for an
// attached value), its value and, for a kChoice, which choice it is.
struct OptionUse {
  std::string_view name;
  std::string value;
  std::size_t choice = 0;
};

// Applies one use of an option to what the options say; returns what is
// wrong with it, or nothing.
using ApplyOption = std::string (*)(GivenOptions& given, const OptionUse& use);

struct OptionRow {
  const char* long_name;             // "--from"
  const char* short_name = nullptr;  // "-f", or none
  ValueKind value = ValueKind::kNone;
  const char* value_name = nullptr;  // "PAGE", "DIR", "N"; none for a kChoice
  std::span<const char* const> choices = {};
  // Whether the short name takes its value attached as well ("-j4", as
  // make(1) takes it).
  bool attached_value = false;
  // A name the manual gives but --help leaves out ("-h").
  const char* alias = nullptr;
  // The usage error when the value is missing, after the name as given; none
  // where a missing value is an empty one.
  const char* missing_value = nullptr;
  // Refused with --detect, which only reads: --detect does not convert,
  // write, or choose how.
  bool conversion_only = false;
  // The help row's text; nullptr for an option that shares the row above it
  // ("--oem-to-ansi, --ansi-to-oem"), "" for a row of names only.
  const char* help = nullptr;
  ApplyOption apply = nullptr;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionTable();

// The argument that makes every later one a FILE.
inline constexpr std::string_view kEndOfOptions = "--";

// The names and value an option's help row shows for it: "-f, --from PAGE",
// "--line-ends crlf|lf|cr|keep".
std::string OptionNames(const OptionRow& option);

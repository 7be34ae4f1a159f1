// Every value a command line gives, and every name it names, shows escaped
// in every kind of line that repeats it, on both systems.
#include <functional>
#include <string>

#include "escaped_names.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace {

// A path that ends in `name`, below a folder that is not there: the name goes
// to the program as it is, with no file of that name to be made first, which
// Windows would refuse or make otherwise.
std::string Missing(const TempFolder& folder, const std::string& name) {
  return folder.File("missing") + "/" + name;
}

struct MessageKind {
  const char* what;
  // Runs the program with `value`; returns the stream that repeats it.
  std::function<std::string(const std::string& value, const TempFolder& folder)> run;
  // What follows the value there.
  std::string after;
};

const MessageKind kKinds[] = {
    {"unknown option",
     [](const std::string& v, const TempFolder&) {
       return RunCommand({"--" + v, "a.txt"}).err;
     },
     "\nTry"},
    {"page that is no page",
     [](const std::string& v, const TempFolder&) {
       return RunCommand({"-f", v, "a.txt"}).err;
     },
     " is not one"},
    {"page given with =",
     [](const std::string& v, const TempFolder&) {
       return RunCommand({"--to=" + v, "a.txt"}).err;
     },
     " is not one"},
    {"file that fails",
     [](const std::string& v, const TempFolder& folder) {
       return RunCommand({Missing(folder, v)}).err;
     },
     ": "},
    {"file --detect cannot read",
     [](const std::string& v, const TempFolder& folder) {
       return RunCommand({"--detect", Missing(folder, v)}).err;
     },
     ": "},
    {"output folder that fails",
     [](const std::string& v, const TempFolder& folder) {
       WriteFileBytes(folder.File("a.txt"), "one\n");
       return RunCommand({"--output-dir", folder.File("a.txt") + "/" + v, folder.File("a.txt")})
           .err;
     },
     ": "},
};

TEST(EscapedNames, EveryValueGivenShowsEscapedInEveryMessage) {
  for (const MessageKind& kind : kKinds) {
    for (const EscapedName& name : kEscapedNames) {
      SCOPED_TRACE(kind.what);
      TempFolder folder;
      ExpectShownEscaped(kind.run(name.raw, folder), name, kind.after);
    }
  }
}

}  // namespace

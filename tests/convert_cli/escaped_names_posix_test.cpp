// Names from a folder's own files, which anyone who can write there chooses,
// show escaped in every kind of line that names them: Linux keeps every byte
// of a name but the slash.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "escaped_names.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace {

struct Stream {
  bool out;
  std::string Of(const Outcome& outcome) const { return out ? outcome.out : outcome.err; }
};

struct MessageKind {
  const char* what;
  // The file or folder named `name`, made in `folder`, with what it holds.
  std::function<void(const std::string& path)> make;
  std::vector<std::string> options;
  // Where the name shows, and what follows it there.
  Stream stream;
  std::string after;
};

void TextFile(const std::string& path) { WriteFileBytes(path, "one\n"); }

// A folder where the result would go.
void ResultInTheWay(const std::string& path) {
  TextFile(path);
  const std::filesystem::path source(path);
  std::filesystem::create_directory(source.parent_path() / ("ANSI_" + source.filename().string()));
}

const MessageKind kKinds[] = {
    {"folder without -r",
     [](const std::string& p) { std::filesystem::create_directory(p); },
     {},
     {false},
     " is a folder"},
    {"--dry-run, the source", TextFile, {"--dry-run"}, {true}, " -> "},
    {"--dry-run, the result", TextFile, {"--dry-run"}, {true}, "\n"},
    {"--detect", TextFile, {"--detect"}, {true}, ": ascii\n"},
    {"file passed over",
     [](const std::string& p) { WriteFileBytes(p, "caf\xC3\xA9\n"); },
     {},
     {false},
     ": skipped: "},
    {"note",
     [](const std::string& p) { WriteFileBytes(p, "one\n\x1Atwo\n"); },
     {},
     {false},
     ": warning: "},
    {"failure about the result", ResultInTheWay, {}, {false}, ": "},
};

TEST(EscapedNames, EveryNameFoundShowsEscapedInEveryMessage) {
  for (const MessageKind& kind : kKinds) {
    for (const EscapedName& name : kEscapedNames) {
      SCOPED_TRACE(kind.what);
      TempFolder folder;
      const std::string path = folder.File(name.raw);
      kind.make(path);
      std::vector<std::string> arguments = kind.options;
      arguments.push_back(path);
      ExpectShownEscaped(kind.stream.Of(RunCommand(arguments)), name, kind.after);
    }
  }
}

// In a tree, the names below the folder named are the folder's own.
TEST(EscapedNames, NamesFoundInATreeShowEscaped) {
  for (const EscapedName& name : kEscapedNames) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("tree"));
    WriteFileBytes(folder.File("tree/" + name.raw), std::string("a\0b", 3));
    ExpectShownEscaped(RunCommand({"-r", folder.File("tree")}).err, name, ": skipped: ");
  }
}

}  // namespace

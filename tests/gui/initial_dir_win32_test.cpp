// The open dialog starts in the program's own folder.
#include <gtest/gtest.h>

#include "gui/null_backend.h"
#include "unit1/unit1.h"

namespace {

// The last backslash is dropped with the program's name, except after a drive: "C:\trelvane.exe"
// gives "C:\". A drive without a backslash keeps just "C:", and a bare name gives "".
TEST(FormCreate, InitialDirIsTheProgramsFolder) {
  const struct {
    const char* program;
    const char* initial_dir;
  } kCases[] = {
      {"C:\\Program Files\\Trelvane\\trelvane.exe", "C:\\Program Files\\Trelvane"},
      {"C:\\trelvane.exe", "C:\\"},
      {"C:trelvane.exe", "C:"},
      {"\\\\srv\\share\\trelvane.exe", "\\\\srv\\share"},
      {"trelvane", ""},
  };
  for (const auto& c : kCases) {
    NullBackend backend;
    backend.program_path = c.program;
    TApplication application(backend);
    Application = &application;
    TForm1* form = nullptr;
    application.CreateForm(form);
    EXPECT_EQ(form->opdSel->InitialDir(), c.initial_dir) << c.program;
  }
  // The last pass's application is already destroyed, so the global is cleared.
  Application = nullptr;
}

}  // namespace

// The open dialog starts in the program's own folder.
#include <gtest/gtest.h>

#include "gui/null_backend.h"
#include "unit1/unit1.h"

namespace {

// The expected folder is the path up to its last slash, without that slash unless it is the root:
// "/trelvane" gives "/", and a bare name gives "".
TEST(FormCreate, InitialDirIsTheProgramsFolder) {
  const struct {
    const char* program;
    const char* initial_dir;
  } kCases[] = {
      {"/opt/trelvane/bin/trelvane", "/opt/trelvane/bin"},
      {"/trelvane", "/"},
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
  // The last application went with its loop pass.
  Application = nullptr;
}

}  // namespace

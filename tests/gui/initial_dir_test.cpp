// The open dialog starts in the program's own folder, unless that is a
// system folder of Linux.
#include <gtest/gtest.h>

#include "gui/null_backend.h"
#include "initial_dir_cases.h"
#include "unit1/unit1.h"

namespace {

TEST(FormCreate, InitialDirIsTheProgramsFolder) {
  for (const InitialDirCase& c : InitialDirCases()) {
    NullBackend backend;
    backend.program_path = c.program;
    TApplication application(backend);
    Application = &application;
    TForm1* form = nullptr;
    application.CreateForm(form);
    EXPECT_EQ(form->opdSel->InitialDir(), c.initial_dir) << c.program;
  }
  Application = nullptr;
}

}  // namespace

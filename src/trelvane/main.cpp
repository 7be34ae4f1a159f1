#include "gui/platform_backend.h"
#include "platform/arguments.h"
#include "unit1/unit1.h"

// The arguments are the files to start with, as a file manager names them.
int main(int argc, char** argv) {
  std::unique_ptr<Backend> backend = CreatePlatformBackend();
  TApplication application(*backend);
  Application = &application;

  Application->Initialize();
  Application->SetParams(platform::ProgramArguments(argc, argv, platform::Wildcards::kKept));
  Application->SetTitle("Trelvane");
  Application->CreateForm(Form1);
  Application->Run();
  return Application->ExitCode();
}

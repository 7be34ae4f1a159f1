#include "gui/platform_backend.h"
#include "unit1/unit1.h"

int main() {
  std::unique_ptr<Backend> backend = CreatePlatformBackend();
  TApplication application(*backend);
  Application = &application;

  Application->Initialize();
  Application->SetTitle("Trelvane");
  Application->CreateForm(Form1);
  Application->Run();
  return Application->ExitCode();
}

// write-completions SHELL FILE: writes the completion script of SHELL (bash,
// zsh or fish) to FILE, for the build to install; the scripts are made, never
// written by hand, so that they name every option the program takes.
#include <fstream>
#include <iostream>

#include "convert_cli/shell_completions.h"

int main(int argc, char** argv) {
  const std::optional<Shell> shell = argc == 3 ? ShellNamed(argv[1]) : std::nullopt;
  if (!shell) {
    std::cerr << "usage: write-completions bash|zsh|fish FILE\n";
    return 2;
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << CompletionScript(*shell);
  file.close();
  if (file) return 0;
  std::cerr << "write-completions: cannot write " << argv[2] << "\n";
  return 1;
}

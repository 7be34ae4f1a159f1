#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr const char* kProgramName = "trelvane-convert";

// Exit codes of trelvane-convert.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitConversionFailed = 1;
inline constexpr int kExitUsageError = 2;

// Results are written through buffers this large: far fewer system calls than
// the window's 128-byte blocks, with the same bytes out.
inline constexpr std::size_t kCommandLineBufferSize = 64 * 1024;

// Runs trelvane-convert with the arguments after the program name; answers go
// to `out`, status texts and errors to `err`, with the progress of long files
// when `err_is_terminal`. Returns the exit code.
int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal = false);

#pragma once

namespace platform {

// Whether standard error is a terminal (a console on Windows) that someone
// watches, rather than a file or a pipe that keeps every byte for later.
bool StandardErrorIsTerminal();

}  // namespace platform

#include "convert_cli/console_controls.h"

ConsoleControls::ConsoleControls(const std::vector<std::string>& files, int direction_index,
                                 std::ostream& status)
    : files_(files), direction_index_(direction_index), status_(status) {}

int ConsoleControls::FileCount() { return static_cast<int>(files_.size()); }

std::string ConsoleControls::FileAt(int index) {
  current_file_ = files_.at(static_cast<std::size_t>(index));
  return current_file_;
}

void ConsoleControls::SetStatus(const std::string& text) { status_ << text << std::endl; }

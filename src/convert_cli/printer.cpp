#include "convert_cli/printer.h"

#include "convert_cli/command_line.h"
#include "convert_cli/printable_name.h"

void Printer::Line(std::string_view line) {
  EndStatusLine();
  out_ << PrintableName(line) << '\n';
}

void Printer::Text(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

void Printer::Message(std::string_view text) {
  ErrorLine(std::string(kProgramName) + ": " + std::string(text));
}

void Printer::FileMessage(std::string_view name, std::string_view text) {
  ErrorLine(std::string(kProgramName) + ": " + std::string(name) + ": " + std::string(text));
}

void Printer::UsageError(std::string_view error) {
  Message(error);
  ErrorLine(kTryHelpText);
}

// Off a terminal each status line is whole at once, so a log gets it in its
// place among the messages.
void Printer::Status(std::string_view text) {
  EndStatusLine();
  err_ << PrintableName(text);
  if (err_is_terminal_) {
    status_open_ = true;
    err_ << std::flush;
  } else {
    err_ << std::endl;
  }
}

void Printer::RewriteStatus(std::string_view text) {
  err_ << '\r' << PrintableName(text) << std::flush;
}

void Printer::EndStatusLine() {
  if (status_open_) err_ << std::endl;
  status_open_ = false;
}

// Standard error goes out line by line, as each is told.
void Printer::ErrorLine(std::string_view line) {
  EndStatusLine();
  err_ << PrintableName(line) << std::endl;
}

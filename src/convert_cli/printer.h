#pragma once

#include <ostream>
#include <string_view>

// Every line trelvane-convert shows goes out through here, and every control
// character in it is escaped on its way (see PrintableName): the names in
// it come from folders others may write to, and the values from command
// lines others may have made, and neither may move the cursor or fake a line
// of the program's own. The program's own text has no control character to
// lose; the printer alone ends its lines. What the lines say is the
// report's (TextReport); the printer only writes them.
class Printer {
 public:
  Printer(std::ostream& out, std::ostream& err, bool err_is_terminal)
      : out_(out), err_(err), err_is_terminal_(err_is_terminal) {}

  // A line of the program's answer, on standard output; `text` may hold
  // several, each ended by LF.
  void Line(std::string_view line);
  void Text(std::string_view text);

  // "trelvane-convert: TEXT" and "trelvane-convert: NAME: TEXT" on standard
  // error, and a usage error with the line that says where to read more.
  void Message(std::string_view text);
  void FileMessage(std::string_view name, std::string_view text);
  void UsageError(std::string_view error);

  // A status line on standard error. On a terminal it stays open until the
  // next line of either stream, so that the progress can rewrite it.
  void Status(std::string_view text);
  void RewriteStatus(std::string_view text);
  void EndStatusLine();
  bool ErrIsTerminal() const { return err_is_terminal_; }

 private:
  void ErrorLine(std::string_view line);

  std::ostream& out_;
  std::ostream& err_;
  bool err_is_terminal_;
  bool status_open_ = false;
};

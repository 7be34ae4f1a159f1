#include "platform/win32/command_words.h"

namespace platform {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::size_t SkipBlanks(std::wstring_view line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// The program's name ends at the first blank outside quotes; a backslash in
// it is a folder separator, never an escape.
std::size_t AfterProgramName(std::wstring_view line) {
  bool quoted = false;
  std::size_t at = 0;
  for (; at < line.size() && (quoted || !IsBlank(line[at])); ++at) {
    if (line[at] == L'"') quoted = !quoted;
  }
  return at;
}

// The run of backslashes at `at`, added to `text`; where a quote follows,
// half of them, and the quote too where they were odd. Returns where reading
// goes on: at a quote that still begins or ends quoted text.
std::size_t ReadBackslashes(std::wstring_view line, std::size_t at, std::wstring* text) {
  std::size_t count = 0;
  while (at + count < line.size() && line[at + count] == L'\\') ++count;
  const std::size_t end = at + count;
  if (end == line.size() || line[end] != L'"') {
    text->append(count, L'\\');
    return end;
  }
  text->append(count / 2, L'\\');
  if (count % 2 == 0) return end;
  *text += L'"';
  return end + 1;
}

class WordReader {
 public:
  explicit WordReader(std::wstring_view line) : line_(line) {}
  CommandWord Read(std::size_t* at);

 private:
  void Quote();
  void Character();

  std::wstring_view line_;
  std::size_t at_ = 0;
  bool quoted_ = false;
  CommandWord word_;
};

CommandWord WordReader::Read(std::size_t* at) {
  at_ = *at;
  quoted_ = false;
  word_ = {};
  while (at_ < line_.size() && (quoted_ || !IsBlank(line_[at_]))) {
    if (line_[at_] == L'\\') {
      at_ = ReadBackslashes(line_, at_, &word_.text);
    } else if (line_[at_] == L'"') {
      Quote();
    } else {
      Character();
    }
  }
  *at = at_;
  return word_;
}

void WordReader::Quote() {
  const bool doubled = quoted_ && at_ + 1 < line_.size() && line_[at_ + 1] == L'"';
  if (doubled) {
    word_.text += L'"';
    at_ += 2;
    return;
  }
  quoted_ = !quoted_;
  ++at_;
}

void WordReader::Character() {
  const wchar_t c = line_[at_++];
  if (!quoted_ && (c == L'*' || c == L'?')) word_.pattern = true;
  word_.text += c;
}

}  // namespace

std::vector<CommandWord> CommandWords(std::wstring_view line) {
  std::vector<CommandWord> words;
  WordReader reader(line);
  for (std::size_t at = SkipBlanks(line, AfterProgramName(line)); at < line.size();
       at = SkipBlanks(line, at)) {
    words.push_back(reader.Read(&at));
  }
  return words;
}

}  // namespace platform

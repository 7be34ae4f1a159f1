#include "conversion/many_lines.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

// Where the room left is too small for a step of many lines, the rest of the
// line goes a stretch at a time, which fills the buffer to its end and so
// writes it out.
bool CopyStretch(const platform::ByteTable& table, std::string_view unread, TextReader& source,
                 TextWriter& result) {
  const std::span<char> room = result.Room();
  const std::size_t fits = std::min(unread.size(), room.size());
  const std::size_t count = table.TranslateUntil(unread.data(), room.data(), fits, '\n');
  result.Commit(count);
  if (count < fits) {
    result.EndLine();
    source.Consume(count, true);
    return false;
  }
  return source.Consume(count, false);
}

// The bytes after the last LF among the `read` bytes of `from`: the start
// of a line still under way.
std::size_t OpenTail(const char* from, std::size_t read) {
  return read - std::string_view(from, read).rfind('\n') - 1;
}

// Copies the unread stretch, or as much as the room takes; false when that
// ended the line under way, its line end written.
bool CopyLines(const platform::ByteTable& table, std::string_view unread, TextReader& source,
               TextWriter& result) {
  const std::span<char> room = result.Room();
  if (room.size() < platform::ByteTable::kLinesStepRoom) {
    return CopyStretch(table, unread, source, result);
  }
  const platform::LinesTranslated done = table.TranslateLines(
      unread.data(), unread.size(), room.data(), room.size(), result.LineEndBytes());
  if (done.lines == 0) {
    result.Commit(done.written);
    return source.Consume(done.read, false);
  }
  const std::size_t open_tail = OpenTail(unread.data(), done.read);
  result.CommitLines(done.written, open_tail);
  if (open_tail == 0) return source.Consume(done.read - 1, true);
  return source.Consume(done.read, false);
}

}  // namespace

// A line that the input's end cuts short is ended as any other.
void TranslateManyLines(const platform::ByteTable& table, TextReader& source, TextWriter& result) {
  while (!source.AtEnd()) {
    result.BeginLine();
    std::string_view unread;
    bool line_goes_on = true;
    while (line_goes_on && source.UnreadUpToCr(unread)) {
      line_goes_on = CopyLines(table, unread, source, result);
    }
    if (line_goes_on) result.EndLine();
  }
}

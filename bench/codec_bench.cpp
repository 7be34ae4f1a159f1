// Recodes its standard input to its standard output as the engine will:
// pieces of 64 KB read one after another, a character cut by a piece's end
// waiting for the next, one shift state throughout; or, with --transcoder,
// through UnicodeToUtf8. For bench/run-codec-bench, beside iconv.
//
// usage: codec-bench FROM TO          (code page numbers)
//        codec-bench --transcoder FROM (1200, 1201, 12000 or 12001, to UTF-8)

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/unicode_transcoder.h"

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

void WriteAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, count);
    if (written <= 0) std::exit(1);
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

std::size_t ReadPiece(char* buffer) {
  const ssize_t got = read(STDIN_FILENO, buffer, kPieceBytes);
  if (got < 0) std::exit(1);
  return static_cast<std::size_t>(got);
}

int Recode(unsigned from, unsigned to) {
  const platform::CodePageRecoder recoder(from, to);
  platform::ShiftState state;
  std::vector<char> in(kPieceBytes + 16);
  std::vector<char> out(platform::CodePageRecoder::kMaxBytesPerByte * in.size() +
                        platform::CodePageRecoder::kMaxEndLineBytes);
  std::size_t waiting = 0;  // cut short at the end of the last piece, kept at the front
  while (const std::size_t got = ReadPiece(in.data() + waiting)) {
    const std::string_view text(in.data(), waiting + got);
    const std::size_t whole = recoder.WholeCharacters(text, state);
    WriteAll(out.data(), recoder.Recode(text.substr(0, whole), out.data(), &state));
    waiting = text.size() - whole;
    std::memmove(in.data(), in.data() + whole, waiting);
  }
  std::size_t written = recoder.Recode({in.data(), waiting}, out.data(), &state);
  written += recoder.EndLine(state, out.data() + written);
  WriteAll(out.data(), written);
  return 0;
}

int Transcode(unsigned from) {
  platform::UnicodeToUtf8 decoder(from);
  std::vector<char> in(kPieceBytes);
  std::vector<char> out(platform::UnicodeToUtf8::MaxOutput(kPieceBytes));
  while (const std::size_t got = ReadPiece(in.data())) {
    WriteAll(out.data(), decoder.Decode({in.data(), got}, out.data()));
  }
  WriteAll(out.data(), decoder.Finish(out.data()));
  return 0;
}

unsigned Page(const char* text) { return static_cast<unsigned>(std::strtoul(text, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--transcoder") == 0) return Transcode(Page(argv[2]));
  if (argc == 3) return Recode(Page(argv[1]), Page(argv[2]));
  static const char kUsage[] = "usage: codec-bench FROM TO | codec-bench --transcoder FROM\n";
  return write(STDERR_FILENO, kUsage, sizeof kUsage - 1) < 0 ? 3 : 2;
}

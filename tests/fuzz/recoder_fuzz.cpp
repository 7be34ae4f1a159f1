// CodePageRecoder between any two recodable pages, the own codecs' and the
// tables', gives the same bytes whether a line is handed over whole or in
// pieces cut where the fuzzer chooses and every few bytes, as the engine
// hands over the stretches of a line: a character a piece cuts short waits
// for the next, the line's last bytes go a character at a time, and the
// shift state goes on from line to line. Strict mode's first inexact
// character is found at the same line and column, as the same bytes.
//
// Input: the source page's and the target page's index among
// RecodableCodePages(), the cuts (see FuzzInput::Cuts), then the text, whose
// CRs and LFs end its lines.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "platform/code_page_recoder.h"

namespace {

using platform::CodePageRecoder;
using platform::ShiftState;

// A recoder is made once for each pair; a few pairs' tables are kept.
const CodePageRecoder& RecoderFor(unsigned from, unsigned to) {
  static std::map<std::pair<unsigned, unsigned>, std::unique_ptr<CodePageRecoder>> made;
  if (made.size() > 64) made.clear();
  auto& recoder = made[{from, to}];
  if (!recoder) recoder = std::make_unique<CodePageRecoder>(from, to);
  return *recoder;
}

struct Inexact {
  std::size_t line, column;
  std::string bytes;
  char32_t code_point;
  bool operator==(const Inexact&) const = default;
};

// The line loop's recoding of one text, a piece at a time.
class Lines {
 public:
  explicit Lines(const CodePageRecoder& recoder) : recoder_(recoder) {}

  void Feed(std::string_view piece) {
    while (!piece.empty()) {
      const std::size_t end = piece.find_first_of("\r\n");
      Write(piece.substr(0, end));
      if (end == std::string_view::npos) return;
      EndLine();
      piece.remove_prefix(end + 1);
    }
  }
  std::string Finish() {
    EndLine();
    return out_;
  }
  const std::optional<Inexact>& FirstInexact() const { return inexact_; }

 private:
  void Write(std::string_view stretch) {
    waiting_ += stretch;
    const std::size_t whole = recoder_.WholeCharacters(waiting_, state_);
    const std::string completed = waiting_.substr(0, whole);
    waiting_.erase(0, whole);
    RecodeWhole(completed);
  }
  void EndLine() {
    for (std::string_view rest = waiting_; !rest.empty();) {
      const std::size_t length = recoder_.FirstCharacterLength(rest, state_);
      Require(length >= 1 && length <= rest.size(), "a first character's length");
      RecodeWhole(rest.substr(0, length));
      rest.remove_prefix(length);
    }
    waiting_.clear();
    char end[CodePageRecoder::kMaxEndLineBytes];
    out_.append(end, recoder_.EndLine(state_, end));
    out_ += '\n';
    ++line_;
    characters_ = 0;
  }
  void RecodeWhole(std::string_view text) {
    if (text.empty()) return;
    NoteInexact(text);
    std::vector<char> out(CodePageRecoder::kMaxBytesPerByte * text.size() +
                          CodePageRecoder::kMaxEndLineBytes);
    out_.append(out.data(), recoder_.Recode(text, out.data(), &state_));
  }
  void NoteInexact(std::string_view text) {
    if (inexact_) return;
    if (auto found = recoder_.FirstInexact(text, state_)) {
      Require(found->offset + found->length <= text.size(), "an inexact character's place");
      inexact_ = Inexact{
          line_, characters_ + recoder_.CountCharacters(text.substr(0, found->offset), state_),
          std::string(text.substr(found->offset, found->length)), found->code_point};
      return;
    }
    characters_ += recoder_.CountCharacters(text, state_);
  }

  const CodePageRecoder& recoder_;
  ShiftState state_;
  std::string waiting_, out_;
  std::size_t line_ = 0, characters_ = 0;
  std::optional<Inexact> inexact_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const auto pages = platform::RecodableCodePages();
  const unsigned from = input.Pick(pages).number;
  const unsigned to = input.Pick(pages).number;
  const CodePageRecoder& recoder = RecoderFor(from, to);
  const std::vector<std::size_t> cuts = input.Cuts();
  Lines whole(recoder);
  whole.Feed(input.Rest());
  const std::string bytes = whole.Finish();
  for (const auto& pieces : EveryCutting(input.Rest(), cuts)) {
    Lines cut(recoder);
    for (std::string_view piece : pieces) cut.Feed(piece);
    Require(cut.Finish() == bytes, "recoded in pieces");
    Require(cut.FirstInexact() == whole.FirstInexact(), "the first inexact character");
  }
  return 0;
}

// UTF-16 and UTF-32 both ways: the transcoders to and from UTF-8, and the
// reader's decoding stage in front of the line rules, give the same text
// however the input is cut: where the fuzzer chooses, and every few bytes.
// The stage also ends the text at the same Ctrl+Z unit, places each
// character it hands on at the same file offset, and in strict mode stops at
// the same unit with the same message, whatever the reads bring and
// whatever its buffer's size.
//
// Input: the page's index in kPages, a byte of settings (byte order left
// open, Ctrl+Z at block starts, strict, the stage's read size), the cuts
// (see FuzzInput::Cuts), then the bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/inexact_character_error.h"
#include "conversion/unicode_decoding.h"
#include "fuzz_input.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/unicode_transcoder.h"

namespace {

constexpr unsigned kPages[] = {1200, 1201, 12000, 12001};
constexpr std::size_t kReadSizes[] = {128, 256, 4096};
// The longest input the harness takes, so that the stage's steps are bounded.
constexpr std::size_t kMostBytes = 1 << 16;

struct Settings {
  unsigned page;
  bool byte_order_open, ctrl_z_at_block_starts, strict;
};

std::string ToUtf8(unsigned page, const std::vector<std::string_view>& pieces) {
  platform::UnicodeToUtf8 decoder(page);
  std::string out;
  for (std::string_view piece : pieces) {
    std::vector<char> room(platform::UnicodeToUtf8::MaxOutput(piece.size()));
    out.append(room.data(), decoder.Decode(piece, room.data()));
  }
  char end[platform::UnicodeToUtf8::MaxOutput(0)];
  return out.append(end, decoder.Finish(end));
}

std::string FromUtf8(const Settings& settings, const std::vector<std::string_view>& pieces) {
  platform::Utf8ToUnicode encoder(settings.page,
                                  platform::ResultMark(settings.page, settings.byte_order_open));
  std::string out;
  for (std::string_view piece : pieces) {
    std::vector<char> room(platform::Utf8ToUnicode::MaxOutput(piece.size()));
    out.append(room.data(), encoder.Encode(piece, room.data()));
  }
  char end[platform::Utf8ToUnicode::MaxOutput(0)];
  return out.append(end, encoder.Finish(end));
}

// What the decoding stage hands on: the text, each character's file offset,
// where a Ctrl+Z ended it, and strict mode's message.
struct Staged {
  std::string text;
  std::vector<std::uint64_t> offsets;
  std::uint64_t ctrl_z = ~std::uint64_t{0};
  std::string error;
  bool operator==(const Staged&) const = default;
};

void NoteOutput(const UnicodeDecoding& stage, const char* out, std::size_t count, Staged& staged) {
  for (std::size_t i = 0; i < count; ++i) {
    if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) {
      staged.offsets.push_back(stage.SourceOffset(out, i));
    }
  }
  staged.text.append(out, count);
}

// The file's bytes as the reads bring them: each at most the next piece.
class Reads {
 public:
  explicit Reads(const std::vector<std::string_view>& pieces) : pieces_(pieces) {}

  // Fills what it can of `room`; returns how many bytes.
  std::size_t Into(std::span<char> room) {
    while (piece_.empty() && next_ < pieces_.size()) piece_ = pieces_[next_++];
    const std::size_t count = std::min(room.size(), piece_.size());
    std::copy_n(piece_.begin(), static_cast<std::ptrdiff_t>(count), room.begin());
    piece_.remove_prefix(count);
    return count;
  }

 private:
  const std::vector<std::string_view>& pieces_;
  std::size_t next_ = 0;
  std::string_view piece_;
};

// Decodes as TextReader does, until the text ends or strict mode stops it.
void Decode(UnicodeDecoding& stage, Reads& reads, Staged& staged) {
  std::vector<char> out(stage.MaxOutput());
  for (std::size_t steps = 0; !stage.Ended(); ++steps) {
    Require(steps < 64 + 4 * kMostBytes, "the stage comes to the end");
    const std::span<char> room = stage.Room();
    const std::size_t count = reads.Into(room);
    const bool at_end = count == 0 && !room.empty();
    NoteOutput(stage, out.data(), stage.Decode(count, at_end, out.data()), staged);
  }
}

Staged Stage(const Settings& settings, std::size_t read_size,
             const std::vector<std::string_view>& pieces) {
  UnicodeDecoding stage(settings.page, settings.byte_order_open, settings.ctrl_z_at_block_starts,
                        settings.strict, read_size);
  Reads reads(pieces);
  Staged staged;
  try {
    Decode(stage, reads, staged);
  } catch (const InexactCharacterError& error) {
    staged.error = error.what();
  }
  if (stage.CtrlZOffset()) staged.ctrl_z = *stage.CtrlZOffset();
  return staged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMostBytes) return -1;
  FuzzInput input(data, size);
  const unsigned page = input.Pick(std::span<const unsigned>(kPages));
  const unsigned char bits = input.Byte();
  const Settings settings{page, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
  const std::size_t read_size = kReadSizes[(bits >> 3) % std::size(kReadSizes)];
  const std::vector<std::size_t> cuts = input.Cuts();
  const std::string_view text = input.Rest();
  const std::string utf8 = ToUtf8(page, {text});
  const std::string encoded = FromUtf8(settings, {text});
  const Staged staged = Stage(settings, read_size, {text});
  for (const auto& pieces : EveryCutting(text, cuts)) {
    Require(ToUtf8(page, pieces) == utf8, "decoded in pieces");
    Require(FromUtf8(settings, pieces) == encoded, "encoded in pieces");
    Require(Stage(settings, read_size, pieces) == staged, "the stage read in pieces");
    Require(Stage(settings, kReadSizes[0], pieces) == staged, "the stage with a small buffer");
  }
  return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A fuzzer's input as the harnesses read it: a few bytes of choices at the
// front, one byte each, then the text. The seeds in corpus/ are written in
// the same shape (see make-corpus.py), so that a seed says what it tries.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  // The next choice byte; 0 once the input has run out.
  unsigned char Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  // One of `choices`, picked by the next byte.
  template <typename T>
  const T& Pick(std::span<const T> choices) {
    return choices[Byte() % choices.size()];
  }
  // Where to cut the text: a count byte (at most kMostCuts), then one byte
  // for each piece's length, 0 standing for an empty piece.
  static constexpr std::size_t kMostCuts = 15;
  std::vector<std::size_t> Cuts() {
    std::vector<std::size_t> lengths(Byte() % (kMostCuts + 1));
    for (std::size_t& length : lengths) length = Byte();
    return lengths;
  }
  // What is left after the choices.
  std::string_view Rest() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// `text` cut into pieces of `lengths` in turn, then what is left.
inline std::vector<std::string_view> CutAt(std::string_view text,
                                           const std::vector<std::size_t>& lengths) {
  std::vector<std::string_view> pieces;
  for (std::size_t length : lengths) {
    pieces.push_back(text.substr(0, length));
    text.remove_prefix(pieces.back().size());
  }
  pieces.push_back(text);
  return pieces;
}

// `text` cut into pieces of `size` bytes, the last one shorter.
inline std::vector<std::string_view> CutEvery(std::string_view text, std::size_t size) {
  std::vector<std::string_view> pieces;
  while (text.size() > size) {
    pieces.push_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  pieces.push_back(text);
  return pieces;
}

// The cuts every harness tries besides the fuzzer's: a byte at a time, a few
// small sizes that fall inside every kind of character, and larger ones.
inline constexpr std::size_t kPieceSizes[] = {1, 2, 3, 4, 5, 7, 16, 61};

// Every way of cutting `text` a harness compares with the whole.
inline std::vector<std::vector<std::string_view>> EveryCutting(
    std::string_view text, const std::vector<std::size_t>& fuzzer_cuts) {
  std::vector<std::vector<std::string_view>> cuttings{CutAt(text, fuzzer_cuts)};
  for (std::size_t size : kPieceSizes) cuttings.push_back(CutEvery(text, size));
  return cuttings;
}

// Stops the run where two ways that should agree do not, saying which; the
// fuzzer saves the input that did it.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "disagreement: %s\n", what);
  std::abort();
}

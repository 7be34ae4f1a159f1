// Recodes its standard input from one recodable page to another onto its
// standard output, as one text, with CodePageRecoder: for tests that compare
// the recoder with other programs' codecs. With --each, each line of the
// input is a text in hex, recoded alone: each line of the output is the
// result in hex and whether the text arrives exactly (1) or not (0).
//
// usage: recode-filter [--each] FROM TO

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/code_page_recoder.h"

namespace {

std::string Recoded(const platform::CodePageRecoder& recoder, std::string_view text) {
  std::string out(text.size() * platform::CodePageRecoder::kMaxBytesPerByte +
                      platform::CodePageRecoder::kMaxEndLineBytes,
                  '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes += static_cast<char>(std::stoul(hex.substr(at, 2), nullptr, 16));
  }
  return bytes;
}

void PutHex(std::string_view bytes) {
  for (char byte : bytes) std::printf("%02X", static_cast<unsigned char>(byte));
}

void RecodeEach(const platform::CodePageRecoder& recoder) {
  for (std::string line; std::getline(std::cin, line);) {
    const std::string text = FromHex(line);
    PutHex(Recoded(recoder, text));
    std::printf(" %d\n", recoder.FirstInexact(text).has_value() ? 0 : 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool each = argc == 4 && std::strcmp(argv[1], "--each") == 0;
  if (argc != 3 && !each) {
    std::fprintf(stderr, "usage: recode-filter [--each] FROM TO\n");
    return 2;
  }
  const auto from = static_cast<unsigned>(std::strtoul(argv[argc - 2], nullptr, 10));
  const auto to = static_cast<unsigned>(std::strtoul(argv[argc - 1], nullptr, 10));
  std::ios::sync_with_stdio(false);
  const platform::CodePageRecoder recoder(from, to);
  if (each) {
    RecodeEach(recoder);
    return 0;
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  const std::string out = Recoded(recoder, text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

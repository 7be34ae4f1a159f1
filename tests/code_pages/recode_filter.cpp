// Recodes its standard input from one recodable page to another onto its
// standard output, as one text, with CodePageRecoder: for tests that compare
// the recoder with other programs' codecs.
//
// usage: recode-filter FROM TO

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/code_page_recoder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: recode-filter FROM TO\n");
    return 2;
  }
  const auto from = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const auto to = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  std::ios::sync_with_stdio(false);
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  const platform::CodePageRecoder recoder(from, to);
  std::string out(text.size() * platform::CodePageRecoder::kMaxBytesPerByte +
                      platform::CodePageRecoder::kMaxEndLineBytes,
                  '\0');
  out.resize(recoder.Recode(text, out.data()));
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

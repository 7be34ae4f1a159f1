#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/recoding_tables.h"

namespace platform {

// CodePageRecoder's work done with the tables read off Windows' calls: the
// Linux layer recodes with it, and the Windows tests compare it with the calls.
// Everything one pair needs is looked up once, when it is made.
class TableRecoder {
 public:
  // Both pages are recodable.
  TableRecoder(unsigned from_page, unsigned to_page);

  std::size_t Recode(std::string_view text, char* out) const;
  std::optional<InexactCharacter> FirstInexact(std::string_view text) const;

 private:
  // A byte of a single-byte source page, recoded.
  struct ByteForm {
    char bytes[3];
    unsigned char length;
    bool exact;  // the target page gives the same character back
  };

  void PrepareByteForms();
  std::size_t EncodeCodePoint(char32_t code_point, char* out) const;
  bool ArrivesExactly(char32_t code_point) const;
  std::size_t RecodeSingleByteSource(std::string_view text, char* out) const;
  std::size_t RecodeUtf8Source(std::string_view text, char* out) const;
  std::optional<InexactCharacter> FirstInexactUtf8(std::string_view text) const;

  const SingleBytePage* from_;  // nullptr for UTF-8
  const SingleBytePage* to_;    // nullptr for UTF-8
  std::array<ByteForm, 256> byte_forms_{};
  std::unique_ptr<FromUnicodeTable> from_unicode_;  // the target page's, if single-byte
};

}  // namespace platform

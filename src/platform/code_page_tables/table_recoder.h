#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/double_byte_pages.h"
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
  // A byte that is a character alone, recoded.
  struct ByteForm {
    char bytes[3];
    unsigned char length;
    bool exact;  // the target page gives the same character back
  };

  // One character of the source, whatever its page.
  struct SourceCharacter {
    char32_t code_point;  // what the bytes decode to, whether or not valid
    std::size_t length;
    bool valid;  // false where the bytes are no character of the page
  };

  void PrepareByteForms();
  SourceCharacter CharacterAt(std::string_view text) const;
  std::size_t EncodeCodePoint(char32_t code_point, char* out) const;
  std::size_t EncodeUnit(char16_t unit, char* out) const;
  char16_t TargetUnitOf(unsigned short code) const;
  bool ArrivesExactly(char32_t code_point) const;
  std::size_t RecodeSingleByteSource(std::string_view text, char* out) const;
  std::size_t RecodeCharacters(std::string_view text, char* out) const;

  const SingleBytePage* from_;         // nullptr for UTF-8 or a double-byte page
  const SingleBytePage* to_;           // the same for the target
  const DoubleBytePage* from_double_;  // nullptr unless double-byte
  const DoubleBytePage* to_double_;
  std::array<ByteForm, 256> byte_forms_{};
  std::unique_ptr<FromUnicodeTable> from_unicode_;        // the target's, if single-byte
  std::unique_ptr<DoubleByteCodeTable> to_double_codes_;  // the target's, if double-byte
};

}  // namespace platform

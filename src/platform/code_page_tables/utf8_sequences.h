#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// How many of `bytes` (which begin at a character) decode alone as they do
// followed by any bytes: all but a last sequence still short of the bytes its
// first byte announces. Windows' decoder (as Wine 8.0 has it) makes one U+FFFD
// of such a sequence together with all the bytes after it, whatever they are:
// "\xE0A" at the end of the text is one U+FFFD, but U+FFFD and "A" when more
// follows. So a cut leaves out every first byte among the three before it that
// announces bytes past it, and so on back; never more than kMostUtf8LeftOut
// bytes, where text of many such bytes may then decode otherwise in parts.
std::size_t WholeUtf8Characters(std::string_view bytes);
inline constexpr std::size_t kMostUtf8LeftOut = 12;

// The bytes of the first sequence of `bytes`: its first byte and as many of
// the continuation bytes it announces as follow it. Text that ends in a
// sequence cut short, recoded a sequence at a time, keeps the bytes after it.
std::size_t FirstUtf8SequenceLength(std::string_view bytes);

// How many characters valid UTF-8 `text` holds: its bytes that are not
// continuation bytes.
std::size_t CountUtf8Characters(std::string_view text);

}  // namespace platform

#pragma once

// Text for the detector's tests in any page, byte for byte as Windows
// converts it, and back.
#include <string>

// `text` in the single- or double-byte `page`, or one the recoder decodes
// itself (EUC-JP, GB18030, ISO-2022-JP, ending in ASCII); empty for a page the
// program does not know.
std::string Encode(const std::u16string& text, unsigned page);

// `bytes` as `page` reads them: a single- or double-byte page, one of the
// recoder's own (EUC-JP, GB18030, ISO-2022-JP), UTF-8 (65001),
// UTF-16 (1200, 1201) or UTF-32 (12000, 12001); what is no character of it
// becomes U+FFFD. Empty for 0 (no page).
std::u16string Decode(const std::string& bytes, unsigned page);

std::string EncodeUtf8(const std::u16string& text);
std::string EncodeUtf16(const std::u16string& text, bool big_endian);
std::string EncodeUtf32(const std::u16string& text, bool big_endian);

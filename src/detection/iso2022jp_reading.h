#pragma once

#include <cstddef>
#include <string_view>

// ISO-2022-JP, the Japanese of mail and news: 7-bit text whose escape
// sequences switch between ASCII and Japanese's character sets. Without
// them it reads as ASCII, with them as no other page.
struct Iso2022JpReading {
  // 50220, or 50221 where the text switches to half-width katakana by ESC ( I,
  // 50222 where by SO and SI: the page that writes the text back as it came.
  // 0 where the text holds no escape sequence of a Japanese set, or reads as
  // too few characters.
  unsigned page = 0;
  std::size_t characters = 0;  // outside ASCII
  std::size_t odd = 0;         // bytes or pairs that are no character
};

Iso2022JpReading ReadAsIso2022Jp(std::string_view bytes);

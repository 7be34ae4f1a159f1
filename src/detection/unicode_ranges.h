#pragma once

// Coarse kinds of Unicode character, for telling text from what only looks
// like it: a wrong reading of bytes gives characters of many scripts at
// random, controls, private use and unassigned code points among them.

// A character of running text: a letter, digit, mark, punctuation or symbol
// of a script in wide use, a space, TAB, LF, CR or FF.
bool IsTextCharacter(char32_t code_point);

// A character of Japanese, Chinese or Korean text outside ASCII: ideographs,
// kana, Hangul, their punctuation and the full-width forms.
bool IsCjkCharacter(char32_t code_point);

// A control character past ASCII (C1), a private use character, or one
// Windows gives a byte no character of its page: no text holds it.
bool IsNoCharacter(char32_t code_point);

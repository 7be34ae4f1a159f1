#pragma once

#include <random>
#include <string>

// Text for comparing the recoder with Windows: bytes of any value for a
// single-byte page; for UTF-8 a mix of characters of every length, the
// characters of the single-byte pages, and invalid bytes of every kind.
std::string RandomBytes(std::mt19937& random, std::size_t size);
std::string RandomUtf8(std::mt19937& random, std::size_t pieces);
std::u16string RandomUtf16(std::mt19937& random, std::size_t size);

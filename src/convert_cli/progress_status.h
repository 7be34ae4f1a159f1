#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// How long a file must have taken before its share done is shown: a shorter
// one would only make the line flicker.
inline constexpr std::chrono::milliseconds kProgressDelay{1000};

// The status line rewritten while a file is converted: `status` and the share
// of the file read, once the file has taken kProgressDelay; nothing before
// that, and nothing for an empty file.
std::optional<std::string> ProgressStatus(const std::string& status,
                                          std::chrono::milliseconds elapsed,
                                          std::uint64_t bytes_read, std::uint64_t size);

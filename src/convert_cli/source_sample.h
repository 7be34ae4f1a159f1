#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "detection/text_detection.h"
#include "platform/file.h"

// How many of a file's first bytes are looked at before it is converted: the
// bytes detection reads, which bound the time and memory the look takes. The
// conversion then goes on from the same open file.
inline constexpr std::size_t kSampleSize = kDetectionSampleSize;

// Up to `limit` of the open `file`'s next bytes, fewer at its end, or once
// `enough` says the bytes read so far are: a pipe then need not be read on
// to the limit before its text goes through. Raises EInOutError naming
// `name` when it cannot be read.
std::string ReadSample(platform::FileHandle file, std::string_view name, std::size_t limit,
                       const std::function<bool(std::string_view)>& enough = nullptr);

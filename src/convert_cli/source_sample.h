#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file.h"

// A file's first bytes are looked at before it is converted, as many as
// detection reads (kDetectionSampleSize), and the conversion then goes on
// from the same open file.
//
// Up to `limit` of the open `file`'s next bytes, fewer at its end, or once
// `enough` says the bytes read so far are: a pipe then need not be read on
// to the limit before its text goes through. Raises EInOutError naming
// `name` when it cannot be read.
std::string ReadSample(platform::FileHandle file, std::string_view name, std::size_t limit,
                       const std::function<bool(std::string_view)>& enough = nullptr);

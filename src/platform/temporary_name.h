#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Where a file that is to replace `path` is written first: in the same
// folder, under a name that says it is unfinished and differs with `random`,
// and never longer than `path` itself unless its name is very short, so it
// fits wherever `path` fits (Windows' 259-byte paths).
std::string TemporaryPathFor(std::string_view path, std::uint64_t random);

// A number for TemporaryPathFor that another program cannot easily guess;
// a name taken all the same only costs another try.
std::uint64_t TemporaryNameRandom();

}  // namespace platform

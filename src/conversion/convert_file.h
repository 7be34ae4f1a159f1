#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/text_file.h"

// Converts one source text file into its result beside it, named with
// `prefix` in front of the source's file name: every line translated in
// `direction` and ended by CR LF. An existing result is replaced. Raises
// EInOutError at the first failed operation; both files are released by then,
// and when the source cannot be opened the result is not touched.
// `progress`, if any, hears how much of the source has been read. With a
// `choice` of code pages the text is recoded between them instead; in strict
// mode a character that would not arrive exactly raises InexactCharacterError,
// and the unfinished result is deleted.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     std::size_t buffer_size = kTextBlockSize, ReadProgress* progress = nullptr,
                     const CodePageChoice* choice = nullptr);

// The same from the program's standard input to its standard output, so the
// conversion works as a filter in a pipe. What has gone out stays out.
void ConvertStandardStreams(Direction direction, std::size_t buffer_size = kTextBlockSize,
                            const CodePageChoice* choice = nullptr);

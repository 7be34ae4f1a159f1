#pragma once

#include "conversion/text_reader.h"
#include "conversion/text_writer.h"
#include "platform/byte_table.h"

// Copies every line of `source`, read under the window's line rule, into
// `result` through the single-byte `table`, as many lines a step as the
// stretch up to the next CR holds: each LF is found and written as the
// result's line end in the same pass as the look-up, so that a short line
// costs little more than copying it. The bytes are those a line at a time
// gives.
void TranslateManyLines(const platform::ByteTable& table, TextReader& source, TextWriter& result);

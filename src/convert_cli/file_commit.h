#pragma once

#include <optional>
#include <string>

#include "conversion/file_engine.h"
#include "convert_cli/opened_source.h"
#include "platform/file.h"

// In the walk's order, once the result is complete under no name of its
// own: it takes its name only if the source is found unchanged, and in place
// keeps it only if no program opened the source to write as it did; the
// watch ends only then. Says which file the result is, for the run not to
// take it for a source later. Raises SourceChangedError, or EInOutError
// naming `result_path` or the source.
platform::FileIdentity CommitResult(FileEngine& engine, OpenedSource& source,
                                    const std::string& result_path);

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Index of the first byte of the file name in `path`: just past the last
// folder delimiter, or 0 when the path has none.
std::size_t FileNameStart(std::string_view path);

// `folder` without a final folder separator, except where the separator is
// the root itself ("C:\", "/").
std::string FolderWithoutFinalDelimiter(std::string_view folder);

// `name` as a full path: a relative name is taken from the current folder.
// The name need not exist.
std::string FullPath(std::string_view name);

// How long `path` is as the system counts it: in UTF-16 units on Windows,
// in bytes on Linux.
std::size_t PathLength(std::string_view path);

// `path` as the system matches names, so that two that name one file on it
// compare equal: as it is on Linux; on Windows its letters in upper case, as
// NTFS matches them whatever their case.
std::string NameAsMatched(std::string_view path);

// Whether `path` names an existing folder.
bool IsFolder(std::string_view path);

// The folder where a program kept in `program_folder` first looks for the
// user's files. A program run from its build or unpacked from an archive
// keeps them beside it; a system's own program folder (/usr/bin) holds none,
// and there the current folder is taken instead.
std::string DocumentStartFolder(std::string_view program_folder);

}  // namespace platform

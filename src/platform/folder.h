#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os_error.h"

namespace platform {

// What a name in a folder is, its own kind and never what it leads to: a
// symbolic link (on Windows any reparse point, a junction too) is a link.
enum class EntryKind { kFile, kFolder, kLink, kOther };

struct FolderEntry {
  std::string name;
  EntryKind kind;
};

// The entries of the folder at `path`, "." and ".." left out, in no order.
OsError ListFolder(const char* path, std::vector<FolderEntry>* entries);

// What `path` itself is; kErrorFileNotFound and the like when it is not there.
OsError KindOfPath(const char* path, EntryKind* kind);

// `name` inside `folder`, with the system's folder separator between.
std::string PathInFolder(std::string_view folder, std::string_view name);

}  // namespace platform

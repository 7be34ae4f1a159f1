#pragma once

#include <cstddef>
#include <string>

#include "platform/file.h"

// The system's file service under other names: the test build compiles the
// platform's own file source with its functions renamed to these, and puts
// the counting service of file_faults.cpp in front of them.
namespace platform {

OsError SystemOpenFileForReading(const char* path, FileHandle* file);
OsError SystemReadFromFile(FileHandle file, void* buffer, std::size_t size,
                           std::size_t* bytes_read);
OsError SystemWriteToFile(FileHandle file, const void* data, std::size_t size);
OsError SystemCloseFile(FileHandle file);
OsError SystemCreateReplacement(const char* path, FileHandle model, FileHandle* file,
                                std::string* temporary_path);
OsError SystemPutInPlace(FileHandle file, const std::string& temporary_path, const char* path);
OsError SystemCloseInPlace(FileHandle file, const std::string& temporary_path, const char* path);
OsError SystemRemoveFile(const char* path);
OsError SystemKeepOwnerAndPermissions(FileHandle file, FileHandle model);
OsError SystemKeepModificationTime(FileHandle file, FileHandle model);

}  // namespace platform

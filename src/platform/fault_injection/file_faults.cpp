#include "platform/fault_injection/file_faults.h"

#include "platform/fault_injection/system_file.h"
#include "platform/file.h"

namespace platform {
namespace fault_injection {
namespace {

struct Plan {
  std::size_t fail_at = 0;
  OsError code = kSuccess;
  std::vector<FileOperation> operations;
  std::size_t open_files = 0;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

// Counts `operation`; its failure code when it is the one picked.
OsError Count(FileOperation operation) {
  Plan& plan = ThePlan();
  plan.operations.push_back(operation);
  return plan.operations.size() == plan.fail_at ? plan.code : kSuccess;
}

// Counts the file an open or a create returned, when it succeeded.
OsError Opened(OsError error) {
  if (error == kSuccess) ++ThePlan().open_files;
  return error;
}

}  // namespace

void FailOperation(std::size_t fail_at, OsError code) {
  Plan& plan = ThePlan();
  plan.fail_at = fail_at;
  plan.code = code;
  plan.operations.clear();
}

const std::vector<FileOperation>& Operations() { return ThePlan().operations; }

std::size_t OpenFileCount() { return ThePlan().open_files; }

}  // namespace fault_injection

using fault_injection::Count;
using fault_injection::FileOperation;

// A failed open or create reaches no file; a failed read or write moves no
// byte.
OsError OpenFileForReading(const char* path, FileHandle* file) {
  if (OsError error = Count(FileOperation::kOpen)) return error;
  return fault_injection::Opened(SystemOpenFileForReading(path, file));
}

OsError CreateReplacement(const char* path, FileHandle model, FileHandle* file,
                          std::string* temporary_path) {
  if (OsError error = Count(FileOperation::kCreate)) return error;
  return fault_injection::Opened(SystemCreateReplacement(path, model, file, temporary_path));
}

OsError PutInPlace(FileHandle file, const std::string& temporary_path, const char* path) {
  if (OsError error = Count(FileOperation::kPutInPlace)) return error;
  return SystemPutInPlace(file, temporary_path, path);
}

// Closing and naming count apart, as a failed close and a failed rename
// are apart; a failure picked among them still closes the file, unnamed.
OsError CloseInPlace(FileHandle file, const std::string& temporary_path, const char* path) {
  OsError error = Count(FileOperation::kClose);
  if (error == kSuccess) error = Count(FileOperation::kPutInPlace);
  OsError system_error =
      error != kSuccess ? SystemCloseFile(file) : SystemCloseInPlace(file, temporary_path, path);
  --fault_injection::ThePlan().open_files;
  return error != kSuccess ? error : system_error;
}

OsError KeepOwnerAndPermissions(FileHandle file, FileHandle model) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return SystemKeepOwnerAndPermissions(file, model);
}

OsError KeepModificationTime(FileHandle file, FileHandle model) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return SystemKeepModificationTime(file, model);
}

OsError RemoveFile(const char* path) {
  if (OsError error = Count(FileOperation::kRemove)) return error;
  return SystemRemoveFile(path);
}

OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read) {
  if (OsError error = Count(FileOperation::kRead)) return error;
  return SystemReadFromFile(file, buffer, size, bytes_read);
}

OsError WriteToFile(FileHandle file, const void* data, std::size_t size) {
  if (OsError error = Count(FileOperation::kWrite)) return error;
  return SystemWriteToFile(file, data, size);
}

// A failed close still gives up the file, as the system's does: the handle
// is invalid afterwards either way.
OsError CloseFile(FileHandle file) {
  OsError error = Count(FileOperation::kClose);
  OsError system_error = SystemCloseFile(file);
  --fault_injection::ThePlan().open_files;
  return error != kSuccess ? error : system_error;
}

}  // namespace platform

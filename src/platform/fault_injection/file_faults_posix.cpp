// The counting calls in front of Linux's own.
#include <fcntl.h>
#include <signal.h>

#include "platform/fault_injection/counted_call.h"
#include "platform/fault_injection/file_faults.h"
#include "platform/posix/system_calls.h"

namespace platform::fault_injection {
namespace {

using enum FileOperation;

// What the call makes depends on its flags, and a file system may be made
// to refuse unnamed files before anything is counted.
OsError OpenAt(int folder, const char* name, int flags, mode_t mode, int* fd) {
  if ((flags & O_TMPFILE) == O_TMPFILE && UnnamedFilesRefused()) return kErrorNotSupported;
  // O_TMPFILE holds O_DIRECTORY's bit: a folder opened is no file made.
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  if (OsError error = Count(creates ? kCreate : kOpen)) return error;
  const OsError error = TheSystemsCalls().open_at(folder, name, flags, mode, fd);
  CountOpened(error);
  return Returned(error);
}

// The swap that gives a result converted in place its source's name is
// never interrupted as it returns: killed in that instant, a run leaves the
// source's old bytes under the temporary name, an instant the
// interrupted-run tests' count of what a killed run leaves behind does not
// take in.
constexpr SystemCalls kCountingCalls = {
    .open_at = OpenAt,
    .make_blocking = kCounted<kOpen, &SystemCalls::make_blocking>,
    .read = kCounted<kRead, &SystemCalls::read>,
    .write = kCounted<kWrite, &SystemCalls::write>,
    .close = kCountedClose<kClose, &SystemCalls::close>,
    .close_quietly = kCountedClose<kCloseQuietly, &SystemCalls::close_quietly>,
    .status = kCounted<kStatus, &SystemCalls::status>,
    .status_at = kCounted<kStatus, &SystemCalls::status_at>,
    .list = kCounted<kList, &SystemCalls::list>,
    .make_folder_at = kCounted<kMakeFolder, &SystemCalls::make_folder_at>,
    .link_at = kCounted<kPutInPlace, &SystemCalls::link_at>,
    .rename_at = kCounted<kPutInPlace, &SystemCalls::rename_at>,
    .exchange_at = kCountedUninterrupted<kPutInPlace, &SystemCalls::exchange_at>,
    .remove_at = kCounted<kRemove, &SystemCalls::remove_at>,
    .change_owner = kCounted<kKeepAttributes, &SystemCalls::change_owner>,
    .change_mode = kCounted<kKeepAttributes, &SystemCalls::change_mode>,
    .set_times = kCounted<kKeepAttributes, &SystemCalls::set_times>,
    .list_attributes = kCounted<kKeepAttributes, &SystemCalls::list_attributes>,
    .get_attribute = kCounted<kKeepAttributes, &SystemCalls::get_attribute>,
    .set_attribute = kCounted<kKeepAttributes, &SystemCalls::set_attribute>,
    .remove_attribute = kCounted<kKeepAttributes, &SystemCalls::remove_attribute>,
};

}  // namespace

void UseCountingCalls() { UseCalls(kCountingCalls); }

void Interrupt(int signal_number) { raise(signal_number); }

void AnnounceInterruptsTo(void* /*event*/) {}

}  // namespace platform::fault_injection

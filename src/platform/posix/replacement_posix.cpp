#include "platform/replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/path.h"
#include "platform/posix/os_error_posix.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/unfinished_files.h"
#include "platform/temporary_name.h"

namespace platform {
namespace {

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The extended attribute a file's POSIX access list is kept in.
constexpr char kAccessList[] = "system.posix_acl_access";

int Fd(FileHandle file) { return static_cast<int>(file); }
int Fd(FolderHandle folder, int) { return static_cast<int>(folder); }

// What may stand under a result's name: nothing, a link or a plain file.
// A folder or a FIFO is refused as Windows refuses to open it as a file, and
// so is the user's own read-only file, as Windows will not replace a
// read-only file; a file of somebody else's is replaced whatever its mode.
OsError CheckReplaceable(int folder, const std::string& name) {
  static const uid_t user = geteuid();
  struct stat status {};
  const OsError error = Calls().status_at(folder, name.c_str(), &status);
  if (error == kErrorFileNotFound) return kSuccess;
  if (error != kSuccess || S_ISLNK(status.st_mode)) return error;
  if (!S_ISREG(status.st_mode)) return kErrorAccessDenied;
  const bool read_only = (status.st_mode & S_IWUSR) == 0;
  return status.st_uid == user && user != 0 && read_only ? kErrorAccessDenied : kSuccess;
}

// The source's permission bits; open() takes the umask off them.
OsError ModeOf(FileHandle model, mode_t* mode) {
  *mode = 0666;
  if (model == kNoFile) return kSuccess;
  struct stat status {};
  if (OsError error = Calls().status(Fd(model), &status)) return error;
  *mode = status.st_mode & 0777;
  return kSuccess;
}

// An O_TMPFILE file takes a name by linking /proc's view of its descriptor,
// which needs no privilege; without /proc mounted it would stay nameless.
bool UnnamedFilesCanBeNamed() {
  static const bool can = access("/proc/self/fd", X_OK) == 0;
  return can;
}

// O_EXCL and O_NOFOLLOW: a name someone has taken, even by a dangling link,
// is never opened, only passed over for the next.
OsError CreateNamed(int folder, mode_t mode, Replacement* replacement) {
  int fd = -1;
  const OsError error = CreateUnderTemporaryName(
      replacement->name,
      [&](const std::string& name) {
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        return MakeUnfinished(
            folder, name, [&] { return Calls().open_at(folder, name.c_str(), flags, mode, &fd); },
            &replacement->unfinished);
      },
      &replacement->temporary_name);
  if (error == kSuccess) replacement->file = fd;
  return error;
}

// A file of no name until it is complete: a killed run leaves nothing. Where
// the file system cannot make one, a named one is made instead.
OsError Create(int folder, mode_t mode, Replacement* replacement) {
  if (!UnnamedFilesCanBeNamed()) return CreateNamed(folder, mode, replacement);
  int fd = -1;
  const OsError error = Calls().open_at(folder, ".", O_TMPFILE | O_WRONLY, mode, &fd);
  if (error == kErrorNotSupported || error == kErrorInvalidParameter) {
    return CreateNamed(folder, mode, replacement);
  }
  replacement->file = fd;
  return error;
}

// Linked under a temporary name, as a name taken meanwhile must not be
// replaced; the rename then replaces what stands under the final name.
OsError NameUnnamed(Replacement& replacement) {
  const std::string self = "/proc/self/fd/" + std::to_string(Fd(replacement.file));
  const int folder = Fd(replacement.folder, 0);
  return CreateUnderTemporaryName(
      replacement.name,
      [&](const std::string& name) {
        return MakeUnfinished(
            folder, name,
            [&] {
              return Calls().link_at(AT_FDCWD, self.c_str(), folder, name.c_str(),
                                     AT_SYMLINK_FOLLOW);
            },
            &replacement.unfinished);
      },
      &replacement.temporary_name);
}

OsError CloseOpenFile(Replacement& replacement) {
  const OsError error = CloseFile(replacement.file);
  replacement.file = kNoFile;
  return error;
}

bool Unnamed(const Replacement& replacement) {
  return !replacement.named && replacement.temporary_name.empty();
}

// A result of no name takes a temporary one first, as a name taken meanwhile
// must not be replaced. A finished one is closed as it is named: what closing
// reports still comes before it takes its name.
OsError NameForTheRename(Replacement& replacement) {
  if (!Unnamed(replacement)) return kSuccess;
  if (OsError error = NameUnnamed(replacement)) return error;
  return replacement.finished ? CloseOpenFile(replacement) : kSuccess;
}

OsError ReleaseFolder(Replacement& replacement) {
  const OsError error = replacement.owns_folder ? CloseFolder(replacement.folder) : kSuccess;
  replacement.owns_folder = false;
  replacement.folder = kNoFolder;
  return error;
}

void Forget(Replacement& replacement) {
  ForgetUnfinished(replacement.unfinished);
  replacement.unfinished = nullptr;
  replacement.temporary_name.clear();
}

OsError Exchange(const Replacement& replacement) {
  return Calls().exchange_at(Fd(replacement.folder, 0), replacement.temporary_name.c_str(),
                             replacement.name.c_str());
}

// The replacement goes back under its temporary name, for DiscardReplacement.
// Should that fail, the source keeps the temporary name and is never
// deleted: the failure is told, and nothing of the writer's is lost.
OsError SwapBack(Replacement& replacement, bool* source_kept) {
  const OsError error = Exchange(replacement);
  if (error != kSuccess) {
    Forget(replacement);
    return error;
  }
  replacement.named = false;
  *source_kept = true;
  return kSuccess;
}

// The names of `model`'s extended attributes, each ended by a NUL; none
// where the file system keeps none.
OsError AttributeNames(FileHandle model, std::string* names) {
  for (;;) {
    std::size_t size = 0;
    OsError error = Calls().list_attributes(Fd(model), nullptr, 0, &size);
    if (error == kErrorNotSupported) return kSuccess;
    if (error != kSuccess || size == 0) return error;
    names->resize(size);
    error = Calls().list_attributes(Fd(model), names->data(), size, &size);
    if (error == kErrorInsufficientBuffer) continue;  // it grew meanwhile
    names->resize(size);
    return error;
  }
}

OsError AttributeValue(FileHandle model, const char* name, std::string* value) {
  for (;;) {
    std::size_t size = 0;
    if (OsError error = Calls().get_attribute(Fd(model), name, nullptr, 0, &size)) return error;
    value->resize(size);
    const OsError error = Calls().get_attribute(Fd(model), name, value->data(), size, &size);
    if (error == kErrorInsufficientBuffer) continue;
    value->resize(size);
    return error;
  }
}

// The user's own attributes and the access list carry what the file means to
// its users, so a file that cannot keep them is not replaced. The system's
// (security.*, trusted.*) are the system's to give: a new file gets its own.
bool MustBeKept(std::string_view name) { return name.starts_with("user.") || name == kAccessList; }

OsError KeepAttribute(FileHandle file, FileHandle model, const char* name,
                      std::vector<std::string>* not_kept) {
  std::string value;
  OsError error = AttributeValue(model, name, &value);
  if (error == kSuccess) error = Calls().set_attribute(Fd(file), name, value.data(), value.size());
  if (error == kSuccess || error == kErrorNotFound) return kSuccess;  // gone meanwhile
  if (MustBeKept(name)) return kErrorAttributesNotKept;
  not_kept->emplace_back(name);
  return kSuccess;
}

// Nothing to remove where the folder has no default access list, or the
// file system keeps none. Asked first, as ext4 removes even an access list
// that is not there, in a journal transaction of its own.
OsError RemoveInheritedAccessList(FileHandle file) {
  std::size_t size = 0;
  OsError error = Calls().get_attribute(Fd(file), kAccessList, nullptr, 0, &size);
  if (error == kSuccess) error = Calls().remove_attribute(Fd(file), kAccessList);
  if (error == kErrorNotFound || error == kErrorNotSupported) return kSuccess;
  return error == kErrorAccessDenied ? kErrorAttributesNotKept : error;
}

// A second interrupt, in another thread, leaves the ending to the first.
void DeleteUnfinishedAndEnd(int signal_number) {
  if (!DeleteUnfinished()) return;
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

OsError CreateReplacementIn(FolderHandle folder, std::string_view name, FileHandle model,
                            Replacement* replacement) {
  *replacement = Replacement{};
  replacement->folder = folder;
  replacement->name = std::string(name);
  if (OsError error = CheckReplaceable(Fd(folder, 0), replacement->name)) return error;
  mode_t mode = 0;
  if (OsError error = ModeOf(model, &mode)) return error;
  return Create(Fd(folder, 0), mode, replacement);
}

// A nameless file would be lost closed: it stays open, and is named and
// closed only as it takes its name, so that a killed run leaves it under a
// temporary name for as short a time as can be.
OsError FinishReplacement(Replacement& replacement) {
  replacement.finished = true;
  if (Unnamed(replacement)) return kSuccess;
  return CloseOpenFile(replacement);
}

// rename() replaces the name itself: a link there is gone, its target and a
// hard-linked file's other names untouched. What closing a finished file
// reports still comes before it takes its name.
OsError PutInPlace(Replacement& replacement) {
  if (OsError error = NameForTheRename(replacement)) return error;
  const int folder = Fd(replacement.folder, 0);
  const OsError error =
      Calls().rename_at(folder, replacement.temporary_name.c_str(), replacement.name.c_str());
  if (error != kSuccess) return error;
  Forget(replacement);
  replacement.named = true;
  return kSuccess;
}

// Swapped, the source stands under the temporary name: one whose watch
// shows no writer goes; one that a writer opened meanwhile, its open having
// begun as the names were swapped, swaps back. A writer whose open() call
// is still under way as the source goes is the one left unseen.
OsError PutInPlaceOfSource(Replacement& replacement, const WriteWatch& watch, bool* source_kept) {
  *source_kept = false;
  if (watch.file == kNoFile) return PutInPlace(replacement);
  if (OsError error = NameForTheRename(replacement)) return error;
  const int folder = Fd(replacement.folder, 0);
  const OsError error = Exchange(replacement);
  if (error == kErrorInvalidParameter || error == kErrorNotSupported)
    return PutInPlace(replacement);
  if (error != kSuccess) return error;
  replacement.named = true;
  if (OpenedForWriting(watch)) return SwapBack(replacement, source_kept);
  // Should the removal fail, DiscardReplacement tries it again.
  if (OsError removal = Calls().remove_at(folder, replacement.temporary_name.c_str())) {
    return removal;
  }
  Forget(replacement);
  return kSuccess;
}

OsError CloseReplacement(Replacement& replacement) {
  OsError error = kSuccess;
  if (replacement.file != kNoFile) error = CloseFile(replacement.file);
  replacement.file = kNoFile;
  const OsError folder_error = ReleaseFolder(replacement);
  return error != kSuccess ? error : folder_error;
}

void DiscardReplacement(Replacement& replacement) {
  if (replacement.file != kNoFile) CloseFile(replacement.file);
  replacement.file = kNoFile;
  if (!replacement.temporary_name.empty()) {
    Calls().remove_at(Fd(replacement.folder, 0), replacement.temporary_name.c_str());
  }
  Forget(replacement);
  ReleaseFolder(replacement);
}

// The owner only where it differs, so that an ordinary user's own file needs
// no privilege.
OsError KeepOwner(FileHandle file, const FileStatus& model) {
  struct stat made {};
  if (OsError error = Calls().status(Fd(file), &made)) return error;
  if (model.owner == made.st_uid && model.group == made.st_gid) return kSuccess;
  const OsError error = Calls().change_owner(Fd(file), model.owner, model.group);
  return error == kErrorAccessDenied ? kErrorOwnerNotKept : error;
}

// fchmod only where open() took bits off through the umask, the folder's
// default access list gave others, or a change of owner or a write cleared
// the set-ID bits. Linux drops the set-group-ID bit quietly for a group the
// user is not in, so a set-ID bit asked for is read back.
OsError KeepPermissions(FileHandle file, const FileStatus& model) {
  struct stat made {};
  if (OsError error = Calls().status(Fd(file), &made)) return error;
  if ((made.st_mode & 07777) == model.permissions) return kSuccess;
  if (OsError error = Calls().change_mode(Fd(file), model.permissions)) return error;
  if ((model.permissions & (S_ISUID | S_ISGID)) == 0) return kSuccess;
  if (OsError error = Calls().status(Fd(file), &made)) return error;
  return (made.st_mode & 07777) == model.permissions ? kSuccess : kErrorOwnerNotKept;
}

// The access list's mask agrees with the permission bits set afterwards, as
// it did on the model. A folder's default access list gives every new file
// an access list of its own: where the model has none, it goes.
OsError KeepAttributes(FileHandle file, FileHandle model, std::vector<std::string>* not_kept) {
  std::string names;
  if (OsError error = AttributeNames(model, &names)) return error;
  bool access_list_kept = false;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    if (OsError error = KeepAttribute(file, model, name, not_kept)) return error;
    access_list_kept = access_list_kept || std::string_view(name) == kAccessList;
  }
  return access_list_kept ? kSuccess : RemoveInheritedAccessList(file);
}

OsError KeepModificationTime(FileHandle file, FileHandle model) {
  struct stat wanted {};
  if (OsError error = Calls().status(Fd(model), &wanted)) return error;
  const timespec times[2] = {wanted.st_atim, wanted.st_mtim};
  return Calls().set_times(Fd(file), times);
}

// A signal the program was started to ignore (nohup) stays ignored.
void DeleteUnfinishedFilesOnInterrupt() {
  for (int signal_number : kInterruptSignals) {
    struct sigaction action {
    }, previous{};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    action.sa_handler = DeleteUnfinishedAndEnd;
    sigemptyset(&action.sa_mask);
    for (int blocked : kInterruptSignals) sigaddset(&action.sa_mask, blocked);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace platform

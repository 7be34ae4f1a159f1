// Failures that take Linux itself to bring about: permissions, a full disk, the open-file
// limit, results that are no files, programs that open a source to write while it is
// converted in place, and the errno values the Linux layer turns into Windows codes.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "conversion/convert_file.h"
#include "conversion/direction.h"
#include "conversion/in_out_error.h"
#include "convert_cli/convert_command.h"
#include "platform/fault_injection/file_faults.h"
#include "platform/file.h"
#include "platform/posix/os_error_posix.h"
#include "support/child_process.h"
#include "support/one_file_conversion.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr Direction kDirection = Direction::kOemToAnsi;
constexpr uid_t kNobody = 65534;
const std::string kSourceBytes = "first line\r\nsecond line\nthird\r\n";

std::string ResultName(const std::string& name) {
  return std::string(ResultPrefix(kDirection)) + name;
}

// The window names its result as it makes it; trelvane-convert only once
// it is complete.
enum class ResultNaming { kWhenCreated, kWhenComplete };

void Convert(const std::string& source, ResultNaming naming) {
  if (naming == ResultNaming::kWhenCreated) {
    ConvertTextFile(source, ResultPrefix(kDirection), kDirection);
  } else {
    ConvertAsCommandLine(source);
  }
}

// How a conversion run in a child process ended, as the child reported it:
// "failed <code> <message>", "converted", or "setup <why>" when the child
// could not prepare the run.
std::string ConvertInChild(const std::string& source, const std::function<std::string()>& setup) {
  return RunInChild([&] {
    std::string report = setup();
    if (!report.empty()) return "setup " + report;
    try {
      ConvertTextFile(source, ResultPrefix(kDirection), kDirection);
      return std::string("converted");
    } catch (const EInOutError& error) {
      return "failed " + std::to_string(error.ErrorCode()) + " " + error.what();
    }
  });
}

// A result the user may not write: its folder refuses new files, or the earlier result is
// read-only. The source is only read, so it survives either way.
TEST(PosixConversionFailureTest, PermissionRefusedIsAccessDenied) {
  struct Case {
    const char* what;
    bool result_exists;
  };
  const Case cases[] = {
      {"folder refuses new files", false},
      {"existing result is read-only", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = folder.File("a.txt");
    const std::string result = folder.File(ResultName("a.txt"));
    WriteFileBytes(source, kSourceBytes);
    const std::string old_result = "an earlier result\r\n";
    if (c.result_exists) {
      // The user's own, in a folder of theirs: only the file's mode stands in the way.
      WriteFileBytes(result, old_result);
      fs::permissions(result,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      for (const std::string& path : {folder.Path().string(), source, result}) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
      }
    } else {
      fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    }

    EXPECT_EQ(ConvertInChild(source, DropRoot), "failed 5 File access denied");

    EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    if (c.result_exists) {
      EXPECT_EQ(ReadFileBytes(result), old_result);
    } else {
      EXPECT_FALSE(FileExists(result));
    }
  }
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

// A result takes its source's permission bits less the umask, as a copy
// would, however it is named: a private file's result stays private.
TEST(PosixResultTest, TakesTheSourcesPermissionBitsLessTheUmask) {
  struct Case {
    mode_t source_mode;
    mode_t umask;
    mode_t result_mode;
  };
  const Case cases[] = {{0600, 022, 0600}, {0640, 022, 0640}, {0755, 022, 0755},
                        {0444, 022, 0444}, {0666, 077, 0600}, {0664, 0, 0664}};
  for (const Case& c : cases) {
    for (ResultNaming naming : {ResultNaming::kWhenCreated, ResultNaming::kWhenComplete}) {
      SCOPED_TRACE("source " + Octal(c.source_mode) + ", umask " + Octal(c.umask));
      TempFolder folder;
      const std::string source = folder.File("a.txt");
      WriteFileBytes(source, kSourceBytes);
      ASSERT_EQ(chmod(source.c_str(), c.source_mode), 0);

      std::string mode = RunInChild([&] {
        umask(c.umask);
        Convert(source, naming);
        struct stat status {};
        if (stat(folder.File(ResultName("a.txt")).c_str(), &status) != 0) return std::string("?");
        return Octal(status.st_mode & 07777);
      });

      EXPECT_EQ(mode, Octal(c.result_mode));
    }
  }
}

// What another user planted under the result's name, in a folder all may
// write to, as shared folders are.
enum class Planted { kFileOpenToAll, kLinkToTheUsersFile, kSecondNameOfTheirFile };

std::string Plant(Planted what, const std::string& result, const TempFolder& folder) {
  if (std::string why = DropRoot(); !why.empty()) return why;
  umask(0);
  switch (what) {
    case Planted::kFileOpenToAll:
      WriteFileBytes(result, "");
      return chmod(result.c_str(), 0666) == 0 ? "" : std::strerror(errno);
    case Planted::kLinkToTheUsersFile:
      return symlink(folder.File("settings.conf").c_str(), result.c_str()) == 0
                 ? ""
                 : std::strerror(errno);
    case Planted::kSecondNameOfTheirFile:
      WriteFileBytes(folder.File("theirs.txt"), "their own text\n");
      return link(folder.File("theirs.txt").c_str(), result.c_str()) == 0 ? ""
                                                                          : std::strerror(errno);
  }
  return "nothing planted";
}

// Whatever it is, the result replaces it: a new file of the user's, as
// private as the source, which the other user cannot read; the file a link
// led to and the other names of a linked file are left as they were.
TEST(PosixResultTest, WhatAnotherUserPlantedUnderTheResultsNameIsReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string settings = "setting=1\n";
  for (Planted what :
       {Planted::kFileOpenToAll, Planted::kLinkToTheUsersFile, Planted::kSecondNameOfTheirFile}) {
    for (ResultNaming naming : {ResultNaming::kWhenCreated, ResultNaming::kWhenComplete}) {
      SCOPED_TRACE("planted " + std::to_string(static_cast<int>(what)) + ", naming " +
                   std::to_string(static_cast<int>(naming)));
      TempFolder folder;
      ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
      const std::string source = folder.File("a.txt");
      const std::string result = folder.File(ResultName("a.txt"));
      WriteFileBytes(source, kSourceBytes);
      ASSERT_EQ(chmod(source.c_str(), 0600), 0);
      WriteFileBytes(folder.File("settings.conf"), settings);
      ASSERT_EQ(RunInChild([&] { return Plant(what, result, folder); }), "");

      Convert(source, naming);

      struct stat status {};
      ASSERT_EQ(lstat(result.c_str(), &status), 0);
      EXPECT_TRUE(S_ISREG(status.st_mode));
      EXPECT_EQ(status.st_uid, 0u);
      EXPECT_EQ(status.st_nlink, 1u);
      EXPECT_EQ(Octal(status.st_mode & 07777), "0600");
      EXPECT_EQ(ReadFileBytes(result), "first line\r\nsecond line\r\nthird\r\n");
      EXPECT_EQ(ReadFileBytes(folder.File("settings.conf")), settings);
      if (what == Planted::kSecondNameOfTheirFile) {
        EXPECT_EQ(ReadFileBytes(folder.File("theirs.txt")), "their own text\n");
      }
      EXPECT_EQ(RunInChild([&] {
                  if (std::string why = DropRoot(); !why.empty()) return why;
                  int fd = open(result.c_str(), O_RDONLY);
                  if (fd >= 0) close(fd);
                  return std::string(fd >= 0 ? "read by the other user" : std::strerror(errno));
                }),
                "Permission denied");
    }
  }
}

// Converted in place, a file keeps its owner, group and permission bits
// exactly, the umask notwithstanding; where they cannot be kept (another
// user's file, converted by an ordinary user) it is refused and left as it
// was, with no unfinished file beside it.
TEST(PosixInPlaceTest, KeepsOwnerGroupAndPermissionsOrRefuses) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  struct Case {
    const char* what;
    uid_t owner;
    bool converted_by_nobody;
    std::string report;
  };
  const Case cases[] = {
      {"root converts nobody's file", kNobody, false, "converted"},
      {"nobody converts root's file", 0, true, "failed 1307 I/O error 1307"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const std::string file = folder.File("a.txt");
    WriteFileBytes(file, kSourceBytes);
    ASSERT_EQ(chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(file.c_str(), 0646), 0);

    const std::string report = RunInChild([&] {
      umask(022);
      if (c.converted_by_nobody) {
        if (std::string why = DropRoot(); !why.empty()) return why;
      }
      try {
        ConvertAsCommandLine(file, {.place = ResultPlace::kInPlace});
        return std::string("converted");
      } catch (const EInOutError& error) {
        return "failed " + std::to_string(error.ErrorCode()) + " " + error.what();
      }
    });

    EXPECT_EQ(report, c.report);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.owner);
    EXPECT_EQ(Octal(status.st_mode & 07777), "0646");
    EXPECT_EQ(ReadFileBytes(file),
              c.converted_by_nobody ? kSourceBytes : "first line\r\nsecond line\r\nthird\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

// The calls of a conversion of `file` in place, counted: the conversion is
// made on a copy of it beside it, which then goes.
std::vector<platform::fault_injection::FileOperation> InPlaceCalls(const std::string& file) {
  const std::string copy = file + ".count";
  WriteFileBytes(copy, ReadFileBytes(file));
  platform::fault_injection::FailOperation(0, platform::kSuccess);
  ConvertAsCommandLine(copy, {.place = ResultPlace::kInPlace});
  std::vector<platform::fault_injection::FileOperation> calls =
      platform::fault_injection::Operations();
  fs::remove(copy);
  return calls;
}

// Where in `calls` (counted from 1) the first `operation` is, or the last.
std::size_t FirstOf(const std::vector<platform::fault_injection::FileOperation>& calls,
                    platform::fault_injection::FileOperation operation) {
  return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), operation) -
                                  calls.begin()) +
         1;
}

std::size_t LastOf(const std::vector<platform::fault_injection::FileOperation>& calls,
                   platform::fault_injection::FileOperation operation) {
  return calls.size() - static_cast<std::size_t>(
                            std::find(calls.rbegin(), calls.rend(), operation) - calls.rbegin());
}

enum class WriterOpens { kBeforeTheRun, kAsItIsRead, kAsTheResultTakesItsName };

// A program that opens a file to write while it is converted in place, and
// writes only once the result would have taken the name, would write into
// the file the result replaces. Opened before the run, the file fails at
// once as in use. Opened as it is read (just before its first read) or as
// the result takes its name (just before the last call that gives it the
// name, after the last look at the source), the open breaks the run's lease
// and goes on, and the file fails as changed. Either way the writer's text
// lands in the file, and nothing is left beside it.
TEST(PosixInPlaceTest, WriterOfTheSourceFailsItAndLosesNothing) {
  using platform::fault_injection::FileOperation;
  struct Case {
    const char* what;
    WriterOpens opens;
    std::string report;
  };
  const Case cases[] = {
      {"opened before the run", WriterOpens::kBeforeTheRun, "failed 32"},
      {"opened as it is read", WriterOpens::kAsItIsRead, "changed while being converted"},
      {"opened as the result takes its name", WriterOpens::kAsTheResultTakesItsName,
       "changed while being converted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string file = folder.File("a.txt");
    WriteFileBytes(file, kSourceBytes);
    const std::vector<FileOperation> calls = InPlaceCalls(file);
    std::promise<int> opened;
    std::promise<void> written_after;
    std::thread writer;
    const auto open_to_write = [&] {
      writer = std::thread([&] {
        const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        opened.set_value(fd);
        written_after.get_future().wait();
        if (fd < 0) return;
        EXPECT_EQ(write(fd, "appended\n", 9), 9);
        close(fd);
      });
      ASSERT_GE(opened.get_future().get(), 0) << std::strerror(errno);
    };
    switch (c.opens) {
      case WriterOpens::kBeforeTheRun:
        open_to_write();
        break;
      case WriterOpens::kAsItIsRead:
        platform::fault_injection::BeforeCall(FirstOf(calls, FileOperation::kRead), open_to_write);
        break;
      case WriterOpens::kAsTheResultTakesItsName:
        platform::fault_injection::BeforeCall(LastOf(calls, FileOperation::kPutInPlace),
                                              open_to_write);
        break;
    }

    std::string report = "converted";
    try {
      ConvertAsCommandLine(file, {.place = ResultPlace::kInPlace});
    } catch (const SourceChangedError& error) {
      report = error.what();
    } catch (const EInOutError& error) {
      report = "failed " + std::to_string(error.ErrorCode());
    }
    written_after.set_value();
    if (writer.joinable()) writer.join();
    platform::fault_injection::FailOperation(0, platform::kSuccess);

    EXPECT_EQ(report, c.report);
    EXPECT_EQ(ReadFileBytes(file), kSourceBytes + "appended\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

// A file system that cannot swap two names (EINVAL from RENAME_EXCHANGE, as
// some network file systems answer): the result is renamed over the source
// instead, converted as before, and nothing is left beside it.
TEST(PosixInPlaceTest, WhereNamesCannotBeSwappedTheResultIsRenamedOver) {
  TempFolder folder;
  const std::string file = folder.File("a.txt");
  WriteFileBytes(file, kSourceBytes);
  const std::size_t swap =
      LastOf(InPlaceCalls(file), platform::fault_injection::FileOperation::kPutInPlace);
  platform::fault_injection::FailOperation(swap, platform::kErrorInvalidParameter);
  ConvertAsCommandLine(file, {.place = ResultPlace::kInPlace});
  const std::vector<platform::fault_injection::FileOperation> calls =
      platform::fault_injection::Operations();
  platform::fault_injection::FailOperation(0, platform::kSuccess);

  ASSERT_GT(calls.size(), swap);
  EXPECT_EQ(calls[swap], platform::fault_injection::FileOperation::kPutInPlace)
      << "the rename after the refused swap";
  EXPECT_EQ(ReadFileBytes(file), "first line\r\nsecond line\r\nthird\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// The open-file limit stops either the source's open or the result's.
TEST(PosixConversionFailureTest, OpenFileLimitIsTooManyOpenFiles) {
  struct Case {
    const char* what;
    int files_left;
  };
  const Case cases[] = {
      {"no file can be opened", 0},
      {"only the source can be opened", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = folder.File("a.txt");
    const std::string result = folder.File(ResultName("a.txt"));
    WriteFileBytes(source, kSourceBytes);

    // Every descriptor below the lowest free one is taken, so a limit just
    // above it leaves exactly `files_left` opens.
    auto limit_open_files = [&c]() -> std::string {
      // The sanitizers' type check opens files on its first look at a class;
      // one error raised before the limit keeps it from failing under it.
      try {
        throw EInOutError(platform::kErrorTooManyOpenFiles);
      } catch (const EInOutError&) {
      }
      int lowest_free = dup(0);
      if (lowest_free < 0) return "dup: " + std::string(std::strerror(errno));
      close(lowest_free);
      rlimit limit{};
      getrlimit(RLIMIT_NOFILE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(lowest_free + c.files_left);
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return "setrlimit: " + std::string(std::strerror(errno));
      }
      return {};
    };

    EXPECT_EQ(ConvertInChild(source, limit_open_files), "failed 4 Too many open files");

    EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    EXPECT_FALSE(FileExists(result));
  }
}

// A conversion that does not return within this time has hung; the child
// is ended by the alarm and the test fails instead of waiting for ever.
std::string HangAlarm() {
  alarm(20);
  return {};
}

// Makes at `path` a file system object that is not a file; "" when made.
std::string MakeFifo(const std::string& path) {
  return mkfifo(path.c_str(), 0666) == 0 ? "" : std::strerror(errno);
}

// The same device as /dev/null.
std::string MakeDevice(const std::string& path) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? "" : std::strerror(errno);
}

// A listening socket's name; the socket itself is closed, its name stays.
std::string MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return "path too long for a socket";
  std::strcpy(address.sun_path, path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return std::strerror(errno);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  std::string why = bound == 0 ? "" : std::strerror(errno);
  close(fd);
  return why;
}

// A result name taken by a FIFO, a device or a socket is refused at once, as
// a folder is, and nothing is written: a FIFO would otherwise hold the open
// until some reader came.
TEST(PosixConversionFailureTest, ResultThatIsNoFileIsAccessDeniedAtOnce) {
  struct Case {
    const char* what;
    std::string (*make)(const std::string&);
    fs::file_type type;
  };
  const Case cases[] = {
      {"FIFO", MakeFifo, fs::file_type::fifo},
      {"device", MakeDevice, fs::file_type::character},
      {"socket", MakeSocket, fs::file_type::socket},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = folder.File("a.txt");
    const std::string result = folder.File(ResultName("a.txt"));
    WriteFileBytes(source, kSourceBytes);
    const std::string refusal = c.make(result);
    if (!refusal.empty()) {
      ADD_FAILURE() << "cannot make the " << c.what << ": " << refusal;
      continue;
    }

    EXPECT_EQ(ConvertInChild(source, HangAlarm), "failed 5 File access denied");

    EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    EXPECT_EQ(fs::status(result).type(), c.type);
  }
}

// A FIFO source is read as long as a writer feeds it, through several
// blocks, and ends when the last writer closes it. The test holds the FIFO
// open for reading and writing from the start, so the conversion's open finds
// it fed whenever it comes.
TEST(PosixConversionFifoTest, SourceFifoIsReadWhileItsWriterFeedsIt) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  ASSERT_EQ(MakeFifo(source), "");
  int feed = open(source.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(feed, 0) << std::strerror(errno);
  std::string text, converted;
  for (int i = 0; i < 40; ++i) {
    text += "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i), 'x') + "\n";
  }
  std::thread writer([&] {
    for (std::size_t at = 0; at < text.size(); at += 100) {
      std::string piece = text.substr(at, 100);
      if (write(feed, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(feed);
  });

  ConvertTextFile(source, ResultPrefix(kDirection), kDirection);
  writer.join();

  for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadFileBytes(folder.File(ResultName("a.txt"))), converted);
}

// Without a writer the open does not wait for one: the FIFO holds nothing, so
// the result is empty.
TEST(PosixConversionFifoTest, SourceFifoWithoutWriterGivesEmptyResultAtOnce) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  ASSERT_EQ(MakeFifo(source), "");

  EXPECT_EQ(ConvertInChild(source, HangAlarm), "converted");

  EXPECT_EQ(ReadFileBytes(folder.File(ResultName("a.txt"))), "");
}

// A small tmpfs mounted on a folder for one test, unmounted when done.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& folder, const char* options) : folder_(folder) {
    fs::create_directory(folder_);
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options) == 0) {
      mounted_ = true;
    } else {
      refusal_ = std::strerror(errno);
    }
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Refusal() const { return refusal_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }

  std::uint64_t FreeBytes() const {
    struct statvfs status {};
    if (statvfs(folder_.c_str(), &status) != 0) return 0;
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string refusal_;
};

std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const fs::directory_entry& entry :
       fs::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

// The disk fills while the result is written: the failure is reported with
// the result's full blocks kept on disk, and neither file stays open.
struct DiskFullCase {
  const char* name;
  std::size_t buffer_size;
  // The size of the whole converted text. The 16 KiB disk keeps 4 KiB free
  // beside a source of three pages, 8 KiB beside one of two.
  std::size_t converted_size;
  // Whether every full buffer fits, so that only the final write on closing fails.
  bool fails_at_close;
};

class DiskFullTest : public testing::TestWithParam<DiskFullCase> {};

// Lines of up to 60 bytes with LF ends, which conversion turns into
// `converted_size` bytes with CR LF ends.
std::string SourceConvertingTo(std::size_t converted_size, std::string& converted) {
  std::string source;
  converted.clear();
  while (converted.size() < converted_size) {
    std::size_t left = converted_size - converted.size();
    // A lone byte cannot be left over: the shortest line is its CR LF.
    std::size_t length = left <= 62 ? left - 2 : (left == 63 ? 59 : 60);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      text += static_cast<char>('a' + (converted.size() + i) % 26);
    }
    source += text + "\n";
    converted += text + "\r\n";
  }
  return source;
}

TEST_P(DiskFullTest, KeepsWrittenBlocksAndReleasesBothFiles) {
  const DiskFullCase& c = GetParam();
  TempFolder folder;
  SmallFileSystem disk(folder.File("disk"), "size=16k,mode=0755");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a tmpfs to fill (needs root): " << disk.Refusal();
  }
  std::string converted;
  const std::string source_bytes = SourceConvertingTo(c.converted_size, converted);
  ASSERT_EQ(converted.size(), c.converted_size);
  const std::string source = disk.File("a.txt");
  const std::string result = disk.File(ResultName("a.txt"));
  WriteFileBytes(source, source_bytes);
  const std::uint64_t free_bytes = disk.FreeBytes();
  ASSERT_GT(free_bytes, 0u);
  ASSERT_LT(free_bytes, converted.size()) << "the result would fit; the disk cannot fill";
  ASSERT_EQ(free_bytes % c.buffer_size == 0 && converted.size() - free_bytes < c.buffer_size,
            c.fails_at_close)
      << free_bytes << " bytes free";
  const std::size_t descriptors_before = OpenDescriptorCount();

  platform::OsError code = 0;
  std::string message;
  try {
    ConvertTextFile(source, ResultPrefix(kDirection), kDirection, {.buffer_size = c.buffer_size});
  } catch (const EInOutError& error) {
    code = error.ErrorCode();
    message = error.what();
  }

  EXPECT_EQ(code, 112u);
  EXPECT_EQ(message, "I/O error 112");
  EXPECT_EQ(ReadFileBytes(source), source_bytes);
  ASSERT_TRUE(FileExists(result));
  const std::string partial = ReadFileBytes(result);
  EXPECT_EQ(partial.size(), free_bytes / kTextBlockSize * kTextBlockSize);
  EXPECT_EQ(partial, converted.substr(0, partial.size()));

  EXPECT_EQ(OpenDescriptorCount(), descriptors_before);
}

// A buffer of one block; one of three, whose writes straddle the point where
// the disk fills, so that a write is cut short before it fails; and a result
// 50 bytes too big, whose last block fails only when the file is closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskFullTest,
    testing::Values(DiskFullCase{"OneBlockBuffer", kTextBlockSize, 12000, false},
                    DiskFullCase{"ThreeBlockBuffer", 3 * kTextBlockSize, 12000, false},
                    DiskFullCase{"LastBlockAtClose", kTextBlockSize, 8192 + 50, true}),
    [](const testing::TestParamInfo<DiskFullCase>& param) {
      return std::string(param.param.name);
    });

// Named only when complete, a result that fills the disk leaves nothing of
// itself: the earlier result stays as it was, and no unfinished file either.
TEST(PosixDiskFullTest, ResultNamedWhenCompleteLeavesTheEarlierOneAlone) {
  TempFolder folder;
  SmallFileSystem disk(folder.File("disk"), "size=20k,mode=0755");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a tmpfs to fill (needs root): " << disk.Refusal();
  }
  std::string converted;
  const std::string source = disk.File("a.txt");
  const std::string result = disk.File(ResultName("a.txt"));
  const std::string source_bytes = SourceConvertingTo(2 * 4096 + 300, converted);
  WriteFileBytes(source, source_bytes);
  const std::string earlier = "an earlier result\r\n";
  WriteFileBytes(result, earlier);
  ASSERT_LT(disk.FreeBytes(), converted.size()) << "the result would fit; the disk cannot fill";

  platform::OsError code = 0;
  try {
    ConvertAsCommandLine(source, {.buffer_size = kTextBlockSize});
  } catch (const EInOutError& error) {
    code = error.ErrorCode();
  }

  EXPECT_EQ(code, 112u);
  EXPECT_EQ(ReadFileBytes(result), earlier);

  // Converted in place, the file itself is what must survive the full disk.
  code = 0;
  try {
    ConvertAsCommandLine(source, {.place = ResultPlace::kInPlace});
  } catch (const EInOutError& error) {
    code = error.ErrorCode();
  }
  EXPECT_EQ(code, 112u);
  EXPECT_EQ(ReadFileBytes(source), source_bytes);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.File("disk"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{ResultName("a.txt"), "a.txt"}));
}

// errno values a file system cannot easily be made to produce here, and the
// two ways ENOENT reads depending on whether the folder part exists.
TEST(PosixErrorMappingTest, ErrnoBecomesTheWindowsCode) {
  TempFolder folder;
  WriteFileBytes(folder.File("plain.txt"), "x");
  struct Case {
    const char* what;
    int errno_value;
    std::string path;
    platform::OsError expected;
  };
  const Case cases[] = {
      {"ENOENT, folder present", ENOENT, folder.File("missing.txt"), 2},
      {"ENOENT, bare file name", ENOENT, "missing.txt", 2},
      {"ENOENT, file in the root folder", ENOENT, "/trelvane-missing.txt", 2},
      {"ENOENT, folder missing", ENOENT, folder.File("no folder/missing.txt"), 3},
      {"ENOENT, folder is a file", ENOENT, folder.File("plain.txt/missing.txt"), 3},
      {"ENOENT, empty path", ENOENT, "", 3},
      {"ENOTDIR", ENOTDIR, folder.File("plain.txt/a.txt"), 3},
      {"EMFILE", EMFILE, "a.txt", 4},
      {"ENFILE", ENFILE, "a.txt", 4},
      {"EACCES", EACCES, "a.txt", 5},
      {"EPERM", EPERM, "a.txt", 5},
      {"EROFS", EROFS, "a.txt", 5},
      {"EISDIR", EISDIR, "a.txt", 5},
      {"EBADF", EBADF, {}, 6},
      {"ETXTBSY", ETXTBSY, "a.txt", 32},
      {"EPIPE", EPIPE, {}, 109},
      {"ENOSPC", ENOSPC, {}, 112},
      {"EDQUOT", EDQUOT, {}, 112},
      {"ENAMETOOLONG", ENAMETOOLONG, "a.txt", 206},
      {"unknown errno", EPROTO, "a.txt", 31},
      {"errno nobody uses", 99999, "a.txt", 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ErrorOnPath(platform::OsErrorFromErrno(c.errno_value), c.path), c.expected)
        << c.what << ", path \"" << c.path << "\"";
  }
}

// A folder named is looked at before the run opens it, and another user may
// swap it for a link to a folder of theirs in between: the run then meets
// the link it has become, as a link named, and writes nothing through it.
TEST(NamedFolderSwapTest, AFolderSwappedForALinkBeforeItsOpenIsNotFollowed) {
  using platform::fault_injection::FileOperation;
  TempFolder folder;
  const fs::path tree = folder.Path() / "t", outside = folder.Path() / "outside";
  for (const fs::path& made : {tree, outside, folder.Path() / "count"}) {
    fs::create_directory(made);
    WriteFileBytes((made / "a.txt").string(), kSourceBytes);
  }
  const auto run = [](const fs::path& named) {
    std::ostringstream out, err;
    const int exit_code =
        RunConvertCommand({"-r", "--", named.string()}, out, err, /*err_is_terminal=*/false);
    return std::to_string(exit_code) + " " + err.str();
  };
  platform::fault_injection::FailOperation(0, platform::kSuccess);
  run(folder.Path() / "count");
  const std::vector<FileOperation> calls = platform::fault_injection::Operations();
  platform::fault_injection::BeforeCall(FirstOf(calls, FileOperation::kOpen), [&] {
    fs::rename(tree, folder.Path() / "t.moved");
    fs::create_directory_symlink(outside, tree);
  });
  const std::string said = run(tree);
  platform::fault_injection::FailOperation(0, platform::kSuccess);

  EXPECT_EQ(said,
            "0 trelvane-convert: " + tree.string() + ": skipped: symbolic link\nWork complete\n");
  EXPECT_FALSE(fs::exists(outside / ResultName("a.txt")));
  EXPECT_FALSE(fs::exists(folder.Path() / "t.moved" / ResultName("a.txt")));
}

}  // namespace

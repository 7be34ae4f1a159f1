// Measures the conversion engine with the window's 128-byte buffers against
// the cheapest program that moves a file through buffers of that size.
//
//   text-file-bench engine SRC       converts SRC into ANSI_<name> beside it
//   text-file-bench bare SRC DST     copies SRC to DST, 128 bytes per read()
//                                    and one write() per read
//
// The bare copy is the floor for those buffers: two system calls per block
// and nothing else, so the engine's time over it is what the engine adds.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "conversion/convert_file.h"
#include "conversion/direction.h"
#include "conversion/text_block.h"

namespace {

int Usage() {
  std::fputs(
      "usage: text-file-bench engine SRC\n"
      "       text-file-bench bare SRC DST\n",
      stderr);
  return 2;
}

int Fail(const char* what, const char* path) {
  std::fprintf(stderr, "text-file-bench: %s: %s: %s\n", what, path, std::strerror(errno));
  return 1;
}

int RunEngine(const char* source) {
  try {
    ConvertTextFile(source, ResultPrefix(Direction::kOemToAnsi), Direction::kOemToAnsi);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "text-file-bench: %s: %s\n", source, failure.what());
    return 1;
  }
  return 0;
}

// A full write is expected from a regular file; a short one is finished
// rather than treated as an error, so the copy stays exact either way.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t count = write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

int RunBare(const char* source, const char* destination) {
  int in = open(source, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail("open", source);
  int out = open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    close(in);
    return Fail("create", destination);
  }
  char block[kTextBlockSize];
  for (;;) {
    ssize_t count = read(in, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Fail("read", source);
    if (count == 0) break;
    if (!WriteAll(out, block, static_cast<std::size_t>(count))) return Fail("write", destination);
  }
  close(in);
  if (close(out) != 0) return Fail("close", destination);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view mode = argv[1];
  if (mode == "engine" && argc == 3) return RunEngine(argv[2]);
  if (mode == "bare" && argc == 4) return RunBare(argv[2], argv[3]);
  return Usage();
}

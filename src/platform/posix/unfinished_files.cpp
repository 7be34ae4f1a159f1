#include "platform/posix/unfinished_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// A run writes one result at a time; a few places leave room for tests that
// hold more.
struct Slot {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
Slot g_slots[4];

}  // namespace

// A path too long for a slot is too long for the system to create anyway.
void RememberUnfinished(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return;
  for (Slot& slot : g_slots) {
    if (slot.used) continue;
    std::strcpy(slot.path, path);
    slot.used = 1;
    return;
  }
}

void ForgetUnfinished(const char* path) {
  for (Slot& slot : g_slots) {
    if (slot.used && std::strcmp(slot.path, path) == 0) slot.used = 0;
  }
}

void DeleteUnfinished() {
  for (Slot& slot : g_slots) {
    if (slot.used) unlink(slot.path);
  }
}

}  // namespace platform

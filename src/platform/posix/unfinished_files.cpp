#include "platform/posix/unfinished_files.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace platform {
namespace {

// A slot is free, taken (its name being written, nothing made yet), making
// (the call that makes the name may be under way or done) or made.
enum State : int { kFree, kTaken, kMaking, kMade };

// A slot holds one pending file at a time and is never freed: a run needs as
// many as it has files pending at once. The handler walks the list from its
// head, which only ever grows at the front. Temporary names are at most 18
// characters long.
struct Slot {
  std::atomic<int> state{kFree};
  int folder = -1;
  std::array<char, 32> name{};
  Slot* next = nullptr;
};

std::atomic<Slot*> g_slots{nullptr};
// Set once by the handler, never cleared: the program is ending.
std::atomic<bool> g_ending{false};
// The slot whose name this thread is making, for a handler that interrupts
// that very call: it cannot wait for it to end. Initial-exec, so that the
// handler reads it without a call that might allocate.
__attribute__((tls_model("initial-exec"))) thread_local Slot* t_making = nullptr;

Slot* TakeSlot() {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    int free = kFree;
    if (slot->state.compare_exchange_strong(free, kTaken)) return slot;
  }
  Slot* slot = new Slot;
  slot->state = kTaken;
  slot->next = g_slots.load();
  while (!g_slots.compare_exchange_weak(slot->next, slot)) {
  }
  return slot;
}

// The handler is deleting the names and will end the program: a thread
// that would make one now waits for that end instead.
[[noreturn]] void WaitForTheEnd(Slot* slot) {
  t_making = nullptr;
  slot->state = kFree;
  for (;;) pause();
}

// The name is in place before the slot says it is being made, so the
// handler never reads half of it; the handler's flag is read after each
// step, so that either it sees the slot or this thread sees the flag (and
// a slot the handler is reading is never written once it is ending).
Slot* StartMaking(int folder, std::string_view name) {
  Slot* slot = TakeSlot();
  if (g_ending) WaitForTheEnd(slot);
  slot->folder = folder;
  const std::size_t length = std::min(name.size(), slot->name.size() - 1);
  std::copy_n(name.data(), length, slot->name.data());
  slot->name[length] = '\0';
  t_making = slot;
  slot->state = kMaking;
  if (g_ending) WaitForTheEnd(slot);
  return slot;
}

// Another thread's name may be made by a call still under way: the handler
// waits for it to return, then deletes what it made. A call of this thread's
// own that the signal interrupted has either made its name or not started:
// the name is deleted if it is there. (A call that failed because the name
// was taken meanwhile has not yet said so: another's file under a name of 16
// random digits it could not have seen.)
void DeleteWhenMade(Slot* slot) {
  while (slot != t_making && slot->state == kMaking) sched_yield();
  const int state = slot->state;
  if (state == kMade || (state == kMaking && slot == t_making)) {
    unlinkat(slot->folder, slot->name.data(), 0);
  }
}

}  // namespace

OsError MakeUnfinished(int folder, std::string_view name, const std::function<OsError()>& make,
                       void** remembered) {
  Slot* slot = StartMaking(folder, name);
  const OsError error = make();
  slot->state = error == kSuccess ? kMade : kFree;
  t_making = nullptr;
  if (error == kSuccess) *remembered = slot;
  return error;
}

void ForgetUnfinished(void* remembered) {
  if (remembered == nullptr) return;
  static_cast<Slot*>(remembered)->state = kFree;
}

bool DeleteUnfinished() {
  if (g_ending.exchange(true)) return false;
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) DeleteWhenMade(slot);
  return true;
}

}  // namespace platform

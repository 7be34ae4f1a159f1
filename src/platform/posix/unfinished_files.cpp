#include "platform/posix/unfinished_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace platform {
namespace {

// A slot holds one pending file at a time and is never freed: a run needs as
// many as it has files pending at once. The handler walks the list from its
// head, which only ever grows at the front.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<bool> pending{false};
  int folder = -1;
  std::string name;
  Slot* next = nullptr;
};

std::atomic<Slot*> g_slots{nullptr};

Slot* TakeSlot() {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    bool free = false;
    if (slot->taken.compare_exchange_strong(free, true)) return slot;
  }
  Slot* slot = new Slot;
  slot->taken = true;
  slot->next = g_slots.load();
  while (!g_slots.compare_exchange_weak(slot->next, slot)) {
  }
  return slot;
}

}  // namespace

// The name is in place before the slot says it is pending, so the handler
// never reads half of it.
void* RememberUnfinished(int folder, std::string_view name) {
  Slot* slot = TakeSlot();
  slot->folder = folder;
  slot->name.assign(name);
  slot->pending.store(true);
  return slot;
}

void ForgetUnfinished(void* remembered) {
  if (remembered == nullptr) return;
  Slot* slot = static_cast<Slot*>(remembered);
  slot->pending.store(false);
  slot->taken.store(false);
}

void DeleteUnfinished() {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (slot->pending.load()) unlinkat(slot->folder, slot->name.c_str(), 0);
  }
}

}  // namespace platform

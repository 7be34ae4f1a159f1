#include "platform/fault_injection/file_faults.h"

#include <mutex>

namespace platform::fault_injection {
namespace {

// Files converted at once count their calls from several threads.
struct Plan {
  std::mutex lock;
  std::size_t fail_at = 0;
  OsError code = kSuccess;
  std::vector<FileOperation> operations;
  std::size_t open_files = 0;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

}  // namespace

void FailOperation(std::size_t fail_at, OsError code) {
  UseCountingCalls();
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.fail_at = fail_at;
  plan.code = code;
  plan.operations.clear();
}

const std::vector<FileOperation>& Operations() { return ThePlan().operations; }

std::size_t OpenFileCount() { return ThePlan().open_files; }

OsError Count(FileOperation operation) {
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.operations.push_back(operation);
  return plan.operations.size() == plan.fail_at ? plan.code : kSuccess;
}

void CountOpened(OsError error) {
  const std::lock_guard<std::mutex> held(ThePlan().lock);
  if (error == kSuccess) ++ThePlan().open_files;
}

void CountClosed() {
  const std::lock_guard<std::mutex> held(ThePlan().lock);
  --ThePlan().open_files;
}

}  // namespace platform::fault_injection

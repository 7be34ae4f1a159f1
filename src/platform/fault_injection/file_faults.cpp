/*
 * Keeps one shared plan of which call is to fail, be interrupted or wait for an action, and a
 * record of the calls made. Wrappers such as OpenAt call Count before the system's call and
 * Returned after it. FailOperation, InterruptAfter and BeforeCall each empty the record, so a
 * call's number is its place in it. The pending signal is kept per thread, so it strikes the
 * thread whose call was picked.
 */
#include "platform/fault_injection/file_faults.h"

#include <mutex>
#include <utility>

namespace platform::fault_injection {
namespace {

// Files converted at once count their calls from several threads.
struct Plan {
  std::mutex lock;
  std::size_t fail_at = 0;
  OsError code = kSuccess;
  std::size_t interrupt_at = 0;
  int signal_number = 0;
  bool refuse_unnamed = false;
  std::vector<FileOperation> operations;
  std::size_t open_files = 0;
  std::size_t action_at = 0;
  std::function<void()> action;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

// Outside the lock, as the action may wait for other threads' calls.
void RunAction() {
  Plan& plan = ThePlan();
  std::function<void()> action;
  {
    const std::lock_guard<std::mutex> held(plan.lock);
    // With action_at 3 this holds while two calls are recorded, before the third is added. The
    // action is taken out of the plan, or counted calls it makes itself would start it again.
    if (plan.action && plan.operations.size() + 1 == plan.action_at) {
      action = std::exchange(plan.action, nullptr);
    }
  }
  if (action) action();
}

// The signal the call this thread is making is to end with, if any.
thread_local int t_interrupt = 0;

}  // namespace

void BeforeCall(std::size_t at, std::function<void()> action) {
  // Comes first: it clears any earlier action, and takes the same non-recursive lock itself.
  FailOperation(0, kSuccess);
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.action_at = at;
  plan.action = std::move(action);
}

void FailOperation(std::size_t fail_at, OsError code) {
  UseCountingCalls();
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.fail_at = fail_at;
  plan.code = code;
  plan.interrupt_at = 0;
  plan.operations.clear();
  plan.action = nullptr;
}

void InterruptAfter(std::size_t call, int signal_number) {
  UseCountingCalls();
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.fail_at = 0;
  plan.interrupt_at = call;
  plan.signal_number = signal_number;
  plan.operations.clear();
  plan.action = nullptr;
}

void RefuseUnnamedFiles(bool refuse) {
  UseCountingCalls();
  const std::lock_guard<std::mutex> held(ThePlan().lock);
  ThePlan().refuse_unnamed = refuse;
}

bool UnnamedFilesRefused() {
  const std::lock_guard<std::mutex> held(ThePlan().lock);
  return ThePlan().refuse_unnamed;
}

const std::vector<FileOperation>& Operations() { return ThePlan().operations; }

std::size_t OpenFileCount() { return ThePlan().open_files; }

OsError Count(FileOperation operation) {
  RunAction();
  Plan& plan = ThePlan();
  const std::lock_guard<std::mutex> held(plan.lock);
  plan.operations.push_back(operation);
  // The record holds at least this call by now, so an interrupt_at or fail_at of 0 matches none.
  if (plan.operations.size() == plan.interrupt_at) t_interrupt = plan.signal_number;
  return plan.operations.size() == plan.fail_at ? plan.code : kSuccess;
}

// Outside the lock: the handler may wait for another thread's call.
OsError Returned(OsError error) {
  // Cleared before the signal is raised, so that a handler's own calls do not raise it again.
  if (const int signal_number = std::exchange(t_interrupt, 0)) Interrupt(signal_number);
  return error;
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

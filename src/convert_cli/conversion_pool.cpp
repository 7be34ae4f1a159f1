/*
 * Runs FileJob::Prepare on a set of threads and lets the owner of a job wait for it, take it back
 * or bar later ones. A job handed over moves from waiting_ to under_way_ and then out of both, and
 * being in neither is what counts as finished. One mutex guards both lists and the limit on
 * numbers. The pool keeps only pointers, so a job must stay alive until it is finished or
 * withdrawn.
 */
#include "convert_cli/conversion_pool.h"

#include <algorithm>
#include <system_error>

// A system that will not start as many threads runs with those it started;
// with none, the files are prepared as they are handed over.
ConversionPool::ConversionPool(int threads) {
  try {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
  }
}

ConversionPool::~ConversionPool() {
  {
    const std::lock_guard<std::mutex> held(lock_);
    closing_ = true;
    // Job numbers start at 1, so a limit of 0 makes the threads discard whatever is still waiting.
    // The lock is released before the joins, as the threads need it to end.
    last_to_begin_ = 0;
  }
  handed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ConversionPool::Hand(FileJob& job) {
  if (threads_.empty()) return job.Prepare();
  {
    const std::lock_guard<std::mutex> held(lock_);
    waiting_.push_back(&job);
  }
  handed_.notify_one();
}

bool ConversionPool::Finished(const FileJob& job) {
  const std::lock_guard<std::mutex> held(lock_);
  return FinishedHeld(job);
}

// The caller must hold lock_. A job that was never handed over also counts as finished.
bool ConversionPool::FinishedHeld(const FileJob& job) const {
  return std::find(waiting_.begin(), waiting_.end(), &job) == waiting_.end() &&
         std::find(under_way_.begin(), under_way_.end(), &job) == under_way_.end();
}

void ConversionPool::WaitFor(const FileJob& job) {
  std::unique_lock<std::mutex> held(lock_);
  finished_.wait(held, [&] { return FinishedHeld(job); });
}

void ConversionPool::PassOverAfter(std::uint64_t number) {
  const std::lock_guard<std::mutex> held(lock_);
  // The limit only falls: after 7, a call with 9 leaves it at 7.
  last_to_begin_ = std::min(last_to_begin_, number);
}

void ConversionPool::Withdraw(const FileJob& job) {
  std::unique_lock<std::mutex> held(lock_);
  const auto waiting = std::find(waiting_.begin(), waiting_.end(), &job);
  if (waiting != waiting_.end()) waiting_.erase(waiting);
  finished_.wait(held, [&] { return FinishedHeld(job); });
}

// Closing, the files still waiting are passed over, so that nothing is
// begun that would be dropped.
void ConversionPool::Work() {
  std::unique_lock<std::mutex> held(lock_);
  for (;;) {
    handed_.wait(held, [&] { return closing_ || !waiting_.empty(); });
    // Woken with nothing waiting, the pool must be closing.
    if (waiting_.empty()) return;
    FileJob& job = *waiting_.front();
    waiting_.pop_front();
    if (job.Number() <= last_to_begin_) {
      // Listed as under way before the lock is let go, so no waiter can find the job in neither
      // list while it is still to be prepared.
      under_way_.push_back(&job);
      held.unlock();
      job.Prepare();
      held.lock();
      under_way_.erase(std::find(under_way_.begin(), under_way_.end(), &job));
    }
    // Also told for a job passed over, as its owner may be waiting; all are woken because each may
    // wait for a different job.
    finished_.notify_all();
  }
}

#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "convert_cli/file_job.h"

// Threads that prepare the files handed to them, taken in the order handed
// over, several at once; whoever handed a file over waits for it and puts
// its result in place. Once a file fails, the files after it that no thread
// has begun are passed over, as they will not be put in place.
class ConversionPool {
 public:
  explicit ConversionPool(int threads);
  // Waits for the files under way; those not begun are passed over.
  ~ConversionPool();
  ConversionPool(const ConversionPool&) = delete;
  ConversionPool& operator=(const ConversionPool&) = delete;

  void Hand(FileJob& job);
  // Until `job` is prepared, or passed over.
  void WaitFor(const FileJob& job);
  bool Finished(const FileJob& job);
  // Files numbered above `number` are not begun from now on.
  void PassOverAfter(std::uint64_t number);
  // Takes `job` back: not begun, it never is; under way, once it is done.
  void Withdraw(const FileJob& job);

 private:
  void Work();
  bool FinishedHeld(const FileJob& job) const;

  std::mutex lock_;
  std::condition_variable handed_;
  std::condition_variable finished_;
  std::deque<FileJob*> waiting_;
  std::vector<const FileJob*> under_way_;
  std::uint64_t last_to_begin_ = std::numeric_limits<std::uint64_t>::max();
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

#pragma once

#include <cstddef>
#include <exception>

// How many files a run of several threads has under way at once, counted
// from the one whose turn it is: eight a thread, so that the threads and the
// run need not wake each other for every small file, but no more than the
// descriptors left can hold open; and after a file failed for want of
// descriptors or disk space while others of the run held them, half as many
// each time, down to one.
class FilesInFlight {
 public:
  FilesInFlight(int threads, std::size_t descriptors_left);
  std::size_t Most() const { return most_; }
  // False where one file alone was under way: its failure is its own.
  bool Halve();

 private:
  std::size_t most_;
};

// Whether `failure` is the system's running out of descriptors or disk space,
// which the files under way may have taken.
bool RanShort(const std::exception_ptr& failure);

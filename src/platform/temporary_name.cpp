#include "platform/temporary_name.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <set>

namespace platform {
namespace {

// A name shorter than this still gets four random digits: 65,536 names.
constexpr std::size_t kShortestName = 6;
// Sixteen random digits are more than any folder needs.
constexpr std::size_t kLongestName = 18;
// Hidden on Linux, and plainly not a finished result anywhere.
constexpr std::string_view kMark = ".~";
constexpr std::string_view kDigits = "0123456789abcdef";
constexpr int kNameAttempts = 100;

std::uint64_t Seed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// SplitMix64 over a counter: each call a different, well-mixed number.
std::uint64_t NextRandom() {
  static const std::uint64_t seed = Seed();
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t z = seed + 0x9E3779B97F4A7C15u * ++counter;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// A few names at a time: one for each result under way.
struct OwnNames {
  std::mutex lock;
  std::set<std::string, std::less<>> names;
};

OwnNames& TheOwnNames() {
  static OwnNames own;
  return own;
}

void NoteOwnName(const std::string& name) {
  const std::lock_guard<std::mutex> held(TheOwnNames().lock);
  TheOwnNames().names.insert(name);
}

}  // namespace

std::string TemporaryNameFor(std::string_view name, std::uint64_t random) {
  const std::size_t length = std::clamp(name.size(), kShortestName, kLongestName) - kMark.size();
  std::string temporary(kMark);
  for (std::size_t i = 0; i < length; ++i, random >>= 4) temporary += kDigits[random & 0xF];
  return temporary;
}

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kMark)) return false;
  const std::string_view digits = name.substr(kMark.size());
  return digits.size() >= kShortestName - kMark.size() &&
         digits.size() <= kLongestName - kMark.size() &&
         digits.find_first_not_of(kDigits) == std::string_view::npos;
}

OsError CreateUnderTemporaryName(std::string_view name,
                                 const std::function<OsError(const std::string&)>& create,
                                 std::string* taken) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    *taken = TemporaryNameFor(name, NextRandom());
    // Known as the run's own before it exists: a folder read in another
    // thread meanwhile must not take it for a leftover.
    NoteOwnName(*taken);
    const OsError error = create(*taken);
    if (error == kSuccess) return error;
    ReleaseTemporaryName(*taken);
    if (error != kErrorFileExists && error != kErrorAlreadyExists) return error;
  }
  taken->clear();
  return kErrorFileExists;
}

bool IsOwnTemporaryName(std::string_view name) {
  const std::lock_guard<std::mutex> held(TheOwnNames().lock);
  return TheOwnNames().names.contains(name);
}

void ReleaseTemporaryName(std::string_view name) {
  const std::lock_guard<std::mutex> held(TheOwnNames().lock);
  if (const auto found = TheOwnNames().names.find(name); found != TheOwnNames().names.end()) {
    TheOwnNames().names.erase(found);
  }
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the line rules left out of a source read whole: the bytes after a
// Ctrl+Z that ended it, and CRs that ended no line. A binary file or several
// files joined lose their rest at the first such Ctrl+Z; a file with CR line
// ends becomes one line.
struct DroppedInput {
  std::optional<std::uint64_t> ctrl_z_offset;
  std::uint64_t bytes_after_ctrl_z = 0;
  std::uint64_t lone_crs = 0;

  // A Ctrl+Z with nothing after it is the old end-of-file mark and loses nothing.
  bool Any() const { return bytes_after_ctrl_z != 0 || lone_crs != 0; }
};

// Told, once a source has been read whole, of what its line rules left out.
class DroppedInputListener {
 public:
  virtual ~DroppedInputListener() = default;
  virtual void InputDropped(const DroppedInput& dropped) = 0;
};

// A sentence for each thing left out, for a user to act on.
std::vector<std::string> DroppedInputNotes(const DroppedInput& dropped);

// Raised in strict mode when the line rules would leave some of the source out.
class DroppedInputError : public std::runtime_error {
 public:
  explicit DroppedInputError(const DroppedInput& dropped);
};

/*
 * Turns the counts of what the line rules left out into notes, one for each kind of loss, and
 * joins those same notes with "; " into the strict-mode exception's message, so both report a loss
 * in the same words.
 */
#include "conversion/dropped_input.h"

namespace {

// Reads ctrl_z_offset unchecked: it must be set whenever bytes_after_ctrl_z is not zero, the
// condition DroppedInputNotes calls this under.
std::string CtrlZNote(const DroppedInput& dropped) {
  return "the text ends at the Ctrl+Z at offset " + std::to_string(*dropped.ctrl_z_offset) +
         "; the " + std::to_string(dropped.bytes_after_ctrl_z) +
         (dropped.bytes_after_ctrl_z == 1 ? " byte after it is" : " bytes after it are") +
         " not converted";
}

std::string LoneCrNote(const DroppedInput& dropped) {
  return std::to_string(dropped.lone_crs) +
         (dropped.lone_crs == 1 ? " lone CR is dropped" : " lone CRs are dropped") +
         ", joining the text on either side: only LF and CR LF end a line";
}

std::string Joined(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
  return text;
}

}  // namespace

std::vector<std::string> DroppedInputNotes(const DroppedInput& dropped) {
  std::vector<std::string> notes;
  if (dropped.bytes_after_ctrl_z != 0) notes.push_back(CtrlZNote(dropped));
  if (dropped.lone_crs != 0) notes.push_back(LoneCrNote(dropped));
  return notes;
}

DroppedInputError::DroppedInputError(const DroppedInput& dropped)
    : std::runtime_error(Joined(DroppedInputNotes(dropped))) {}

#include "conversion/double_byte_line.h"

#include <algorithm>
#include <cstring>
#include <span>

void DoubleByteLine::Begin() {
  begun_ = ended_ = false;
  waiting_.clear();
  read_ = translated_ = 0;
  ahead_.clear();
  source_end_.clear();
}

// A lead byte last waits for the byte after it, which comes first in the
// next stretch: translated alone, it would be another character.
void DoubleByteLine::Write(std::string_view stretch) {
  stretch = AfterWaitingLead(stretch);
  const std::size_t whole = WholeCharacters(direction_, stretch.data(), stretch.size());
  Add(stretch.substr(0, whole));
  waiting_.assign(stretch.substr(whole));
  begun_ = begun_ || !stretch.empty();
}

// A line read in one stretch is translated as the window translates a line,
// in one call.
void DoubleByteLine::WriteLast(std::string_view stretch) {
  if (!begun_ && waiting_.empty()) {
    WriteWhole(stretch);
    ended_ = true;
    return;
  }
  Add(AfterWaitingLead(stretch));
  Finish();
}

void DoubleByteLine::End() {
  if (ended_) return;
  Add(AfterWaitingLead({}));
  Finish();
}

std::string_view DoubleByteLine::AfterWaitingLead(std::string_view stretch) {
  if (waiting_.empty()) return stretch;
  joined_.assign(waiting_);
  joined_.append(stretch);
  waiting_.clear();
  return joined_;
}

// Straight into the buffer where it fits, else through a scratch copy.
// Translated in place: the bytes the calls give nothing for (a lone lead
// byte that came out too long) stay the source's.
void DoubleByteLine::WriteWhole(std::string_view line) {
  if (line.empty()) return;
  std::span<char> room = result_.Room();
  if (line.size() <= room.size()) {
    std::memcpy(room.data(), line.data(), line.size());
    Translate(direction_, room.data(), room.data(), line.size());
    result_.Commit(line.size());
    return;
  }
  scratch_.assign(line);
  Translate(direction_, scratch_.data(), scratch_.data(), scratch_.size());
  result_.Write(scratch_);
}

// The characters' translation, whole, after what came before them: the
// characters of a line translate alike in parts and at once.
void DoubleByteLine::Add(std::string_view characters) {
  if (characters.empty()) return;
  scratch_.resize(platform::kMostTranslatedBytes * characters.size());
  const std::size_t count =
      TranslateUncut(direction_, characters.data(), characters.size(), scratch_.data());
  read_ += characters.size();
  translated_ += count;
  ahead_.append(scratch_.data(), count);
  KeepSourceEnd(characters);
  WriteFitting();
}

// As many of the source's last bytes as the translation is short of them,
// and at least the last: whatever comes later, the line's end needs no more.
void DoubleByteLine::KeepSourceEnd(std::string_view characters) {
  const std::size_t keep = static_cast<std::size_t>(
      std::max<std::uint64_t>(read_ > translated_ ? read_ - translated_ : 0, 1));
  if (characters.size() >= keep) {
    source_end_.assign(characters.substr(characters.size() - keep));
    return;
  }
  source_end_.append(characters);
  if (source_end_.size() > keep) source_end_.erase(0, source_end_.size() - keep);
}

// The line is at least as long as the bytes read, so the whole characters
// that end within as many bytes of result fit it, whatever follows.
void DoubleByteLine::WriteFitting() {
  const std::uint64_t written = translated_ - ahead_.size();
  std::size_t count =
      static_cast<std::size_t>(std::min<std::uint64_t>(ahead_.size(), read_ - written));
  if (count < ahead_.size()) count = WholeTargetCharacters(direction_, ahead_.data(), count);
  result_.Write({ahead_.data(), count});
  ahead_.erase(0, count);
}

// Now the line's length is known: what came out beyond it does not fit, and
// where less came out, the source's last bytes fill the line to its length.
void DoubleByteLine::Finish() {
  const std::uint64_t written = translated_ - ahead_.size();
  const std::size_t missing = static_cast<std::size_t>(read_ - written);
  result_.Write(std::string_view(source_end_).substr(source_end_.size() - missing));
  ahead_.clear();
  ended_ = true;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/unicode_transcoder.h"

// The stage in front of the line rules for a UTF-16 or UTF-32 source: its
// bytes, as they are read, become UTF-8, so that the line rules find CR, LF
// and Ctrl+Z where the text's units are those characters, and never in a byte
// of another character. The text's mark goes first, by ReadUnicodeSourceAs's
// rule. Where Ctrl+Z at block starts ends the text, a Ctrl+Z unit at a file
// offset that is a multiple of kTextBlockSize ends it, as a Ctrl+Z byte there
// ends the text of a byte page: a unit of either width never straddles such an
// offset, as the mark is a unit too.
class UnicodeDecoding {
 public:
  // `page` (1200, 1201, 12000 or 12001) as chosen, by a name that leaves the
  // byte order open or not. In strict mode a unit that is no character raises
  // InexactCharacterError, once the text before it has been handed on. The
  // file is read `read_size` bytes at a time.
  UnicodeDecoding(unsigned page, bool byte_order_open, bool ctrl_z_at_block_starts, bool strict,
                  std::size_t read_size);

  // The most bytes one Decode writes.
  std::size_t MaxOutput() const { return platform::UnicodeToUtf8::MaxOutput(raw_.size()); }
  // Where the next bytes read from the file go; may be empty when a unit that
  // is no character waits to be raised.
  std::span<char> Room();
  // `count` bytes were read into Room(); `at_end` when the file has ended.
  // Decodes the whole characters among the bytes waiting into `out`, which
  // has room for MaxOutput() bytes; returns how many bytes it wrote. May write
  // none before the text has ended, when too few bytes wait.
  std::size_t Decode(std::size_t count, bool at_end, char* out);
  // Whether the text has ended: the file, or a Ctrl+Z unit at a block start.
  bool Ended() const { return ended_; }
  std::optional<std::uint64_t> CtrlZOffset() const { return ctrl_z_offset_; }
  // How many bytes a unit takes: 2 or 4.
  std::size_t UnitWidth() const { return width_; }
  // The file offset of the character that byte `position` of the last output
  // belongs to, `out` being where Decode wrote it.
  std::uint64_t SourceOffset(const char* out, std::size_t position) const;

 private:
  bool StartText(bool at_end);
  std::size_t EndAtBlockStartCtrlZ(std::size_t whole);
  std::size_t StopBeforeInvalid(std::size_t whole);
  void Drop(std::size_t count);

  unsigned chosen_page_;
  bool byte_order_open_;
  bool ctrl_z_at_block_starts_;
  bool strict_;
  // Set once the mark is known: the page read, its unit width, its decoder
  // and a recoder that knows where its characters end and which are none.
  unsigned page_ = 0;
  std::size_t width_ = 2;
  std::optional<platform::UnicodeToUtf8> decoder_;
  std::optional<platform::CodePageRecoder> units_;
  // Bytes read and not yet decoded wait at the front of raw_; the first of
  // them is at file offset waiting_offset_.
  std::vector<char> raw_;
  std::size_t waiting_ = 0;
  std::uint64_t waiting_offset_ = 0;
  // The file offset of the first character of the last output.
  std::uint64_t output_offset_ = 0;
  std::optional<std::uint64_t> ctrl_z_offset_;
  bool ended_ = false;
};

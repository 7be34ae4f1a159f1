// UTF-16 and UTF-32 as a source and as a result: decoded before the line
// rules, which then apply to their units, and encoded after them, wherever
// the buffers' ends and the reads' ends fall.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversion/inexact_character_error.h"
#include "conversion/unicode_decoding.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "staged_conversion.h"

namespace {

using platform::kUtf16BeCodePage;
using platform::kUtf16LeCodePage;
using platform::kUtf32BeCodePage;
using platform::kUtf32LeCodePage;
std::size_t UnitWidth(unsigned page) {
  return page == kUtf32LeCodePage || page == kUtf32BeCodePage ? 4 : 2;
}

bool BigEndian(unsigned page) { return page == kUtf16BeCodePage || page == kUtf32BeCodePage; }

void PutUnit(char32_t unit, unsigned page, std::string& out) {
  const std::size_t width = UnitWidth(page);
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t shift = 8 * (BigEndian(page) ? width - 1 - i : i);
    out += static_cast<char>((unit >> shift) & 0xFF);
  }
}

// `text` in `page`; a code point in the surrogates is written as one unit of
// its own, which no decoder takes for a character.
std::string Encode(const std::u32string& text, unsigned page) {
  std::string out;
  for (char32_t c : text) {
    if (UnitWidth(page) == 2 && c > 0xFFFF) {
      PutUnit(0xD800 + ((c - 0x10000) >> 10), page, out);
      PutUnit(0xDC00 + (c & 0x3FF), page, out);
    } else {
      PutUnit(c, page, out);
    }
  }
  return out;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (IsSurrogate(c)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The window's line rules written the plain way, character by character,
// each character at its file offset: what UTF-16 or UTF-32 text (after a mark
// of `mark` bytes) must come out as, in UTF-8 with CR LF line ends, and what
// they leave out.
struct Reference {
  std::string result;
  std::optional<std::uint64_t> ctrl_z_offset;
  std::uint64_t lone_crs = 0;
};

Reference ReferenceLines(const std::u32string& text, unsigned page, std::size_t mark) {
  std::vector<std::size_t> offsets;
  std::size_t offset = mark;
  for (char32_t c : text) {
    offsets.push_back(offset);
    offset += UnitWidth(page) * (UnitWidth(page) == 2 && c > 0xFFFF ? 2 : 1);
  }
  Reference reference;
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 0x1A && offsets[i] % kTextBlockSize == 0) {
      end = i;
      reference.ctrl_z_offset = offsets[i];
      break;
    }
  }
  std::size_t i = 0;
  while (i < end) {
    if (text[i] == 0x1A) {
      reference.ctrl_z_offset = offsets[i];
      break;
    }
    std::u32string line;
    std::size_t crs = 0;
    while (i < end && text[i] != '\n') {
      if (text[i] == '\r') {
        ++crs;
      } else {
        reference.lone_crs += crs;
        crs = 0;
        line += text[i];
      }
      ++i;
    }
    if (i < end) {
      ++i;  // the LF: the CRs before it were part of its line end
    } else {
      reference.lone_crs += crs;
    }
    reference.result += Utf8(line) + "\r\n";
  }
  return reference;
}

const unsigned kUnicodePages[] = {kUtf16LeCodePage, kUtf16BeCodePage, kUtf32LeCodePage,
                                  kUtf32BeCodePage};

// Text dense in what the line rules look at, with characters of every
// length: two-byte, three-byte and four-byte UTF-8, a surrogate pair, and
// surrogates alone (a high one before a letter, so that it pairs with
// nothing). Ctrl+Z is rarer than the rest, or most texts would end early.
std::u32string RandomText(std::mt19937& random) {
  static const std::u32string kPieces[] = {
      U"\r",   U"\n",         U"\r\n",   U"\r\n",       U"a",
      U"bc",   U"\u00E9",     U"\u4E2D", U"\U0001F600", std::u32string(1, U'\0'),
      U"\x1A", {0xD800, 'a'}, {0xDC00},  U"xyz",        U"\u0430"};
  std::uniform_int_distribution<std::size_t> length(0, 400);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::u32string text;
  for (std::size_t count = length(random); count > 0; --count) {
    const std::u32string& piece = kPieces[pick(random)];
    if (piece == U"\x1A" && pick(random) % 3 != 0) continue;
    text += piece;
  }
  return text;
}

// Whatever the buffer, wherever a read ends (inside a unit, between the two
// units of a pair), the lines come out as the plain reading of the units
// gives them, and the same is left out.
TEST(UnicodeSource, LineRulesApplyToTheUnits) {
  std::mt19937 random(20261216);
  const std::size_t kBufferSizes[] = {kTextBlockSize, 2 * kTextBlockSize, 3 * kTextBlockSize,
                                      5 * kTextBlockSize, 64 * 1024};
  const std::size_t kHeld[] = {0, 1, 3, 6, 131};
  for (int round = 0; round < 400; ++round) {
    const std::u32string text = RandomText(random);
    const unsigned page = kUnicodePages[round % 4];
    const bool marked = round % 3 == 0;
    const std::string mark = marked ? std::string(platform::ByteOrderMarkFor(page)) : "";
    Stages stages{.from = page};
    stages.buffer_size = kBufferSizes[static_cast<std::size_t>(round) % 5];
    stages.held = kHeld[static_cast<std::size_t>(round / 5) % 5];
    const Converted converted = Convert(mark + Encode(text, page), stages);
    const Reference reference = ReferenceLines(text, page, mark.size());
    ASSERT_EQ(converted.bytes, reference.result)
        << "round " << round << ", page " << page << ", buffer " << stages.buffer_size;
    ASSERT_EQ(converted.dropped.ctrl_z_offset, reference.ctrl_z_offset) << "round " << round;
    ASSERT_EQ(converted.dropped.lone_crs, reference.lone_crs) << "round " << round;
  }
}

// A surrogate pair, and a unit of UTF-32, at every position against the
// buffers' and reads' ends.
TEST(UnicodeSource, CharactersCutByEveryBoundaryComeOutWhole) {
  for (unsigned page : {kUtf16LeCodePage, kUtf32BeCodePage}) {
    for (std::size_t buffer_size : {kTextBlockSize, 2 * kTextBlockSize, 3 * kTextBlockSize}) {
      for (std::size_t shift = 0; shift < 70; ++shift) {
        std::u32string text(shift, U'x');
        for (int i = 0; i < 40; ++i) text += U"\U0001F600\u4E2D";
        text += U"\n";
        const Stages stages{.from = page, .buffer_size = buffer_size, .held = shift % 7};
        ASSERT_EQ(Convert(Encode(text, page), stages).bytes,
                  Utf8(text.substr(0, text.size() - 1)) + "\r\n")
            << "page " << page << ", buffer " << buffer_size << ", shift " << shift;
      }
    }
  }
}

// Two high surrogates alone, each the end of a read in turn, then a line
// whose Ctrl+Z leaves out one character: the Ctrl+Z is found at its own
// offset, wherever the reads end.
TEST(UnicodeSource, LoneSurrogatesAgainstEveryBoundaryKeepTheOffsets) {
  for (unsigned page : {kUtf16LeCodePage, kUtf16BeCodePage}) {
    for (std::size_t shift = 0; shift < 3 * kTextBlockSize / 2; ++shift) {
      std::u32string text(shift, U'x');
      text += {0xD800, 0xD800};
      text +=
          U"\n\x1A"
          "b";
      const Stages stages{.from = page, .buffer_size = kTextBlockSize, .held = shift % 7};
      const Converted converted = Convert(Encode(text, page), stages);
      const Reference reference = ReferenceLines(text, page, 0);
      ASSERT_EQ(converted.bytes, reference.result) << "page " << page << ", shift " << shift;
      ASSERT_EQ(converted.dropped.ctrl_z_offset, reference.ctrl_z_offset)
          << "page " << page << ", shift " << shift;
    }
  }
}

// The source's mark is dropped when it is the page read's; a name that
// leaves the byte order open reads it from the mark, else little-endian.
TEST(UnicodeSource, ByteOrderMarks) {
  const std::string le = Encode(U"h\u00E9", kUtf16LeCodePage);
  const std::string be = Encode(U"h\u00E9", kUtf16BeCodePage);
  const std::string mark_le = "\xFF\xFE";
  const std::string mark_be = "\xFE\xFF";
  const struct {
    const char* what;
    unsigned page;
    bool open;
    std::string source;
    std::string result;
  } kCases[] = {
      {"utf-16, its mark little-endian", kUtf16LeCodePage, true, mark_le + le, "h\u00E9\r\n"},
      {"utf-16, its mark big-endian", kUtf16LeCodePage, true, mark_be + be, "h\u00E9\r\n"},
      {"utf-16 without a mark", kUtf16LeCodePage, true, le, "h\u00E9\r\n"},
      {"utf-16le, its own mark", kUtf16LeCodePage, false, mark_le + le, "h\u00E9\r\n"},
      {"utf-16le, a big-endian mark is a character", kUtf16LeCodePage, false, mark_be + le,
       "\uFFFEh\u00E9\r\n"},
      {"utf-16be, its own mark", kUtf16BeCodePage, false, mark_be + be, "h\u00E9\r\n"},
      {"utf-32, its mark big-endian", kUtf32LeCodePage, true,
       std::string("\0\0\xFE\xFF", 4) + Encode(U"h\u00E9", kUtf32BeCodePage), "h\u00E9\r\n"},
      {"utf-32le, its own mark", kUtf32LeCodePage, false,
       std::string("\xFF\xFE\0\0", 4) + Encode(U"h\u00E9", kUtf32LeCodePage), "h\u00E9\r\n"},
      {"utf-16, a mark and U+0000 is no UTF-32 mark", kUtf16LeCodePage, true,
       std::string("\xFF\xFE\0\0", 4) + le, std::string("\0h\u00E9\r\n", 6)},
      {"odd byte at the end", kUtf16LeCodePage, false, le + "x", "h\u00E9\uFFFD\r\n"},
      {"only a mark", kUtf16LeCodePage, true, mark_le, ""},
      {"one byte", kUtf16LeCodePage, true, "x", "\uFFFD\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Convert(c.source, {.from = c.page, .from_open = c.open}).bytes, c.result);
    EXPECT_EQ(Convert(c.source, {.from = c.page, .from_open = c.open, .held = 1}).bytes, c.result);
  }
}

// A result in UTF-16 or UTF-32 gets a mark where the name leaves the byte
// order open, and its line ends are units too.
TEST(UnicodeTarget, UnitsAndMarks) {
  const std::u32string text = U"a\u00E9\U0001F600";
  const struct {
    unsigned page;
    bool open;
    std::string mark;
  } kCases[] = {
      {kUtf16LeCodePage, true, "\xFF\xFE"},
      {kUtf16LeCodePage, false, ""},
      {kUtf16BeCodePage, true, "\xFE\xFF"},
      {kUtf16BeCodePage, false, ""},
      {kUtf32LeCodePage, true, std::string("\xFF\xFE\0\0", 4)},
      {kUtf32BeCodePage, false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.page << (c.open ? " open" : ""));
    for (std::size_t buffer_size : {kTextBlockSize, std::size_t{64 * 1024}}) {
      const Stages stages{
          .to = c.page, .to_open = c.open, .line_end = "\n", .buffer_size = buffer_size};
      EXPECT_EQ(Convert(Utf8(text) + "\r\n" + Utf8(text), stages).bytes,
                c.mark + Encode(text + U"\n" + text + U"\n", c.page));
    }
    // An empty text is its mark alone.
    EXPECT_EQ(Convert("", {.to = c.page, .to_open = c.open}).bytes, c.mark);
  }
}

// UTF-8 written into the result's buffer is cut anywhere by its end; the
// encoding puts every character back together.
TEST(UnicodeTarget, CharactersCutByTheBufferComeOutWhole) {
  for (std::size_t shift = 0; shift < 130; ++shift) {
    std::u32string text(shift, U'x');
    for (int i = 0; i < 60; ++i) text += U"\U0001F600\u4E2D\u00E9";
    const Stages stages{.to = kUtf16BeCodePage, .buffer_size = kTextBlockSize};
    ASSERT_EQ(Convert(Utf8(text), stages).bytes, Encode(text + U"\r\n", kUtf16BeCodePage))
        << "shift " << shift;
  }
}

// Between the stages the text is UTF-8, recoded as any chosen page is:
// UTF-16 to a byte page and a byte page to UTF-32.
TEST(UnicodeStages, RecodeToAndFromBytePages) {
  EXPECT_EQ(
      Convert(Encode(U"\u0416\u20AC\n", kUtf16LeCodePage), {.from = kUtf16LeCodePage, .to = 866})
          .bytes,
      "\x86?\r\n");
  EXPECT_EQ(Convert("\x86\xE0\n", {.from = 866, .to = kUtf32BeCodePage, .line_end = "\r"}).bytes,
            Encode(U"\u0416\u0440\r", kUtf32BeCodePage));
  // ISO-2022-JP ends every line in ASCII, before the line's end.
  EXPECT_EQ(Convert(Encode(U"\u65E5\r\n\u672C", kUtf16LeCodePage),
                    {.from = kUtf16LeCodePage, .to = 50220})
                .bytes,
            "\x1B$BF|\x1B(B\r\n\x1B$BK\\\x1B(B\r\n");
}

// Strict mode stops at a unit that is no character, placed by its offset,
// but only once the text before it has gone through: an inexact character
// on an earlier line is the one reported.
TEST(UnicodeSource, StrictStopsAtAUnitThatIsNoCharacter) {
  const std::string lone = Encode(U"ab\ncd", kUtf16LeCodePage) + std::string("\x00\xD8", 2) +
                           Encode(U"e\n", kUtf16LeCodePage);
  try {
    Convert(lone, {.from = kUtf16LeCodePage, .strict = true});
    FAIL() << "no error";
  } catch (const InexactCharacterError& error) {
    EXPECT_STREQ(error.what(), "offset 10: 0x00 0xD8 is no character of code page 1200");
  }
  try {
    Convert(Encode(U"\u20AC\n", kUtf16LeCodePage) + lone,
            {.from = kUtf16LeCodePage, .to = 866, .strict = true});
    FAIL() << "no error";
  } catch (const InexactCharacterError& error) {
    EXPECT_STREQ(error.what(),
                 "line 1, column 1: U+20AC has no exact counterpart in code page 866");
  }
  EXPECT_EQ(
      Convert(Encode(U"ab\n", kUtf32LeCodePage) + "x", {.from = kUtf32LeCodePage, .strict = false})
          .bytes,
      "ab\r\n\uFFFD\r\n");
  EXPECT_THROW(
      Convert(Encode(U"ab\n", kUtf32LeCodePage) + "x", {.from = kUtf32LeCodePage, .strict = true}),
      InexactCharacterError);
}

// Where a read brings a Ctrl+Z unit at a block start beyond the unit that
// stops strict mode, the stage ends at neither: whether it saw the Ctrl+Z
// must not depend on how far the reads went.
TEST(UnicodeSource, StrictStopsBeforeACtrlZUnitTheReadsWentPast) {
  std::string text = std::string("\x00\xD8", 2) + Encode(U"a", kUtf16LeCodePage);
  while (text.size() < kTextBlockSize) text += Encode(U"b", kUtf16LeCodePage);
  text += Encode(U"\x1A", kUtf16LeCodePage);
  for (std::size_t read : {text.size(), std::size_t{2}}) {
    SCOPED_TRACE("reads of " + std::to_string(read));
    UnicodeDecoding stage(kUtf16LeCodePage, false, true, true, 4 * kTextBlockSize);
    std::vector<char> out(stage.MaxOutput());
    std::string_view rest = text;
    EXPECT_THROW(
        for (;;) {
          const std::size_t count = std::min(read, rest.size());
          std::copy_n(rest.data(), count, stage.Room().data());
          rest.remove_prefix(count);
          stage.Decode(count, count == 0, out.data());
        },
        InexactCharacterError);
    EXPECT_FALSE(stage.CtrlZOffset());
    EXPECT_FALSE(stage.Ended());
  }
}

}  // namespace

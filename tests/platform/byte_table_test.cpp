// The vectorised table look-up gives what the table says for every byte, at
// every length and alignment, in place and into another buffer, whichever
// rows of the table keep their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/byte_table.h"
#include "platform/code_page_tables/code_page_tables.h"

namespace {

struct TableCase {
  const char* name;
  unsigned char table[256];
};

// Tables whose first changing row is 0, 3 and 8, and a real one.
std::vector<TableCase> TableCases() {
  std::vector<TableCase> cases(4);
  cases[0].name = "every byte reversed";
  cases[1].name = "rows from 3 rotated";
  cases[2].name = "upper half rotated";
  cases[3].name = "OEM 437 to ANSI 1252";
  for (unsigned byte = 0; byte < 256; ++byte) {
    cases[0].table[byte] = static_cast<unsigned char>(255 - byte);
    cases[1].table[byte] = static_cast<unsigned char>(byte < 0x30 ? byte : byte + 7);
    cases[2].table[byte] = static_cast<unsigned char>(byte < 0x80 ? byte : byte ^ 0x55);
  }
  const platform::CodePageTable* real = platform::FindCodePageTable({437, 1252});
  std::copy(std::begin(real->oem_to_ansi), std::end(real->oem_to_ansi), cases[3].table);
  return cases;
}

std::string BytewiseTranslation(const unsigned char* table, const std::string& bytes) {
  std::string translated = bytes;
  for (char& c : translated) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return translated;
}

using Instructions = platform::ByteTable::Instructions;

// Every kind of instructions up to the best this processor has.
std::vector<Instructions> InstructionsToTry() {
  std::vector<Instructions> kinds = {Instructions::kBytewise};
  for (Instructions kind : {Instructions::kAvx2, Instructions::kAvx512Vbmi}) {
    if (static_cast<int>(kind) <= static_cast<int>(platform::ByteTable::Best())) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

TEST(ByteTable, AgreesWithTheTableAtEveryLengthAndAlignment) {
  std::mt19937 random(20261215);
  std::string bytes(256 + 200, '\0');
  std::iota(bytes.begin(), bytes.begin() + 256, '\0');
  for (std::size_t i = 256; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
  for (const TableCase& table_case : TableCases()) {
    for (Instructions instructions : InstructionsToTry()) {
      SCOPED_TRACE(std::string(table_case.name) + ", instructions " +
                   std::to_string(static_cast<int>(instructions)));
      const platform::ByteTable table(table_case.table, instructions);
      for (std::size_t offset = 0; offset < 4; ++offset) {
        for (std::size_t count = 0; count + offset <= bytes.size(); count += 1 + count / 40) {
          const std::string piece = bytes.substr(offset, count);
          const std::string expected = BytewiseTranslation(table_case.table, piece);
          std::string apart(count, '\0');
          table.Translate(bytes.data() + offset, apart.data(), count);
          std::string in_place = piece;
          table.Translate(in_place.data(), in_place.data(), count);
          ASSERT_EQ(apart, expected) << "offset " << offset << ", count " << count;
          ASSERT_EQ(in_place, expected) << "in place, offset " << offset << ", count " << count;
        }
      }
    }
  }
}

// Up to a stop byte: it and what follows are left out, wherever it falls
// within or after a step.
TEST(ByteTable, TranslatesUpToTheFirstStopByte) {
  const std::vector<TableCase> cases = TableCases();
  std::string bytes(300, '\0');
  std::mt19937 random(5000);
  for (char& c : bytes) c = static_cast<char>(0x20 + random() % 0xD0);
  for (Instructions instructions : InstructionsToTry()) {
    const platform::ByteTable table(cases[3].table, instructions);
    for (std::size_t stop_at : {0u, 1u, 31u, 32u, 63u, 64u, 65u, 130u, 299u, 300u}) {
      std::string source = bytes;
      if (stop_at < source.size()) source[stop_at] = '\n';
      for (std::size_t count : {stop_at, stop_at + 1, std::size_t{300}}) {
        if (count > source.size()) continue;
        SCOPED_TRACE("instructions " + std::to_string(static_cast<int>(instructions)) +
                     ", stop at " + std::to_string(stop_at) + ", count " + std::to_string(count));
        std::string translated(count, '\0');
        const std::size_t before = std::min(stop_at, count);
        ASSERT_EQ(table.TranslateUntil(source.data(), translated.data(), count, '\n'), before);
        EXPECT_EQ(translated.substr(0, before),
                  BytewiseTranslation(cases[3].table, source.substr(0, before)));
      }
    }
  }
}

// What translating whole lines must give: each line translated, each LF its
// line end, and the text stopping after an LF that a Ctrl+Z follows.
std::string LinesByHand(const unsigned char* table, const std::string& bytes,
                        const std::string& line_end, std::size_t* read) {
  std::string lines;
  for (*read = 0; *read < bytes.size(); ++*read) {
    const char byte = bytes[*read];
    if (byte != '\n') {
      lines += static_cast<char>(table[static_cast<unsigned char>(byte)]);
      continue;
    }
    lines += line_end;
    if (*read + 1 < bytes.size() && bytes[*read + 1] == platform::kEndOfTextMark) {
      ++*read;
      break;
    }
  }
  return lines;
}

// Lines of every length, many in a step or one across several, an LF as a
// step's first or last byte, a Ctrl+Z after one, and room that runs out: the
// result comes out alike in pieces of any size, whatever the instructions.
TEST(ByteTable, TranslatesWholeLinesAsALineAtATimeWould) {
  const std::vector<TableCase> cases = TableCases();
  std::mt19937 random(1215);
  for (int round = 0; round < 40; ++round) {
    std::string bytes(1 + random() % 700, '\0');
    for (char& c : bytes) c = static_cast<char>(0x20 + random() % 0xE0);
    const std::size_t line_rate = 1 + random() % 90;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (random() % line_rate == 0) bytes[i] = '\n';
    }
    if (round % 4 == 0) bytes[random() % bytes.size()] = platform::kEndOfTextMark;
    for (const std::string line_end : {"\r\n", "\n"}) {
      std::size_t stop = 0;
      const std::string expected = LinesByHand(cases[3].table, bytes, line_end, &stop);
      for (Instructions instructions : InstructionsToTry()) {
        SCOPED_TRACE("round " + std::to_string(round) + ", instructions " +
                     std::to_string(static_cast<int>(instructions)));
        const platform::ByteTable table(cases[3].table, instructions);
        const std::size_t room = platform::ByteTable::kLinesStepRoom + random() % 300;
        std::string written;
        std::size_t read = 0;
        while (read < stop) {
          std::string out(room, '\0');
          const platform::LinesTranslated done = table.TranslateLines(
              bytes.data() + read, bytes.size() - read, out.data(), room, line_end);
          ASSERT_GT(done.read, 0u);
          written += out.substr(0, done.written);
          read += done.read;
        }
        EXPECT_EQ(read, stop);
        EXPECT_EQ(written, expected);
      }
    }
  }
}

}  // namespace

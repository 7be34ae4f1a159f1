// The engine: many lines a step give the very bytes one line a step gives,
// leave out the same Ctrl+Z and CRs, and fail at the same place in strict
// mode; and so does every buffer size. A real file in a temporary folder is
// read and written, as the programs do.
//
// Input: the pairing's index in kPairings, the line rule's, the line end's,
// a byte of settings (strict; how many of the first bytes are held, as a
// sample read ahead holds them), then the text.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "conversion/convert_lines.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"
#include "fuzz_input.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

struct Pairing {
  unsigned from = 0, to = 0;  // 0, 0: the system's pair, the window's way
  bool from_open = false, to_open = false;
};

// The system's pair, pairs of single-byte pages that compose into one table
// (the many-lines way) and pairs that do not.
constexpr Pairing kPairings[] = {
    {},
    {437, 1252},
    {1251, 866},
    {1252, 1252},
    {1252, 20127},
    {65001, 1252},
    {1252, 65001},
    {932, 65001},
    {65001, 936},
    {50222, 65001},
    {65001, 50220},
    {54936, 51932},
    {1200, 65001, true},
    {65001, 1201, false, true},
    {12000, 1252},
    {1251, 12001, false, true},
};
constexpr LineRule kRules[] = {LineRule::kDos, LineRule::kCrEndsLines, LineRule::kAsItCame};
constexpr std::string_view kLineEnds[] = {"\r\n", "\n", "\r"};
constexpr std::size_t kHeld[] = {0, 1, 3, 127, 200};
constexpr std::size_t kBufferSizes[] = {kTextBlockSize, 2 * kTextBlockSize, 3 * kTextBlockSize,
                                        64 * kTextBlockSize};

struct Setup {
  Pairing pairing;
  LineRule rule;
  std::string_view line_end;
  bool strict;
  std::size_t held;
};

struct Result {
  std::string bytes;
  DroppedInput dropped;
  std::string error;
  bool operator==(const Result& other) const {
    return bytes == other.bytes && error == other.error &&
           dropped.ctrl_z_offset == other.dropped.ctrl_z_offset &&
           dropped.bytes_after_ctrl_z == other.dropped.bytes_after_ctrl_z &&
           dropped.lone_crs == other.dropped.lone_crs;
  }
};

// One folder for the whole run, each conversion's files taking the last
// one's names; removed when the run ends.
class RunFolder {
 public:
  RunFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "engine_fuzz.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = name;
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
  static const RunFolder folder;
  return folder.Path();
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void Run(TextReader& reader, TextWriter& writer, const Setup& setup, LinesAStep step) {
  const Pairing& pairing = setup.pairing;
  reader.FollowLineRule(setup.rule);
  if (platform::IsUnicodePage(pairing.from)) {
    reader.DecodeUnicode(pairing.from, pairing.from_open, setup.strict);
  }
  writer.CreateNamedNow((Folder() / "out").string(), reader.Handle());
  writer.EndLinesWith(setup.line_end);
  if (platform::IsUnicodePage(pairing.to)) {
    writer.EncodeUnicode(pairing.to, platform::ResultMark(pairing.to, pairing.to_open));
  }
  const CodePageChoice choice{{pairing.from, pairing.to}, setup.strict};
  ConvertLines(reader, writer, Direction::kOemToAnsi, pairing.from == 0 ? nullptr : &choice, step);
}

Result Convert(std::string_view source, const Setup& setup, std::size_t buffer_size,
               LinesAStep step) {
  const std::size_t held = std::min(setup.held, source.size());
  std::ofstream((Folder() / "in"), std::ios::binary) << source.substr(held);
  Result result;
  try {
    TextReader reader(TextReader::Open((Folder() / "in").string()), "in", buffer_size);
    reader.HoldInput(source.substr(0, held));
    TextWriter writer("out", buffer_size);
    Run(reader, writer, setup, step);
    result.dropped = DroppedInputOf(reader);
    reader.Close();
    writer.Close();
    result.bytes = ReadAll(Folder() / "out");
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  Setup setup{input.Pick(std::span<const Pairing>(kPairings)),
              input.Pick(std::span<const LineRule>(kRules)),
              input.Pick(std::span<const std::string_view>(kLineEnds)), false, 0};
  const unsigned char settings = input.Byte();
  setup.strict = (settings & 1) != 0;
  setup.held = kHeld[(settings >> 1) % std::size(kHeld)];
  const std::string_view text = input.Rest();
  const Result one = Convert(text, setup, kTextBlockSize, LinesAStep::kOne);
  for (std::size_t buffer_size : kBufferSizes) {
    for (LinesAStep step : {LinesAStep::kOne, LinesAStep::kMany}) {
      Require(Convert(text, setup, buffer_size, step) == one, "another step or buffer size");
    }
  }
  return 0;
}

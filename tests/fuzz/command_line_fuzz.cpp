// trelvane-convert's command line takes any arguments without crashing: it
// reads them or says what is wrong with them. And whatever it reads, written
// back as arguments in one plain form of each option, only those that differ
// from the defaults, reads as the same.
//
// Input: the arguments, each ended by a NUL byte (command_line_fuzz.dict
// has the options' names, for the fuzzer to put in).
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "convert_cli/command_line.h"
#include "fuzz_input.h"

namespace {

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    arguments.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return arguments;
}

bool Strict(const RunPlan& c) { return c.file.choice && c.file.choice->strict; }

// Whether the name that chose the OEM or the ANSI page left its byte order
// open, as the plan keeps it: by source and target.
bool OemOpen(const RunPlan& c) {
  return c.file.direction == Direction::kOemToAnsi ? c.file.source_byte_order_open
                                                   : c.file.target_byte_order_open;
}
bool AnsiOpen(const RunPlan& c) {
  return c.file.direction == Direction::kOemToAnsi ? c.file.target_byte_order_open
                                                   : c.file.source_byte_order_open;
}

auto Fields(const RunPlan& c) {
  return std::make_tuple(c.action, c.file.direction, c.files, c.pages.oem, c.pages.ansi, OemOpen(c),
                         AnsiOpen(c), Strict(c), c.file.line_ends, c.walk.recursive, c.file.force,
                         c.keep_going, c.file.dry_run, c.file.place, c.file.keep_date,
                         c.file.follow_symlinks, c.output_folder, c.jobs, c.error);
}

// A page as a name reads it: a name that leaves the byte order open names
// UTF-16 or UTF-32 itself, little-endian unless a mark says otherwise.
std::string PageName(unsigned page, bool byte_order_open) {
  if (page == kAutoCodePage) return "auto";
  if (!byte_order_open) return std::to_string(page);
  Require(page == 1200 || page == 12000, "an open byte order is UTF-16's or UTF-32's");
  return page == 1200 ? "utf-16" : "utf-32";
}

void RenderPage(const char* option, const std::optional<unsigned>& page, bool byte_order_open,
                std::vector<std::string>& out) {
  if (!page) return;
  out.push_back(std::string(option) + "=" + PageName(*page, byte_order_open));
}

std::vector<std::string> Render(const RunPlan& c) {
  static constexpr const char* kLineEnds[] = {"crlf", "lf", "cr", "keep"};
  std::vector<std::string> out;
  if (c.file.direction == Direction::kAnsiToOem) out.push_back("--ansi-to-oem");
  if (c.action == CommandAction::kDetect) out.push_back("--detect");
  if (c.action == CommandAction::kCodePages) out.push_back("--code-pages");
  if (c.action == CommandAction::kListCodePages) out.push_back("--list-code-pages");
  RenderPage("--oem-code-page", c.pages.oem, OemOpen(c), out);
  RenderPage("--ansi-code-page", c.pages.ansi, AnsiOpen(c), out);
  if (c.file.line_ends != LineEnds::kCrLf) {
    out.push_back(std::string("--line-ends=") + kLineEnds[static_cast<int>(c.file.line_ends)]);
  }
  const std::pair<bool, const char*> kFlags[] = {
      {Strict(c), "--strict"},           {c.walk.recursive, "--recursive"},
      {c.file.force, "--force"},         {c.keep_going, "--keep-going"},
      {c.file.dry_run, "--dry-run"},     {c.file.place == ResultPlace::kInPlace, "--in-place"},
      {c.file.keep_date, "--keep-date"}, {c.file.follow_symlinks, "--follow-symlinks"}};
  for (const auto& [set, flag] : kFlags) {
    if (set) out.push_back(flag);
  }
  if (!c.output_folder.empty()) out.push_back("--output-dir=" + c.output_folder);
  // --detect takes no option of a conversion's; its jobs are the default.
  if (c.jobs != 0 && c.action != CommandAction::kDetect) {
    out.push_back("--jobs=" + std::to_string(c.jobs));
  }
  out.push_back("--");
  out.insert(out.end(), c.files.begin(), c.files.end());
  return out;
}

bool RoundTrips(CommandAction action) {
  return action == CommandAction::kConvert || action == CommandAction::kDetect ||
         action == CommandAction::kCodePages || action == CommandAction::kListCodePages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RunPlan read = ParseCommandLine(Arguments(bytes));
  Require((read.action == CommandAction::kUsageError) == !read.error.empty(),
          "an error said exactly when the arguments are wrong");
  if (!RoundTrips(read.action)) return 0;
  const RunPlan again = ParseCommandLine(Render(read));
  Require(Fields(again) == Fields(read), "the arguments written back read as the same");
  return 0;
}

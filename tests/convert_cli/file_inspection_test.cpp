// The inspection of a source's first bytes, without files: what is passed
// over and why, what standard input refuses instead, the page detected in
// place of "auto", and the line ends found; and how much of the start is
// read for it.
#include "convert_cli/file_inspection.h"

#include <gtest/gtest.h>

#include <string>

#include "convert_cli/command_line.h"

namespace {

// The first number is the OEM page and the second the ANSI page. From() replaces the first and
// keeps the second, and LookAt() hands the whole pair on twice.
constexpr platform::CodePagePair kSystem{437, 1252};

// The options of `trelvane-convert` with nothing chosen.
FileOptions Plain() { return {}; }

// The page goes into the OEM slot, which is where the table test looks for the source page.
// From(866) gives the pair 866 and 1252 with detection off; From(kAutoCodePage) fills the same
// slot but turns detection on.
FileOptions From(unsigned page) {
  FileOptions options;
  options.choice = CodePageChoice{{page, kSystem.ansi}};
  options.detect_source = page == kAutoCodePage;
  return options;
}

// Takes and returns the options by value, so that calls nest, as in Keeping(Forced(Plain())), and
// no case changes another's options.
FileOptions Forced(FileOptions options) {
  options.force = true;
  return options;
}

FileOptions Keeping(FileOptions options) {
  options.line_ends = LineEnds::kKeep;
  return options;
}

// A size of 0 is what the standard input and stream cases of the read limits pass, having no
// length to give. The two pairs start out equal; a test that needs them to differ sets `ranking`
// afterwards.
SourceLook LookAt(SourceKind kind, std::uint64_t size = 0) {
  return {kind, size, kSystem, kSystem};
}

// On a disk file this text and the next make up the skip's detail; on standard input the same two
// follow "already converted: " in the refusal.
const std::string kUtf8Already = "it is UTF-8 text already";
const std::string kHowToConvert =
    "; name its page with --from, or --force converts it all the same";

// Samples that hold a NUL are built with their length: "bin\0ary" is 3 + 1 + 3 = 7 bytes, and
// without the 7 the string would end at "bin" and pass for text.
TEST(FileInspection, PassesOverRefusesOrPlans) {
  const struct {
    const char* name;
    std::string sample;
    FileOptions options;
    SourceKind kind;
    // What comes of it: a skip's text (and whether it is a guard's), a
    // refusal, or else the page the source is read in and its line ends.
    std::string skip;
    // True where the page is in doubt ("already converted", "unsure of its code page"), false for
    // "binary" and "UTF-16". A case without a skip leaves it unchecked.
    bool guard;
    std::string refusal;
    // 0 stands for a plan without a choice of pages. Detected ASCII expects 65001, since ASCII
    // bytes mean the same in UTF-8.
    unsigned source_page;
    std::string read_as;
    // True only when CR is the sole line end and line ends are not kept: "a\rb\rc\r" counts, while
    // the one LF in "a\rb\n" is enough to make it false.
    bool ends_lines_with_cr;
  } kCases[] = {
      {"plain text", "hello\r\n", Plain(), SourceKind::kDiskFile, "", false, "", 0, "", false},
      {"binary", std::string("bin\0ary", 7), Plain(), SourceKind::kDiskFile, "binary", false, "", 0,
       "", false},
      {"binary, forced", std::string("bin\0ary", 7), Forced(Plain()), SourceKind::kDiskFile, "",
       false, "", 0, "", false},
      {"binary stream", std::string("bin\0ary", 7), Plain(), SourceKind::kStream, "", false, "", 0,
       "", false},
      {"UTF-16 read as a byte page", std::string("\xFF\xFEh\0i\0", 6), Plain(),
       SourceKind::kDiskFile, "UTF-16", false, "", 0, "", false},
      {"UTF-8 read as 866", "caf\xC3\xA9\n", From(866), SourceKind::kDiskFile, "already converted",
       true, "", 0, "", false},
      {"UTF-8 on standard input", "caf\xC3\xA9\n", From(866), SourceKind::kStandardInput, "", false,
       "already converted: " + kUtf8Already + kHowToConvert, 0, "", false},
      {"UTF-8 named as UTF-8", "caf\xC3\xA9\n", From(65001), SourceKind::kDiskFile, "", false, "",
       65001, "", false},
      {"UTF-8 read as 866, forced", "caf\xC3\xA9\n", Forced(From(866)), SourceKind::kDiskFile, "",
       false, "", 866, "", false},
      {"CR alone", "a\rb\rc\r", Plain(), SourceKind::kDiskFile, "", false, "", 0, "", true},
      {"CR alone, kept", "a\rb\rc\r", Keeping(Plain()), SourceKind::kDiskFile, "", false, "", 0, "",
       false},
      {"CR and LF", "a\rb\n", Plain(), SourceKind::kDiskFile, "", false, "", 0, "", false},
      {"auto, ASCII", "hello\n", From(kAutoCodePage), SourceKind::kDiskFile, "", false, "", 65001,
       "ascii", false},
      {"auto, 1251", "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?\n",
       From(kAutoCodePage), SourceKind::kDiskFile, "", false, "", 1251,
       "1251 Cyrillic (Windows), Russian, sure", false},
      {"auto, UTF-16 with its mark", std::string("\xFF\xFEh\0i\0\r\0", 8), From(kAutoCodePage),
       SourceKind::kDiskFile, "", false, "", 1200, "1200 Unicode (UTF-16 LE), with byte order mark",
       true},
      {"auto, unsure", "\xE9\n", From(kAutoCodePage), SourceKind::kDiskFile,
       "unsure of its code page", true, "", 0,
       "20866 Cyrillic (KOI8-R), Russian, unsure (next: 1252 Western European (Windows))", false},
      {"auto, unsure on standard input", "\xE9\n", From(kAutoCodePage), SourceKind::kStandardInput,
       "", false,
       "unsure of its code page: it may be 20866 Cyrillic (KOI8-R), Russian or 1252 Western "
       "European (Windows), Portuguese (Brazil); name its page with -f PAGE, or --force reads it "
       "as the first",
       0, "", false},
      {"auto, unsure, forced", "\xE9\n", Forced(From(kAutoCodePage)), SourceKind::kDiskFile, "",
       false, "", 20866,
       "20866 Cyrillic (KOI8-R), Russian, unsure (next: 1252 Western European (Windows))", false},
      {"auto, binary stream", std::string("bin\0ary", 7), From(kAutoCodePage), SourceKind::kStream,
       "", false,
       "this does not look like text; name its page with --from to convert it all the same", 0, "",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Inspection inspection =
        InspectSource(c.sample, c.options, LookAt(c.kind, c.sample.size()));
    // Detection is reported whenever it was asked for, even if the source is then skipped or
    // refused.
    EXPECT_EQ(inspection.detection.has_value(), c.options.detect_source);
    // An empty expectation also demands that there is no refusal, so one that comes unexpectedly
    // fails here; the skip's text below works the same way.
    EXPECT_EQ(inspection.refusal.value_or(""), c.refusal);
    EXPECT_EQ(inspection.skip ? inspection.skip->text : "", c.skip);
    if (inspection.skip) {
      EXPECT_EQ(inspection.skip->guard, c.guard);
    }
    // The plan is compared only for a source that is to be converted.
    if (inspection.skip || inspection.refusal) continue;
    const FilePlan& plan = inspection.plan;
    ASSERT_EQ(plan.choice.has_value(), c.source_page != 0);
    if (plan.choice) {
      EXPECT_EQ(plan.choice->pages.oem, c.source_page);
    }
    EXPECT_EQ(plan.read_as, c.read_as);
    EXPECT_EQ(plan.ends_lines_with_cr, c.ends_lines_with_cr);
  }
}

// A guard's note says what the file shows and how to convert it anyway.
TEST(FileInspection, AGuardSaysWhatItFound) {
  // The literal is split because a hex escape takes in every hex digit after it, and "abc" would
  // join \xBF. The size is 3 bytes of mark and 4 of text.
  const Inspection marked = InspectSource(
      "\xEF\xBB\xBF"
      "abc\n",
      From(866), LookAt(SourceKind::kDiskFile, 7));
  ASSERT_TRUE(marked.skip);
  EXPECT_EQ(marked.skip->detail, "it begins with UTF-8's byte order mark" + kHowToConvert);
  const Inspection utf8 =
      InspectSource("caf\xC3\xA9\n", From(866), LookAt(SourceKind::kDiskFile, 6));
  ASSERT_TRUE(utf8.skip);
  EXPECT_EQ(utf8.skip->detail, kUtf8Already + kHowToConvert);
}

// A page is preferred among those that read the text alike by the pages the
// caller ranks with, not by the system's pair as such.
TEST(FileInspection, DetectionRanksWithThePagesItIsGiven) {
  const std::string german =
      "Gr\xFC\xDF"
      "e\n";
  SourceLook look = LookAt(SourceKind::kDiskFile, german.size());
  // 1252 and 28591 give \xFC and \xDF the same characters, so the bytes cannot decide between them
  // and the ranking does.
  EXPECT_EQ(InspectSource(german, From(kAutoCodePage), look).detection->page, 1252u);
  // Only the ranking changes here; the other pair still holds 1252, so a detector that went by it
  // would fail the next check.
  look.ranking = {437, 28591};
  EXPECT_EQ(InspectSource(german, From(kAutoCodePage), look).detection->page, 28591u);
}

TEST(FileInspection, ReadsAsMuchOfTheStartAsItLooksAt) {
  constexpr std::size_t kMiB = 1 << 20;
  constexpr std::size_t kBinaryCheck = 64 * 1024;
  const struct {
    const char* name;
    FileOptions options;
    SourceKind kind;
    std::uint64_t size;
    // The most bytes to read: 1 MiB at the most where text is examined, or the file's size if
    // smaller, so 10 for a 10-byte file. A size of 0 on standard input or a stream does not lower
    // it.
    std::size_t limit;
    // True only where line ends are the sole reason to read on. Guards and detection weigh the
    // whole sample, so an LF must not cut it short.
    bool until_lf;
    // Bytes wanted before an LF may end the read: 64 KiB for a disk file, which has the binary
    // check, and 0 for a stream, which has none.
    std::size_t least;
  } kCases[] = {
      {"guarded", Plain(), SourceKind::kDiskFile, 5 * kMiB, kMiB, false, 0},
      {"guarded, small", Plain(), SourceKind::kDiskFile, 10, 10, false, 0},
      {"detected", From(kAutoCodePage), SourceKind::kStandardInput, 0, kMiB, false, 0},
      {"line ends", Forced(Plain()), SourceKind::kDiskFile, 5 * kMiB, kMiB, true, kBinaryCheck},
      {"line ends of a stream", Forced(Plain()), SourceKind::kStream, 0, kMiB, true, 0},
      {"binary check alone", Keeping(Forced(Plain())), SourceKind::kDiskFile, 5 * kMiB,
       kBinaryCheck, false, 0},
      {"nothing looked at", Keeping(Forced(Plain())), SourceKind::kStandardInput, 0, 0, false, 0},
      {"UTF-8 named", Keeping(From(65001)), SourceKind::kStream, 0, 0, false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const SampleNeed need = SampleNeeded(c.options, LookAt(c.kind, c.size));
    EXPECT_EQ(need.limit, c.limit);
    EXPECT_EQ(need.until_lf, c.until_lf);
    EXPECT_EQ(need.least, c.least);
  }
}

// Where only line ends are looked at, an LF settles them once the binary
// check has its bytes.
TEST(FileInspection, AnLfEndsTheReadOnceTheBinaryCheckHasItsBytes) {
  const SampleNeed disk = SampleNeeded(Forced(Plain()), LookAt(SourceKind::kDiskFile, 1 << 20));
  // The LF is there, but 2 bytes are fewer than the 65536 the binary check wants.
  EXPECT_FALSE(SampleIsEnough(disk, "a\n"));
  EXPECT_TRUE(SampleIsEnough(disk, std::string(64 * 1024, 'a') + "\n"));
  const SampleNeed pipe = SampleNeeded(Forced(Plain()), LookAt(SourceKind::kStandardInput));
  // A CR settles nothing, as an LF may still follow; with no least amount to reach, the first LF
  // is enough.
  EXPECT_FALSE(SampleIsEnough(pipe, "a\r"));
  EXPECT_TRUE(SampleIsEnough(pipe, "a\n"));
}

}  // namespace

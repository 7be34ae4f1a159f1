// The engine's one place for byte order marks: a source's mark is read as
// one only where the settings say so (the command line), and a result's is
// written by its page's name; and the dropped-input rule every conversion
// follows.
#include "conversion/file_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/unsupported_text_error.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "support/temp_folder.h"

namespace {

constexpr unsigned kUtf8 = platform::kUtf8CodePage;

EngineSettings Between(unsigned from, unsigned to, bool reads_source_mark) {
  EngineSettings settings;
  settings.choice = CodePageChoice{{from, to}};
  settings.reads_source_mark = reads_source_mark;
  return settings;
}

// `source` through an engine so set up, into a file of its own.
std::string Converted(const std::string& source, const EngineSettings& settings) {
  TempFolder folder;
  WriteFileBytes(folder.File("in"), source);
  FileEngine engine(settings);
  TextReader& reader = engine.ReadFrom({.file = TextReader::Open(folder.File("in")), .name = "in"});
  TextWriter& writer = engine.WriteTo("out");
  writer.CreateNamedNow(folder.File("out"), reader.Handle());
  engine.Convert();
  reader.Close();
  writer.Close();
  return ReadFileBytes(folder.File("out"));
}

TEST(FileEngine, ReadsASourcesMarkOnlyWhereTold) {
  const std::string marked =
      "\xEF\xBB\xBF"
      "caf\xC3\xA9\n";
  const struct {
    const char* name;
    EngineSettings settings;
    std::string result;
  } kCases[] = {
      {"UTF-8 to 1252, mark read", Between(kUtf8, 1252, true), "caf\xE9\r\n"},
      {"UTF-8 to itself, mark read", Between(kUtf8, kUtf8, true),
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n"},
      {"UTF-8 to itself, mark as text", Between(kUtf8, kUtf8, false),
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n"},
      {"UTF-8 to 1252, mark as text", Between(kUtf8, 1252, false), "?caf\xE9\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Converted(marked, c.settings), c.result);
  }
}

// Marked as UTF-16 or UTF-32, a source read as a byte page is no text of
// it, and the message says which page to name.
TEST(FileEngine, RefusesUnicodeMarkedTextReadAsABytePage) {
  const struct {
    std::string source;
    const char* message;
  } kCases[] = {
      {std::string("\xFF\xFEh\0i\0", 6),
       "this is UTF-16 text (its byte order mark says so); name its page with --from utf-16 to "
       "convert it"},
      {std::string("\xFF\xFE\0\0h\0\0\0", 8),
       "this is UTF-32 text (its byte order mark says so); name its page with --from utf-32 to "
       "convert it"},
  };
  for (const auto& c : kCases) {
    try {
      Converted(c.source, Between(437, 1252, true));
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const UnsupportedTextError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_NO_THROW(Converted(c.source, Between(437, 1252, false)));
  }
}

// A result in UTF-16 gets a mark where the name that chose it leaves the
// byte order open, and none where it names the order.
TEST(FileEngine, WritesAResultsMarkByItsPagesName) {
  EngineSettings open = Between(kUtf8, platform::kUtf16LeCodePage, true);
  open.target_byte_order_open = true;
  EXPECT_EQ(Converted("a\n", open), std::string("\xFF\xFE"
                                                "a\0\r\0\n\0",
                                                8));
  const EngineSettings named = Between(kUtf8, platform::kUtf16LeCodePage, true);
  EXPECT_EQ(Converted("a\n", named), std::string("a\0\r\0\n\0", 6));
}

// Text the line rules drop stops strict mode, the result given up; else it
// is handed back for the caller to tell.
TEST(FileEngine, DroppedInputStopsStrictModeAlone) {
  for (bool strict : {false, true}) {
    TempFolder folder;
    WriteFileBytes(folder.File("in"),
                   "a\n\x1A"
                   "rest");
    EngineSettings settings = Between(437, 1252, false);
    settings.choice->strict = strict;
    FileEngine engine(settings);
    TextReader& reader =
        engine.ReadFrom({.file = TextReader::Open(folder.File("in")), .name = "in"});
    engine.WriteTo("out").CreateNamedNow(folder.File("out"), reader.Handle());
    engine.Convert();
    if (strict) {
      EXPECT_THROW(engine.DroppedUnlessStrict(), DroppedInputError);
      EXPECT_FALSE(std::filesystem::exists(folder.File("out")));
    } else {
      EXPECT_EQ(engine.DroppedUnlessStrict().bytes_after_ctrl_z, 4u);
    }
  }
}

}  // namespace

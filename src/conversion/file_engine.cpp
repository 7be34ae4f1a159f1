#include "conversion/file_engine.h"

#include <string>

#include "conversion/unsupported_text_error.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

std::string UnicodeName(unsigned page) {
  return page == platform::kUtf32LeCodePage || page == platform::kUtf32BeCodePage ? "UTF-32"
                                                                                  : "UTF-16";
}

}  // namespace

// UTF-16 and UTF-32 are decoded before their lines are found.
TextReader& FileEngine::ReadFrom(const EngineSource& from) {
  TextReader& source =
      source_.emplace(from.file, from.name, settings_.buffer_size, from.standard_input);
  source.HoldInput(from.held);
  source.ReportReading(from.progress);
  source.FollowLineRule(settings_.line_rule);
  const std::optional<CodePageChoice>& choice = settings_.choice;
  const unsigned page = choice ? SourcePage(settings_.direction, *choice) : 0;
  if (choice && platform::IsUnicodePage(page)) {
    source.DecodeUnicode(page, settings_.source_byte_order_open, choice->strict);
  } else if (settings_.reads_source_mark) {
    TakeSourceMark(source);
  }
  return source;
}

// Marked as UTF-16 or UTF-32, a file is no text of a byte page. UTF-8's mark
// is no character of a single-byte page, where it would become "?": it goes
// where the result is not UTF-8, which keeps it.
void FileEngine::TakeSourceMark(TextReader& source) const {
  const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(source.PeekStart());
  if (mark.page != 0 && mark.page != platform::kUtf8CodePage) {
    const std::string name = UnicodeName(mark.page);
    throw UnsupportedTextError("this is " + name +
                               " text (its byte order mark says so); name its page with --from " +
                               (name == "UTF-16" ? "utf-16" : "utf-32") + " to convert it");
  }
  const std::optional<CodePageChoice>& choice = settings_.choice;
  if (choice && mark.page == platform::kUtf8CodePage &&
      SourcePage(settings_.direction, *choice) == platform::kUtf8CodePage &&
      TargetPage(settings_.direction, *choice) != platform::kUtf8CodePage) {
    source.SkipStart(mark.length);
  }
}

TextWriter& FileEngine::WriteTo(std::string_view name) {
  TextWriter& result = result_.emplace(name, settings_.buffer_size);
  PrepareResult(result);
  return result;
}

// A result in UTF-16 or UTF-32 is encoded from the UTF-8 its lines are
// recoded into, after its mark, if it has one.
void FileEngine::PrepareResult(TextWriter& result) const {
  result.EndLinesWith(settings_.line_end);
  if (!settings_.choice) return;
  const unsigned page = TargetPage(settings_.direction, *settings_.choice);
  if (platform::IsUnicodePage(page)) {
    result.EncodeUnicode(page, platform::ResultMark(page, settings_.target_byte_order_open));
  }
}

void FileEngine::Convert() {
  const CodePageChoice* choice = settings_.choice ? &*settings_.choice : nullptr;
  ConvertLines(*source_, *result_, settings_.direction, choice, settings_.step);
}

DroppedInput FileEngine::Dropped() { return DroppedInputOf(*source_); }

DroppedInput FileEngine::DroppedUnlessStrict() {
  const DroppedInput dropped = Dropped();
  if (dropped.Any() && settings_.choice && settings_.choice->strict) {
    result_->Abandon();
    throw DroppedInputError(dropped);
  }
  return dropped;
}

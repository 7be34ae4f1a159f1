// Linux has no Windows calls to recode with: the tables read off them do the work.

#include "platform/code_page_recoder.h"
#include "platform/code_page_recoder_own.h"
#include "platform/code_page_tables/table_recoder.h"

namespace platform {

struct CodePageRecoder::Pages {
  TableRecoder recoder;
};

// pages_ is left null when either page is one for the own codec. SystemRecode and
// SystemFirstInexact use pages_ without a test, so they may be called only when neither page is
// such a one.
CodePageRecoder::CodePageRecoder(unsigned from_page, unsigned to_page)
    : from_page_(from_page),
      to_page_(to_page),
      from_leads_(LeadByteRangesOf(from_page)),
      pages_(IsOwnCodecPage(from_page) || IsOwnCodecPage(to_page)
                 ? nullptr
                 : std::make_unique<const Pages>(Pages{TableRecoder(from_page, to_page)})),
      own_(OwnPagesFor(from_page, to_page)) {}

// Defaulted here because Pages is complete only in this place, and deleting it needs the complete
// type.
CodePageRecoder::~CodePageRecoder() = default;

std::size_t CodePageRecoder::SystemRecode(std::string_view text, char* out) const {
  return pages_->recoder.Recode(text, out);
}

std::optional<InexactCharacter> CodePageRecoder::SystemFirstInexact(std::string_view text) const {
  return pages_->recoder.FirstInexact(text);
}

}  // namespace platform

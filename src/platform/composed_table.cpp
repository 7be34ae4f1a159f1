#include "platform/composed_table.h"

#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/code_page_recoder.h"

namespace platform {
namespace {

// What the recoder makes of every byte alone; false where some byte is no
// whole character alone (a lead byte, UTF-8) or becomes other than one byte.
bool RecodeEveryByte(const CodePageRecoder& recoder, unsigned char (&bytes)[256]) {
  char out[CodePageRecoder::kMaxBytesPerByte + CodePageRecoder::kMaxEndLineBytes];
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char source = static_cast<char>(byte);
    const std::string_view alone(&source, 1);
    if (recoder.WholeCharacters(alone) != 1 || recoder.Recode(alone, out) != 1) return false;
    bytes[byte] = static_cast<unsigned char>(out[0]);
  }
  return true;
}

void MarkInexact(const CodePageRecoder& recoder, ComposedTable& composed) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char source = static_cast<char>(byte);
    const auto inexact = recoder.FirstInexact(std::string_view(&source, 1));
    if (!inexact) continue;
    composed.inexact[byte] = composed.any_inexact = true;
    composed.code_point[byte] = inexact->code_point;
  }
}

// Pages of shift states and of units of two or four bytes are never one
// byte a character, whatever a byte alone gives.
std::shared_ptr<const ComposedTable> Compose(unsigned from_page, unsigned to_page) {
  if (IsOwnCodecPage(from_page) || IsOwnCodecPage(to_page) || from_page == kUtf8CodePage) {
    return nullptr;
  }
  const CodePageRecoder recoder(from_page, to_page);
  unsigned char bytes[256];
  if (!RecodeEveryByte(recoder, bytes)) return nullptr;
  auto composed = std::make_shared<ComposedTable>(bytes);
  MarkInexact(recoder, *composed);
  return composed;
}

}  // namespace

std::shared_ptr<const ComposedTable> ComposedTableFor(unsigned from_page, unsigned to_page) {
  static std::mutex lock;
  static std::map<std::pair<unsigned, unsigned>, std::shared_ptr<const ComposedTable>> tables;
  std::lock_guard<std::mutex> held(lock);
  const auto key = std::make_pair(from_page, to_page);
  auto found = tables.find(key);
  if (found == tables.end()) found = tables.emplace(key, Compose(from_page, to_page)).first;
  return found->second;
}

}  // namespace platform

#include "gui/qt/form_font.h"

#include <QStringList>

#include "gui/qt/qt_text.h"

namespace {

// The design's own font is rarely installed off Windows. The fonts made to
// Arial's widths come next: they are close to the design font's widths, so
// captions fit the controls laid out for it. Failing those, any sans serif.
QStringList FamiliesFor(const TFont& font) {
  return {ToQString(font.name), "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
          "Helvetica"};
}

}  // namespace

QFont FormFont(const TFont& font, const DpiScale& scale) {
  QFont result;
  result.setFamilies(FamiliesFor(font));
  result.setStyleHint(QFont::SansSerif);
  // A negative height is the character height in pixels; a positive one also
  // counts the space above the letters, taken here as part of them.
  const int height = font.height < 0 ? -font.height : font.height;
  result.setPixelSize(scale(height));
  return result;
}

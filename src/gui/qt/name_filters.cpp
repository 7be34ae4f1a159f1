#include "gui/qt/name_filters.h"

#include <QString>

namespace {

QString QtPatterns(const QString& patterns) {
  QStringList qt_patterns;
  for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    qt_patterns.append(trimmed == "*.*" ? QString("*") : trimmed);
  }
  return qt_patterns.join(' ');
}

// The display text usually repeats the patterns at its end; Qt shows its own
// list there instead, so that it reads what it matches.
QString QtNameFilter(const QString& display, const QString& patterns) {
  QString text = display.trimmed();
  const QString repeated = "(" + patterns + ")";
  if (text.endsWith(repeated)) text = text.chopped(repeated.size()).trimmed();
  return text + " (" + QtPatterns(patterns) + ")";
}

}  // namespace

// A display text without patterns after it is left out.
QStringList QtNameFilters(std::string_view filter) {
  const QStringList parts =
      QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters.append(QtNameFilter(parts[i], parts[i + 1]));
  }
  return filters;
}

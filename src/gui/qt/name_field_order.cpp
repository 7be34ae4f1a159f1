/*
 * Sorts the dialog's chosen files by where each file's name first stands in the name field's text.
 */
#include "gui/qt/name_field_order.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

// Several names stand in quotes, each whole; a single one may stand bare.
qsizetype PositionInField(const QString& file, const QString& name_field) {
  const QString name = QFileInfo(file).fileName();
  qsizetype position = name_field.indexOf('"' + name + '"');
  // The bare search is skipped once the field holds a quote, so a.txt is not found inside
  // "data.txt".
  if (position < 0 && !name_field.contains('"')) position = name_field.indexOf(name);
  return position < 0 ? std::numeric_limits<qsizetype>::max() : position;
}

}  // namespace

QStringList InNameFieldOrder(const QStringList& files, const QString& name_field) {
  QStringList ordered = files;
  // Files the field does not name all compare equal at the largest position; only a stable sort
  // keeps their order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&name_field](const QString& a, const QString& b) {
                     return PositionInField(a, name_field) < PositionInField(b, name_field);
                   });
  return ordered;
}

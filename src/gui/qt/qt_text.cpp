/*
 * Converts text as UTF-8, but paths through QFile's file name encoding, in both directions.
 */
#include "gui/qt/qt_text.h"

#include <QFile>

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

#pragma once

#include <QString>
#include <string>

// The class layer keeps text in UTF-8 and paths as the file system's bytes;
// Qt keeps both as QString.
QString ToQString(const std::string& text);
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

#pragma once

#include <QStringList>
#include <string_view>

// The open dialog's filter as Qt's file dialog takes it. The filter is pairs
// of a display text and patterns, all separated by '|', the patterns of a pair
// by ';'; Qt takes a string per pair, its patterns in parentheses at the end,
// separated by spaces. "*.*" means every file, on Linux "*".
QStringList QtNameFilters(std::string_view filter);

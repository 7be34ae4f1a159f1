#pragma once

#include <string>
#include <string_view>

// What in a text is no language: HTML and XML tags and entities, and the
// escape sequences that colour a terminal's screen (ESC [ ... m). They are
// ASCII, so they read alike in every page, but they stand between the
// letters around them and would make a page's reading of those look odd.

// `bytes` with each tag, entity and escape sequence made one space; the text
// as it is where it holds none.
std::string WithoutMarkup(std::string_view bytes);

// The page a text names for itself near its start: an XML declaration's
// encoding, an HTML meta's charset, or an editor's `coding:` line; 0 where it
// names none the program can recode. UTF-8 is 65001.
unsigned DeclaredPage(std::string_view bytes);

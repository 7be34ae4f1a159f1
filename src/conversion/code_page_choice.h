#pragma once

#include "platform/code_page.h"

// Code pages chosen in place of the system's pair, as the command line can:
// the text then goes through Unicode from one page to the other, so UTF-8 is
// possible on either side. The window always uses the system's pair.
struct CodePageChoice {
  platform::CodePagePair pages;
  // Whether a character without an exact counterpart stops the file, rather
  // than becoming a look-alike or the default character.
  bool strict = false;
};

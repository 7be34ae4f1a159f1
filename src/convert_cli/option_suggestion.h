#pragma once

#include <string>
#include <string_view>

// The long option a mistyped one most likely meant: the one long name of the
// option table that the typed name begins, else the one within two edits of
// it (a letter added, dropped or changed; two swapped count two). Empty where
// no name or more than one is that close, so that a guess is never offered
// as if it were sure. Only the name before any '=' is weighed.
std::string SuggestedOption(std::string_view argument);

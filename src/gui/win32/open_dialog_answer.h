#pragma once

#include <string>
#include <string_view>
#include <vector>

// The files an open dialog returns in its UTF-16 file buffer, as full paths
// in the dialog's order, in UTF-8. The buffer holds parts ended by '\0', the last one
// empty: one part is a single file's full path; more are a folder and the
// names chosen in it. A name the dialog already gives as an absolute path
// (one typed with its own folder) stays as it is.
std::vector<std::string> FilesFromDialogBuffer(std::u16string_view buffer);

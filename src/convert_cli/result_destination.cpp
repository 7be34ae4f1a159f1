#include "convert_cli/result_destination.h"

#include <vector>

#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "conversion/unsupported_text_error.h"
#include "platform/path.h"
#include "platform/replacement.h"

std::string ResultDestination::Path() const {
  switch (options_.place) {
    case ResultPlace::kInPlace:
      return file_.path;
    case ResultPlace::kOutputFolder:
      return platform::PathInFolder(output_->Path(), file_.below);
    case ResultPlace::kBeside:
      break;
  }
  return ResultPath(file_.path, options_.prefix);
}

std::string ResultDestination::WouldBecome(const std::string& read_as) const {
  std::string line = file_.path + " -> ";
  if (file_.standard_streams) {
    line += "standard output";
  } else {
    line += Path();
    if (options_.place == ResultPlace::kInPlace) line += " (in place)";
  }
  if (options_.detect_source) line += " (read as " + read_as + ")";
  return line;
}

void ResultDestination::Create(TextWriter& result, const OpenedSource& source,
                               platform::FileHandle model) {
  if (file_.standard_streams) {
    report_.BeforeStandardOutput();
    return result.OpenStandardOutput();
  }
  if (options_.place == ResultPlace::kOutputFolder) {
    return CreateInOutputFolder(result, source, model);
  }
  std::string name = source.Name();
  if (options_.place == ResultPlace::kBeside) name = std::string(options_.prefix) + name;
  result.CreateIn(source.Folder(), name, model);
  if (options_.place == ResultPlace::kInPlace) KeepWhatInPlaceKeeps(result, source, model);
}

// A result that would land on its own source is refused, as in-place
// conversion is asked for by name.
void ResultDestination::CreateInOutputFolder(TextWriter& result, const OpenedSource& source,
                                             platform::FileHandle model) {
  output_folder_ = output_->FolderFor(file_.below, file_.walked.get());
  const platform::FolderHandle folder = output_folder_->Get();
  const std::string name = file_.below.substr(platform::FileNameStart(file_.below));
  platform::FileStatus there;
  if (platform::StatusIn(folder, name, &there) == platform::kSuccess &&
      there.identity == source.Status().identity) {
    throw UnsupportedTextError("its result would replace it; use --in-place for that");
  }
  result.CreateIn(folder, name, model);
}

// A file converted in place keeps its owner, group, access list and extended
// attributes, or it is refused; what only the system may set and it will not
// is said. Its permission bits follow once it is written.
void ResultDestination::KeepWhatInPlaceKeeps(TextWriter& result, const OpenedSource& source,
                                             platform::FileHandle model) {
  CheckIo(platform::KeepOwner(result.Handle(), source.Status()), file_.path);
  std::vector<std::string> not_kept;
  CheckIo(platform::KeepAttributes(result.Handle(), model, &not_kept), file_.path);
  for (const std::string& attribute : not_kept) {
    report_.Note("warning: its attribute " + attribute + " is not kept");
  }
}

// What a write would undo: Linux clears the set-ID bits when a user who is
// not root writes to a file, and every write sets its date.
void ResultDestination::KeepAfterTheLastWrite(TextWriter& result, const OpenedSource& source,
                                              platform::FileHandle model) const {
  if (options_.place == ResultPlace::kInPlace) {
    CheckIo(platform::KeepPermissions(result.Handle(), source.Status()), file_.path);
  }
  if (options_.keep_date) {
    CheckIo(platform::KeepModificationTime(result.Handle(), model), Path());
  }
}

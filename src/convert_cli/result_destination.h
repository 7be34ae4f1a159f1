#pragma once

#include <string>

#include "conversion/text_writer.h"
#include "convert_cli/file_options.h"
#include "convert_cli/file_report.h"
#include "convert_cli/held_folder.h"
#include "convert_cli/opened_source.h"
#include "convert_cli/output_tree.h"
#include "convert_cli/source_file.h"

// Where a file's result goes (beside it under the direction's prefix, in its
// place, below an output folder, or to standard output), and what it keeps
// of its source there. `output` is where results go with
// ResultPlace::kOutputFolder.
class ResultDestination {
 public:
  ResultDestination(const SourceFile& file, const FileOptions& options, OutputTree* output,
                    FileReport& report)
      : file_(file), options_(options), output_(output), report_(report) {}

  // As the user knows the path.
  std::string Path() const;
  // What a dry run says the file would become, read as `read_as` where its
  // page is detected.
  std::string WouldBecome(const std::string& read_as) const;
  // The result's file, under no name of its own until it is put in place;
  // in place with the source's owner, group and attributes.
  void Create(TextWriter& result, const OpenedSource& source, platform::FileHandle model);
  // Once the result is written, what a write would have undone.
  void KeepAfterTheLastWrite(TextWriter& result, const OpenedSource& source,
                             platform::FileHandle model) const;

 private:
  void CreateInOutputFolder(TextWriter& result, const OpenedSource& source,
                            platform::FileHandle model);
  void KeepWhatInPlaceKeeps(TextWriter& result, const OpenedSource& source,
                            platform::FileHandle model);

  const SourceFile& file_;
  const FileOptions& options_;
  OutputTree* output_;
  FileReport& report_;
  // The folder of the output folder's tree the result goes to, held open
  // until the result is in place or given up.
  HeldFolderPointer output_folder_;
};

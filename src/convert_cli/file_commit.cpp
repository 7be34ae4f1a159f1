/*
 * Takes the result's identity first, then finishes it, rechecks the source and puts the result in
 * place.
 */
#include "convert_cli/file_commit.h"

#include "conversion/in_out_error.h"
#include "convert_cli/conversion_errors.h"

platform::FileIdentity CommitResult(FileEngine& engine, OpenedSource& source,
                                    const std::string& result_path) {
  TextWriter& result = engine.Result();
  platform::FileStatus status;  // while it is open: on Linux, finished closes it
  CheckIo(platform::StatusOfFile(result.Handle(), &status), result_path);
  result.Finish();
  // Needs the source's open handle, so it comes before the close.
  source.CheckUnchanged(engine.Source().Handle());
  engine.Source().Close();
  if (!result.PutInPlaceOfSource(source.Watch())) throw SourceChangedError();
  // Reached only when the result kept its place.
  source.LetGo();
  return status.identity;
}

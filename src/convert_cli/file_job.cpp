#include "convert_cli/file_job.h"

FileJob::FileJob(const SourceFile& file, const FileOptions& options, OutputTree* output,
                 std::uint64_t number)
    : file_(file), number_(number) {
  conversion_.emplace(file_, options, output, report_);
}

// Only what std::exception covers is caught, as a run converting one file
// at a time catches no more.
void FileJob::Prepare() {
  prepared_ = true;
  try {
    outcome_ = conversion_->Prepare();
  } catch (const std::exception&) {
    failure_ = std::current_exception();
  }
}

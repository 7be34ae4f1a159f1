#pragma once

#include <string>
#include <vector>

#include "convert_cli/file_report.h"

// What a file converted beside others tells, kept until its turn comes in
// the walk's order, and then told as it would have been at once. How far
// it has got is not told: its status line is not up yet.
class RecordedReport : public FileReport {
 public:
  void Converting() override { events_.push_back({true, {}}); }
  void Note(const std::string& text) override { events_.push_back({false, text}); }
  ReadProgress* Progress() override { return nullptr; }
  void BeforeStandardOutput() override {}

  void TellTo(FileReport& report) const {
    for (const Event& event : events_) {
      if (event.converting) {
        report.Converting();
      } else {
        report.Note(event.note);
      }
    }
  }

 private:
  struct Event {
    bool converting;
    std::string note;
  };
  std::vector<Event> events_;
};

// The detector alone on many files, for the detection benchmark and for
// setting the sureness thresholds: reads the files named on standard input,
// one a line, detects each as DetectText would for a system whose pair is
// OEM ANSI (the arguments), and prints a line for each:
//   path TAB page TAB sureness TAB margin TAB bits TAB next page
// then the time the detection took, all files together, reading them left
// out: "time TAB seconds TAB bytes TAB processor seconds". The processor's
// time says more on a busy machine, where the wall clock counts the waits.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "detection/text_detection.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const char* SurenessName(Sureness sureness) {
  return sureness == Sureness::kSure ? "sure" : sureness == Sureness::kLikely ? "likely" : "unsure";
}

std::size_t HighBytes(const std::string& bytes) {
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const platform::CodePagePair pair{argc > 2 ? static_cast<unsigned>(std::stoul(argv[1])) : 437u,
                                    argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1252u};
  std::vector<std::string> paths, contents;
  for (std::string path; std::getline(std::cin, path);) {
    paths.push_back(path);
    contents.push_back(Contents(path));
  }
  std::vector<TextDetection> detections(paths.size());
  std::size_t bytes = 0;
  const std::clock_t processor_start = std::clock();
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    detections[i] = DetectText(contents[i], pair);
    bytes += contents[i].size();
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double processor = static_cast<double>(std::clock() - processor_start) / CLOCKS_PER_SEC;
  std::ostringstream out;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const TextDetection& d = detections[i];
    out << paths[i] << '\t' << d.page << '\t' << SurenessName(d.sureness) << '\t' << d.margin
        << '\t' << d.margin * static_cast<double>(std::max<std::size_t>(1, HighBytes(contents[i])))
        << '\t' << d.runner_up << '\n';
  }
  out << "time\t" << took.count() << '\t' << bytes << '\t' << processor << '\n';
  std::cout << out.str();
}

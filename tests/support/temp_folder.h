#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A new empty folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` inside the folder, as the program takes paths.
  std::string File(const std::string& name) const;
  // Writes sources a.txt, b.txt, ... holding "line a\n", "line b\n", ...;
  // returns their paths in that order.
  std::vector<std::string> MakeLetteredSources(int count) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

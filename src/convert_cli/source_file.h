#pragma once

#include <optional>
#include <string>

#include "convert_cli/held_folder.h"
#include "platform/file.h"
#include "platform/folder.h"

// A file to convert as the walk hands it over: reached through the open
// folder it was found in, by its name there, never by a path another user
// could redirect meanwhile.
struct SourceFile {
  // How the user knows it: the path shown in status lines and notes.
  std::string path;
  // The open folder it lies in, and its name there.
  platform::FolderHandle folder = platform::kNoFolder;
  std::string name = {};
  // What the walk saw under the name, for the file opened to be checked
  // against; none for a file named that could not be reached so.
  std::optional<platform::FileIdentity> seen = {};
  // Reached through `folder` and checked against `seen`, whether found in
  // a folder or named on the command line; a link, to be followed (`seen`
  // is then the link's own).
  bool found_in_folder = false;
  bool link = false;
  // Named on the command line: its status line is due at once.
  bool named = false;
  // The file itself, a link's target for a link followed, as far as the walk
  // could tell: a run reaches each file once, however many ways lead to it.
  std::optional<platform::FileIdentity> identity = {};
  // The program's standard input ("-"), whose result goes to standard output.
  bool standard_streams = false;
  // Where its result goes below an output folder: its path below the folder
  // named on the command line, or its name; and its folder as walked, whose
  // permissions and those of the folders above it the output folder's copies
  // take.
  std::string below = {};
  WalkedFolderPointer walked = nullptr;
  // The folder it lies in, kept open for as long as the file needs it.
  HeldFolderPointer held = nullptr;
};

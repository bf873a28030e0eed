#pragma once
// Every authored sound, made into a clip at load and found by name. A sound is named after its file:
// content/sounds/coin.json is "coin".
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundLibrary {
 public:
  static SoundLibrary& Get();

  // Every *.json below the folder, in path order. Problems are appended as
  // "<file>: <json path>: <problem>"; a sound with problems is left out. False when any file had one.
  // The sounds are synthesised on `threads` threads (0: one a core); clips and problems come out the
  // same whatever the count.
  bool LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors, unsigned threads = 0);
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

  // nullptr when no sound has that name.
  ClipPtr Get(const std::string& name) const;
  std::vector<std::string> Names() const;
  void Clear() { clips_.clear(); }

 private:
  struct Entry {
    ClipPtr clip;
    std::string file;
  };
  // One file read and synthesised, touching nothing shared, so files can be made side by side.
  struct Made {
    std::string unreadable;  // why the file could not be read as JSON; empty when it could
    ClipPtr clip;
    std::vector<std::string> errors;
  };
  static Made make(const std::filesystem::path& file);
  // Takes a made file into the library, in load order; false when it had a problem.
  bool adopt(const std::filesystem::path& file, Made made, std::vector<std::string>& errors);
  std::map<std::string, Entry> clips_;
};

}  // namespace engine

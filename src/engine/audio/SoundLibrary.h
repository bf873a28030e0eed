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
  bool LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors);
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
  std::map<std::string, Entry> clips_;
};

}  // namespace engine

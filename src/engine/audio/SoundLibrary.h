#pragma once
// Every authored sound, read and checked at load and found by name. A sound is named after its file:
// content/sounds/coin.json is "coin". Loading finds every problem at once but does not wait for the
// synthesis: the clips are made on background threads, and a clip played before its turn is made on
// the spot (AudioClip), so a sound is never missing and never differs by who made it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundLibrary {
 public:
  static SoundLibrary& Get();

  // How many background threads synthesise a load's clips (a few, by default); none leaves every clip
  // to be made when it is first used.
  static unsigned DefaultMakers();

  // Every *.json below the folder, in path order. Problems are appended as
  // "<file>: <json path>: <problem>"; a sound with problems is left out. False when any file had one.
  bool LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors,
                     unsigned makers = DefaultMakers());
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

  // nullptr when no sound has that name.
  ClipPtr Get(const std::string& name) const;
  std::vector<std::string> Names() const;
  void Clear() { clips_.clear(); }

 private:
  // Reads the file and takes its sound in; false when it had a problem.
  bool adopt(const std::filesystem::path& file, std::vector<std::string>& errors);
  struct Entry {
    ClipPtr clip;
    std::string file;
  };
  std::map<std::string, Entry> clips_;
};

}  // namespace engine

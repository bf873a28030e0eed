/*
 * Keeps one entry per sound name, the name being the file's stem, along with the path it came
 * from. Both load calls go through adopt, which reads, parses and builds a clip and stores it only
 * if all of that succeeded. LoadDirectory then looks the clips up again by name and hands those
 * not yet made to the background threads.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/BackgroundSynthesis.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/core/JsonFile.h"

namespace engine {

SoundLibrary& SoundLibrary::Get() {
  static SoundLibrary library;
  return library;
}

unsigned SoundLibrary::DefaultMakers() {
  // A few are enough: the first sound is asked for seconds after loading, and more would only take
  // cores from the loading itself.
  constexpr unsigned kFewest = 1, kMost = 3;
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives 1.
  // With 8 hardware threads, 8 / 2 = 4 comes down to 3.
  return std::clamp(std::thread::hardware_concurrency() / 2, kFewest, kMost);
}

bool SoundLibrary::LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors, unsigned makers) {
  std::vector<std::filesystem::path> files;
  if (!JsonFilesIn(dir, "sound", files, errors)) return false;
  bool ok = true;
  // adopt stands before `&& ok` so that it runs for every file; the other way round, the first
  // failure would stop later files from being loaded and checked.
  for (const auto& file : files) ok = adopt(file, errors) && ok;
  std::vector<ClipPtr> clips;
  for (const auto& file : files)
    if (ClipPtr clip = Get(file.stem().string()); clip && !clip->made()) clips.push_back(std::move(clip));
  BackgroundSynthesis::Get().Make(std::move(clips), makers);
  return ok;
}

bool SoundLibrary::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return adopt(file, errors);
}

bool SoundLibrary::adopt(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::string where = file.string();
  const std::string name = file.stem().string();
  std::ifstream in(file);
  if (!in) {
    errors.push_back(where + ": cannot be read");
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    // what() starts with the library's own error id, which says nothing to an author.
    std::string why = e.what();
    if (auto cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
    errors.push_back(where + ": /: not valid JSON (" + why + ")");
    return false;
  }
  // Loading the same path again passes this test and replaces its clip; a different path with the
  // same stem is refused, and the earlier sound stays.
  if (auto it = clips_.find(name); it != clips_.end() && it->second.file != where) {
    errors.push_back(where + ": /: a sound named \"" + name + "\" already comes from " + it->second.file);
    return false;
  }
  ClipPtr clip = MakeSound(doc, name, where, errors);
  if (!clip) return false;
  clips_[name] = Entry{std::move(clip), where};
  return true;
}

ClipPtr SoundLibrary::Get(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.clip;
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [name, entry] : clips_) names.push_back(name);
  return names;
}

}  // namespace engine

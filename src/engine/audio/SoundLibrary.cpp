#include "engine/core/JsonFile.h"
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/SoundDefinition.h"

namespace engine {

SoundLibrary& SoundLibrary::Get() {
  static SoundLibrary library;
  return library;
}

bool SoundLibrary::LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors,
                                 unsigned threads) {
  std::vector<std::filesystem::path> files;
  if (!JsonFilesIn(dir, "sound", files, errors)) return false;
  // Each file is made on whichever thread takes it next; adopting them in path order afterwards keeps
  // the library and the problem list independent of the threads.
  std::vector<Made> made(files.size());
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) made[i] = make(files[i]);
  };
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  {
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < std::min<size_t>(threads, files.size()); ++t) helpers.emplace_back(work);
    work();
  }
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) ok = adopt(files[i], std::move(made[i]), errors) && ok;
  return ok;
}

bool SoundLibrary::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return adopt(file, make(file), errors);
}

SoundLibrary::Made SoundLibrary::make(const std::filesystem::path& file) {
  const std::string where = file.string();
  Made made;
  std::ifstream in(file);
  if (!in) {
    made.unreadable = where + ": cannot be read";
    return made;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    // what() starts with the library's own error id, which says nothing to an author.
    std::string why = e.what();
    if (auto cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
    made.unreadable = where + ": /: not valid JSON (" + why + ")";
    return made;
  }
  made.clip = MakeSound(doc, file.stem().string(), where, made.errors);
  return made;
}

bool SoundLibrary::adopt(const std::filesystem::path& file, Made made, std::vector<std::string>& errors) {
  const std::string where = file.string();
  if (!made.unreadable.empty()) {
    errors.push_back(made.unreadable);
    return false;
  }
  const std::string name = file.stem().string();
  if (auto it = clips_.find(name); it != clips_.end() && it->second.file != where) {
    errors.push_back(where + ": /: a sound named \"" + name + "\" already comes from " + it->second.file);
    return false;
  }
  errors.insert(errors.end(), made.errors.begin(), made.errors.end());
  if (!made.clip) return false;
  clips_[name] = Entry{std::move(made.clip), where};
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

/*
 * Turns JSON layout files into MapData lists and gathers problems as it goes instead of stopping
 * at the first. LoadLevelLayouts walks the folders named by Lists, LoadMapDataFile opens each
 * file, and a LayoutReader checks and fills one layout at a time. Success is judged by counting: a
 * step compares the number of problems before and after its work, so a mistake deep inside an
 * element rejects its whole layout while the neighbouring layouts still load. LoadShared and
 * Shared both go through the one holder in sharedLayouts.
 */
#include "level/MapDataLoader.h"

#include "engine/core/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/GameContent.h"
#include "core/LoadedOnce.h"

namespace game {

using nlohmann::json;

namespace {

constexpr int kMaxRepeat = 1000;

// Reads one file's layouts, reporting "<file>: <pointer>: <problem>".
class LayoutReader {
 public:
  // Keeps a reference to the caller's error list and a plain pointer to the ids, so both must
  // outlive the reader.
  LayoutReader(std::string file, std::vector<std::string>& errors, const std::set<std::string>* registered)
      : file_(std::move(file)), errors_(errors), registered_(registered) {}

  bool ok() const { return problems_ == 0; }

  // Everything the reader reports must go through here: ok() and the before/after comparisons look
  // at problems_, and a message pushed straight to errors_ would let a bad layout pass. An empty
  // `at` means the root of the file and is written as "/".
  void Problem(const std::string& at, const std::string& what) {
    errors_.push_back(file_ + ": " + (at.empty() ? "/" : at) + ": " + what);
    ++problems_;
  }

  // Fills `out` while checking, so after false it may be half filled and the caller has to drop
  // it. The result covers this call only, not earlier layouts of the same file.
  bool Layout(const json& v, const std::string& at, MapData& out) {
    int before = problems_;
    if (!v.is_object()) {
      Problem(at, "a layout must be an object");
      return false;
    }
    static const std::set<std::string> known = {"name", "trans", "gRoad", "coinGroup", "treeGroup",
                                                "trapGroup", "roadGroup", "endgameGroup", "other"};
    // A misspelt key is reported; otherwise its list would simply stay empty with no hint why.
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!known.count(it.key())) Problem(at + "/" + it.key(), "unknown key");
    auto name = v.find("name");
    if (name == v.end() || !name->is_string() || name->get<std::string>().empty())
      Problem(at + "/name", "a layout needs a non-empty name");
    else
      out.name = name->get<std::string>();
    // Passing false for inList makes the name optional, skips the registry check and refuses
    // "repeat", as these two are fixed parts of the group and not spawned pieces.
    if (v.contains("trans")) Element(v["trans"], at + "/trans", false, out.trans);
    if (v.contains("gRoad")) Element(v["gRoad"], at + "/gRoad", false, out.gRoad);
    for (auto [key, list] : {std::pair{"coinGroup", &out.coinGroup}, std::pair{"treeGroup", &out.treeGroup},
                             std::pair{"trapGroup", &out.trapGroup}, std::pair{"roadGroup", &out.roadGroup},
                             std::pair{"endgameGroup", &out.endgameGroup}, std::pair{"other", &out.other}})
      if (v.contains(key)) ElementList(v[key], at + "/" + key, *list);
    return problems_ == before;
  }

 private:
  void ElementList(const json& v, const std::string& at, std::vector<MapElement>& out) {
    if (!v.is_array()) {
      Problem(at, "expected a list of elements");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string here = at + "/" + std::to_string(i);
      MapElement e;
      // A rejected element does not end the loop, so the remaining ones are checked in the same
      // run. The layout is lost all the same, because the problem has been counted.
      if (!Element(v[i], here, true, e)) continue;
      int count = 1;
      engine::vec3 step{0.0f};
      if (v[i].contains("repeat") && !Repeat(v[i]["repeat"], here + "/repeat", count, step)) continue;
      for (int k = 0; k < count; ++k) {
        out.push_back(e);
        // Each copy is offset from the authored position, not from the copy before. Position (0,
        // 0, 10) with count 3 and step (0, 0, 2) gives z 10, 12 and 14. Without "repeat", count 1
        // and a zero step give the element itself.
        out.back().localPosition += step * static_cast<float>(k);
      }
    }
  }

  bool Element(const json& v, const std::string& at, bool inList, MapElement& out) {
    int before = problems_;
    if (!v.is_object()) {
      Problem(at, "an element must be an object");
      return false;
    }
    static const std::set<std::string> known = {"name", "localPosition", "localRotation", "localScale", "force", "repeat"};
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!known.count(it.key()) || (!inList && it.key() == "repeat")) Problem(at + "/" + it.key(), "unknown key");
    auto name = v.find("name");
    if (name != v.end()) {
      if (!name->is_string() || name->get<std::string>().empty())
        Problem(at + "/name", "expected a non-empty text");
      else if (inList && registered_ && !registered_->count(name->get<std::string>()))
        Problem(at + "/name", "\"" + name->get<std::string>() + "\" is not an id of the template registry");
      else
        out.name = name->get<std::string>();
    } else if (inList) {
      Problem(at + "/name", "an element needs the id of its piece");
    }
    Vec(v, at, "localPosition", out.localPosition);
    Vec(v, at, "localRotation", out.localRotation);
    Vec(v, at, "localScale", out.localScale);
    Vec(v, at, "force", out.force);
    return problems_ == before;
  }

  bool Repeat(const json& v, const std::string& at, int& count, engine::vec3& step) {
    int before = problems_;
    if (!v.is_object()) {
      Problem(at, "expected {\"count\": n, \"step\": [x, y, z]}");
      return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "count" && it.key() != "step") Problem(at + "/" + it.key(), "unknown key");
    auto c = v.find("count");
    // The type is tested before get, which would throw on a text. A value written as 3.0 is a
    // floating-point number to the JSON library and is refused.
    if (c == v.end() || !c->is_number_integer() || c->get<int>() < 1 || c->get<int>() > kMaxRepeat)
      Problem(at + "/count", "expected a whole number from 1 to " + std::to_string(kMaxRepeat));
    else
      count = c->get<int>();
    // Vec passes over an absent key without complaint, so a required one has to be tested here.
    if (!v.contains("step"))
      Problem(at + "/step", "expected [x, y, z]");
    else
      Vec(v, at, "step", step);
    return problems_ == before;
  }

  // An absent or malformed value leaves `out` untouched. That is how an element without
  // "localScale" keeps scale 1, and one without "force" keeps the zero that stands for the
  // default.
  void Vec(const json& obj, const std::string& at, const char* key, engine::vec3& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const json& v = *it;
    bool good = v.is_array() && v.size() == 3;
    for (size_t i = 0; good && i < 3; ++i) good = v[i].is_number() && std::isfinite(v[i].get<double>());
    if (!good) {
      Problem(at + "/" + key, "expected [x, y, z] (three numbers)");
      return;
    }
    out = engine::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  std::string file_;
  std::vector<std::string>& errors_;
  const std::set<std::string>* registered_;  // the ids elements may name; null: not checked
  int problems_ = 0;
};

}  // namespace

// The pointers lead into this object, so the result must not outlive it. The loader uses the text
// both as the folder name and in its messages.
std::vector<std::pair<const char*, std::vector<MapData>*>> LevelLayouts::Lists() {
  return {{"mapData", &mapData},         {"mapSwim", &mapSwim},
          {"mapHitRun", &mapHitRun},     {"mapFly", &mapFly},
          {"mapRaceAnimal", &mapRaceAnimal}, {"mapBoss", &mapBoss},
          {"mapJump", &mapJump},         {"GroupElement", &GroupElement},
          {"GroupElementStart", &GroupElementStart}, {"GroupElementBonus", &GroupElementBonus},
          {"GroupBonusEndLand", &GroupBonusEndLand}};
}

bool LoadMapDataFile(const std::filesystem::path& path, std::vector<MapData>& out, std::vector<std::string>& errors,
                     const std::set<std::string>* registered) {
  const std::string file = path.string();
  json doc = engine::ReadJsonFile(path, errors);
  if (doc.is_null()) return false;
  LayoutReader reader(file, errors, registered);
  if (doc.is_object() && doc.contains("layouts")) {
    // An extra key fails the file, but the listed layouts are still read, so their own problems
    // show up in the same run.
    if (doc.size() != 1) reader.Problem("", "a file with \"layouts\" holds nothing else");
    const json& list = doc["layouts"];
    if (!list.is_array()) {
      reader.Problem("/layouts", "expected a list of layouts");
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      MapData m;
      if (reader.Layout(list[i], "/layouts/" + std::to_string(i), m)) out.push_back(std::move(m));
    }
  } else {
    MapData m;
    if (reader.Layout(doc, "", m)) out.push_back(std::move(m));
  }
  return reader.ok();
}

bool LoadLevelLayouts(const std::filesystem::path& levelsDir, LevelLayouts& out, std::vector<std::string>& errors,
                      const std::set<std::string>* registered) {
  size_t before = errors.size();
  for (auto [folder, list] : out.Lists()) {
    const std::filesystem::path dir = levelsDir / folder;
    std::error_code ec;
    // The error_code form reports failure by returning false instead of throwing, so a folder that
    // cannot be examined is treated like a missing one.
    if (!std::filesystem::is_directory(dir, ec)) {
      errors.push_back(dir.string() + ": /: the layout folder is missing");
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no promised order. Sorting gives each layout a stable index for a
    // given set of files, which matters because layouts are drawn by index.
    std::sort(files.begin(), files.end());
    // Made anew for each folder, so the same layout name may appear in two different lists.
    std::set<std::string> names;
    for (const auto& f : files) {
      size_t first = list->size();
      LoadMapDataFile(f, *list, errors, registered);
      // Only the entries this file has just added are tested; starting at 0 would report the
      // earlier ones as duplicates of themselves. A duplicate is reported but stays in the list.
      for (size_t i = first; i < list->size(); ++i)
        if (!names.insert((*list)[i].name).second)
          errors.push_back(f.string() + ": /: the layout name \"" + (*list)[i].name + "\" is used twice in " + folder);
    }
    if (list->empty()) errors.push_back(dir.string() + ": /: the list " + std::string(folder) + " has no layout");
  }
  return errors.size() == before;
}

namespace {
LoadedOnce<LevelLayouts>& sharedLayouts() {
  // A local static is built on the first call, so it does not depend on the order in which other
  // globals are initialised.
  static LoadedOnce<LevelLayouts> l;
  return l;
}
}  // namespace

bool LevelLayouts::LoadShared(const std::set<std::string>* registered, std::vector<std::string>& problems) {
  // Passes `registered` on, so element ids are checked on this path; the loader given by Shared
  // leaves that argument null and skips the check.
  return sharedLayouts().Load(
      [&](LevelLayouts& l, std::vector<std::string>& p) { return LoadLevelLayouts(GameContent::Dir() / "levels", l, p, registered); },
      problems);
}

const LevelLayouts& LevelLayouts::Shared() {
  return sharedLayouts().Get([](LevelLayouts& l, std::vector<std::string>& p) {
    return LoadLevelLayouts(GameContent::Dir() / "levels", l, p);
  });
}

}  // namespace game

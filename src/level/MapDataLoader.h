#pragma once
// Reading authored layouts (format in content/levels/README.md). Problems are reported as
// "<file>: <json pointer>: <problem>"; a layout with a problem is left out.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/MapData.h"

namespace game {

struct LevelLayouts {
  // The layouts of each play mode; the data owner copies them.
  std::vector<MapData> mapData, mapSwim, mapHitRun, mapFly, mapRaceAnimal, mapBoss, mapJump;
  // The group layouts of the generator; LoadPrefab takes them.
  std::vector<MapData> GroupElement, GroupElementStart, GroupElementBonus, GroupBonusEndLand;

  // The folder name of every list (the list's own name) with the list.
  std::vector<std::pair<const char*, std::vector<MapData>*>> Lists();

  // The process-wide layouts from <content>/levels: loaded by the content check, with the ids of the
  // template registry that elements may name, or else on first use (problems are logged).
  static bool LoadShared(const std::set<std::string>* registered, std::vector<std::string>& problems);
  static const LevelLayouts& Shared();
};

// One file: a layout object, or {"layouts": [layout, ...]}. Valid layouts are appended to `out`. With
// `registered`, an element naming an id outside it is a problem (its layout is left out).
bool LoadMapDataFile(const std::filesystem::path& path, std::vector<MapData>& out, std::vector<std::string>& errors,
                     const std::set<std::string>* registered = nullptr);

// Every list from its folder under `levelsDir` (levelsDir/mapData/*.json, ...), files in name order.
// A missing folder or an empty list is a problem: the game draws from every list.
bool LoadLevelLayouts(const std::filesystem::path& levelsDir, LevelLayouts& out, std::vector<std::string>& errors,
                      const std::set<std::string>* registered = nullptr);

}  // namespace game

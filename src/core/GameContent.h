#pragma once
// All authored content, loaded and checked once per process: the game tables, the block models turned
// into templates, the authored templates and screens. The data owner and the other components take
// their authored tables from here.
#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/Tables.h"
#include "level/BlockModel.h"

namespace game {

struct GameContent {
  std::vector<Data_CharSkin> listCharSkin;
  std::vector<WeaponData> listWeapon;
  std::vector<PlayerDance> dances;
  std::vector<IslandDataScriptable> island;
  BuildScriptable buildAnimal;
  PrefabScriptable prefabsBuild;
  std::vector<engine::vec4> listColorsChar, listColors;
  std::vector<Country> countrys;
  S_ChestReward rewardDefine;
  std::vector<DataMode> dataMode;
  std::vector<BlockModel> models;
  nlohmann::json settings;   // per-product settings (service keys and identifiers)

  // The content folder: the build's content/ unless `game --content DIR` chose another (set before
  // anything is loaded).
  static std::filesystem::path Dir();
  static void SetDir(const std::filesystem::path& dir);
  // Loads everything under `dir`; every problem found is appended ("<file>: <json path>: <problem>").
  bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems);
  // The process-wide content, loaded on first use (problems are logged).
  static const GameContent& Get();
  static bool LoadShared(std::vector<std::string>& problems);

  const BlockModel* FindModel(const std::string& name) const;
  // The file a block model's template names as its source: "<dir>/models/<model>".
  static std::string ModelTemplateFile(const std::filesystem::path& dir, const std::string& model);
};

}  // namespace game

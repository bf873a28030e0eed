#pragma once
// The data owner: the player record and the authored tables for the whole run. It lives in the start
// scene and survives every later scene load.
#include <map>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/Tables.h"
#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

class LoadingScreen;

class DataManager : public engine::Component {
 public:
  static inline engine::Ref<DataManager> Instance;

  PlayerData playerData;
  std::vector<PlayerDance> dances;                  // the authored dance catalogue
  std::vector<IslandDataScriptable> island;         // home-island stages
  std::map<ID, Prefab> dicPrefab;                   // structure registry by id, built at load
  PrefabScriptable prefabsBuild;
  bool isLoad = false;
  engine::Ref<LoadingScreen> loadingScreen;
  bool isTest = false;
  BuildScriptable buildAnimal;
  std::vector<MapData> mapData, mapSwim, mapHitRun, mapFly, mapRaceAnimal, mapBoss, mapJump;
  std::vector<Data_CharSkin> listCharSkin;
  std::vector<engine::vec4> listColorsChar;
  std::vector<engine::vec4> listColors;
  std::vector<WeaponData> listWeapon;
  PlayerData initialRecord;                         // authored first-run values

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void ReadFields(engine::FieldReader& f) override;

  void Game_Load();
  void Game_Save();
  void Game_ClearData();
  void LoadListCharSkin();
  void LoadListWeapon();
  int GetOfferWeapon();
  void Game_Add_Dance(const PlayerDance& dance);
  void UnWearDance();
  void Wear_Dance(const PlayerDance& dance);
  const PlayerDance* Dance_Get(Dance_Type type) const;
  const PlayerDance* Dance_Default() const;
  int Island_Count() const;
  // The template registered for a structure, empty when none.
  std::string Get_Prefab_From_Island(ID id) const;

 private:
  // Keeps the stored text the load could not take as it was, under a key of its own, with one log line.
  void keepOriginalRecord(const std::string& text, const std::vector<std::string>& problems, bool readable);
};

}  // namespace game

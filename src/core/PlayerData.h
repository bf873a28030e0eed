#pragma once
// The saved player record. Its JSON keys are the field names, in declaration order, on one line; this is
// the only place the stored format is defined.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTables.h"

namespace game {

struct PlayerDance {
  std::string obj;       // the authored dance object's name (meaningful only while running)
  int type = 0;          // Dance_Type
  int price = 0;
  std::string avatar;    // the authored picture's name (meaningful only while running)
  bool isLock = true;
  bool isEquip = false;
};

struct Island {
  int islandType = 0;    // IslandType
  int id = 0;            // ID
};

struct IslandGroup {
  std::vector<Island> group;
  bool isComplete = false;
};

struct BuildComplete {
  int id = 0;            // ID
  int ratio = 0;         // per cent built
  int block = 0;         // blocks placed
};

struct UnlockItem {
  int id = 0;            // skin index; 0 with progress 0 means "none"
  float progress = 0.0f;
};

struct FirebaseData {
  int checkLevel = 0;
  int checkpoint = 1;
  int days_retent = 0;
  int days_played = 0;
  std::string timeInstall;
  std::string timeCurrent;
};

struct CharSkin_Save {
  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  int amountVideAds = 0;
  bool play1Game_Unlock1Time = false;
};

struct Weapon_Save {
  int id = 0;
  std::string keyID;
  bool isUnlock = false;
};

struct PlayerData {
  int level = 0;
  int gold = 0;
  int key = 0;
  int level_Weapon = 0;
  int level_Earning = 0;
  int levelMini = 0;
  std::vector<PlayerDance> dances;
  bool isFirstIsland = true;
  std::vector<IslandGroup> island;
  int islandLevel = 0;
  int islandHammer = 0;
  std::vector<BuildComplete> buildComplete;
  UnlockItem unlockItem;
  FirebaseData firebaseData;
  int idCharSkin = 0;
  std::vector<CharSkin_Save> listCharSkin;
  int idWeapon = 0;
  std::vector<Weapon_Save> listWeapon;

  // The structure under construction (the last entry); nullptr before the first run set it up.
  BuildComplete* BuildComplete_Get() { return buildComplete.empty() ? nullptr : &buildComplete.back(); }
  bool ShowWeaponOffer() const { return buildComplete.size() > 1; }
  UnlockItem& GetUnLockItem() { return unlockItem; }
  // Draws a new unlock target among the locked skins; false when there is none to draw (or skin 0 came up).
  bool RefreshUnlockItem();

  // The stored text: one compact JSON object, keys in declaration order.
  std::string ToJson() const;
  // Parses stored text. nullopt when it is no JSON object at all; otherwise the record, with every value
  // it could not take left at its default (or brought to the nearest int) and named in `problems`
  // ("/gold: expected an integer; the default is kept"). Quiet for keys an older version did not write;
  // a stored record (not an authored partial one) must have at least `level` and `gold`.
  static std::optional<PlayerData> FromJson(const std::string& text, std::vector<std::string>& problems, bool stored = true);
};

}  // namespace game

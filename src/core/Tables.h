#pragma once
// The authored game tables as the game reads them: skins, weapons, dances, islands, the build order and
// the structure registry, colours, countries, chest prizes and mode records.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace game {

// A texture made in code from its description ({"pattern": ..., "colors": [...], "scale": n}).
using TextureDescription = nlohmann::json;

struct CharSkin_Component {
  CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;
  engine::vec3 pos_Skin{0.0f};
  engine::vec3 rot_Skin{0.0f};
  float sca_Skin = 1.0f;
  bool isSkinMesh = false;
  std::string obj_3D;                       // template of the part model
  std::optional<TextureDescription> texture;
  engine::vec3 pos_Skin_Offer{0.0f};
  engine::vec3 rot_Skin_Offer{0.0f};
  float sca_Skin_Offer = 1.0f;
};

struct Data_CharSkin {
  std::string keyID;
  std::string nameCharSkin;
  CharSkin_Type type = CharSkin_Type::None;
  Property_CharSkin property = Property_CharSkin::None;
  int valueProperty = 0;
  int costUnlock = 0;
  int amountVideoAds = 0;
  bool HideOnIOS = false;
  int idMaterial = -1;
  std::optional<TextureDescription> texure_Skin;
  bool hasIcon = false;                     // "iconSkin": the skin has a picture (shop/ItemPictures draws it)
  std::vector<CharSkin_Component> listComponent;
};

struct WeaponData {
  std::string keyID;
  std::string nameWeapon;
  int costUnlock = 0;
  std::string rightHandObject;              // template of the model held in the right hand
  engine::vec3 handPosition{0.0f};          // the model's own placement in the hand
  engine::vec3 handRotation{0.0f};
  float handScale = 1.0f;
  std::vector<engine::vec4> listColor;      // one colour per material of the model
  bool hasIcon = false;                     // "iconSkin": the weapon has a picture
};

struct IslandData {
  IslandType type = IslandType::House;
  std::vector<ID> id;
  engine::vec3 position{0.0f};              // where the slot stands on the island
  float rotationY = 0.0f;
};

struct IslandDataScriptable {
  std::vector<IslandData> island;
};

struct BuildScriptable {
  IslandType type = IslandType::Animal;
  std::vector<ID> builds;
};

struct Prefab {
  ID id = ID::NONE;
  std::string prefab;                       // template name
  engine::TexturePtr icon;
};

struct PrefabScriptable {
  std::vector<Prefab> prefabs;
};

struct Country {
  TextureDescription icon;
  engine::TexturePtr iconTexture;
  std::vector<std::string> names;
};

struct S_ChestRewardInfo {
  LuckyReward type = LuckyReward::Gold;
  TextureDescription icon;
  int valueMin = 0;
  int valueMax = 0;
};

struct S_ChestReward {
  std::vector<S_ChestRewardInfo> lstRewardDefine;
};

struct DataMode {
  PlayMode playMode = PlayMode::Normal;
  TextureDescription sprMode;
  int level = 0;
  bool isLock = true;
  bool isOffer = false;
};

}  // namespace game

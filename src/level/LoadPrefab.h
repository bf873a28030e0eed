#pragma once
// The generator's authored pieces: fixed templates by name, and the group layouts that fill the
// generic group. The template names are the component's authored fields; the group layouts come from
// the level layouts (content/levels/groups).
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

struct LevelLayouts;

class LoadPrefab : public engine::Component {
 public:
  static inline engine::Ref<LoadPrefab> Ins;

  std::string groupBase;
  std::string GroupPreStart;
  std::vector<MapData> GroupElement;
  std::vector<MapData> GroupElementStart;
  std::string GroupElementEnd;
  std::vector<std::string> GroupBonus;
  std::string GroupBonusEnd;
  std::vector<std::string> GroupBuilding;
  std::string GroupBonusStart;
  std::vector<MapData> GroupElementBonus;
  std::vector<MapData> GroupBonusEndLand;
  std::vector<std::string> GroupChest;

  // Claims the single instance and takes the group layouts of the shared level layouts.
  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void TakeGroupLayouts(const LevelLayouts& layouts);
};

}  // namespace game

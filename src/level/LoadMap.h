#pragma once
// The level loader: builds an authored layout out of pooled pieces under five parents, and empties
// them again. The five parents together hold the whole authored level.
#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

class LoadMap : public engine::Component {
 public:
  static inline engine::Ref<LoadMap> Ins;

  engine::Ref<engine::Transform> pGold, pTree, pTrap, pRoad, pEnd;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // Empties the five parents, then places every element of the five lists (an unknown id is logged and
  // skipped). Gates stand at local height -0.55; jump pads get the element's force, or (0, 6, 0) for a
  // zero force; weapon-offer gates offer a locked weapon or go straight back to the pool.
  void genWithData(const MapData& map);
  void clearMap();
  void removeAllChild(engine::Transform& trans);

 private:
  enum class ListRules { None, Trap, JumpPads };
  void placeList(const std::vector<MapElement>& list, engine::Transform* parent, ListRules rules);
};

}  // namespace game

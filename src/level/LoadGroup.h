#pragma once
// The group loader: fills the generic group of a generated level with a group layout. The group's
// first four children are its parents pGold, pTree, pTrap and its road piece pRoad; pieces of the
// layout's `other` list hang directly under the group, after them.
#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

class LoadGroup : public engine::Component {
 public:
  static inline engine::Ref<LoadGroup> Ins;

  engine::Ref<engine::Transform> pGold, pTree, pTrap, pRoad;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // Empties the group, turns it by `map.trans`, poses the road by `map.gRoad` and places the coin, tree,
  // trap (gates at local height -0.35) and other lists; roadGroup and endgameGroup are not used.
  void genWithData(const MapData& map);
  void clearMap();
  void removeAllChild(engine::Transform& trans);

 private:
  void placeList(const std::vector<MapElement>& list, engine::Transform* parent, bool gates);
};

}  // namespace game

/*
 * Rebuilds one generic group from a layout: genWithData clears what the group held, turns the
 * root, poses the road and passes the lists to placeList. Groups are reused, so MapGenerator also
 * calls clearMap before giving one back to the pool.
 */
#include "level/LoadGroup.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/LevelPieces.h"

namespace game {

namespace {

constexpr float kGateHeight = -0.35f;
constexpr int kParentCount = 4;  // pGold, pTree, pTrap, pRoad stay when the group is emptied

}  // namespace

// Each group that awakes overwrites Ins, so it names the latest one; MapGenerator reaches its
// groups through GetComponent instead.
void LoadGroup::Awake() { Ins = this; }

void LoadGroup::ReadFields(engine::FieldReader& f) {
  f.ReadRef("pGold", pGold);
  f.ReadRef("pTree", pTree);
  f.ReadRef("pTrap", pTrap);
  f.ReadRef("pRoad", pRoad);
}

void LoadGroup::genWithData(const MapData& map) {
  clearMap();
  transform().SetLocalEulerAngles(map.trans.localRotation);
  if (pRoad) {
    pRoad->SetLocalPosition(map.gRoad.localPosition);
    pRoad->SetLocalEulerAngles(map.gRoad.localRotation);
    pRoad->SetLocalScale(map.gRoad.localScale);
  }
  placeList(map.coinGroup, pGold.get(), false);
  placeList(map.treeGroup, pTree.get(), false);
  placeList(map.trapGroup, pTrap.get(), true);
  placeList(map.other, &transform(), false);
}

void LoadGroup::placeList(const std::vector<MapElement>& list, engine::Transform* parent, bool gates) {
  if (list.empty()) return;
  if (!parent) {
    engine::Log::Error("LoadGroup \"{}\": a parent is missing; {} pieces not placed", name(), list.size());
    return;
  }
  for (const MapElement& element : list) {
    engine::GameObject* piece = SpawnElement(element, *parent);
    if (!piece) continue;
    PlaceElement(*piece, element);
    if (gates && NameHas(piece->name(), "Gate")) {
      engine::vec3 p = element.localPosition;
      // Only the height is replaced: an element at (2, 1, 8) ends at (2, -0.35, 8).
      piece->transform().SetLocalPosition({p.x, kGateHeight, p.z});
    }
  }
}

void LoadGroup::clearMap() {
  for (engine::Transform* parent : {pGold.get(), pTree.get(), pTrap.get()})
    if (parent) removeAllChild(*parent);
  // This clears the pieces of `other`. It counts on the four parents being the first children; in
  // another order, a parent would be removed as if it were a piece.
  ReturnChildren(transform(), kParentCount);
}

void LoadGroup::removeAllChild(engine::Transform& trans) { ReturnChildren(trans); }

}  // namespace game

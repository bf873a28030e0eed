/*
 * Builds a whole authored level from pooled pieces, one list per parent, after emptying what was
 * there. placeList spawns each piece and applies the rules of its list: the trap list handles
 * gates, jump pads and weapon offers, the road and endgame lists jump pads only, the coin and tree
 * lists neither. Apart from gates, a piece is posed after these rules have run, so an offer that
 * was handed back is left alone.
 */
#include "level/LoadMap.h"

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/LevelPieces.h"
#include "level/PoolingSystem.h"
#include "obstacles/PuzzleJump.h"
#include "shop/WeaponChange.h"

namespace game {

namespace {

constexpr float kGateHeight = -0.55f;
constexpr engine::vec3 kDefaultJumpForce{0.0f, 6.0f, 0.0f};

// True when the piece is a jump pad and took the element's force.
bool applyJumpForce(engine::GameObject& piece, const MapElement& element) {
  if (!NameHas(element.name, "Jump")) return false;
  auto* pad = piece.GetComponent<PuzzleJump>();
  if (!pad) return false;
  // Set on each placement, because a pooled pad may still hold the force of an earlier element. A
  // force of (0, 9, 2) is taken as it is; (0, 0, 0) becomes (0, 6, 0).
  pad->forceJump = element.force == engine::vec3(0.0f) ? kDefaultJumpForce : element.force;
  return true;
}

// A weapon-offer gate offers a locked weapon, or goes straight back to the pool when there is none
// (every weapon owned, or the draw gave the default weapon 0).
void offerWeapon(engine::GameObject& piece, const MapElement& element) {
  if (!NameHas(element.name, "WeaponChange")) return;
  auto* offer = piece.GetComponent<WeaponChange>();
  if (!offer) return;
  // Without a DataManager the result is -1, which counts as having nothing to offer.
  int weapon = DataManager::Instance ? DataManager::Instance->GetOfferWeapon() : -1;
  if (weapon >= 1)
    offer->SetWeapon(weapon);
  else
    PoolingSystem::instance->RemoveObject(&piece);
}

}  // namespace

void LoadMap::Awake() { Ins = this; }

void LoadMap::ReadFields(engine::FieldReader& f) {
  f.ReadRef("pGold", pGold);
  f.ReadRef("pTree", pTree);
  f.ReadRef("pTrap", pTrap);
  f.ReadRef("pRoad", pRoad);
  f.ReadRef("pEnd", pEnd);
}

void LoadMap::genWithData(const MapData& map) {
  clearMap();
  placeList(map.coinGroup, pGold.get(), ListRules::None);
  placeList(map.treeGroup, pTree.get(), ListRules::None);
  placeList(map.trapGroup, pTrap.get(), ListRules::Trap);
  placeList(map.roadGroup, pRoad.get(), ListRules::JumpPads);
  placeList(map.endgameGroup, pEnd.get(), ListRules::JumpPads);
}

void LoadMap::placeList(const std::vector<MapElement>& list, engine::Transform* parent, ListRules rules) {
  if (list.empty()) return;
  if (!parent) {
    engine::Log::Error("LoadMap \"{}\": a parent is missing; {} pieces not placed", name(), list.size());
    return;
  }
  for (const MapElement& element : list) {
    engine::GameObject* piece = SpawnElement(element, *parent);
    if (!piece) continue;
    // This test reads the spawned piece's name, while the jump and offer tests read the element's
    // id. A gate found here skips both of them.
    if (rules == ListRules::Trap && NameHas(piece->name(), "Gate")) {
      PlaceElement(*piece, element);
      engine::vec3 p = element.localPosition;
      piece->transform().SetLocalPosition({p.x, kGateHeight, p.z});
      continue;
    }
    bool jumpPad = rules != ListRules::None && applyJumpForce(*piece, element);
    if (rules == ListRules::Trap && !jumpPad) {
      offerWeapon(*piece, element);
      // Relies on the pool switching a returned piece off. Posing it after that would change an
      // object the level no longer owns.
      if (!piece->activeSelf()) continue;  // the offer went back to the pool: not placed
    }
    PlaceElement(*piece, element);
  }
}

void LoadMap::clearMap() {
  for (engine::Transform* parent : {pGold.get(), pTree.get(), pTrap.get(), pRoad.get(), pEnd.get()})
    if (parent) removeAllChild(*parent);
}

void LoadMap::removeAllChild(engine::Transform& trans) { ReturnChildren(trans); }

}  // namespace game

#include "level/LoadPrefab.h"

#include "engine/scene/Template.h"
#include "level/MapDataLoader.h"
#include "level/Persistent.h"

namespace game {

void LoadPrefab::Awake() {
  ClaimPersistentInstance(Ins, this);
  if (Ins.get() == this) TakeGroupLayouts(LevelLayouts::Shared());
}

void LoadPrefab::ReadFields(engine::FieldReader& f) {
  f.Read("groupBase", groupBase);
  f.Read("GroupPreStart", GroupPreStart);
  f.Read("GroupElementEnd", GroupElementEnd);
  f.Read("GroupBonus", GroupBonus);
  f.Read("GroupBonusEnd", GroupBonusEnd);
  f.Read("GroupBuilding", GroupBuilding);
  f.Read("GroupBonusStart", GroupBonusStart);
  f.Read("GroupChest", GroupChest);
}

void LoadPrefab::TakeGroupLayouts(const LevelLayouts& layouts) {
  GroupElement = layouts.GroupElement;
  GroupElementStart = layouts.GroupElementStart;
  GroupElementBonus = layouts.GroupElementBonus;
  GroupBonusEndLand = layouts.GroupBonusEndLand;
}

}  // namespace game

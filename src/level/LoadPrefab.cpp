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
  // Every generated level places each of these pieces and draws from each list: a piece or a list
  // that is missing would leave a level without its start, its end or its building land.
  for (auto [key, name] : {std::pair{"groupBase", &groupBase}, std::pair{"GroupPreStart", &GroupPreStart},
                           std::pair{"GroupElementEnd", &GroupElementEnd}, std::pair{"GroupBonusEnd", &GroupBonusEnd},
                           std::pair{"GroupBonusStart", &GroupBonusStart}})
    if (!f.Has(key)) f.Error(key, "names no template");
    else f.ReadTemplateName(key, *name);
  for (auto [key, list] : {std::pair{"GroupBonus", &GroupBonus}, std::pair{"GroupBuilding", &GroupBuilding},
                           std::pair{"GroupChest", &GroupChest}}) {
    f.ReadTemplateNames(key, *list);
    if (list->empty()) f.Error(key, "needs at least one template");
  }
}

void LoadPrefab::TakeGroupLayouts(const LevelLayouts& layouts) {
  GroupElement = layouts.GroupElement;
  GroupElementStart = layouts.GroupElementStart;
  GroupElementBonus = layouts.GroupElementBonus;
  GroupBonusEndLand = layouts.GroupBonusEndLand;
}

}  // namespace game

#pragma once
// One home island: a slot parent per structure kind, and the walker that carries the animal slot.
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "engine/scene/GameObject.h"

namespace game {

class AnimalMove;

class IslandItem : public engine::Component {
 public:
  engine::Ref<engine::Transform> transHouse, transAnimal, transStatue, transFly;
  engine::Ref<AnimalMove> animalMove;

  void ReadFields(engine::FieldReader& f) override;

  // Creates `_prefab` in the slot of `_type`: a placed structure shown (an animal starts walking), or
  // with `_isActive` a hidden preview added to `_listPrefab`.
  void Island_Build(IslandType _type, const std::string& _prefab, std::vector<engine::Ref<engine::GameObject>>& _listPrefab,
                    bool _isActive);
  // Shows or hides the slot of `_type`; an animal shown `_complete` starts walking.
  void Show(IslandType _type, bool _active, bool _complete);
  engine::Transform* Slot(IslandType type) const;
};

}  // namespace game

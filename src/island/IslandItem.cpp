/*
 * Fills and switches the structure slots of one island. Slot maps a kind to its parent transform;
 * Island_Build makes a structure from a template under that parent, and Show turns the parent on
 * or off, except that an animal is switched through its walker.
 */
#include "island/IslandItem.h"

#include "core/ShowHide.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "island/AnimalMove.h"

namespace game {

void IslandItem::ReadFields(engine::FieldReader& f) {
  f.ReadRef("transHouse", transHouse);
  f.ReadRef("transAnimal", transAnimal);
  f.ReadRef("transStatue", transStatue);
  f.ReadRef("transFly", transFly);
  f.ReadRef("animalMove", animalMove);
}

engine::Transform* IslandItem::Slot(IslandType type) const {
  switch (type) {
    case IslandType::House: return transHouse.get();
    case IslandType::Animal: return transAnimal.get();
    case IslandType::Statue: return transStatue.get();
    case IslandType::Fly: return transFly.get();
  }
  // For a value outside the cases above, such as a stray number cast from the record; Island_Build
  // then logs an error and makes nothing.
  return nullptr;
}

void IslandItem::Island_Build(IslandType _type, const std::string& _prefab,
                              std::vector<engine::Ref<engine::GameObject>>& _listPrefab, bool _isActive) {
  engine::Transform* slot = Slot(_type);
  engine::GameObject* made = slot ? engine::TemplateLibrary::Get().Instantiate(_prefab, slot) : nullptr;
  if (!made) {
    engine::Log::Error("IslandItem: no structure template \"{}\" for slot kind {}", _prefab, static_cast<int>(_type));
    return;
  }
  if (_isActive) {
    made->SetActive(false);
    _listPrefab.push_back(made);
    return;
  }
  if (_type == IslandType::Animal && animalMove) animalMove->Move();
}

void IslandItem::Show(IslandType _type, bool _active, bool _complete) {
  if (_type != IslandType::Animal) {
    if (engine::Transform* slot = Slot(_type)) slot->gameObject()->SetActive(_active);
    return;
  }
  if (!animalMove) return;
  // The walker's object is switched here, not the slot it carries, so the walker stops and returns
  // together with its animal.
  animalMove->gameObject()->SetActive(_active);
  if (_complete) animalMove->Move();
}

}  // namespace game

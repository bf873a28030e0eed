#pragma once
// What the level loader and the group loader share: drawing a layout element's piece from the pool,
// placing it, and emptying a parent back into the pool.
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

// Plain case-sensitive substring test, the way level pieces are recognised by name.
inline bool NameHas(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

// "Plane" and "Group_Bonus_" pieces are made for one level and destroyed with it (a bonus land loses
// its colliders in play); every other piece goes back to the pool.
inline bool MadeForOneLevel(const std::string& name) { return NameHas(name, "Plane") || NameHas(name, "Group_Bonus_"); }

// An active instance of the element's registered template, made a child of `parent` (its local pose
// still unset); nullptr when the id is not registered (the registry logs it) or there is no pool.
engine::GameObject* SpawnElement(const MapElement& element, engine::Transform& parent);

// Local position, rotation (Euler degrees) and scale from the element.
void PlaceElement(engine::GameObject& piece, const MapElement& element);

// Empties `parent` from its last child down to index `firstIndex`: "Plane" and "Group_Bonus_" pieces
// are destroyed (at the end of the frame), every other child goes back to the pool at once.
void ReturnChildren(engine::Transform& parent, int firstIndex = 0);

}  // namespace game

#pragma once
// A weapon model dressed as the weapon table says. One model serves several weapons (the axe and the
// golden axe), told apart only by the table's colours, so every place that shows a weapon — the hand,
// the offer's pedestal, the pictures — dresses it here.
#include "core/Tables.h"
#include "engine/scene/GameObject.h"

namespace game {

// The model takes the weapon's colours: the table's, or its template's own when the table gives none
// (a pooled model may still wear the colours of the weapon it last showed).
void DressWeapon(engine::GameObject& model, const WeaponData& weapon);
// Dressed, then hung from `parent` with the weapon's placement in the hand.
void HangWeapon(engine::GameObject& model, engine::Transform& parent, const WeaponData& weapon);

}  // namespace game

#pragma once
// The weapon-offer pickup on its pedestal. The level loader sets it up with `SetWeapon`; the runner
// reads `idWeapon` and `prefabWeapon` when it takes the offer.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace game {

class WeaponChange : public engine::Component {
 public:
  engine::Ref<engine::Collider> hitBox;        // the pickup's trigger volume
  engine::Ref<engine::Transform> transWe;      // the pedestal point the weapon model hangs from
  engine::Ref<engine::GameObject> fx;          // highlight effect
  engine::Ref<engine::GameObject> weaponCur;   // the weapon model now shown
  std::string prefabWeapon;                    // template of the offered weapon
  int idWeapon = 0;

  void ReadFields(engine::FieldReader& f) override;

  // Shows the offer of weapon `id` (an index into the weapon table) while offers are live: after the
  // first finished structure, and only while the structure under construction is still at 0 %.
  void SetWeapon(int id);
};

}  // namespace game

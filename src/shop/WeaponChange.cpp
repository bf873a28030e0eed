/*
 * Shows or hides a weapon offer on its pedestal. SetWeapon first decides whether the offer is
 * live, switches collider, mount point and effect together, and only then looks up the weapon and
 * swaps the pooled model.
 */
#include "shop/WeaponChange.h"

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/PoolingSystem.h"
#include "shop/WeaponModel.h"

namespace game {

void WeaponChange::ReadFields(engine::FieldReader& f) {
  f.ReadRef("hitBox", hitBox);
  f.ReadRef("transWe", transWe);
  f.ReadRef("fx", fx);
  f.Read("prefabWeapon", prefabWeapon);
  f.Read("idWeapon", idWeapon);
}

void WeaponChange::SetWeapon(int id) {
  DataManager* data = DataManager::Instance.get();
  bool live = false;
  if (data) {
    const BuildComplete* building = data->playerData.BuildComplete_Get();
    // With no data owner, no building entry or a ratio other than 0, the offer stays off.
    live = data->playerData.ShowWeaponOffer() && building && building->ratio == 0;
  }
  if (hitBox) hitBox->SetEnabled(live);
  if (transWe) transWe->gameObject()->SetActive(live);
  if (fx) fx->SetActive(live);
  if (!live) return;

  if (id < 0 || id >= static_cast<int>(data->listWeapon.size())) {
    engine::Log::Error("WeaponChange \"{}\": weapon {} is not in the weapon table", name(), id);
    return;
  }
  const WeaponData& weapon = data->listWeapon[static_cast<size_t>(id)];
  idWeapon = id;
  prefabWeapon = weapon.rightHandObject;

  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!pool) return;
  // The old model goes back to the pool before weaponCur is overwritten, since that reference is
  // how this component finds it again.
  if (weaponCur) pool->RemoveObject(weaponCur.get());
  weaponCur = pool->Spawn_Object(prefabWeapon);
  if (weaponCur && transWe) HangWeapon(*weaponCur, *transWe, weapon);
}

}  // namespace game

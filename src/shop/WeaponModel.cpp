/*
 * Colours weapon models and places them in a hand or on a mount. HangWeapon parents the model,
 * sets its position, rotation and scale relative to that parent, and dresses it last.
 */
#include "shop/WeaponModel.h"

#include "shop/Obj_3D.h"

namespace game {

void DressWeapon(engine::GameObject& model, const WeaponData& weapon) {
  Obj_3D* look = Obj_3D::On(model);
  look->listColor = weapon.listColor.empty() ? Obj_3D::ColorsOf(weapon.rightHandObject) : weapon.listColor;
  look->ApplyColors();
}

void HangWeapon(engine::GameObject& model, engine::Transform& parent, const WeaponData& weapon) {
  engine::Transform& t = model.transform();
  t.SetParent(&parent, false);
  t.SetLocalPosition(weapon.handPosition);
  t.SetLocalEulerAngles(weapon.handRotation);
  t.SetLocalScale(engine::vec3(weapon.handScale));
  DressWeapon(model, weapon);
}

}  // namespace game

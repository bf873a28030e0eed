/*
 * Strips box colliders from bonus lands, picking the pieces by name among direct children.
 * OnEnable does it when isAutoRemoveCollider is set, and MapGenerator also asks for it on the
 * bonus land it places.
 */
#include "level/GroupSetting.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "level/LevelPieces.h"
#include "obstacles/PuzzleJump.h"

namespace game {

void GroupSetting::ReadFields(engine::FieldReader& f) {
  f.Read("angle", angle);
  f.Read("isEndLand", isEndLand);
  f.Read("isBonusLand", isBonusLand);
  f.Read("isJumpLand", isJumpLand);
  f.Read("isAutoRemoveCollider", isAutoRemoveCollider);
  f.ReadRef("transLand", transLand);
  f.ReadRef("startPos", startPos);
  f.ReadRef("endPos", endPos);
  f.ReadRef("jumpEndLand", jumpEndLand);
  f.Read("difficult", difficult);
}

void GroupSetting::OnEnable() {
  if (isAutoRemoveCollider) RemoveCollider();
}

void GroupSetting::RemoveCollider() {
  if (isBonusLand) RemoveColliderImediately();
}

void GroupSetting::RemoveColliderImediately() {
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject* child = t.GetChild(i)->gameObject();
    if (NameHas(child->name(), "Sample_map")) {
      if (auto* box = child->GetComponent<engine::BoxCollider>()) engine::Destroy(box);
    } else if (NameHas(child->name(), "Group_Bonus_End")) {
      // Uses the unconditional pass, so the nested piece is stripped even when its own isBonusLand
      // is false; RemoveCollider would stop there.
      if (auto* settings = child->GetComponent<GroupSetting>()) settings->RemoveColliderImediately();
    }
  }
}

}  // namespace game

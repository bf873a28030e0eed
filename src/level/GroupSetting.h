#pragma once
// Carried by every piece of a generated level: where the next piece begins, whether the piece ends in
// a jump, and the collider removal of bonus lands.
#include "engine/scene/GameObject.h"

namespace game {

class PuzzleJump;

enum class GroupAngle : int { None = 0, A_15_U = 1, A_15_D = 2 };

class GroupSetting : public engine::Component {
 public:
  GroupAngle angle = GroupAngle::None;
  bool isEndLand = false;
  bool isBonusLand = false;
  bool isJumpLand = false;
  bool isAutoRemoveCollider = false;
  engine::Ref<engine::GameObject> transLand;
  engine::Ref<engine::GameObject> startPos;
  engine::Ref<engine::GameObject> endPos;      // world point where the next piece begins
  engine::Ref<PuzzleJump> jumpEndLand;         // the pad at the end of a jump land
  int difficult = 1;

  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  // On a bonus land only: strips the box colliders of its "Sample_map" children and, through their own
  // settings, of the "Sample_map" children of its "Group_Bonus_End" children.
  void RemoveCollider();
  // The same pass without the bonus-land condition.
  void RemoveColliderImediately();
};

}  // namespace game

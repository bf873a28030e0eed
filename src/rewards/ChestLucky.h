#pragma once
// One chest of the chest room: a key opens it, it shows its prize (gold, or the room's skin) and pays it
// a second later, once the lid is up.
#include "core/Tables.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChestController;

class ChestLucky : public engine::Component {
 public:
  engine::Ref<ChestController> manager;
  engine::Ref<engine::Animator> anim;  // "Idle" (the hint shake), "Open"
  engine::Ref<engine::Image> specialRw;
  bool isOpened = false;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Text> rewardValue;
  int value = 0;
  S_ChestRewardInfo reward;

  void ReadFields(engine::FieldReader& f) override;
  void OnDisable() override;

  void Init(const S_ChestRewardInfo& rw, bool isBest);
  void OnClick();
  void Vibration();
  // Locks (true) or frees (false) the chest's button, its first child.
  void Disable(bool b);
  void SetSpecialReward(bool b);

 private:
  engine::Routine IE_Pay();
  void pay();
  engine::Button* button() const;

  bool payPending_ = false;
  bool paysSkin_ = false;
};

}  // namespace game

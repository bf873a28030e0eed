#pragma once
// The home-island screen controller: opened from the building screen and the main menu's build button.
// It switches the screen, the islands and the gameplay view; what happens on the islands is theirs.
#include "engine/scene/GameObject.h"

namespace game {

class MyIsland;

class UI_Build : public engine::Component {
 public:
  static inline engine::Ref<UI_Build> Instance;

  engine::Ref<engine::GameObject> ui_build;
  engine::Ref<engine::GameObject> catapult;
  engine::Ref<MyIsland> myIsland;
  // The object holding the enemy island.
  engine::Ref<engine::GameObject> enemyIsland;
  // The raid screen's continue control, shown after the very first structure is placed.
  engine::Ref<engine::GameObject> attackContinue;

  void Awake() override;
  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

  void Button_Build_Show();
  void Button_Build_Hide();
  void Show_Continue();

  // The raid (UI_BuildRaid.cpp): a video starts it, a bubble sends the catapult, the catapult reports
  // the end of each throw, and another video buys one more throw.
  void Button_Build_Attack();
  void Attack_Done();
  void Button_Shoot(engine::Transform* _transTarget);
  void Attack_End();
  void Button_Ads_Attack();
  void Add_TNT();

 private:
  void showRunner(bool shown);
};

}  // namespace game

#pragma once
// The level-complete panel: credits the level's gold, counts the building progress up, then offers a
// multiplier. A needle sweeps over a bar marked x2 to x5; a roll with a watched video flies the
// multiplied gold into the gold counter as coins. Leaving opens the unlock panel, or after a special
// map returns to the main menu.
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CompletePanel : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // states "ShowBtn" and "ButtonHide"
  engine::Ref<engine::GameObject> fx1, fx2, fx3;
  engine::Ref<engine::Image> title;
  engine::TexturePtr sprWin, sprLose;
  engine::Ref<engine::Text> txtBuildingProcess;
  engine::Ref<engine::Transform> IPoint;      // the needle, moved along its local X
  engine::Ref<engine::Transform> IPointRoot;  // where each sweep starts
  float r = 340.0f;                            // local X where the needle turns back
  float speed = 1.2f;                          // seconds for one sweep from the start to r
  engine::Ref<engine::Text> txtMultiValue, txtRewardNormal;
  engine::Ref<engine::Button> noThanks;  // carries the CanvasGroup it fades in with
  engine::Ref<engine::Button> StopBtn;
  engine::Ref<engine::Image> StopBtnImg;
  engine::Ref<engine::GameObject> continueBtn;
  engine::Ref<engine::Transform> CoinFake;  // its children are the coins, hidden while idle
  engine::Ref<engine::Transform> coinBoard;

  bool _isVictory = false;
  int _processBuilding = 0;
  int _rewardNormal = 0;
  bool isMove = false;     // the multiplied label follows the needle
  bool onClicked = false;  // a roll started a video during this showing
  int t = 0;               // the multiplier granted
  int res = 0;             // the multiplied gold, t x _rewardNormal

  void ReadFields(engine::FieldReader& f) override;
  void OnEnable() override;
  void FixedUpdate() override;

  // Called by the level flow while the panel is still hidden.
  void Init(bool isVictory, int processBuilding, int rewardNormal);
  void ShowRatio(bool isShow);
  void Complete();
  void OnRollClick();
  void ViewAdsDone();
  // The multiplier under the needle now.
  int OnRollClickDone() const;
  // The multiplier of a needle local X.
  static int GetMultiply(float curPos);
  void NoThanks();
  void Continue();
  void StopRool();

 private:
  engine::Routine IE_CountRatio(int from, int to);
  engine::Routine IE_ShowButtons();
  // Flies the coins of a total already credited; the gold counter counts up from shownFrom.
  engine::Routine IE_FlyCoins(int shownFrom, int total, int multiplier);
  void setRollEnabled(bool enabled);

  engine::Coroutine buttonsReveal_;
  int arrivedCoins_ = 0;
  int countedGold_ = 0;  // what the gold counter shows while the coins land
};

}  // namespace game

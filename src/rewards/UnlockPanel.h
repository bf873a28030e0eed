#pragma once
// The unlock-progress panel after a won level: a locked skin comes 20 % closer per visit and can be
// claimed for a rewarded video at 100 %; a weapon picked up in the level is offered instead, and the
// skin waits. Every way out goes on to the chest room or the main menu.
#include "core/PlayerData.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UnlockPanel : public engine::Component {
 public:
  static inline engine::Ref<UnlockPanel> Ins;

  engine::Ref<engine::Image> shadow;
  engine::Ref<engine::Image> reward;
  engine::Ref<engine::RectTransform> rewardScaler;
  engine::Ref<engine::Image> title;
  // The headline pictures, made from the authored words ("txtSkin": "NEW SKIN") by MakeHeadlines.
  engine::TexturePtr txtSkin, txtWeapon;
  engine::Ref<engine::GameObject> skinObj, weaponObj;
  engine::Ref<engine::Image> weaponImg;
  engine::Ref<engine::RectTransform> progressParent;
  engine::Ref<engine::RectTransform> progressScaler;
  engine::Ref<engine::Text> txtProgress;
  engine::Ref<engine::GameObject> btnLoseIt, btnContinue, btnGetIt;
  UnlockItem _info, item;
  int wType = 0;
  int id = 0;  // 0 skin view, 1 weapon view

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // Makes the headline pictures unless they are made: the loading screen calls it while the panel is
  // still hidden, so its first showing does not stall a frame drawing them on the CPU.
  void MakeHeadlines();
  void OpenUnlockPanel();
  void OpenUnlockWeapon(int type);
  void Init(const UnlockItem& rewardInfo);
  void UpdateRewardScaler(float p);
  void UpdateProgressScaler(float p);

  void Claim();
  void ClaimDone();
  void LoseIt();
  void Continue();

 private:
  engine::Routine IE_ProgressCount(int from, int to);
  engine::Routine IE_ShowLoseIt();
  void showTitle(const engine::TexturePtr& headline);
  std::string skinWords_ = "NEW SKIN", weaponWords_ = "NEW WEAPON";
};

}  // namespace game

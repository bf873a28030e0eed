/*
 * Declares the switchboard for the game scene's panels. The references come from authored data
 * through ReadFields, and Ins gives access to the one instance from anywhere. A reference may be
 * empty, in which case its panel is passed over.
 */
#pragma once
// The hub through which every panel of the game scene opens and closes, including the step that closes
// the end-of-level chain and prepares the next level.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

// Forward declarations are enough for the references below; UIManager.cpp includes the full types.
class LosePanel;
class SettingPopup;
class CompletePanel;
class UnlockPanel;
class ClaimOutfitPanel;
class ChestController;
class WarningPopup;
class RatePopup;

class UIManager : public engine::Component {
 public:
  static inline engine::Ref<UIManager> Ins;

  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<LosePanel> losePanel;
  // The field has its type's name, so the type is written game::SettingPopup here and wherever the
  // class's members need it.
  engine::Ref<game::SettingPopup> SettingPopup;
  engine::Ref<CompletePanel> completePanel;
  engine::Ref<UnlockPanel> unlockPanel;
  engine::Ref<ClaimOutfitPanel> claimPanel;
  engine::Ref<ChestController> chestPanel;
  engine::Ref<WarningPopup> warning;
  engine::Ref<RatePopup> rate;
  engine::Ref<engine::GameObject> goldPanel, keyPanel, levelName, btnBuild;
  engine::Ref<engine::Text> txtOnScene;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void ShowRate();
  void ShowLose();
  void ShowSetting();
  void ShowComplete();
  void ShowWarning(const std::string& text);
  void ShowUnlockPanel();
  void HideEndgame();
  void ShowClaimPanel();
  void ShowFx();
  void ShowGold(bool b);
  void ShowKey(bool b);
  void ShowLevelName(bool b);
  void ShowButtonBuild(bool b);
  void ShowChest();
  void ResetGame();
  void HideAll();
  void Show_TextOnScene(const std::string& str, bool b);

 private:
  engine::Routine IE_ShowComplete();
  engine::Routine IE_Fireworks();
};

}  // namespace game

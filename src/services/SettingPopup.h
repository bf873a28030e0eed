#pragma once
// The settings popup: the player's sound and vibration switches (stored under "S" and "V"), the gate
// every vibration of the game passes through, and the developer level jump of test builds.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class SettingPopup : public engine::Component {
 public:
  static inline engine::Ref<SettingPopup> Ins;

  engine::Ref<engine::GameObject> SoundOn, SoundOff, VibraOn, vibraOff;
  bool isSound = true;
  bool isVibra = true;
  int levelCheat = -1;
  engine::Ref<engine::GameObject> btnCheatLevel;
  // The level field. The UI has no text input, so the field is a number stepped by buttons.
  engine::Ref<engine::Text> txtLevelCheat;

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void Vibrate_Trigger();
  void Vibrate_LightImpact();
  void SwitchStageSound();
  void SwitchStageVibration();
  void Hide();
  // The text typed into the level field; anything but a whole number leaves levelCheat as it is.
  void SetLevelCheat(const std::string& input);
  void BtnChangeLevel();
  // The level field's step buttons: levelCheat (from at least 0) plus `step`.
  void Button_LevelCheatStep(int step);
  void RefreshSound();
  void RefreshVibration();
  // The visible panel (the first child).
  engine::GameObject* content() const;

  static constexpr const char* kSoundKey = "S";
  static constexpr const char* kVibrationKey = "V";
};

}  // namespace game

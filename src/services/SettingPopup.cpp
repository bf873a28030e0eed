/*
 * Keeps the sound and vibration switches in step across three places: the fields other code reads,
 * the on/off icons and the store. OnEnable loads the fields from the store, a switch button flips
 * a field, and the Refresh methods then write the field to the icons and the store.
 * SoundController reads isSound through Ins, so a flip takes effect with the next sound.
 */
#include "services/SettingPopup.h"

#include <algorithm>
#include <charconv>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "platform/Haptics.h"
#include "services/SoundController.h"

namespace game {

namespace {

void showEither(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

// An absent switch counts as on and is written as on.
bool readSwitch(const char* key) {
  if (!engine::Store::HasKey(key)) engine::Store::SetInt(key, 1);
  // Any stored number other than 1 reads as off, and the refresh in OnEnable then writes it back
  // as 0.
  return engine::Store::GetInt(key) == 1;
}

}  // namespace

void SettingPopup::Awake() { engine::ClaimSingleInstance(Ins, this); }

void SettingPopup::OnEnable() {
  isSound = readSwitch(kSoundKey);
  isVibra = readSwitch(kVibrationKey);
  RefreshSound();
  RefreshVibration();
}

void SettingPopup::ReadFields(engine::FieldReader& f) {
  f.ReadRef("SoundOn", SoundOn);
  f.ReadRef("SoundOff", SoundOff);
  f.ReadRef("VibraOn", VibraOn);
  f.ReadRef("vibraOff", vibraOff);
  f.Read("levelCheat", levelCheat);
  f.ReadRef("btnCheatLevel", btnCheatLevel);
  f.ReadRef("txtLevelCheat", txtLevelCheat);
}

engine::GameObject* SettingPopup::content() const {
  auto& t = gameObject()->transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject() : nullptr;
}

void SettingPopup::Vibrate_Trigger() {
  if (isVibra) platform::Haptics::Vibrate();
}

void SettingPopup::Vibrate_LightImpact() {
  if (isVibra) platform::Haptics::LightImpact();
}

void SettingPopup::SwitchStageSound() {
  isSound = !isSound;
  SoundController::Play(&SoundController::UI_Click);  // heard only when sound has just come on
  RefreshSound();
}

void SettingPopup::SwitchStageVibration() {
  isVibra = !isVibra;
  // Whether this click is heard depends on the sound switch, not on the vibration switch being
  // changed.
  SoundController::Play(&SoundController::UI_Click);
  RefreshVibration();
}

void SettingPopup::Hide() {
  SoundController::Play(&SoundController::UI_Click);
  // Hides the panel but not this component's own object, so the component stays active and keeps
  // answering for sound and vibration while the popup is closed.
  if (engine::GameObject* c = content()) c->SetActive(false);
}

void SettingPopup::RefreshSound() {
  showEither(SoundOn, SoundOff, isSound);
  engine::Store::SetInt(kSoundKey, isSound ? 1 : 0);
  // Only switching off acts on the sources. Switching on does not restore the music volume; that
  // waits for the next PlayBackgroundSound.
  if (!isSound && SoundController::Instance) {
    SoundController::Instance->StopBackgroundSound();
    SoundController::Instance->StopSoundEffect();
  }
}

void SettingPopup::RefreshVibration() {
  showEither(VibraOn, vibraOff, isVibra);
  engine::Store::SetInt(kVibrationKey, isVibra ? 1 : 0);
}

void SettingPopup::SetLevelCheat(const std::string& input) {
  int value = 0;
  const char* end = input.data() + input.size();
  // from_chars skips no spaces and accepts no plus sign, and the ptr test rejects leftovers: "12"
  // is taken, while "12a", " 12" and a number too large for an int are refused. "-3" is a whole
  // number and passes.
  auto [ptr, ec] = std::from_chars(input.data(), end, value);
  if (ec != std::errc() || ptr != end || input.empty()) return;
  levelCheat = value;
  if (txtLevelCheat) txtLevelCheat->SetText(std::to_string(levelCheat));
}

void SettingPopup::Button_LevelCheatStep(int step) {
  // From the initial -1, a step of 1 gives max(-1, 0) + 1 = 1. Going through SetLevelCheat also
  // updates the shown number.
  SetLevelCheat(std::to_string(std::max(levelCheat, 0) + step));
}

void SettingPopup::BtnChangeLevel() {
  if (levelCheat <= 0 || !DataManager::Instance || !GameManager::instance) return;
  // The field counts levels from 1 and the player's data from 0, so entering 5 stores 4. It is set
  // before the game start is shown, so that the start finds the new level.
  DataManager::Instance->playerData.level = levelCheat - 1;
  GameManager::instance->Show_Game_Start(false, false, 0, "");
}

}  // namespace game

/*
 * Plays the game's effects and music through two audio sources, one for each. ReadFields fills the
 * sound entries from authored data by way of a table of names, and callers then name an entry by
 * member pointer in the static Play or pass a clip directly. Both paths ask SettingPopup whether
 * sound is on before anything starts, while the stop methods work regardless of the switch.
 */
#include "services/SoundController.h"

#include "core/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Template.h"
#include "services/SettingPopup.h"

namespace game {

namespace {

// With no SettingPopup instance the answer is no, so the game stays silent until that popup has
// claimed its place.
bool soundOn() { return SettingPopup::Ins && SettingPopup::Ins->isSound; }

// An entry is authored as {"clip": "<sound name>", "volume": 0.8}; both parts are optional.
void readEntry(engine::FieldReader& f, const char* name, SoundInfor& out) {
  const nlohmann::json& v = f.Raw(name);
  // A null entry is no error: the sound keeps its default clip and volume.
  if (v.is_null()) return;
  if (!v.is_object()) {
    f.Error(name, "expected {\"clip\": <sound name>, \"volume\": <0..1>}");
    return;
  }
  // Unknown keys are reported to expose misspellings, but the known parts are still read.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "clip" && it.key() != "volume") f.Error(name, "unknown field \"" + it.key() + "\"");
  // A null clip is treated like an absent one. A name that is not in the library is reported and
  // leaves the entry's clip unchanged.
  if (auto c = v.find("clip"); c != v.end() && !c->is_null()) {
    if (!c->is_string()) {
      f.Error(name, "\"clip\" must be a sound name");
    } else if (auto clip = engine::SoundLibrary::Get().Get(c->get<std::string>())) {
      out.Clip = clip;
    } else {
      f.Error(name, "no sound named \"" + c->get<std::string>() + "\" in content/sounds");
    }
  }
  if (auto vol = v.find("volume"); vol != v.end()) {
    // The type is tested first because get<float> throws on a value such as a string. The bounds 0
    // and 1 are both allowed, and a rejected volume leaves the default in place. Unlike the clip,
    // a null volume is an error.
    if (!vol->is_number() || vol->get<float>() < 0.0f || vol->get<float>() > 1.0f)
      f.Error(name, "\"volume\" must be a number from 0 to 1");
    else
      out.Volume = vol->get<float>();
  }
}

}  // namespace

// Links each authored field name to the member it fills. A new sound needs a line here as well as
// its member; without it ReadFields would never fill that member.
const std::vector<SoundController::NamedEntry>& SoundController::Entries() {
  using S = SoundController;
  static const std::vector<NamedEntry> entries = {
      {"InGameBg", &S::InGameBg},
      {"UI_Click", &S::UI_Click},
      {"UI_Failed", &S::UI_Failed},
      {"Fx_Fireworks", &S::Fx_Fireworks},
      {"Skin_Unlocked", &S::Skin_Unlocked},
      {"Gold_Chest", &S::Gold_Chest},
      {"Fx_NoThanks", &S::Fx_NoThanks},
      {"Fx_MapChange", &S::Fx_MapChange},
      {"Fx_BuildButton", &S::Fx_BuildButton},
      {"Fx_BuildDone", &S::Fx_BuildDone},
      {"Fx_SelectBuild", &S::Fx_SelectBuild},
      {"Fx_KeyCollect", &S::Fx_KeyCollect},
      {"Fx_BigGoldChest", &S::Fx_BigGoldChest},
      {"Player_Jump", &S::Player_Jump},
      {"Player_WoodChopping", &S::Player_WoodChopping},
      {"Player_Swirling", &S::Player_Swirling},
      {"Player_SwirlHit", &S::Player_SwirlHit},
      {"Player_GoldCollect", &S::Player_GoldCollect},
      {"Player_ButtonKick", &S::Player_ButtonKick},
      {"Player_EyeGawk", &S::Player_EyeGawk},
      {"Player_TNTDrop", &S::Player_TNTDrop},
      {"Player_TNTExplosion", &S::Player_TNTExplosion},
      {"Player_GateOpen", &S::Player_GateOpen},
      {"Player_Building", &S::Player_Building},
      {"Player_Dance", &S::Player_Dance},
      {"Player_RatioCount", &S::Player_RatioCount},
      {"Player_Die", &S::Player_Die},
      {"Player_Running", &S::Player_Running},
      {"Boss_Gru", &S::Boss_Gru},
      {"Boss_Stone", &S::Boss_Stone},
      {"Boss_Jump", &S::Boss_Jump},
      {"Boss_Atk", &S::Boss_Atk},
      {"Boss_Stun", &S::Boss_Stun},
  };
  return entries;
}

void SoundController::Awake() {
  if (!engine::ClaimSingleInstance(Instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void SoundController::Start() {
  // Test builds play with the music muted.
  if (DataManager::Instance && DataManager::Instance->isTest && BackgroundSound) BackgroundSound->SetMute(true);
}

void SoundController::ReadFields(engine::FieldReader& f) {
  f.Read("OnSound", OnSound);
  f.Read("OnMusic", OnMusic);
  f.ReadRef("BackgroundSound", BackgroundSound);
  f.ReadRef("SoundFx", SoundFx);
  // Each pointer to member is applied to this object, so the one shared table serves any instance.
  for (const NamedEntry& e : Entries()) readEntry(f, e.name, this->*e.entry);
}

void SoundController::PlaySoundEffect(const SoundInfor& infor) {
  // An entry authored without a clip is a valid way to leave a sound out.
  if (!infor.Clip) return;
  PlaySound(infor.Clip, infor.Volume);
}

void SoundController::PlaySound(const engine::ClipPtr& clip, float volume) {
  if (!soundOn() || !SoundFx || !clip) return;
  // One source serves all effects, so its volume is set anew before each clip; otherwise the
  // effect would play at the level of the one before.
  SoundFx->SetVolume(volume);
  SoundFx->PlayOneShot(clip);
}

void SoundController::PlayBackgroundSound(const engine::ClipPtr& clip, float volume, bool loop) {
  // Remembered before the sound check, so CurrentBgClip names the latest requested music even when
  // nothing is played.
  CurrentBgClip = clip;
  if (!soundOn() || !BackgroundSound) return;
  BackgroundSound->Stop();
  BackgroundSound->SetClip(CurrentBgClip);
  // Also undoes the zero volume left by StopBackgroundSound.
  BackgroundSound->SetVolume(volume);
  BackgroundSound->SetLoop(loop);
  BackgroundSound->Play();
}

void SoundController::StopBackgroundSound() {
  // The music keeps running silently; the next PlayBackgroundSound brings it back.
  if (BackgroundSound) BackgroundSound->SetVolume(0.0f);
}

void SoundController::StopSoundEffect() {
  if (SoundFx) SoundFx->Stop();
}

// Lets callers play a sound without holding the controller: Play(&SoundController::UI_Click) finds
// the entry in the current instance, and does nothing when there is none.
void SoundController::Play(SoundInfor SoundController::*entry) {
  if (Instance) Instance->PlaySoundEffect((*Instance).*entry);
}

// The two halves differ: the music is only turned down to zero and runs on, while the effects
// source is really stopped.
void SoundController::StopAll() {
  StopBackgroundSound();
  StopSoundEffect();
}

}  // namespace game

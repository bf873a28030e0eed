#pragma once
// All game audio: one music source, one effect source playing overlapping one-shots, and every effect
// of the game as a named entry pairing a clip with a volume. Lives in the start scene and survives
// every scene load.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
}

namespace game {

struct SoundInfor {
  engine::ClipPtr Clip;
  float Volume = 1.0f;
};

class SoundController : public engine::Component {
 public:
  static inline engine::Ref<SoundController> Instance;

  bool OnSound = true;
  bool OnMusic = true;
  engine::Ref<engine::AudioSource> BackgroundSound;
  engine::Ref<engine::AudioSource> SoundFx;
  std::vector<engine::Ref<engine::AudioSource>> LoopSound, Pools, Spawns;
  static inline engine::ClipPtr CurrentBgClip;

  SoundInfor InGameBg, UI_Click, UI_Failed, Fx_Fireworks, Skin_Unlocked, Gold_Chest, Fx_NoThanks, Fx_MapChange,
      Fx_BuildButton, Fx_BuildDone, Fx_SelectBuild, Fx_KeyCollect, Fx_BigGoldChest, Player_Jump,
      Player_WoodChopping, Player_Swirling, Player_SwirlHit, Player_GoldCollect, Player_ButtonKick,
      Player_EyeGawk, Player_TNTDrop, Player_TNTExplosion, Player_GateOpen, Player_Building, Player_Dance,
      Player_RatioCount, Player_Die, Player_Running, Boss_Gru, Boss_Stone, Boss_Jump, Boss_Atk, Boss_Stun;

  void Awake() override;
  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

  void PlaySoundEffect(const SoundInfor& infor);
  void PlaySound(const engine::ClipPtr& clip, float volume);
  void PlayBackgroundSound(const engine::ClipPtr& clip, float volume, bool loop);
  void StopBackgroundSound();
  void StopSoundEffect();
  void StopAll();
  // A named effect on the single instance; nothing when there is none (a scene without sound).
  static void Play(SoundInfor SoundController::*entry);

  // The named entries in their authored order, for content checks and tools.
  struct NamedEntry {
    const char* name;
    SoundInfor SoundController::*entry;
  };
  static const std::vector<NamedEntry>& Entries();
};

}  // namespace game

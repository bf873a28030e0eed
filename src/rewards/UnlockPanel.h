#pragma once
// The unlock-progress panel. This first version shows the panel and leaves through the hub to the chest
// room or the main menu; the skin progress, the weapon offer and the claim come with its own work.
#include "engine/scene/GameObject.h"

namespace game {

class UnlockPanel : public engine::Component {
 public:
  static inline engine::Ref<UnlockPanel> Ins;

  void Awake() override;
  void OpenUnlockPanel();
  void Continue();
};

}  // namespace game

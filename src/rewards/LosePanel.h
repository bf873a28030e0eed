#pragma once
// The lose panel. This first version shows the panel with its restart control; the countdown and the
// rewarded revive come with the panel's own work.
#include "engine/scene/GameObject.h"

namespace game {

class LosePanel : public engine::Component {
 public:
  void OnEnable() override;
  void Restart();
};

}  // namespace game

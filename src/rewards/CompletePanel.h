#pragma once
// The level-complete panel. This first version credits the level's gold, shows the win headline and the
// base reward, and leaves through the hub; the multiplier needle, the progress count and the coin flight
// come with the panel's own work.
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class CompletePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fx1, fx2, fx3;
  engine::Ref<engine::Text> txtRewardNormal, txtBuildingProcess;
  bool _isVictory = false;
  int _processBuilding = 0;
  int _rewardNormal = 0;

  void ReadFields(engine::FieldReader& f) override;

  void Init(bool isVictory, int processBuilding, int rewardNormal);
  void NoThanks();
  void Continue();
};

}  // namespace game

#pragma once
// The key display: a row of key icons for the keys held (at most 3), with a short pop-up on a pickup.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class KeyManager : public engine::Component {
 public:
  static inline engine::Ref<KeyManager> Ins;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::vec3 _root{0.0f};
  std::vector<engine::Ref<engine::GameObject>> lstKeyPlayer;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void UpdateKey();
  void AddKey();
  void RemoveAllKey();

 private:
  // The pop-up, with the count held before the pickup.
  engine::Routine IE_ShowKey(int count);
  void showIcons(int count);
};

}  // namespace game

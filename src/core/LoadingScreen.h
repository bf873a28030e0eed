#pragma once
// The loading overlay of the start scene: counts "1%".."100%" while a scene loads in the background,
// then fades out. It lives on the data owner's surviving object tree, so one routine spans the load.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Text> txtProgress;
  engine::Ref<engine::CanvasGroup> groupSpin;

  void Awake() override;
  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

  void Show(const std::string& sceneName);
  void Show();
  void Hide();

 private:
  engine::Routine IE_Loading(std::string sceneName);
  engine::Coroutine loading_;
};

}  // namespace game

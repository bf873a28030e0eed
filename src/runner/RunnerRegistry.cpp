#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "runner/KeyManager.h"

namespace game {

void RegisterRunnerComponents() {
  engine::ComponentRegistry::Register<KeyManager>("KeyManager");
}

}  // namespace game

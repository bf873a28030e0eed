/*
 * Registers the runner's components with the engine under string names. Each string is separate
 * from its class, so renaming a class does not change the registered name.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"
#include "runner/KeyManager.h"
#include "runner/MinecraftController.h"

namespace game {

void RegisterRunnerComponents() {
  engine::ComponentRegistry::Register<KeyManager>("KeyManager");
  engine::ComponentRegistry::Register<InputMove>("InputMove");
  engine::ComponentRegistry::Register<MinecraftController>("MinecraftController");
  engine::ComponentRegistry::Register<CameraManager>("CameraManager");
}

}  // namespace game

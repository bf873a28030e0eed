#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "services/FirebaseManager.h"

namespace game {

void RegisterServiceComponents() {
  engine::ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
  engine::ComponentRegistry::Register<AppFlyerService>("AppFlyerService");
}

}  // namespace game

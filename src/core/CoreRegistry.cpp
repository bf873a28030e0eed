#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "engine/scene/Template.h"

namespace game {

void RegisterCoreComponents() { engine::ComponentRegistry::Register<DataManager>("DataManager"); }

}  // namespace game

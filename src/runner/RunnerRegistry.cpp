#include "core/GameComponents.h"
#include "engine/scene/Template.h"

namespace game {

void RegisterRunnerComponents() {}

}  // namespace game

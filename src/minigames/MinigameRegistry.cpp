#include "core/GameComponents.h"
#include "engine/scene/Template.h"

namespace game {

void RegisterMinigameComponents() {}

}  // namespace game

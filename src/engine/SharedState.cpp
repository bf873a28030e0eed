/*
 * Runs each facility's own reset, one after another, on state that outlives any single engine; a
 * facility that gains process-wide state needs its call added to this list.
 */
#include "engine/SharedState.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

void ResetSharedState() {
  Time::Reset();
  Yielders::Clear();
  Input::Reset();
  Screen::Reset();
  EventSystem::Reset();
  Physics::ResetSettings();
  PhysicsWorld::ResetProcessState();
  RenderSettings::Reset();
  UIDrawList().Clear();
}

}  // namespace engine

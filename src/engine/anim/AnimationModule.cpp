/*
 * Registers Animator and ClipPlayer with the component registry by name, and hands the engine
 * ownership of the AnimationSystem that ticks the enabled players.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Template.h"

namespace engine {

void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
}

void InstallAnimation(Engine& engine, const ModuleOptions&) { engine.AddSystem(std::make_unique<AnimationSystem>()); }

}  // namespace engine

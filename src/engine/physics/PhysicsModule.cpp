/*
 * Registers the physics components by name and hands the engine a PhysicsWorld to run as a system.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<CharacterController>("CharacterController");
}

// Building the world also resets the Physics settings and makes it the one that queries find
// through PhysicsWorld::Current().
void InstallPhysics(Engine& engine, const ModuleOptions&) { engine.AddSystem(std::make_unique<PhysicsWorld>()); }

}  // namespace engine

/*
 * Registers the level's component types with the engine, each under a text key equal to its class
 * name.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "level/AutoDestroy.h"
#include "level/Fx_Text.h"
#include "level/GroupSetting.h"
#include "level/LoadGroup.h"
#include "level/LoadMap.h"
#include "level/LoadPrefab.h"
#include "level/MapGenerator.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"

namespace game {

// The key is a plain literal that nothing here compares with the class, so after renaming a class
// the two must be matched by hand. A further component type needs its own line.
void RegisterLevelComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PoolingSystem>("PoolingSystem");
  ComponentRegistry::Register<PrefabRegister>("PrefabRegister");
  ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
  ComponentRegistry::Register<Fx_Text>("Fx_Text");
  ComponentRegistry::Register<LoadMap>("LoadMap");
  ComponentRegistry::Register<LoadGroup>("LoadGroup");
  ComponentRegistry::Register<GroupSetting>("GroupSetting");
  ComponentRegistry::Register<LoadPrefab>("LoadPrefab");
  ComponentRegistry::Register<MapGenerator>("MapGenerator");
}

}  // namespace game

// The group loader over read group layouts: a layout the reader accepts fills the game's generic group
// from the pool and the registry, and empties back into the pool.
#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/scene/Template.h"
#include "fuzz/FuzzInput.h"
#include "level/LoadGroup.h"
#include "level/LoadPrefab.h"
#include "level/MapDataLoader.h"

namespace {

struct World {
  engine::Engine engine;
  game::LoadGroup* group = nullptr;
  World() {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    std::vector<std::string> problems;
    if (!game::GameContent::LoadShared(problems)) __builtin_trap();
    auto& templates = engine::TemplateLibrary::Get();
    templates.Instantiate("PoolingSystem");
    templates.Instantiate("PrefabRegister");
    engine::GameObject* prefabs = templates.Instantiate("LoadPrefab");
    auto* lists = prefabs ? prefabs->GetComponent<game::LoadPrefab>() : nullptr;
    engine::GameObject* base = lists ? templates.Instantiate(lists->groupBase) : nullptr;
    group = base ? base->GetComponent<game::LoadGroup>() : nullptr;
    if (!group) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  std::vector<game::MapData> layouts;
  std::vector<std::string> errors;
  game::LoadMapDataFile(fuzz::AsFile(data, size), layouts, errors);
  for (const game::MapData& layout : layouts) world.group->genWithData(layout);
  world.group->clearMap();
  world.engine.RunFrame(1.0f / 60.0f);  // the pieces destroyed with a level go at the end of a frame
  return 0;
}

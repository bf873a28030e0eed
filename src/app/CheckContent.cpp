#include "app/CheckContent.h"

#include <cstdio>
#include <set>

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "core/GameTables.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/scene/Template.h"

namespace app {

namespace {

// Store keys of the game; a template or level object bearing one of these names would share its key
// with a first-pass flag stored under the object's name.
const std::set<std::string> kStoreKeys = {"gamedata", "block", "S", "V", "FirstOpenChest", "CreatedTime", "DayPlay",
                                          "DayLoginLastest"};

}  // namespace

std::vector<std::string> CheckContent() {
  engine::Engine engine;  // templates are validated by building them
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  std::vector<std::string> problems;
  game::GameContent::LoadShared(problems);
  const game::GameContent& c = game::GameContent::Get();
  const std::string dir = game::GameContent::Dir().string();

  auto& lib = engine::TemplateLibrary::Get();
  for (auto& p : lib.Validate()) problems.push_back(p);
  for (const std::string& name : lib.Names())
    if (kStoreKeys.count(name)) problems.push_back(dir + "/templates: " + name + ": a template may not be named like the store key \"" + name + "\"");

  // Structures: every id the build order and the islands name is registered, with its blocks.
  std::set<int> registered;
  for (size_t i = 0; i < c.prefabsBuild.prefabs.size(); ++i) {
    const game::Prefab& p = c.prefabsBuild.prefabs[i];
    std::string where = dir + "/tables/structures.json: /prefabs/" + std::to_string(i);
    registered.insert(p.id);
    if (!lib.Has(p.prefab)) {
      problems.push_back(where + "/prefab: no template \"" + p.prefab + "\"");
      continue;
    }
    const BlockModel* m = c.FindModel(p.prefab);
    if (!m) problems.push_back(where + "/prefab: \"" + p.prefab + "\" is not a block model, so it has no blocks to build");
    else if (m->blocks.size() < 20 || m->blocks.size() > 60)
      problems.push_back(where + "/prefab: \"" + p.prefab + "\" has " + std::to_string(m->blocks.size()) +
                         " blocks; a structure is built of 20 to 60");
  }
  for (size_t i = 0; i < c.buildAnimal.builds.size(); ++i)
    if (!registered.count(c.buildAnimal.builds[i]))
      problems.push_back(dir + "/tables/build_order.json: /builds/" + std::to_string(i) + ": " +
                         game::IdName(c.buildAnimal.builds[i]) + " is not in the structure registry");
  for (size_t s = 0; s < c.island.size(); ++s)
    for (size_t j = 0; j < c.island[s].island.size(); ++j)
      for (size_t k = 0; k < c.island[s].island[j].id.size(); ++k)
        if (!registered.count(c.island[s].island[j].id[k]))
          problems.push_back(dir + "/tables/islands.json: /island/" + std::to_string(s) + "/island/" + std::to_string(j) +
                             "/id/" + std::to_string(k) + ": " + game::IdName(c.island[s].island[j].id[k]) +
                             " is not in the structure registry");
  // Skin parts and weapons name their models.
  for (size_t i = 0; i < c.listCharSkin.size(); ++i)
    for (size_t j = 0; j < c.listCharSkin[i].listComponent.size(); ++j)
      if (!lib.Has(c.listCharSkin[i].listComponent[j].obj_3D))
        problems.push_back(dir + "/tables/skins.json: /listCharSkin/" + std::to_string(i) + "/listComponent/" +
                           std::to_string(j) + "/obj_3D: no template \"" + c.listCharSkin[i].listComponent[j].obj_3D + "\"");
  for (size_t i = 0; i < c.listWeapon.size(); ++i)
    if (!lib.Has(c.listWeapon[i].rightHandObject))
      problems.push_back(dir + "/tables/weapons.json: /listWeapon/" + std::to_string(i) + "/rightHandObject/model: no template \"" +
                         c.listWeapon[i].rightHandObject + "\"");
  for (const char* scene : {"Scene_Start", "Scene_gameplay"})
    if (!lib.Has(scene)) problems.push_back(dir + "/templates/scenes: the scene template \"" + std::string(scene) + "\" is missing");
  return problems;
}

int RunCheckContent() {
  std::vector<std::string> problems = CheckContent();
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) {
    std::printf("content is sound\n");
    return 0;
  }
  std::fprintf(stderr, "game: %zu content problem(s)\n", problems.size());
  return 1;
}

}  // namespace app

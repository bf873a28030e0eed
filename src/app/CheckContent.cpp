#include "app/CheckContent.h"

#include <cstdio>
#include <optional>
#include <set>

#include "app/Bot.h"

#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "core/GameTables.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/LoadGroup.h"
#include "level/LoadPrefab.h"
#include "level/MapDataLoader.h"
#include "level/PrefabRegister.h"

namespace app {

namespace {

// Store keys of the game; a template or level object bearing one of these names would share its key
// with a first-pass flag stored under the object's name.
const std::set<std::string> kStoreKeys = {"gamedata", "block", "S", "V", "FirstOpenChest", "CreatedTime", "DayPlay",
                                          "DayLoginLastest"};

// The single instances each scene must hold: the game reaches them without asking whether they are
// there, or builds no level without them (and a level without its finish never ends).
struct SceneNeeds {
  const char* scene;
  std::vector<const char*> components;
};
const SceneNeeds kScenes[] = {
    {"Scene_Start", {"DataManager"}},
    {"Scene_gameplay", {"GameManager", "UIManager", "InputMove", "CameraManager", "KeyManager", "PoolingSystem",
                        "PrefabRegister", "LoadPrefab", "MapGenerator", "LoadMap"}},
};

void collectComponentNames(engine::GameObject& go, std::set<std::string>& names) {
  for (const auto& c : go.components())
    if (const std::string* name = engine::ComponentRegistry::NameOf(*c)) names.insert(*name);
  for (int i = 0; i < go.transform().childCount(); ++i) collectComponentNames(*go.transform().GetChild(i)->gameObject(), names);
}

// Builds templates under an inactive holder, so nothing wakes; their own problems are the template
// validation's, already listed, so the build's log lines are dropped.
class InertBuild {
 public:
  InertBuild() : holder_(engine::GameObject::Create("ContentCheck")) {
    holder_->SetActive(false);
    previous_ = engine::Log::SetSink([](const char*, const std::string&) {});
  }
  ~InertBuild() {
    engine::Log::SetSink(previous_);
    engine::DestroyImmediate(holder_);
  }
  engine::GameObject* Build(const std::string& name) { return engine::TemplateLibrary::Get().Instantiate(name, &holder_->transform()); }

 private:
  engine::GameObject* holder_;
  engine::Log::Sink previous_;
};

// The scenes hold what the game needs; the template registry's ids are what layouts may name.
std::optional<std::set<std::string>> checkScenes(std::vector<std::string>& problems) {
  auto& lib = engine::TemplateLibrary::Get();
  const std::string dir = game::GameContent::Dir().string();
  std::optional<std::set<std::string>> registryIds;
  InertBuild build;
  for (const SceneNeeds& needs : kScenes) {
    engine::GameObject* scene = lib.Has(needs.scene) ? build.Build(needs.scene) : nullptr;
    if (!scene) {
      problems.push_back(dir + "/templates/scenes: the scene template \"" + std::string(needs.scene) + "\" is missing");
      continue;
    }
    std::set<std::string> present;
    collectComponentNames(*scene, present);
    for (const char* component : needs.components)
      if (!present.count(component))
        problems.push_back(lib.Source(needs.scene) + ": the scene holds no " + component);
    if (auto* registry = scene->GetComponentInChildren<game::PrefabRegister>(true)) {
      registryIds.emplace();
      for (const game::ElementInfo& e : registry->prefabs) registryIds->insert(e.id);
    }
    // Every generated group is this template filled by its loader.
    if (auto* lists = scene->GetComponentInChildren<game::LoadPrefab>(true); lists && lib.Has(lists->groupBase)) {
      engine::GameObject* group = build.Build(lists->groupBase);
      if (group && !group->GetComponent<game::LoadGroup>())
        problems.push_back(lib.Source(lists->groupBase) + ": the generic group \"" + lists->groupBase + "\" has no LoadGroup");
    }
  }
  return registryIds;
}

void checkTables(const game::GameContent& c, std::vector<std::string>& problems) {
  auto& lib = engine::TemplateLibrary::Get();
  const std::string dir = game::GameContent::Dir().string();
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
}

std::vector<std::string> checkAll() {
  std::vector<std::string> problems;
  game::GameContent::LoadShared(problems);
  auto& lib = engine::TemplateLibrary::Get();
  // A block model's template is made by code from a model its own reader checked: building its many
  // blocks again finds nothing and was most of the check. A template file that takes a model's name
  // replaces the model's template, and is checked like any other.
  const game::GameContent& content = game::GameContent::Get();
  auto madeFromModel = [&](const std::string& name) {
    return content.FindModel(name) && lib.Source(name) == game::GameContent::ModelTemplateFile(game::GameContent::Dir(), name) + ": /";
  };
  for (auto& p : lib.Validate(madeFromModel)) problems.push_back(p);
  for (const std::string& name : lib.Names())
    if (kStoreKeys.count(name))
      problems.push_back(lib.Source(name) + ": a template may not be named like the store key \"" + name + "\"");
  std::optional<std::set<std::string>> registryIds = checkScenes(problems);
  // The layouts the game plays are loaded here, each element checked against the registry.
  game::LevelLayouts::LoadShared(registryIds ? &*registryIds : nullptr, problems);
  checkTables(game::GameContent::Get(), problems);
  BotSettings bot;  // content too, though only --bot plays by it
  BotSettings::Load(game::GameContent::Dir() / "bot.json", bot, problems);
  // A template nested in several others is built, and its problems reported, once per place.
  std::set<std::string> seen;
  std::erase_if(problems, [&](const std::string& p) { return !seen.insert(p).second; });
  return problems;
}

}  // namespace

const std::vector<std::string>& CheckContent() {
  static const std::vector<std::string> problems = checkAll();
  return problems;
}

int RunCheckContent() {
  engine::Engine engine;  // templates are validated by building them
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  const std::vector<std::string>& problems = CheckContent();
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) {
    std::printf("content is sound\n");
    return 0;
  }
  std::fprintf(stderr, "game: %zu content problem(s)\n", problems.size());
  return 1;
}

}  // namespace app

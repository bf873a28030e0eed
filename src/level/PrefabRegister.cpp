/*
 * Keeps one id-to-template table alive across scene loads: reading the fields checks and fills it,
 * and lookups then scan it in order, so of two entries with the same id the first answers.
 */
#include "level/PrefabRegister.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "level/Persistent.h"

namespace game {

void PrefabRegister::Awake() { ClaimPersistentInstance(Ins, this); }

void PrefabRegister::ReadFields(engine::FieldReader& f) {
  f.Read("link", link);
  const nlohmann::json& list = f.Raw("prefabs");
  if (list.is_null()) return;
  if (!list.is_array()) {
    f.Error("prefabs", "expected a list of {\"id\": text, \"prefab\": template name}");
    return;
  }
  // Reached only with a real list, so absent or malformed data leaves the earlier entries in
  // place.
  prefabs.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    auto text = [&](const char* key) {
      return e.is_object() && e.contains(key) && e[key].is_string() && !e[key].get<std::string>().empty();
    };
    if (!text("id") || !text("prefab")) {
      f.ErrorAt(e, "needs a non-empty \"id\" and \"prefab\"");
      continue;
    }
    const std::string& prefab = e["prefab"].get_ref<const std::string&>();
    // Layouts name only ids; an id whose template is gone would leave a hole in every level naming it.
    if (!engine::TemplateLibrary::Get().Has(prefab)) f.ErrorAt(e["prefab"], "no template \"" + prefab + "\"");
    // An unknown template is reported but its entry is still kept, unlike one lacking an id or
    // prefab.
    prefabs.push_back({e["id"].get<std::string>(), prefab});
  }
}

// The pointer aims into `prefabs`, so it is good only until the list is read again.
const std::string* PrefabRegister::GetPrefab(const std::string& id) const {
  for (const ElementInfo& e : prefabs)
    if (e.id == id) return &e.prefab;
  engine::Log::Error("the template registry has no id \"{}\"", id);
  return nullptr;
}

}  // namespace game

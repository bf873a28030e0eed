#pragma once
// The template registry: the ids that level layouts name, each mapped to a template.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

struct ElementInfo {
  std::string id;      // as layout elements name it
  std::string prefab;  // template name
};

class PrefabRegister : public engine::Component {
 public:
  static inline engine::Ref<PrefabRegister> Ins;

  std::string link;
  std::vector<ElementInfo> prefabs;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // The template registered under `id` (exact, case-sensitive; the first entry wins); nullptr, with a
  // log line naming the id, when there is none.
  const std::string* GetPrefab(const std::string& id) const;
};

}  // namespace game

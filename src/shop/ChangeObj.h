#pragma once
// Renames a list of transforms "Cube (0)", "Cube (1)", ... before its first tick, so that authored
// pieces get the names other code looks them up by.
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

class ChangeObj : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> listfather;

  void Start() override;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game

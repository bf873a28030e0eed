#pragma once
// A start-screen counter of the player's gold or keys. It reads the record each time it is shown, so
// showing it again refreshes it.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class RecordCounter : public engine::Component {
 public:
  enum class Kind { Gold, Key };

  Kind kind = Kind::Gold;
  engine::Ref<engine::Text> txtValue;
  std::vector<engine::Ref<engine::GameObject>> icons;  // key slots: icon i shown while i < keys

  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game

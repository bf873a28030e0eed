#pragma once
// The chest room opened with three keys. This first version shows the room and, on leaving, spends the
// three keys as the room's chests would; the chests and their prizes come with the room's own work.
#include "engine/scene/GameObject.h"

namespace game {

class ChestController : public engine::Component {
 public:
  void Open(bool isSpecial);
  void Open() { Open(false); }
  void Cancel();
};

}  // namespace game

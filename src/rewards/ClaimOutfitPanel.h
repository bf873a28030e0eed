#pragma once
// The claim panel: the skin or weapon just won, and the way on to the chest room or the main menu.
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class ClaimOutfitPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> rewardImg;

  void ReadFields(engine::FieldReader& f) override;
  // `s` the picture; `b` true for a skin (shown at its own size), false for a weapon (520 x 520).
  void Init(const engine::TexturePtr& s, bool b);
  void Close();
};

}  // namespace game

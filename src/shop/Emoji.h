#pragma once
// An emoji bubble that pops up with one picture drawn at random.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class Emoji : public engine::Component {
 public:
  std::vector<std::string> sprEmoji;  // sprite names
  engine::Ref<engine::Image> imgEmoji;
  engine::Ref<engine::Animator> anim;

  void ReadFields(engine::FieldReader& f) override;

  void Event_Active();
  void Event_End();
};

}  // namespace game

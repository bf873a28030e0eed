/*
 * ShowInfo sets the text and opens the box; BtnClick closes it, keeping the object for the next
 * message.
 */
#pragma once
// A one-button message box.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class WarningPopup : public engine::Component {
 public:
  engine::Ref<engine::Text> title;

  void ReadFields(engine::FieldReader& f) override;

  void ShowInfo(const std::string& text);
  void BtnClick();
};

}  // namespace game

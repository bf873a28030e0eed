/*
 * Sets the message before the box is shown, so it opens with its new text; the button click plays
 * a sound and hides the box.
 */
#include "core/WarningPopup.h"

#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "services/SoundController.h"

namespace game {

void WarningPopup::ReadFields(engine::FieldReader& f) { f.ReadRef("title", title); }

void WarningPopup::ShowInfo(const std::string& text) {
  if (title) title->SetText(text);
  gameObject()->SetActive(true);
}

void WarningPopup::BtnClick() {
  SoundController::Play(&SoundController::UI_Click);
  gameObject()->SetActive(false);
}

}  // namespace game

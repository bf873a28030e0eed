#include "services/RatePopup.h"

#include "core/GameContent.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"
#include "services/MaxManager.h"

namespace game {

void RatePopup::ReadFields(engine::FieldReader& f) {
  f.ReadRefs("starOn", starOn);
  f.ReadRef("anim", anim);
  f.ReadRef("btnSure", btnSure);
}

void RatePopup::Awake() {
  // The content check has made sure of their form.
  const auto& settings = GameContent::Get().settings;
  storePageAndroid = settings.value("storePageAndroid", "");
  storePageIOS = settings.value("storePageIOS", "");
  // The thank-you clip ends with this event; the animator sits on the popup's own object.
  engine::RegisterAnimationEvent(*this, "Hide", [this] { Hide(); });
}

void RatePopup::OnEnable() {
  lightStars(0);
  _startChoose = 0;
  if (btnSure) btnSure->interactable = false;
}

void RatePopup::lightStars(int count) {
  for (int i = 0; i < static_cast<int>(starOn.size()); ++i)
    if (starOn[i]) starOn[i]->SetActive(i < count);
}

void RatePopup::OnClick(int t) {
  if (t < 0 || t >= kStars) return;
  lightStars(t + 1);
  _startChoose = t + 1;
  if (btnSure) btnSure->interactable = true;
}

void RatePopup::Sure() {
  // Once confirmed the rating is given: a second tap during the thanks must not open the page again.
  if (btnSure) btnSure->interactable = false;
  if (_startChoose == kStars) {
    const bool iOS = MaxManager::Ins && MaxManager::Ins->isIOS;
    platform::UrlOpener::Open(iOS ? storePageIOS : storePageAndroid);
  }
  ShowThank();
}

void RatePopup::ShowThank() {
  if (anim) anim->Play("ShowThanks");
}

void RatePopup::Hide() { gameObject()->SetActive(false); }

}  // namespace game

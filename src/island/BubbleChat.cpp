#include "island/BubbleChat.h"

#include "core/ShowHide.h"
#include "engine/scene/Template.h"
#include "island/UI_Build.h"

namespace game {

void BubbleChat::ReadFields(engine::FieldReader& f) {
  f.ReadRef("transTarget", transTarget);
  f.ReadRef("objBubble", objBubble);
}

bool BubbleChat::isShown() const { return objBubble && objBubble->activeInHierarchy(); }

void BubbleChat::Button_Shot() {
  // A hidden marker cannot be chosen, and a second tap in the same frame must not throw twice.
  if (isDead || !isShown()) return;
  isDead = true;
  setShown(objBubble, false);
  if (UI_Build* screen = UI_Build::Instance.get()) screen->Button_Shoot(transTarget.get());
}

void BubbleChat::Show() { setShown(objBubble, true); }

void BubbleChat::Hide() { setShown(objBubble, false); }

void BubbleChat::Show_Building() {
  if (transTarget) transTarget->gameObject()->SetActive(true);
  setShown(objBubble, true);
  isDead = false;
}

}  // namespace game

/*
 * Event_Active picks a sprite, shows the object and restarts its animation; Event_End hides it
 * until the next call.
 */
#include "shop/Emoji.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace game {

void Emoji::ReadFields(engine::FieldReader& f) {
  f.Read("sprEmoji", sprEmoji);
  f.ReadRef("imgEmoji", imgEmoji);
  f.ReadRef("anim", anim);
}

void Emoji::Event_Active() {
  // Without an image or any sprite names the bubble still pops up, keeping the picture it already
  // has.
  if (imgEmoji && !sprEmoji.empty())
    imgEmoji->spriteName = sprEmoji[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprEmoji.size())))];
  gameObject()->SetActive(true);
  // The pop is the controller's first state, played from its start.
  if (anim)
    if (auto controller = engine::AnimationLibrary::Get().FindController(anim->controller()))
      anim->Play(controller->defaultState);
}

void Emoji::Event_End() { gameObject()->SetActive(false); }

}  // namespace game

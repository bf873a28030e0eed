/*
 * Connects five named animation events to the matching methods of the giant through a table of
 * member pointers. A new event needs one more row here and a public method without parameters on
 * BossStoneMan.
 */
#include "boss/AnimStoneMan.h"

#include <utility>

#include "boss/BossStoneMan.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Template.h"

namespace game {

void AnimStoneMan::ReadFields(engine::FieldReader& f) { f.ReadRef("boss", boss); }

void AnimStoneMan::Awake() {
  static constexpr std::pair<const char*, void (BossStoneMan::*)()> kEvents[] = {
      {"Event_Attack", &BossStoneMan::Anim_Attack}, {"Event_Jump", &BossStoneMan::Anim_Jump},
      {"Event_Jump_Shake", &BossStoneMan::ShakeCam}, {"Event_Gru", &BossStoneMan::Anim_Gru},
      {"Event_Die", &BossStoneMan::Anim_Die}};
  for (const auto& [event, handler] : kEvents)
    engine::RegisterAnimationEvent(*this, event, [self = engine::Ref<AnimStoneMan>(this), handler = handler] {
      // Both Refs are tested when the event fires, as either object may be gone by then.
      if (self && self->boss) (self->boss.get()->*handler)();
    });
}

}  // namespace game

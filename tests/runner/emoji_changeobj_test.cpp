// The emoji bubble and the renaming component.
#include <gtest/gtest.h>

#include <set>

#include "core/GameComponents.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "shop/ChangeObj.h"
#include "shop/Emoji.h"

namespace {

// Names go by place in listfather, not by child order: the list B, A, C makes B "Cube (0)", A
// "Cube (1)" and C "Cube (2)". The children stand in the order A, B, C, so child 0 ends up as
// "Cube (1)".
TEST(ChangeObjTest, RenamesItsListInOrderBeforeTheFirstTick) {
  engine::Engine engine;
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  std::vector<std::string> errors;
  engine::TemplateLibrary::Get().Add(
      {{"name", "T_Renamed"},
       {"components", {{{"type", "ChangeObj"}, {"listfather", {"B", "A", "C"}}}}},
       {"children", {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}}}},
      "test.json", errors);
  ASSERT_TRUE(errors.empty());
  engine::GameObject* root = engine::TemplateLibrary::Get().Instantiate("T_Renamed");
  EXPECT_EQ(root->transform().GetChild(1)->gameObject()->name(), "B");  // not yet
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(root->transform().GetChild(0)->gameObject()->name(), "Cube (1)");
  EXPECT_EQ(root->transform().GetChild(1)->gameObject()->name(), "Cube (0)");
  EXPECT_EQ(root->transform().GetChild(2)->gameObject()->name(), "Cube (2)");
}

TEST(EmojiTest, ShowsOneOfItsPicturesAtRandomAndHidesAgain) {
  engine::Engine engine;
  // A fixed seed gives the same draws on every run.
  engine::Random::InitState(5);
  engine::GameObject* bubble = engine::GameObject::Create("Bubble");
  auto* emoji = bubble->AddComponent<game::Emoji>();
  emoji->imgEmoji = engine::GameObject::Create("Picture", &bubble->transform())->AddComponent<engine::Image>();
  emoji->sprEmoji = {"emoji_smile", "emoji_wow", "emoji_cry"};
  // Hiding first means the loop's first Event_Active has to switch the bubble on itself.
  emoji->Event_End();
  EXPECT_FALSE(bubble->activeSelf());

  std::set<std::string> shown;
  // Forty even draws from three pictures miss one of them less than once in a million runs.
  // Event_End is not called in between, so later rounds also cover a bubble that is already
  // showing.
  for (int i = 0; i < 40; ++i) {
    emoji->Event_Active();
    EXPECT_TRUE(bubble->activeSelf());
    shown.insert(emoji->imgEmoji->spriteName);
  }
  // Comparing whole sets fails both for a picture that never came up and for a name outside the
  // list.
  EXPECT_EQ(shown, std::set<std::string>(emoji->sprEmoji.begin(), emoji->sprEmoji.end()));
}

}  // namespace

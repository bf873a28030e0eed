// The rating prompt: no confirming before a star, the stars lit up to the tapped one, the store page
// only for five stars (the platform's own), and the thank-you clip that closes the popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "services/MaxManager.h"
#include "services/RatePopup.h"

using namespace game;

namespace {

// Plays the rating popup through its buttons and checks the lit stars, the confirm button, the
// animation state and the store pages opened. A test opens the popup, taps a star and then
// confirms, since confirming is refused until a star is chosen. Opened pages are read from the
// game's trace, which keeps growing through a test, so a check of a single rating has to skip the
// earlier entries.
class RatePrompt : public test::FlowGame {
 protected:
  RatePopup& rate() { return *ui().rate; }
  bool shown() { return rate().gameObject()->activeInHierarchy(); }
  void open() {
    ui().ShowRate();
    game->step(1);
  }
  // Returns the indexes of the lit stars in rising order, so a gap in the row would show up in the
  // comparison.
  std::vector<int> lit() {
    std::vector<int> on;
    for (int i = 0; i < static_cast<int>(rate().starOn.size()); ++i)
      if (rate().starOn[i]->activeSelf()) on.push_back(i);
    return on;
  }
  std::vector<std::string> pagesOpened() {
    std::vector<std::string> out;
    for (auto& e : game->traceEvents("url")) out.push_back(e.value("address", ""));
    return out;
  }
  // Taps star `t` (0 to 4) as a finger would.
  void tapStar(int t) {
    rate().OnClick(t);
    game->step(1);
  }
};

TEST_F(RatePrompt, ConfirmingIsImpossibleUntilAStarIsTapped) {
  open();
  ASSERT_TRUE(shown());
  EXPECT_EQ(rate().starOn.size(), 5u);
  EXPECT_TRUE(lit().empty());
  EXPECT_FALSE(rate().btnSure->interactable);
  // press gives false here because the button is not interactable, and the popup stays in its
  // "Show" state.
  EXPECT_FALSE(press("RatePopup.Sure"));
  EXPECT_TRUE(shown());
  EXPECT_EQ(rate().anim->GetCurrentState(), "Show");
  ASSERT_TRUE(press("RatePopup.OnClick"));
  EXPECT_TRUE(rate().btnSure->interactable);
}

TEST_F(RatePrompt, TheLastTappedStarSetsTheChoice) {
  open();
  tapStar(3);
  EXPECT_EQ(lit(), (std::vector<int>{0, 1, 2, 3}));
  tapStar(1);
  EXPECT_EQ(lit(), (std::vector<int>{0, 1}));
  // Stars are indexed from 0 but the choice is stored from 1: tapping index 1 stores 2.
  EXPECT_EQ(rate()._startChoose, 2);
  // Opened again, it starts afresh.
  ASSERT_TRUE(press("RatePopup.Hide"));
  open();
  EXPECT_TRUE(lit().empty());
  EXPECT_FALSE(rate().btnSure->interactable);
}

TEST_F(RatePrompt, OnlyFiveStarsOpenTheStorePageOfThePlatformAndEveryRatingSaysThanks) {
  struct Case {
    int star;
    bool iOS;
    std::vector<std::string> pages;
  };
  const std::string android = "https://play.google.com/store/apps/details?id=com.studio.blockrunner";
  const std::string apple = "https://apps.apple.com/app/id6475018342";
  // The star is an index, so 3 means four stars and still opens nothing; only index 4 opens a
  // page, and isIOS decides which.
  const Case cases[] = {{3, false, {}}, {0, true, {}}, {4, true, {apple}}, {4, false, {android}}};
  size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.star + 1) + (c.iOS ? " stars on iOS" : " stars on Android"));
    MaxManager::Ins->isIOS = c.iOS;
    open();
    tapStar(c.star);
    ASSERT_TRUE(press("RatePopup.Sure"));
    std::vector<std::string> pages = pagesOpened();
    // Compares only the pages added by this case; before holds how many the earlier cases had
    // opened.
    EXPECT_EQ(std::vector<std::string>(pages.begin() + before, pages.end()), c.pages);
    before = pages.size();
    EXPECT_EQ(rate().anim->GetCurrentState(), "ShowThanks");
    EXPECT_FALSE(press("RatePopup.Sure")) << "a second confirm opens nothing more";
    EXPECT_EQ(pagesOpened().size(), before);
    // The popup must have closed by itself before the next case opens it afresh.
    ASSERT_TRUE(game->runUntil([&] { return !shown(); }, 3.0)) << "the thanks ends by closing the popup";
  }
}

}  // namespace

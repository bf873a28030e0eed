#pragma once
// The bot's visits to the shop: every few levels, from the home screen, it opens the shop, now and
// then watches the shop's gold video, unlocks the cheapest locked item its gold reaches, and closes
// the shop, all by presses and finger taps on what is on screen.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
class ContentReader;
class SubShop;
}  // namespace game

namespace app {

struct BotShopSettings {
  int everyLevels = 3;        // visits when the levels finished are a non-zero multiple of this
  int videoEveryVisits = 2;   // watches the gold video on every n-th visit (0: never)

  // The optional "shop" object of the bot's settings.
  static void Read(const nlohmann::json& doc, game::ContentReader& r, BotShopSettings& out);
};

class BotShop {
 public:
  explicit BotShop(BotShopSettings settings) : settings_(settings) {}
  // One step of a visit on the home screen; false when it has nothing to do there now.
  bool Act(int levelsFinished);

 private:
  enum class Step { Choose, Video, Tab, Page, Tile, Unlock, Close };
  struct Target {
    int shop = -1;  // 0 skins, 1 weapons, 2 dances
    int tile = -1;
  };
  Target cheapestAffordable() const;
  static game::SubShop* subShop(int shop);

  BotShopSettings settings_;
  int visitedAt_ = -1;  // levels finished at the last visit
  int visits_ = 0;
  Step step_ = Step::Choose;
  Target target_;
  bool video_ = false;
};

}  // namespace app

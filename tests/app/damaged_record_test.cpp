// A damaged record in the store: the game starts, the bot plays a level on it, nothing crashes or
// hangs, the values stay in range, and the original text is still in the store afterwards.
#include <gtest/gtest.h>

#include <climits>

#include "core/DataManager.h"
#include "core/RecordRanges.h"
#include "engine/store/KeyValueStore.h"
#include "support/Harness.h"

namespace {

// Each record has a value outside what the game can use, many at the edge of a 32-bit int:
// 2147483648 is one above its maximum, -2147483648 its minimum. The bot must still finish a level
// on the repaired values.
TEST(DamagedRecord, TheBotPlaysALevelOnItAndTheOriginalIsKept) {
  const std::string records[] = {
      R"({"level":-2,"gold":10})",
      R"({"level":-1,"gold":10})",
      R"({"level":2147483648,"gold":10})",
      R"({"level":-2147483648,"gold":10})",
      R"({"level":2,"gold":4294967295,"key":3})",
      R"({"level":2,"gold":2147483647,"firebaseData":{"checkpoint":2147483647,"checkLevel":-5}})",
      R"({"level":1,"gold":0,"buildComplete":[{"id":1,"ratio":100,"block":0},{"id":2,"ratio":10,"block":-1}]})",
      R"({"level":1,"gold":0,"buildComplete":[{"id":1,"ratio":2147483647,"block":2147483647}]})",
      R"({"level":1,"gold":0,"buildComplete":[],"islandHammer":-2147483648})",
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    test::HarnessOptions o;
    o.bot = true;
    o.record = record;
    test::Harness game(o);
    // The 240 seconds turn a hang into a failure; the assertion ends the test, as the checks below
    // need a played level.
    ASSERT_TRUE(game.runUntil([&] { return !game.traceEvents("level_end").empty(); }, 240.0)) << "the level never ended";
    const game::PlayerData& p = game::DataManager::Instance->playerData;
    EXPECT_GE(p.level, 0);
    EXPECT_LE(p.level, game::kMaxLevel);
    EXPECT_GE(p.gold, 0);
    EXPECT_GE(p.firebaseData.checkpoint, 1);
    EXPECT_GE(p.islandHammer, 0);
    // Taken by value before quit, because the store is opened from this path once the game has let
    // go of it.
    const std::filesystem::path dir = game.dataDir();
    game.quit();

    std::string why;
    // Opened read-only, so looking at the store cannot alter what is being checked.
    auto store = engine::KeyValueStore::Open(app::App::StorePath(dir), &why, engine::KeyValueStore::Access::ReadOnly);
    ASSERT_TRUE(store) << why;
    // The original must survive character for character, under a key that carries the time.
    EXPECT_EQ(store->GetString("gamedata.corrupt 01/06/2026 10:00:00"), record);
    EXPECT_NE(store->GetString("gamedata"), record) << "the repaired record was saved";
  }
}

}  // namespace

// What the runner's contacts do, by the other collider's tag: pickups, pads, the finish, hazards, gates
// and weapon offers with their first meetings, chopping, the end structure, death and revive.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/KeyValueStore.h"
#include "island/House.h"
#include "level/Fx_Text.h"
#include "obstacles/Puzzle.h"
#include "obstacles/PuzzleCube.h"
#include "obstacles/PuzzleJump.h"
#include "runner/KeyManager.h"
#include "runner/runner_world.h"
#include "shop/WeaponChange.h"
#include "support/Harness.h"

namespace {

using engine::vec3;

// Records the runner's calls into a puzzle.
class PuzzleSpy : public game::Puzzle {
 public:
  int hits = 0;
  bool lastVideo = false;
  // Kept rather than run, so a test can look at the runner while the showcase holds it and then
  // let it go on.
  std::function<void()> action;
  // The base class is not called, so the runner's side of the meeting is tested without a real
  // puzzle reacting.
  void Hit(std::function<void()> _action, bool _isVideo) override {
    ++hits;
    lastVideo = _isVideo;
    action = std::move(_action);
  }
};

class ContactsTest : public test::RunnerWorld {
 protected:
  // A trigger pickup right where the runner stands, under the name the pool knows it by.
  engine::GameObject* pickup(const char* tag, const char* name = "Pickup") {
    // The box overlaps the runner's body from the start, so the contact comes within a step or two
    // and needs no running up.
    return box(name, runnerPos() + vec3(0, 0.8f, 0), vec3(0.6f), tag, true);
  }
  // Floating texts now out of the pool with that label.
  int texts(const std::string& label) {
    int n = 0;
    engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
      // Texts that are switched off are skipped, since one lying in the pool would otherwise still
      // count.
      if (auto* t = dynamic_cast<game::Fx_Text*>(c); t && t->isActiveAndEnabled() && t->label == label) ++n;
    });
    return n;
  }
};

// The three pickups follow each other within a few steps, so all three texts are still up when
// they are counted.
TEST_F(ContactsTest, GoldPickupsAddTwentyEachAndShowTheirText) {
  startRun();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* gold = pickup("Stickman_Idle");
    step(2);
    EXPECT_FALSE(gold->activeSelf());
  }
  EXPECT_EQ(flow->valueGold, 60);
  EXPECT_EQ(texts("+20"), 3);
}

// One table covers tags whose effect shows within two steps. The "Untagged" row is the
// counter-check: the same box without a known tag must change nothing.
TEST_F(ContactsTest, SimplePickupsAndHazardsByTag) {
  struct Case {
    const char* tag;
    std::function<void(engine::GameObject&)> check;
  };
  const Case cases[] = {
      {"Puzzle_key",
       [this](engine::GameObject& key) {
         EXPECT_FALSE(key.activeSelf());
         seconds(1.0);  // the counter's pop-up stores the new count
         EXPECT_EQ(data->playerData.key, 1);
       }},
      {"BS",
       [this](engine::GameObject& booster) {
         EXPECT_FALSE(booster.activeSelf());
         // The boost adds the base speed to the current one: 5 + 5 = 10.
         EXPECT_FLOAT_EQ(runner->speedVerti, 10.0f);
         EXPECT_TRUE(camera->envi_fx_Fly_Booster->activeSelf());
       }},
      {"Stickman_Fight",
       [this](engine::GameObject& fighter) {
         // Running into a fighter earns 1 gold; an arrow hitting one earns 10.
         EXPECT_EQ(flow->valueGold, 1);
         EXPECT_FALSE(fighter.activeSelf());  // back in the pool
         EXPECT_EQ(texts("+1"), 1);
       }},
      {"Puzzle_Lava",
       [this](engine::GameObject&) {
         EXPECT_TRUE(runner->isEndGame);
         EXPECT_EQ(state(), "Fall");
       }},
      {"Untagged",
       [this](engine::GameObject& thing) {
         EXPECT_TRUE(thing.activeSelf());
         EXPECT_FALSE(runner->isEndGame);
         EXPECT_EQ(flow->valueGold, 0);
         EXPECT_FLOAT_EQ(runner->speedVerti, 5.0f);
       }},
  };
  // Made before the loop because the key row reads its count only after the counter's pop-up has
  // stored it.
  engine::GameObject::Create("Keys")->AddComponent<game::KeyManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Gold from an earlier row would spoil the exact amounts checked in the next one. startRun
    // puts back the rest that the rows rely on, such as the speed and isEndGame.
    flow->valueGold = 0;
    startRun();
    engine::GameObject* thing = pickup(c.tag);
    step(2);
    c.check(*thing);
    // An object left standing at the runner's place could touch it again in the next row.
    engine::DestroyImmediate(thing);
  }
}

TEST_F(ContactsTest, PadsThrowTheRunnerWithTheirImpulseAndItRunsAgainOnLanding) {
  for (bool mounted : {false, true}) {
    SCOPED_TRACE(mounted ? "riding" : "on foot");
    startRun();
    runner->animalPig->SetActive(mounted);
    engine::GameObject* pad = pickup("Puzzle_Jump");
    auto* jump = pad->AddComponent<game::PuzzleJump>();
    jump->forceJump = vec3(0, 6, 2);
    // With the old speed of 5 wiped out, the forward speed afterwards is the pad's 2 alone and not
    // 7.
    jump->isBuff = false;  // stops dead first
    step(2);
    vec3 v = runner->rig->velocity();
    // One physics step of 0.02 s has already pulled on the throw: 6 - 0.196 is about 5.8.
    EXPECT_NEAR(v.y, 6.0f - 9.81f * 0.02f, 0.3f);
    EXPECT_NEAR(v.z, 2.0f, 0.05f);
    EXPECT_EQ(state(), "Jump");
    // A throw of 6 upward lasts 2 * 6 / 9.81, about 1.2 s. After 1 s the runner is still about 1.1
    // up, so the jump state must hold; after 2 s it has landed.
    seconds(1.0);  // coming down
    EXPECT_GT(runnerPos().y, 0.5f);
    EXPECT_EQ(state(), "Jump");
    seconds(1.0);
    EXPECT_NEAR(runnerPos().y, 0.0f, 0.05f);  // on the road again, and running as before the pad
    EXPECT_EQ(state(), mounted ? "PigRun" : "Run");
    engine::DestroyImmediate(pad);
  }
}

// The camera's effect starts at the contact itself, but the wings wait for the event inside the
// Fly_Start clip, hence the check before and after 0.3 s. A swim entry clears both without waiting
// for a clip.
TEST_F(ContactsTest, FlyEntryShowsTheWingsAtTheClipsEventAndASwimEntryHidesThem) {
  startRun();
  engine::GameObject* fly = pickup("F");
  fly->AddComponent<game::PuzzleJump>()->forceJump = vec3(0, 3, 0);
  step(2);
  EXPECT_EQ(state(), "Fly_Start");
  EXPECT_TRUE(camera->envi_fx_Fly->activeSelf());
  EXPECT_FALSE(runner->objFly->activeSelf());
  seconds(0.3);
  EXPECT_TRUE(runner->objFly->activeSelf());

  engine::GameObject* swim = pickup("S");
  swim->AddComponent<game::PuzzleJump>();
  step(2);
  EXPECT_EQ(state(), "Swim_Start");
  EXPECT_FALSE(runner->objFly->activeSelf());
  EXPECT_FALSE(camera->envi_fx_Fly->activeSelf());
}

TEST_F(ContactsTest, TheFinishRampThrowsTheRunnerUpAndForwardOutOfControl) {
  startRun();
  // Mounted beforehand, so that the check below shows the finish taking the animal away.
  runner->animalPig->SetActive(true);
  pickup("Puzzle_Complete");
  step(2);
  EXPECT_TRUE(runner->isEndGame);
  EXPECT_EQ(state(), "Jump");
  EXPECT_FALSE(runner->animalPig->activeSelf());
  vec3 v = runner->rig->velocity();
  EXPECT_GT(v.y, 0.5f * runner->forceJump);
  EXPECT_NEAR(v.z, 30.0f, 0.5f);
}

// Size adds up from pad to pad, but speed does not: each pad sets it to 30, so the second leaves
// it there. The second between them lets the runner leave the first pad behind.
TEST_F(ContactsTest, TwoSpinPadsGrowTheRunnerTwiceAndLeaveItAtThirty) {
  startRun();
  float scale = runner->transform().localScale().x;
  for (int i = 0; i < 2; ++i) {
    pickup("Puzzle_Spin");
    step(2);
    seconds(1.0);
  }
  EXPECT_NEAR(runner->transform().localScale().x, scale + 2 * runner->sizePlus.x, 1e-5f);
  EXPECT_FLOAT_EQ(runner->speedVerti, 30.0f);
  EXPECT_TRUE(runner->fx_spin->activeSelf());
  EXPECT_EQ(state(), "Spin");
}

// The tag "A" alone does not say which animal, so the pickup also carries the name "A_P". The
// sheep is switched on first to show that the new mount replaces the old one.
TEST_F(ContactsTest, AMountShowsItsAnimalAndHidesTheOther) {
  startRun();
  runner->animalSheep->SetActive(true);
  engine::GameObject* pig = pickup("A", "A_P");
  step(2);
  EXPECT_TRUE(runner->animalPig->activeSelf());
  EXPECT_FALSE(runner->animalSheep->activeSelf());
  EXPECT_FALSE(pig->activeSelf());
  EXPECT_FLOAT_EQ(runner->speedVerti, 11.0f);
  EXPECT_EQ(state(), "PigRun");
}

TEST_F(ContactsTest, ChoppingATreeGainsOneWoodPerChopAndRunsOnWhenItBreaks) {
  startRun();
  // The near face is 1.2 - 0.5 = 0.7 ahead of the runner, close enough for its forward ray to find
  // the tree and stop it.
  engine::GameObject* tree = box("Tree", runnerPos() + vec3(0, 0.75f, 1.2f), vec3(1.0f, 1.5f, 1.0f), "Puzzle_Cube");
  auto* cube = tree->AddComponent<game::PuzzleCube>();
  cube->life = 3;
  for (int i = 0; i < 3; ++i) cube->treePart.push_back(engine::GameObject::Create("Piece", &tree->transform()));
  ASSERT_TRUE(runUntil([&] { return runner->speedVerti == 0.0f; }, 1.0));
  // The chop clip raises Attack once a swing.
  ASSERT_TRUE(runUntil([&] { return !tree->activeSelf(); }, 4.0));
  EXPECT_EQ(flow->valueWood, 3);
  // The carried pile shows one piece per wood: with 3 wood, indices 0 to 2 are on and index 3 is
  // still off.
  EXPECT_TRUE(runner->woods[2]->activeSelf());
  EXPECT_FALSE(runner->woods[3]->activeSelf());
  EXPECT_FLOAT_EQ(runner->speedVerti, 5.0f);
  EXPECT_EQ(state(), "Run");
}

// Chopping is driven by a clip event, which can also arrive when the runner has no tree in front
// of it; the call must then neither fail nor add wood.
TEST_F(ContactsTest, AChopWithoutATreeDoesNothing) {
  startRun();
  runner->Tree_Cut();
  EXPECT_EQ(flow->valueWood, 0);
}

TEST_F(ContactsTest, AGateIsAShowcaseOnlyAtTheFirstMeetingEvenAcrossAppRestarts) {
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "store.db";
  // Plays one meeting and returns whether it was a showcase. It uses EXPECT throughout because
  // gtest's ASSERT macros need a function that returns nothing.
  auto meet = [&] {
    startRun();
    seconds(0.2);
    engine::GameObject* gate = box("Gate_Test", runnerPos() + vec3(0, 0.8f, 0.3f), vec3(2, 1.6f, 0.4f), "Puzzle", true);
    auto* spy = gate->AddComponent<PuzzleSpy>();
    step(2);
    EXPECT_EQ(spy->hits, 1);
    bool video = spy->lastVideo;
    if (video) {
      EXPECT_TRUE(runner->isEndGame);
      // The showcase sets the runner 0.8 before the gate's middle. It was put only 0.3 away, so
      // this shows that it was moved back.
      EXPECT_NEAR(runnerPos().z, gate->transform().position().z - 0.8f, 0.05f);
      // Runs the callback the spy kept, as a real puzzle would when its showcase is over.
      spy->action();
      EXPECT_EQ(state(), "Take");
    } else {
      EXPECT_FALSE(runner->isEndGame);
    }
    engine::DestroyImmediate(gate);
    return video;
  };
  // Both passes open the same file, but each through a new store object, so the second can know of
  // the first meeting only from what was written to disk.
  for (bool expected : {true, false}) {
    std::string error;
    auto store = engine::KeyValueStore::Open(file, &error);  // each pass is a fresh start of the app
    ASSERT_TRUE(store) << error;
    engine::Store::SetCurrent(store.get());
    EXPECT_EQ(meet(), expected);
    // The store object dies at the end of this pass, so the global pointer to it has to be cleared
    // first.
    engine::Store::SetCurrent(nullptr);
  }
}

TEST_F(ContactsTest, AWeaponOfferIsShowcasedOnceThenGivenAtOnce) {
  data->playerData.buildComplete = {{game::ID::House_1, 100, 30}, {game::ID::House_2, 0, 0}};
  // Places the offer 0.2 ahead, within reach of the runner's body, so it is met within the next
  // two steps. Weapon 2 matches listWeapon[2] in the checks.
  auto offerAhead = [&] {
    engine::GameObject* offer = engine::TemplateLibrary::Get().Instantiate("WeaponChange");
    offer->transform().SetPosition(runnerPos() + vec3(0, 0, 0.2f));
    offer->GetComponent<game::WeaponChange>()->SetWeapon(2);
    return offer;
  };
  startRun();
  offerAhead();
  step(2);
  EXPECT_TRUE(runner->isEndGame);
  EXPECT_TRUE(camera->isVideo);
  EXPECT_EQ(state(), "Weapon");
  EXPECT_EQ(runner->idWeaponOffer, 2);
  // The clip hands the weapon over, then the showcase lets the runner go.
  ASSERT_TRUE(runUntil([&] { return !runner->isEndGame; }, 4.0));
  EXPECT_FALSE(camera->isVideo);
  ASSERT_TRUE(runner->weapons_Current);
  EXPECT_EQ(runner->weapons_Current->name(), data->listWeapon[2].rightHandObject);
  EXPECT_EQ(state(), "Run");

  // Goes back to weapon 0, so that finding weapon 2 in the hand again proves the second offer gave
  // it. Only two steps follow, too few to wait for a clip.
  runner->Weapon_Load_New(0);
  offerAhead();
  step(2);
  EXPECT_FALSE(runner->isEndGame);  // no showcase the second time
  ASSERT_TRUE(runner->weapons_Current);
  EXPECT_EQ(runner->weapons_Current->name(), data->listWeapon[2].rightHandObject);
  EXPECT_EQ(runner->prefabWeaponOffer, data->listWeapon[2].rightHandObject);
}

TEST_F(ContactsTest, TheFinishThrowHitsTheEndStructureWhichBuildsAndEndsInTheWin) {
  startRun();
  pickup("Puzzle_Complete");
  // The near face is 7.5 ahead, which the throw's forward speed of 30 covers in about a quarter of
  // a second. The wall is 6 high, so the runner meets it while still rising.
  engine::GameObject* wall = box("House", runnerPos() + vec3(0, 2, 8), vec3(6, 6, 1), "Puzzle_House");
  auto* house = wall->AddComponent<game::House>();
  ASSERT_TRUE(runUntil([&] { return house->autoBuild; }, 1.0));
  // The structure must not be taken for something to chop.
  EXPECT_EQ(runner->tree.get(), nullptr);
  EXPECT_EQ(camera->distance, camera->distanceEnd);
  // No wood: nothing to place, so the build ends at once in the win: a dance facing the camera, the
  // body falling freely again.
  EXPECT_EQ(state(), "Win");
  EXPECT_FALSE(runner->rig->isKinematic());
  EXPECT_NEAR(runner->transform().eulerAngles().y, 180.0f, 0.01f);
}

// The ramp throws the runner onto an end chest as the layouts place it. The chest stops it where it
// touched; after the win two seconds later it stays there, and nothing kills it any more. The push at
// the chest chops no tree broken before.
TEST_F(ContactsTest, AnEndChestStopsTheRunnerAndTheWonLevelStaysWon) {
  auto& lib = engine::TemplateLibrary::Get();
  // The default road is replaced by one ending at z 104, which leaves a gap before the chest at
  // 114 that only the throw can cross.
  engine::DestroyImmediate(road);
  box("Road", vec3(0, -0.5f, 52), vec3(8, 1, 104));
  lib.Instantiate("Puzzle_Complete", vec3(0, 0, 100), engine::quat(1, 0, 0, 0));
  lib.Instantiate("Puzzle_Chest", vec3(0, 0, 114), engine::quat(1, 0, 0, 0));
  // A runner that misses or slips off the chest drops into this lava and ends in "Fall", so the
  // later checks for "Win" also prove that it stayed up.
  engine::GameObject* fallCatcher = box("FallCatcher", vec3(0, -40, 60), vec3(400, 2, 1000), "Puzzle_Lava", true);
  startRun();
  engine::GameObject* tree = box("Tree", runnerPos() + vec3(0, 0.75f, 1.2f), vec3(1.0f, 1.5f, 1.0f), "Puzzle_Cube");
  auto* cube = tree->AddComponent<game::PuzzleCube>();
  cube->life = 2;
  for (int i = 0; i < 2; ++i) cube->treePart.push_back(engine::GameObject::Create("Piece", &tree->transform()));
  // A tree is broken on the way so that a used one lies behind the runner when the chest starts
  // the push clip, whose Attack event is the same one that chops.
  ASSERT_TRUE(runUntil([&] { return !tree->activeSelf(); }, 5.0));
  ASSERT_EQ(flow->valueWood, 2);

  // The ramp is 100 away, about 20 s at a speed of 5, and the chop takes some time too.
  ASSERT_TRUE(runUntil([&] { return state() == "Push"; }, 30.0)) << "the throw missed the chest";
  step(2);
  const vec3 touchedAt = runnerPos();
  EXPECT_GT(touchedAt.z, 110.0f);
  ASSERT_TRUE(runUntil([&] { return state() == "Win"; }, 2.5));
  EXPECT_EQ(flow->valueWood, 2) << "a push chopped the broken tree";
  seconds(3.0);
  EXPECT_EQ(state(), "Win");
  EXPECT_LT(glm::distance(runnerPos(), touchedAt), 0.3f) << "the throw carried it on";
  runner->Character_Die();  // the kill trigger, a charge: a won level is not lost
  EXPECT_EQ(state(), "Win");
  engine::DestroyImmediate(fallCatcher);
}

TEST_F(ContactsTest, AWinPlaysTheWornDance) {
  // The dance worn at the start is taken off, leaving the one added below as the dance to pick.
  // That one is a copy, so marking it as worn does not touch the shared list in data.
  data->playerData.dances.front().isEquip = false;
  game::PlayerDance win3 = data->dances[3];
  win3.isEquip = true;
  data->playerData.dances.push_back(win3);
  startRun();
  runner->Character_Win();
  EXPECT_EQ(state(), "Win3");
}

TEST_F(ContactsTest, DyingFallsAndAReviveGetsUpAtTheOriginRunningWithTheCountersKept) {
  startRun();
  // Two seconds at 5 bring the runner about 10 along the road, so the return to the origin can be
  // seen.
  seconds(2.0);
  flow->Update_Gold(40);
  flow->Update_Wood(3);
  runner->Character_Die();
  EXPECT_TRUE(runner->isEndGame);
  EXPECT_EQ(state(), "Fall");
  seconds(1.0);

  runner->RevivePlayer();
  step();
  EXPECT_NEAR(glm::length(runnerPos()), 0.0f, 0.05f);
  EXPECT_EQ(state(), "KipUp");
  // The run stays closed while the runner gets up; the event at the end of the clip opens it, not
  // RevivePlayer.
  EXPECT_TRUE(runner->isEndGame);
  // The get-up clip ends in Event_Revive.
  ASSERT_TRUE(runUntil([&] { return !runner->isEndGame; }, 2.0));
  EXPECT_EQ(state(), "Run");
  EXPECT_EQ(flow->valueGold, 40);
  EXPECT_EQ(flow->valueWood, 3);
  // Covering 5 in the next second shows that the running speed came back, not just the state.
  float z = runnerPos().z;
  seconds(1.0);
  EXPECT_NEAR(runnerPos().z - z, 5.0f, 0.2f);
}

}  // namespace

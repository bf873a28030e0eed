// Animation through its components: sampled poses, events per loop, states by name, handlers, and the
// clip file's validation.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Two events at the same time: the first handler may switch state before the second fires.
const char* kTestClips = R"({
  "clips": [
    {"name": "Strike", "length": 1, "tracks": [{"path": "", "position": [[0, [0, 0, 0]], [1, [0, 0, 4]]]}],
     "events": [{"time": 0.2, "name": "Swing"}, {"time": 0.2, "name": "Hit"}, {"time": 0.6, "name": "Done"}]},
    {"name": "Low", "length": 1, "loop": true, "tracks": [{"path": "", "position": [[0, [0, 0, 0]]]}]},
    {"name": "High", "length": 1, "loop": true, "tracks": [{"path": "", "position": [[0, [0, 1, 0]]]}],
     "events": [{"time": 0.1, "name": "HighTick"}]}
  ],
  "controllers": [
    {"name": "Fighter", "states": [
      {"name": "Idle", "clip": "Low"}, {"name": "Strike", "clip": "Strike"}, {"name": "Up", "clip": "High"},
      {"name": "FastStrike", "clip": "Strike", "speed": 2}]}
  ]})";

// Each test gets its own engine, but the animation library is one object that all tests share. The
// constructor therefore empties and refills it, and the destructor empties it again so that no
// clip leaks into a later test.
class AnimTest : public ::testing::Test {
 protected:
  AnimTest() {
    InstallAnimation(engine, {});
    AnimationLibrary& lib = AnimationLibrary::Get();
    lib.Clear();
    // Both loads below append to this list, so a single check covers the example files and the
    // clips above.
    std::vector<std::string> errors;
    // The format's example clips (the rest of the folder belongs to the game's content).
    for (const char* file : {"pickups.json", "chest.json"})
      lib.LoadFile(std::filesystem::path(BR_CONTENT_DIR) / "animations" / file, errors);
    lib.Add(nlohmann::json::parse(kTestClips), "test.json", errors);
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  ~AnimTest() override { AnimationLibrary::Get().Clear(); }

  // Every frame is given the same 1/60 s step, so the poses and event times below don't depend on
  // the machine's speed.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  // The added half rounds to the nearest frame where the cast alone would cut off: 0.35 s is 21
  // frames even if the float product lands just under 21.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // A chest as the example clips expect it: a lid with a glow, and a prize.
  GameObject* chest() {
    // The names matter: the tests look the parts up by paths such as "Lid/Glow", which follow the
    // parent links made here.
    GameObject* g = GameObject::Create("Chest");
    GameObject* lid = GameObject::Create("Lid", &g->transform());
    GameObject::Create("Glow", &lid->transform());
    GameObject::Create("Prize", &g->transform());
    return g;
  }

  // Records event names with the time they fired at.
  struct Log {
    std::vector<std::string> names;
    std::vector<double> times;
    // The closure copies the name but only points at this Log, so no frame may fire it after the
    // Log has gone out of scope.
    std::function<void()> recorder(const std::string& name) {
      return [this, name] {
        names.push_back(name);
        times.push_back(Time::time);
      };
    }
  };

  Engine engine;
};

// Adds nothing to Component; it stands for a component that is neither player nor animator but
// owns a handler.
class Listener : public Component {};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.9999 lets through
// about 1.6 degrees.
bool sameRotation(quat a, vec3 eulerDegrees) { return std::fabs(glm::dot(a, EulerToQuat(eulerDegrees))) > 0.9999f; }

TEST_F(AnimTest, ClipValuesAtGivenTimes) {
  struct Case {
    float time;
    // The rows follow a swing of 275 degrees a second: 0.2 s gives -55 and 0.35 s gives -96.25. At
    // that rate -110 is reached at 0.4 s, and the last row checks that it stays there.
    float lidAngle;  // about x
    float glowScale;
    bool prizeShown;
  } cases[] = {
      {0.1f, -27.5f, 0.0f, false},  // linear rotation; stepped scale holds its key
      {0.2f, -55.0f, 1.0f, false},
      {0.35f, -96.25f, 1.0f, true},
      {1.0f, -110.0f, 2.0f, true},  // past the end: the last pose holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // A new chest for each row, so a part the clip failed to write can't pass on the pose left by
    // the row before.
    GameObject* g = chest();
    auto* player = g->AddComponent<ClipPlayer>();
    player->SetClip("ChestOpen");
    player->Play();
    seconds(c.time);
    Transform* lid = g->transform().Find("Lid");
    // Compared as rotations, since different Euler angles can describe the same turn; the angle is
    // only printed to help on failure.
    EXPECT_TRUE(sameRotation(lid->localRotation(), vec3(c.lidAngle, 0, 0))) << lid->localEulerAngles().x;
    EXPECT_NEAR(g->transform().Find("Lid/Glow")->localScale().x, c.glowScale, 1e-5f);
    EXPECT_EQ(g->transform().Find("Prize")->gameObject()->activeSelf(), c.prizeShown);
    DestroyImmediate(g);
  }
}

TEST_F(AnimTest, LoopingPositionAndFullTurnRotation) {
  GameObject* coin = GameObject::Create("Coin");
  auto* player = coin->AddComponent<ClipPlayer>();
  player->SetClip("CoinBob");
  player->Play();
  seconds(1.25f);  // a quarter into the second loop: halfway up, a quarter turn
  // The coin tops out at the "Peak" event, 0.5 s into each one-second loop, so a quarter of a
  // second into a loop it is on its way up.
  EXPECT_NEAR(coin->transform().localPosition().y, 0.125f, 1e-3f);
  EXPECT_TRUE(sameRotation(coin->transform().localRotation(), vec3(0, 90, 0)));
  // Normalized time keeps counting through the loops: it reads 1.25 here, not 0.25.
  EXPECT_NEAR(player->normalizedTime(), 1.25f, 1e-3f);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimTest, EventsFireOncePerLoopAtTheirTime) {
  struct Case {
    const char* clip;
    const char* event;
    std::vector<double> expected;
  } cases[] = {
      {"CoinBob", "Peak", {0.5, 1.5, 2.5}},
      {"ChestOpen", "Opened", {0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    GameObject* g = chest();
    Log log;
    // Handlers go on before Play, so even an event on the first frame would be recorded.
    g->AddComponent<AnimationEvents>()->Add(c.event, log.recorder(c.event));
    auto* player = g->AddComponent<ClipPlayer>();
    player->SetClip(c.clip);
    // The clock runs on from one case to the next, so event times are measured from this point.
    double start = Time::time;
    player->Play();
    // Long enough for three peaks but not the fourth at 3.5 s. For the chest it runs far past the
    // end, which shows that a clip that doesn't loop fires its event once.
    seconds(3.2f);
    // Must stop the test on a mismatch, because the loop below indexes the recorded times by the
    // expected count.
    ASSERT_EQ(log.times.size(), c.expected.size());
    // Events can only fire on a frame, so one may be up to a frame late; the extra millionth
    // absorbs rounding.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(log.times[i] - start, c.expected[i], 1.0 / 60.0 + 1e-6);
    // Destroyed before the Log leaves scope, since the handler on this object points into it.
    DestroyImmediate(g);
  }
}

TEST_F(AnimTest, PlayOnAwakeAndTheLoopFieldOverrideTheClip) {
  // The template names its component by the text "ClipPlayer", so the type is registered before
  // the template is read.
  RegisterAnimationComponents();
  TemplateLibrary lib;
  std::vector<std::string> errors;
  lib.Add(nlohmann::json::parse(R"({"name": "Pickup", "components": [
      {"type": "ClipPlayer", "clip": "ChestOpen", "playOnAwake": true, "loop": true}]})"),
          "pickup.json", errors);
  ASSERT_TRUE(errors.empty());
  GameObject* g = lib.Instantiate("Pickup");
  Log log;
  // The clip is started by the template, not by a Play call here. No frame has run yet, so a
  // handler added now still catches the first event.
  RegisterAnimationEvent(*g->GetComponent<ClipPlayer>(), "Opened", log.recorder("Opened"));
  seconds(1.6f);  // the event at 0.3 s of each 0.5 s loop: 0.3, 0.8, 1.3
  // Without the loop field there would be one event, as in the test above; a fourth would come at
  // 1.8 s, after the run ends.
  EXPECT_EQ(log.names.size(), 3u);
}

TEST_F(AnimTest, PlayByNameSwitchesStatesAndDropsTheOldStatesPendingEvents) {
  GameObject* g = GameObject::Create("Fighter");
  auto* animator = g->AddComponent<Animator>();
  Log log;
  for (const char* e : {"Swing", "Hit", "Done", "HighTick"}) animator->AddEventHandler(e, log.recorder(e));
  animator->SetController("Fighter");
  EXPECT_EQ(animator->GetCurrentState(), "Idle");  // the first state is the default

  animator->Play("Strike");
  seconds(0.4f);
  EXPECT_EQ(log.names, (std::vector<std::string>{"Swing", "Hit"}));
  // Strike moves z from 0 to 4 in one second, so 0.4 s gives 1.6. The tolerance is smaller than
  // one frame's movement of about 0.067.
  EXPECT_NEAR(g->transform().localPosition().z, 1.6f, 0.05f);
  animator->Play("Idle");  // "Done" at 0.6 s of Strike is dropped
  seconds(1.0f);
  EXPECT_EQ(log.names.size(), 2u);
  // An exact comparison works because the Low clip has a single key at the origin: Strike's offset
  // must be gone, not merely faded.
  EXPECT_EQ(g->transform().localPosition().z, 0.0f);

  // Play restarts: the strike's events come again, from its start.
  log.names.clear();
  animator->Play("Strike");
  // Stops short of the events at 0.2 s, so the first of the two strikes adds nothing to the log.
  seconds(0.1f);
  animator->Play("Strike");
  // Checked before a frame runs: the restart takes effect within the Play call itself.
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  seconds(1.0f);
  EXPECT_EQ(log.names, (std::vector<std::string>{"Swing", "Hit", "Done"}));

  // A state's speed scales its clip: "Done" comes at 0.3 s.
  log.names.clear();
  animator->Play("FastStrike");
  // At double speed 0.6 s of the clip passes in 0.3 s; at normal speed "Done" would still be
  // ahead.
  seconds(0.35f);
  EXPECT_EQ(log.names.back(), "Done");

  // An unknown state changes nothing.
  animator->Play("Flying");
  EXPECT_EQ(animator->GetCurrentState(), "FastStrike");
}

TEST_F(AnimTest, AStateChangeInsideAnEventStopsTheOldStatesEventsAtOnce) {
  GameObject* g = GameObject::Create("Fighter");
  auto* animator = g->AddComponent<Animator>();
  Log log;
  // Switches state from inside the event dispatch, while "Hit", due at the same clip time, is
  // still waiting its turn.
  animator->AddEventHandler("Swing", [&] {
    log.names.push_back("Swing");
    animator->Play("Up");
  });
  animator->AddEventHandler("Hit", log.recorder("Hit"));
  animator->AddEventHandler("HighTick", log.recorder("HighTick"));
  animator->SetController("Fighter");
  animator->Play("Strike");
  // Swing comes at 0.2 s and Up's tick 0.1 s after it, at about 0.3 s. The next tick is a whole
  // loop later, so exactly one is expected.
  seconds(0.5f);
  // "Hit" shares Swing's time but belongs to the state that was left; "Up" plays from its start.
  EXPECT_EQ(log.names, (std::vector<std::string>{"Swing", "HighTick"}));
  EXPECT_EQ(animator->GetCurrentState(), "Up");
  // Exact again: High holds y at 1, and nothing of Strike's movement along z may remain.
  EXPECT_EQ(g->transform().localPosition(), vec3(0, 1, 0));
}

TEST_F(AnimTest, HandlersOfDestroyedComponentsAreDroppedAndHandlersMayDestroyTheObject) {
  GameObject* g = GameObject::Create("Fighter");
  auto* animator = g->AddComponent<Animator>();
  auto* listener = g->AddComponent<Listener>();  // any component may own handlers
  int swings = 0;
  // The handler belongs to the listener although the animator fires the event, so destroying the
  // listener has to take it away.
  RegisterAnimationEvent(*listener, "Swing", [&] { ++swings; });
  // Destroys the animator from within its own event dispatch. The pointer is captured by value and
  // must not be used once this has run.
  animator->AddEventHandler("Hit", [g] { DestroyImmediate(g); });
  animator->SetController("Fighter");
  animator->Play("Strike");
  // Turns false when the object is destroyed, so the outcome can be checked without touching the
  // dangling pointer g.
  Ref<GameObject> alive(g);
  // Done before any frame, so Swing at 0.2 s must find no handler.
  DestroyImmediate(listener);
  seconds(0.5f);
  EXPECT_EQ(swings, 0);
  EXPECT_FALSE(alive);
  frames(30);  // nothing runs on the dead animator
}

TEST_F(AnimTest, CrossFadeBlendsIntoTheNewStateWithoutTheOldEvents) {
  GameObject* g = GameObject::Create("Fighter");
  auto* animator = g->AddComponent<Animator>();
  Log log;
  animator->AddEventHandler("Hit", log.recorder("Hit"));
  animator->SetController("Fighter");
  animator->Play("Up");
  // Lets Up's pose, y at 1, reach the transform first, so the fade has a height to come down from.
  frames(2);
  animator->CrossFade("Idle", 0.5f);
  // The target counts as the current state from the start of the fade, not from its end.
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  seconds(0.25f);
  float midway = g->transform().localPosition().y;
  // Halfway through a fade from 1 to 0. The wide bounds only ask for a real mixture and leave the
  // shape of the blend open.
  EXPECT_GT(midway, 0.2f);
  EXPECT_LT(midway, 0.8f);
  // Brings the total to 0.75 s, past the 0.5 s fade, so Idle's height must hold exactly.
  seconds(0.5f);
  EXPECT_EQ(g->transform().localPosition().y, 0.0f);
}

TEST_F(AnimTest, SwitchedOffAnimatorsHoldAndStartOverWhenBackOn) {
  GameObject* g = GameObject::Create("Fighter");
  auto* animator = g->AddComponent<Animator>();
  animator->SetController("Fighter");
  animator->Play("Strike");
  seconds(0.5f);
  float z = g->transform().localPosition().z;
  animator->SetEnabled(false);
  seconds(0.5f);
  // Compared exactly: a disabled animator must not write the transform at all, where a running one
  // would have moved on to z = 4.
  EXPECT_EQ(g->transform().localPosition().z, z);
  animator->SetEnabled(true);
  // Strike was playing when it was switched off; coming back on returns to the controller's
  // default state instead of resuming.
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  animator->SetBool("Running", true);
  EXPECT_TRUE(animator->GetBool("Running"));
  // A parameter that was never set reads as false.
  EXPECT_FALSE(animator->GetBool("Jumping"));
}

TEST_F(AnimTest, BrokenClipFilesGiveClearErrors) {
  struct Case {
    const char* doc;
    // The full text, made of the file name, the path to the offending value within the document,
    // and the problem.
    const char* error;
  } cases[] = {
      {R"({"clips": [{"length": 1}]})", "bad.json: /clips/0/name: a name is needed"},
      {R"({"clips": [{"name": "A", "tracks": [{"path": "Lid", "rotation": [[0, [0, 0, 0]], [0, [1, 0, 0]]]}]}]})",
       "bad.json: /clips/0/tracks/0/rotation/1/0: key times must increase"},
      {R"({"clips": [{"name": "A", "tracks": [{"position": [[0, [0, 0]]]}]}]})",
       "bad.json: /clips/0/tracks/0/position/0/1: expected [x, y, z]"},
      {R"({"clips": [{"name": "A", "tracks": [{"path": "Lid"}]}]})",
       "bad.json: /clips/0/tracks/0: a track needs position, rotation, scale or active keys"},
      {R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "Late"}]}]})",
       "bad.json: /clips/0/length: keys or events run to 2 s, past the length"},
      {R"({"clips": [{"name": "A", "loops": true}]})", "bad.json: /clips/0/loops: unknown field"},
      {R"({"clips": [{"name": "A", "interpolation": "cubic"}]})",
       "bad.json: /clips/0/interpolation: expected \"linear\" or \"stepped\""},
      {R"({"clips": [{"name": "A", "events": [{"name": "NoTime"}]}]})", "bad.json: /clips/0/events/0/time: an event needs a time"},
      {R"({"controllers": [{"name": "C", "states": [{"name": "S", "clip": "Missing"}]}]})",
       "bad.json: /controllers/0/states/0/clip: no clip named \"Missing\""},
      {R"({"controllers": [{"name": "C", "default": "Nope", "states": [{"name": "S", "clip": "Low"}]}]})",
       "bad.json: /controllers/0/default: expected the name of one of its states"},
      {R"([1, 2])", "bad.json: /: expected an object with \"clips\" and/or \"controllers\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    AnimationLibrary& lib = AnimationLibrary::Get();
    bool ok = lib.Add(nlohmann::json::parse(c.doc), "bad.json", errors);
    // CheckReferences stands first so that it runs even when Add has failed; with the operands
    // swapped, && would skip it. It covers faults between entries, such as a state naming a clip
    // that doesn't exist.
    ok = lib.CheckReferences(errors) && ok;
    EXPECT_FALSE(ok) << c.doc;
    // Looks for the message among the others, because one fault may bring further errors with it.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
        << "expected: " << c.error << "\nfirst: " << (errors.empty() ? "(none)" : errors.front());
    // Removes whatever the broken document left behind, then restores the test clips, since a
    // later case refers to "Low" and must fail only for its bad default.
    lib.Clear();
    lib.Add(nlohmann::json::parse(kTestClips), "test.json", errors);
  }
}

TEST_F(AnimTest, UnreadableOrInvalidFilesAreNamed) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "anim_test_broken";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the folder is read.
  std::ofstream(dir / "a.json") << "{\"clips\": [";
  std::vector<std::string> errors;
  EXPECT_FALSE(AnimationLibrary::Get().LoadDirectory(dir, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{(dir / "a.json").string() + ": /: not valid JSON"}));
  // Emptied so that the comparison below sees only the second call's message.
  errors.clear();
  EXPECT_FALSE(AnimationLibrary::Get().LoadDirectory(dir / "none", errors));
  EXPECT_EQ(errors, (std::vector<std::string>{(dir / "none").string() + ": the animation folder does not exist"}));
  std::filesystem::remove_all(dir);
}

}  // namespace

// A pose the clip holds is written once, so the transform reads as unmoved on later frames (physics
// and drawing skip it); turning it by hand meanwhile is undone on the next frame.
TEST_F(AnimTest, AHeldRotationIsWrittenOnceAndPutBackAfterAHandTurn) {
  // Turns about several axes at once, some beyond 180 degrees, where rounding could make an
  // unchanged pose look new. None is the identity that the hand turn below uses.
  const vec3 held[] = {{-110, 0, 0}, {33.3f, 71.7f, -12.9f}, {0, 179.9f, 0}, {-47.1f, 203.6f, 88.8f},
                       {12.5f, -301.2f, 5.25f}, {89.9f, 0.1f, 270.3f}};
  AnimationLibrary& lib = AnimationLibrary::Get();
  for (size_t i = 0; i < std::size(held); ++i) {
    vec3 d = held[i];
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
    // The library is not emptied between rounds, so each clip needs its own name.
    std::string name = "Hold" + std::to_string(i);
    // The JSON library makes a brace list an object only if every element is a pair starting with
    // a string. The key [0, [x, y, z]] therefore stays an array, and the extra braces around the
    // track make a list of one.
    nlohmann::json clip = {{"name", name}, {"length", 1}, {"loop", true},
                           {"tracks", {{{"path", ""}, {"rotation", {{0, {d.x, d.y, d.z}}}}}}}};
    std::vector<std::string> errors;
    lib.Add(nlohmann::json{{"clips", {clip}}}, "hold.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* g = GameObject::Create("Held");
    auto* player = g->AddComponent<ClipPlayer>();
    player->SetClip(name);
    player->Play();
    // The first write has to happen before the count is taken, or it would show up as a change.
    frames(2);
    uint64_t moves = g->transform().changeCount();
    frames(3);
    EXPECT_EQ(g->transform().changeCount(), moves);
    g->transform().SetLocalRotation(quat(1, 0, 0, 0));
    frames(1);
    EXPECT_TRUE(sameRotation(g->transform().localRotation(), d));
    DestroyImmediate(g);
  }
}

// A pose keeps parts of the last one's working (the turn about an axis whose angle did not change);
// what the transform ends up holding must still be exactly what the angles give afresh, bit for bit,
// whichever axes changed.
TEST_F(AnimTest, APoseHoldsExactlyTheRotationItsAnglesGiveWhicheverAxesChanged) {
  // Neighbouring keys change one axis, several or none. The step from 0 to -0.0 matters most: the
  // two compare equal as floats but differ in their bits, so reuse based on equality could keep
  // the wrong sign.
  const vec3 keys[] = {{30, 0, 0},  {30, 45, 0},  {30, 45, -20}, {-12.5f, 45, -20}, {0, 45, -20},
                       {-0.0f, 45, -20}, {-0.0f, -0.0f, 7}, {64, 200, 7}, {64, 200, 7}, {0, 0, 0}};
  // Stepped, so the pose uses exactly these angles and not a mixture of two keys.
  nlohmann::json track = {{"path", ""}, {"interpolation", "stepped"}, {"rotation", nlohmann::json::array()}};
  // Ten keys 0.1 s apart fill the one-second clip. The last check comes at about 0.95 s, before
  // the loop wraps.
  const float step = 0.1f;
  for (size_t i = 0; i < std::size(keys); ++i)
    track["rotation"].push_back({static_cast<float>(i) * step, {keys[i].x, keys[i].y, keys[i].z}});
  std::vector<std::string> errors;
  AnimationLibrary::Get().Add(
      nlohmann::json{{"clips", {{{"name", "Turns"}, {"length", 1.0f}, {"loop", true}, {"tracks", {track}}}}}}, "turns.json",
      errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject* g = GameObject::Create("Turned");
  auto* player = g->AddComponent<ClipPlayer>();
  player->SetClip("Turns");
  player->Play();
  // The wait below compares the clock itself, not the time since Play, so no frames may be run
  // before Play in this test.
  for (size_t i = 0; i < std::size(keys); ++i) {
    // Half-way through each key's stretch, whatever the frame's rounding.
    while (Time::time < (static_cast<float>(i) + 0.5f) * step) frames(1);
    // Normalised twice because a second pass can still alter the last bit, and the comparison
    // below allows no difference at all.
    quat expected = glm::normalize(glm::normalize(EulerToQuat(keys[i])));
    quat held = g->transform().localRotation();
    // Compares bytes, since == would treat 0.0 and -0.0 as equal.
    EXPECT_TRUE(std::memcmp(&held, &expected, sizeof(quat)) == 0)
        << "key " << i << ": " << held.w << " " << held.x << " " << held.y << " " << held.z;
  }
}

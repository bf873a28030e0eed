// The authored runner: its template builds cleanly, every clip moves bones that exist, every state the
// game plays is there, and the clips raise the events the game waits for.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "runner/runner_world.h"
#include "shop/CharacterModel.h"

namespace {

using RunnerContentTest = test::RunnerWorld;

// Validate reports on the whole library, so problems are filtered by the folder named in their
// text; faults in other templates do not fail this test.
TEST_F(RunnerContentTest, TheRunnerCameraArrowAndWeaponTemplatesBuildWithoutProblems) {
  for (const std::string& problem : engine::TemplateLibrary::Get().Validate()) {
    bool ours = problem.find("templates/runner/") != std::string::npos ||
                problem.find("templates/weapons/") != std::string::npos;
    EXPECT_FALSE(ours) << problem;
  }
}

// Follows each state name to its clip and each of the clip's tracks to a bone. The ASSERTs stop at
// the first missing state or clip, because the next line reads through that pointer.
TEST_F(RunnerContentTest, EveryStateThePlayerSeesIsAuthoredAndEveryTrackFindsItsBone) {
  const std::vector<std::string> states = {"Idle", "Run", "Push", "Spin", "Jump", "Swim_Start", "Fly_Start",
                                           "PigRun", "Fall", "KipUp", "Take", "Weapon", "Attack", "AttackEnd",
                                           "RunShot", "Win", "Win1", "Win2", "Win3", "Win4", "Win5", "Win6",
                                           "Win7", "Win8"};
  auto& library = engine::AnimationLibrary::Get();
  auto controller = library.FindController(runner->anim->controller());
  ASSERT_TRUE(controller);
  // Track paths are looked up from the animator's own object, so renaming or moving a bone below
  // it breaks each clip that names the old path.
  engine::Transform& model = runner->anim->transform();
  for (const std::string& name : states) {
    const engine::AnimatorState* s = controller->Find(name);
    ASSERT_NE(s, nullptr) << name;
    auto clip = library.FindClip(s->clip);
    ASSERT_TRUE(clip) << name;
    for (const engine::Track& t : clip->tracks)
      EXPECT_NE(model.Find(t.path), nullptr) << name << ": " << t.path;
  }
}

// The events are gathered into a set, so a clip may raise the same one several times, but an extra
// name fails just as a missing one does.
TEST_F(RunnerContentTest, TheClipsRaiseTheEventsTheGameWaitsFor) {
  struct Case {
    const char* state;
    std::set<std::string> events;
  };
  const Case cases[] = {{"Push", {"Attack"}},          {"Fly_Start", {"Fly_Start"}},
                        {"KipUp", {"Event_Revive"}},   {"Weapon", {"Event_WeaponChange", "Event_Weapon"}},
                        {"Take", {"Event_Eye"}},        {"Run", {"Foot"}}};
  auto& library = engine::AnimationLibrary::Get();
  auto controller = library.FindController(runner->anim->controller());
  for (const Case& c : cases) {
    std::set<std::string> raised;
    for (const engine::AnimationEvent& e : library.FindClip(controller->Find(c.state)->clip)->events) raised.insert(e.name);
    EXPECT_EQ(raised, c.events) << c.state;
  }
}

// Dances are compared by what they do, not by name: each becomes a list of rotations at five
// moments, and two equal lists mean the same dance under two names.
TEST_F(RunnerContentTest, TheNineDancesLoopAndNoTwoMoveAlike) {
  auto& library = engine::AnimationLibrary::Get();
  auto controller = library.FindController(runner->anim->controller());
  // A dance's pose sampled through its first second, bone by bone.
  std::vector<std::vector<engine::vec3>> poses;
  for (const char* dance : {"Win", "Win1", "Win2", "Win3", "Win4", "Win5", "Win6", "Win7", "Win8"}) {
    auto clip = library.FindClip(controller->Find(dance)->clip);
    EXPECT_TRUE(clip->loop) << dance;
    std::vector<engine::vec3> pose;
    // Only tracks with rotation keys are sampled, so two dances that differ in nothing but
    // position would count as alike.
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
      for (const engine::Track& track : clip->tracks)
        if (!track.rotation.empty()) pose.push_back(track.rotation.Sample(t, track.interpolation));
    poses.push_back(pose);
  }
  // Each pair is compared once, 36 for nine dances. In the failure message index 0 appears as
  // "Win0", which is the state "Win".
  for (size_t i = 0; i < poses.size(); ++i)
    for (size_t j = i + 1; j < poses.size(); ++j) EXPECT_NE(poses[i], poses[j]) << "Win" << i << " and Win" << j;
}

TEST_F(RunnerContentTest, EverySkinSlotHasItsBone) {
  const auto& slots = runner->characterModel->listSkinModel;
  // L_ForeArm has the highest slot number in use, so the list needs that many entries plus one for
  // index 0. The ASSERT also protects the indexing further down.
  ASSERT_EQ(slots.size(), static_cast<size_t>(game::CharSkin_Skeleton::L_ForeArm) + 1);
  // Slot 0 is left out; from 1 on, each slot must stand at the index equal to its own skeleton
  // value.
  for (size_t k = 1; k < slots.size(); ++k) {
    EXPECT_EQ(static_cast<size_t>(slots[k].skeleton), k);
    EXPECT_TRUE(slots[k].tran_Container) << "slot " << k;
  }
  // Every skin's parts find their slot.
  for (const game::Data_CharSkin& skin : data->listCharSkin)
    for (const game::CharSkin_Component& c : skin.listComponent) {
      // Looks the slot up by number without searching, which is right only because of the order
      // checked above.
      const game::SkinModel& s = slots[static_cast<size_t>(c.skeleton)];
      // A skinned part needs a mesh in its slot to replace, while any other part needs a container
      // to hang in.
      EXPECT_TRUE(c.isSkinMesh ? static_cast<bool>(s.skinMesh3D) : static_cast<bool>(s.tran_Container)) << skin.keyID;
    }
}

}  // namespace

// Poses an animation leaves owed (written only when read) read exactly like poses written every frame:
// a figure posed lazily is compared bit for bit with its twin, which a collider keeps posed every frame,
// through reads of every kind and the changes that may come mid-clip.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

const char* kClips = R"({
  "clips": [
    {"name": "Swing", "length": 1, "loop": true,
     "tracks": [{"path": "Arm", "rotation": [[0, [0, 0, 0]], [0.5, [80, 10, 0]], [1, [0, 0, 0]]],
                 "position": [[0, [0.5, 1, 0]], [1, [0.5, 1.7, 0.3]]]},
                {"path": "", "scale": [[0, [1, 1, 1]], [1, [1.3, 1.1, 1.2]]]}],
     "events": [{"time": 0.25, "name": "Mid"}]},
    {"name": "Still", "length": 1, "loop": true,
     "tracks": [{"path": "Arm", "rotation": [[0, [-30, 0, 45]]], "position": [[0, [0, 2, 0]]]}]},
    {"name": "Slide", "length": 1,
     "tracks": [{"path": "Arm", "position": [[0, [0, 0, 0]], [0.3, [0, 0, 0]], [1, [7, 0, 0]]]}]}
  ],
  "controllers": [
    {"name": "Swinger", "states": [{"name": "Swing", "clip": "Swing"}, {"name": "Still", "clip": "Still"},
                                   {"name": "Slide", "clip": "Slide"}]}
  ]})";

// An animated root with an arm the clips move, a hand on the arm and a tip on the hand (neither moved
// by a clip: they follow the arm).
struct Figure {
  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  GameObject* hand = nullptr;
  GameObject* tip = nullptr;
  Animator* animator = nullptr;
  std::vector<float> reads;  // every value read, in order

  void read(vec3 v) { reads.insert(reads.end(), {v.x, v.y, v.z}); }
  void read(quat q) { reads.insert(reads.end(), {q.w, q.x, q.y, q.z}); }
  // Every kind of read: local values of the moved parts first (a world read would write what is owed),
  // then world values of them and below them.
  void readAll() {
    for (GameObject* g : {root, arm, hand, tip})
      if (g) {
        read(g->transform().localPosition());
        read(g->transform().localRotation());
        read(g->transform().localScale());
      }
    for (GameObject* g : {tip, hand, arm, root})
      if (g) {
        read(g->transform().position());
        read(g->transform().rotation());
        read(g->transform().lossyScale());
      }
  }
};

class OwedPoseTest : public ::testing::Test {
 public:
  OwedPoseTest() {
    InstallPhysics(engine, {});
    InstallAnimation(engine, {});
    AnimationLibrary::Get().Clear();
    std::vector<std::string> errors;
    AnimationLibrary::Get().Add(nlohmann::json::parse(kClips), "owed.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  ~OwedPoseTest() override { AnimationLibrary::Get().Clear(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }

  // `watched`: a collider on the hand keeps the figure posed every frame.
  Figure figure(bool watched) {
    Figure f;
    f.root = GameObject::Create("Figure");
    f.arm = GameObject::Create("Arm", &f.root->transform());
    f.hand = GameObject::Create("Hand", &f.arm->transform());
    f.hand->transform().SetLocalPosition(vec3(0, 0.4f, 0.1f));
    f.tip = GameObject::Create("Tip", &f.hand->transform());
    f.tip->transform().SetLocalPosition(vec3(0.05f, 0.2f, 0));
    f.tip->transform().SetLocalEulerAngles(vec3(0, 20, 0));
    if (watched) f.hand->AddComponent<SphereCollider>()->SetRadius(0.1f);
    f.animator = f.root->AddComponent<Animator>();
    f.animator->SetController("Swinger");
    f.animator->Play("Swing");
    return f;
  }

  Engine engine;
};

TEST_F(OwedPoseTest, ALazyFigureReadsBitForBitLikeOnePosedEveryFrame) {
  // `each` does the same to both figures, between the frames that run them together.
  using Each = std::function<void(const std::function<void(Figure&)>&)>;
  struct Case {
    const char* what;
    std::function<void(OwedPoseTest&, const Each&)> run;
  };
  const auto readAll = [](Figure& f) { f.readAll(); };
  // The commonest case: frames, a change to both, more frames, then every read.
  const auto changeThenRead = [readAll](int before, std::function<void(Figure&)> change, int after) {
    return [=](OwedPoseTest& t, const Each& each) {
      t.frames(before);
      each(change);
      t.frames(after);
      each(readAll);
    };
  };
  const Case cases[] = {
      {"world reads below the moved part after frames", [&](OwedPoseTest& t, const Each& each) {
         t.frames(7);
         each(readAll);
       }},
      {"a read after every frame", [&](OwedPoseTest& t, const Each& each) {
         for (int i = 0; i < 6; ++i) {
           t.frames(1);
           if (i % 2) each(readAll);
           else each([](Figure& f) { f.read(f.tip->transform().position()); });
         }
       }},
      {"a hand write after a tick, undone by the next", [&](OwedPoseTest& t, const Each& each) {
         t.frames(5);
         each([](Figure& f) { f.arm->transform().SetLocalPosition(vec3(3, 0, 0)); });
         each(readAll);
         t.frames(1);
         each(readAll);
       }},
      {"a world write to the moved part",
       changeThenRead(5, [](Figure& f) { f.arm->transform().SetPosition(vec3(1, 1, 1)); }, 0)},
      {"the animator switched off mid-clip", changeThenRead(9, [](Figure& f) { f.animator->SetEnabled(false); }, 3)},
      {"the animator destroyed mid-clip", changeThenRead(9, [](Figure& f) { DestroyImmediate(f.animator); }, 2)},
      {"the object switched off mid-clip", changeThenRead(5, [](Figure& f) { f.root->SetActive(false); }, 2)},
      {"another state played mid-clip", [&](OwedPoseTest& t, const Each& each) {
         t.frames(4);
         each([](Figure& f) { f.animator->Play("Still"); });
         each(readAll);
         t.frames(2);
         each(readAll);
       }},
      {"a cross-fade", [&](OwedPoseTest& t, const Each& each) {
         t.frames(5);
         each([](Figure& f) { f.animator->CrossFade("Still", 0.2f); });
         t.frames(3);
         each(readAll);
         t.frames(20);
         each(readAll);
       }},
      {"an event handler reads the pose of the tick before", [&](OwedPoseTest& t, const Each& each) {
         each([](Figure& f) { f.animator->AddEventHandler("Mid", [&f] { f.read(f.tip->transform().position()); }); });
         t.frames(40);
       }},
      {"the hand moved off the arm",
       changeThenRead(3, [](Figure& f) { f.hand->transform().SetParent(&f.root->transform()); }, 2)},
      {"the moved part destroyed", changeThenRead(3,
                                                   [](Figure& f) {
                                                     DestroyImmediate(f.arm);
                                                     f.arm = f.hand = f.tip = nullptr;
                                                   },
                                                   2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Figure lazy = figure(false), eager = figure(true);
    const Each each = [&](const std::function<void(Figure&)>& act) {
      act(lazy);
      act(eager);
    };
    each(readAll);  // caches up to date before the frames
    c.run(*this, each);
    ASSERT_EQ(lazy.reads.size(), eager.reads.size());
    EXPECT_EQ(std::memcmp(lazy.reads.data(), eager.reads.data(), lazy.reads.size() * sizeof(float)), 0);
    DestroyImmediate(lazy.root);
    DestroyImmediate(eager.root);
  }
}

// Counts the triggers it meets.
class TriggerSpy : public Component {
 public:
  int entered = 0;
  void OnTriggerEnter(Collider&) override { ++entered; }
};

// A collider on a moved part is where the pose puts it for the physics, whether it was there from the
// start or came while the pose was owed (added, or moved there on an object of its own): such a pose is
// never left owed.
TEST_F(OwedPoseTest, AColliderOnAMovedPartIsMovedForThePhysics) {
  enum How { kFromTheStart, kAddedMidClip, kMovedOntoThePartMidClip };
  for (How how : {kFromTheStart, kAddedMidClip, kMovedOntoThePartMidClip}) {
    SCOPED_TRACE(testing::Message() << "case " << how);
    const int colliderAtFrame = how == kFromTheStart ? 0 : 10;
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().SetPosition(vec3(5, 0, 0));
    auto* sensor = gate->AddComponent<BoxCollider>();
    sensor->SetSize(vec3(1));
    sensor->SetIsTrigger(true);
    gate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* spy = gate->AddComponent<TriggerSpy>();
    GameObject* root = GameObject::Create("Figure");
    GameObject* arm = GameObject::Create("Arm", &root->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Swinger");
    animator->Play("Slide");  // still for 0.3 s (a pose that moves nothing), then 7 along x, through the gate
    // Nothing else reads the arm's transform: only the physics can have moved it.
    GameObject* probe = how == kMovedOntoThePartMidClip ? GameObject::Create("Probe") : arm;
    if (how == kMovedOntoThePartMidClip) probe->AddComponent<BoxCollider>()->SetSize(vec3(0.5f));
    frames(colliderAtFrame);
    if (how == kMovedOntoThePartMidClip) probe->transform().SetParent(&arm->transform(), false);
    else arm->AddComponent<BoxCollider>()->SetSize(vec3(0.5f));
    frames(20 - colliderAtFrame);
    EXPECT_EQ(spy->entered, 0);
    frames(40);
    EXPECT_EQ(spy->entered, 1);
    DestroyImmediate(root);
    DestroyImmediate(gate);
  }
}

}  // namespace

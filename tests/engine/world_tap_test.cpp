// Taps on the 3D world: a press no UI element took goes to the object of the collider under it (or the
// nearest ancestor that handles presses), and is the game's when nothing there handles it.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIHandlers.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

// A thing in the world that hears taps.
class TapTarget : public Component, public PointerHandler {
 public:
  int downs = 0, clicks = 0;
  std::string lastSource;
  unsigned pointerEvents() const override { return PointerEvents::Press; }
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerClick(const PointerEventData& e) override {
    ++clicks;
    lastSource = e.source;
  }
};

class Overlay : public Component {
 public:
  int closes = 0;
  void Close() { ++closes; }
};

class WorldTap : public UIScene {
 protected:
  void SetUp() override {
    UIScene::SetUp();
    InstallPhysics(engine, ModuleOptions{true});
    ComponentRegistry::Register<Overlay>("Overlay");
    UIHandlers::Register<Overlay>("Close", &Overlay::Close);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(vec3(0, 0, -10));
    cam->AddComponent<Camera>();
    game = GameObject::Create("Game")->AddComponent<GameplayTaps>();
    observer = Trace::AddObserver([this](const nlohmann::ordered_json& line) {
      if (line["event"] == "tap_object") traced.push_back(line);
    });
  }
  void TearDown() override {
    Trace::RemoveObserver(observer);
    UIScene::TearDown();
  }

  // A 2 x 2 x 2 box at `at`, its handler on the box itself or on a parent above it.
  TapTarget* MakeBox(vec3 at, bool handlerOnParent = false, bool trigger = false) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = GameObject::Create("Box", &holder->transform());
    box->transform().SetPosition(at);
    auto* c = box->AddComponent<BoxCollider>();
    c->SetSize(vec3(2));
    c->SetIsTrigger(trigger);
    engine.RunFrame(1.0f / 60.0f);  // a physics step places it
    return (handlerOnParent ? holder : box)->AddComponent<TapTarget>();
  }

  const vec2 centre{540, 960};
  GameplayTaps* game = nullptr;
  int observer = 0;
  std::vector<nlohmann::ordered_json> traced;
};

TEST_F(WorldTap, APressOnAColliderIsItsObjectsAndNotTheGames) {
  struct Case {
    const char* what;
    bool onParent, trigger;
  };
  for (const Case c : {Case{"solid box", false, false}, Case{"trigger", false, true}, Case{"handler on a parent", true, false}}) {
    SCOPED_TRACE(c.what);
    TapTarget* target = MakeBox(vec3(0, 0, 0), c.onParent, c.trigger);
    game->taps = 0;
    traced.clear();
    Input::QueuePointer(true, centre);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(target->downs, 1);
    EXPECT_EQ(target->clicks, 0) << "a click needs the release";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::QueuePointer(false, centre);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(target->lastSource, "pointer");
    EXPECT_EQ(game->taps, 0) << "the game does not also see the tap";
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["by"], "pointer");
    DestroyImmediate(target->gameObject()->parent() ? target->gameObject()->parent() : target->gameObject());
    engine.RunFrame(1.0f / 60.0f);
  }
}

TEST_F(WorldTap, AMissOrAReleaseElsewhereClicksNothing) {
  TapTarget* target = MakeBox(vec3(0, 0, 0));
  Tap({100, 100});  // beside the box
  EXPECT_EQ(target->downs, 0);
  EXPECT_EQ(game->taps, 1) << "a press on nothing is the game's";

  Drag({centre, {100, 100}});  // pressed on the box, released beside it
  EXPECT_EQ(target->downs, 1);
  EXPECT_EQ(target->clicks, 0);
  EXPECT_TRUE(traced.empty());

  // A body that hears no pointer in front of it does not swallow the tap.
  GameObject* blocker = GameObject::Create("Blocker");
  blocker->transform().SetPosition(vec3(0, 0, -4));
  blocker->AddComponent<BoxCollider>()->SetSize(vec3(1));
  engine.RunFrame(1.0f / 60.0f);
  Tap(centre);
  EXPECT_EQ(target->clicks, 1);
  EXPECT_EQ(game->taps, 1);

  // A collider with no handler: the press stays the game's.
  DestroyImmediate(target);
  Tap(centre);
  EXPECT_EQ(game->taps, 2);
}

TEST_F(WorldTap, AControlOverTheColliderTakesThePressFirst) {
  TapTarget* target = MakeBox(vec3(0, 0, 0));
  Canvas* canvas = MakeCanvas();
  GameObject* overlay = MakeElement<Overlay>(canvas, "Overlay", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  GameObject* button = MakeElement<Image, Button>(overlay->GetComponent<Overlay>(), "Close", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  ASSERT_TRUE(button->GetComponent<Button>()->SetBinding("Overlay.Close"));
  EXPECT_EQ(ui->PressReceiverAt(centre), button);

  Tap(centre);
  EXPECT_EQ(overlay->GetComponent<Overlay>()->closes, 1);
  EXPECT_EQ(target->downs, 0);
  EXPECT_TRUE(EventSystem::PressControl("Overlay.Close"));
  EXPECT_EQ(overlay->GetComponent<Overlay>()->closes, 2);
  EXPECT_EQ(target->downs, 0);

  // With the control gone, the same place reaches the box.
  DestroyImmediate(canvas->gameObject());
  EXPECT_EQ(ui->PressReceiverAt(centre), target->gameObject());
  Tap(centre);
  EXPECT_EQ(target->clicks, 1);
}

}  // namespace
}  // namespace uitest

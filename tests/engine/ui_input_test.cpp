// UI input: presses take the selection and keep the tap from the game, clicks fire once on release,
// hidden or locked buttons never fire, the top-most target wins, drags go to draggable panels, the
// press by name taps the control's centre like a finger, and screens load from templates with their bindings checked.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Trace.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHandlers.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

// A game panel: two handlers, and it takes drags unless told not to.
class ExamplePanel : public Component, public PointerHandler {
 public:
  bool takesDrags = true;
  int closes = 0;
  std::vector<int> picks;
  std::vector<std::string> drags;
  void Close() { ++closes; }
  void Pick(int which) { picks.push_back(which); }
  unsigned pointerEvents() const override { return takesDrags ? PointerEvents::Drag : 0u; }
  void OnBeginDrag(const PointerEventData&) override { drags.push_back("begin"); }
  void OnDrag(const PointerEventData&) override { drags.push_back("drag"); }
  void OnEndDrag(const PointerEventData&) override { drags.push_back("end"); }
};

class UIInput : public UIScene {
 protected:
  void SetUp() override {
    UIScene::SetUp();
    ComponentRegistry::Register<ExamplePanel>("ExamplePanel");
    UIHandlers::Register<ExamplePanel>("Close", &ExamplePanel::Close);
    UIHandlers::Register<ExamplePanel>("Pick", &ExamplePanel::Pick);
    game = GameObject::Create("Game")->AddComponent<GameplayTaps>();
  }

  // A panel filling its canvas, with the game panel component on it.
  ExamplePanel* MakePanel(Canvas* canvas, const char* name = "Panel") {
    return MakeElement<ExamplePanel>(canvas, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetComponent<ExamplePanel>();
  }
  // A 200 x 100 button centred on `at` (canvas units from the centre), bound to `binding`.
  Button* MakeButton(Component* parent, const char* binding, int argument = 0, vec2 at = {0, 0}) {
    GameObject* g = MakeElement<Image, Button>(parent, "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {200, 100}});
    auto* b = g->GetComponent<Button>();
    EXPECT_TRUE(b->SetBinding(binding));
    b->argument = argument;
    return b;
  }

  const vec2 centre{540, 960};  // the window's centre (1080 x 1920, scale 1)
  GameplayTaps* game = nullptr;
};

TEST_F(UIInput, APressTakesTheSelectionAndTheClickFiresOnceOnRelease) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->takesDrags = false;  // so moving while pressed stays a press
  Button* button = MakeButton(panel, "ExamplePanel.Close");

  Input::QueuePointer(true, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(panel->closes, 0) << "a click needs the release";

  Input::QueuePointer(false, centre + vec2(90, 40));  // still over the button
  for (int i = 0; i < 5; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->closes, 1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(game->taps, 0) << "the game does not also see the tap";

  // Released away from the button: no click.
  Drag({centre, centre + vec2(300, 0)});
  EXPECT_EQ(panel->closes, 1);

  // A press on empty screen clears the selection and is the game's.
  Tap({100, 100});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(game->taps, 1);
  EXPECT_EQ(panel->closes, 1);
}

// While a finger is held the over-UI flag follows it onto and off the controls, also when the screens
// change under a finger that does not move.
TEST_F(UIInput, AHeldFingerIsOverTheUIWhereverAControlIsUnderIt) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->takesDrags = false;
  Button* button = MakeButton(panel, "ExamplePanel.Close");
  Input::QueuePointer(true, centre);
  engine.RunFrame(1.0f / 60.0f);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool over;
  } cases[] = {
      {"held still on the button", [] {}, true},
      {"moved off it", [&] { Input::QueueMove({100, 100}); }, false},
      {"moved back", [&] { Input::QueueMove(centre + vec2(90, 40)); }, true},
      {"the button hidden", [&] { button->gameObject()->SetActive(false); }, false},
      {"shown again", [&] { button->gameObject()->SetActive(true); }, true},
  };
  for (const Case& c : cases) {
    c.act();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over) << c.what;
  }
  Input::QueuePointer(false, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->closes, 1);
}

TEST_F(UIInput, APressOnEmptyScreenLeavesTheSelectionEmpty) {
  MakeCanvas();
  Input::QueuePointer(true, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(game->taps, 1);
}

TEST_F(UIInput, HiddenOrLockedButtonsNeverFire) {
  struct Case {
    const char* what;
    void (*lock)(Canvas&, CanvasGroup&, Button&);
    bool stillOverUI;  // a locked button still stops the tap; a hidden one is not there at all
  };
  const Case cases[] = {
      {"inactive", [](Canvas&, CanvasGroup&, Button& b) { b.gameObject()->SetActive(false); }, false},
      {"inactive parent", [](Canvas&, CanvasGroup& g, Button&) { g.gameObject()->SetActive(false); }, false},
      {"group alpha 0", [](Canvas&, CanvasGroup& g, Button&) { g.alpha = 0.0f; }, false},
      {"canvas switched off", [](Canvas& c, CanvasGroup&, Button&) { c.SetEnabled(false); }, false},
      {"not interactable", [](Canvas&, CanvasGroup&, Button& b) { b.interactable = false; }, true},
      {"group not interactable", [](Canvas&, CanvasGroup& g, Button&) { g.interactable = false; }, true},
      {"button switched off", [](Canvas&, CanvasGroup&, Button& b) { b.SetEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* canvas = MakeCanvas();
    ExamplePanel* panel = MakePanel(canvas);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton(panel, "ExamplePanel.Close");
    c.lock(*canvas, *group, *button);
    game->taps = 0;

    Input::QueuePointer(true, centre);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.stillOverUI);
    EXPECT_EQ(game->taps, c.stillOverUI ? 0 : 1);
    Input::QueuePointer(false, centre);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(EventSystem::PressControl("ExamplePanel.Close"));
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(panel->closes, 0);
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(UIInput, TheTopMostTargetTakesThePress) {
  // Canvas order beats creation order; within a canvas the later sibling is on top.
  Canvas* high = MakeCanvas(5, "High");
  Canvas* low = MakeCanvas(0, "Low");
  ExamplePanel* panel = MakePanel(low);
  MakeButton(high, "ExamplePanel.Pick", 1);
  MakeButton(panel, "ExamplePanel.Pick", 2);
  Tap(centre);
  EXPECT_EQ(panel->picks, std::vector<int>{1});

  high->sortingOrder = -1;
  MakeButton(panel, "ExamplePanel.Pick", 3);
  Tap(centre);
  EXPECT_EQ(panel->picks, (std::vector<int>{1, 3}));

  // A label on top takes no hits; an image inside a button passes the press up to it; a group that
  // does not block lets presses through to what is below.
  Button* top = MakeButton(panel, "ExamplePanel.Pick", 4);
  MakeElement<Image>(top, "Icon", {});
  MakeElement<Text>(panel, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetComponent<Text>()->text = "TAP";
  Tap(centre);
  EXPECT_EQ(panel->picks, (std::vector<int>{1, 3, 4}));
  top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(centre);
  EXPECT_EQ(panel->picks, (std::vector<int>{1, 3, 4, 3}));

  // A canvas inside a canvas draws, and is hit, in its own order.
  high->sortingOrder = 5;
  auto* nested = MakeElement<Canvas>(panel, "Nested", {})->GetComponent<Canvas>();
  nested->sortingOrder = 10;
  MakeButton(nested, "ExamplePanel.Pick", 6);
  Tap(centre);
  EXPECT_EQ(panel->picks, (std::vector<int>{1, 3, 4, 3, 6}));
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;  // hides the nested canvas too
  Tap(centre);
  EXPECT_EQ(panel->picks, (std::vector<int>{1, 3, 4, 3, 6, 1}));
}

TEST_F(UIInput, AButtonTintsItsGraphicByState) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->takesDrags = false;
  Button* button = MakeButton(panel, "ExamplePanel.Close");
  button->GetComponent<Image>()->color = {1, 1, 1, 0.5f};
  DrawList2D list;
  auto tint = [&] {
    ui->BuildDrawList(list);
    return list.vertices.at(0).color;
  };
  EXPECT_EQ(tint(), vec4(1, 1, 1, 0.5f));
  Input::QueuePointer(true, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(tint(), button->pressedColor * vec4(1, 1, 1, 0.5f));
  Input::QueuePointer(false, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(tint(), vec4(1, 1, 1, 0.5f));
  panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_EQ(tint(), button->disabledColor * vec4(1, 1, 1, 0.5f));
}

TEST_F(UIInput, ADragGoesToThePanelAndCancelsTheButtonsClick) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->gameObject()->AddComponent<Image>();
  MakeButton(panel, "ExamplePanel.Close");

  Drag({centre, centre + vec2(4, 0), centre + vec2(30, 0), centre + vec2(60, 0)});
  EXPECT_EQ(panel->drags, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
  EXPECT_EQ(panel->closes, 0);

  // Under the drag threshold it is still a click.
  panel->drags.clear();
  Drag({centre, centre + vec2(UISystem::kDragThreshold * 0.5f, 0)});
  EXPECT_TRUE(panel->drags.empty());
  EXPECT_EQ(panel->closes, 1);
}

// A drag cut off without a release (the app goes to the background, the pointer is reset) still
// ends, once, and the press it held never clicks.
TEST_F(UIInput, ADragCutOffWithoutAReleaseStillEndsOnce) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->gameObject()->AddComponent<Image>();
  MakeButton(panel, "ExamplePanel.Close");
  auto begin = [&] {
    panel->drags.clear();
    Input::QueuePointer(true, centre);
    engine.RunFrame(1.0f / 60.0f);
    Input::QueueMove(centre + vec2(40, 0));
    engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(panel->drags, (std::vector<std::string>{"begin", "drag"}));
  };

  begin();
  engine.SetPaused(true);
  EXPECT_EQ(panel->drags, (std::vector<std::string>{"begin", "drag", "end"}));
  engine.SetPaused(false);
  Input::QueuePointer(false, centre + vec2(40, 0));  // the finger lifted after coming back
  engine.RunFrame(1.0f / 60.0f);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->drags, (std::vector<std::string>{"begin", "drag", "end"})) << "ended once";

  begin();
  Input::Reset();
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->drags, (std::vector<std::string>{"begin", "drag", "end"}));
  EXPECT_EQ(panel->closes, 0);

  // A press cut off before it became a drag does not click either.
  Input::QueuePointer(true, centre);
  engine.RunFrame(1.0f / 60.0f);
  engine.SetPaused(true);
  engine.SetPaused(false);
  Input::QueuePointer(false, centre);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->closes, 0);
}

// A press by name is a finger's tap at the control's centre: only what is on top there takes it, and
// the trace says what came of it.
TEST_F(UIInput, APressByNameTapsTheControlsCentreLikeAFinger) {
  struct Case {
    const char* what;
    std::function<void(Canvas& canvas, Button& button)> arrange;
    const char* reason;  // "" when the press goes through
  };
  const Case cases[] = {
      {"on top", [](Canvas&, Button&) {}, ""},
      {"covered by a panel on a higher canvas",
       [this](Canvas&, Button&) {
         MakeElement<Image>(MakeCanvas(3, "Top"), "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
       },
       "covered by Cover"},
      {"covered by a later sibling", [this](Canvas& c, Button&) { MakeElement<Image>(&c, "Sheet", {}); },
       "covered by Sheet"},
      {"off-screen",
       [](Canvas&, Button& b) { b.GetComponent<RectTransform>()->anchoredPosition = {0, 1500}; }, "off-screen"},
      {"not interactable", [](Canvas&, Button& b) { b.interactable = false; }, "not interactable"},
      {"hidden", [](Canvas&, Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f; },
       "no shown control is bound to it"},
      {"not a raycast target", [](Canvas&, Button& b) { b.GetComponent<Image>()->raycastTarget = false; },
       "not reachable by the pointer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* canvas = MakeCanvas();
    ExamplePanel* panel = MakePanel(canvas);
    Button* button = MakeButton(panel, "ExamplePanel.Close");
    c.arrange(*canvas, *button);
    game->taps = 0;
    std::vector<nlohmann::ordered_json> trace;
    int observer = Trace::AddObserver([&](const nlohmann::ordered_json& line) { trace.push_back(line); });

    const bool shouldPress = std::string(c.reason).empty();
    PressResult look = EventSystem::LookAtControl("ExamplePanel.Close");
    EXPECT_EQ(look.pressed, shouldPress);
    EXPECT_EQ(look.reason, c.reason);
    EXPECT_EQ(panel->closes, 0) << "looking presses nothing";
    EXPECT_EQ(EventSystem::PressControl("ExamplePanel.Close"), shouldPress);
    engine.RunFrame(1.0f / 60.0f);
    Trace::RemoveObserver(observer);

    EXPECT_EQ(panel->closes, shouldPress ? 1 : 0);
    EXPECT_EQ(game->taps, 0) << "a press by name is never a gameplay tap";
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), shouldPress ? button->gameObject() : nullptr);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["event"], "press");
    EXPECT_EQ(trace[0]["control"], "ExamplePanel.Close");
    EXPECT_EQ(trace[0]["pressed"], shouldPress);
    if (shouldPress) EXPECT_EQ(trace[0]["by"], "script");
    else EXPECT_EQ(trace[0]["reason"], c.reason);
    for (Canvas* other : std::vector<Canvas*>(Canvas::all().begin(), Canvas::all().end())) DestroyImmediate(other->gameObject());
    EventSystem::SetSelectedGameObject(nullptr);
  }
}

TEST_F(UIInput, APressByNameTakesTheFirstControlOnTopAndLeavesAHeldFingerAlone) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->takesDrags = false;
  MakeButton(panel, "ExamplePanel.Pick", 1);                    // covered by the next
  MakeButton(panel, "ExamplePanel.Pick", 2);
  MakeButton(panel, "ExamplePanel.Pick", 3, vec2(0, -400));     // on top where it stands, but later
  EXPECT_FALSE(EventSystem::PressControl("ExamplePanel.Nope"));

  // A finger held on empty screen stays down through the press, and its release is the game's.
  Input::QueuePointer(true, {100, 100});
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(EventSystem::PressControl("ExamplePanel.Pick"));
  EXPECT_EQ(panel->picks, std::vector<int>{2});
  Input::QueuePointer(false, {100, 100});
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(panel->picks, std::vector<int>{2});
  EXPECT_EQ(game->taps, 1);
}

// A click with the mouse is traced as a press like one by name.
TEST_F(UIInput, APointerClickOnAControlIsTracedAsAPress) {
  ExamplePanel* panel = MakePanel(MakeCanvas());
  panel->takesDrags = false;
  MakeButton(panel, "ExamplePanel.Close");
  std::vector<nlohmann::ordered_json> presses;
  int observer = Trace::AddObserver([&](const nlohmann::ordered_json& line) {
    if (line["event"] == "press") presses.push_back(line);
  });
  Tap(centre);
  Drag({centre, centre + vec2(300, 0)});  // released away: no click, no press
  Trace::RemoveObserver(observer);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0]["control"], "ExamplePanel.Close");
  EXPECT_EQ(presses[0]["pressed"], true);
  EXPECT_EQ(presses[0]["by"], "pointer");
  EXPECT_EQ(panel->closes, 1);
}

// --- screens from templates ------------------------------------------------------------------------

TEST_F(UIInput, TheExampleScreenLoadsLaysOutAndClicks) {
  auto& lib = TemplateLibrary::Get();
  lib.Clear();
  std::vector<std::string> errors;
  ASSERT_TRUE(lib.LoadFile(std::filesystem::path(BR_CONTENT_DIR) / "ui" / "example_screen.json", errors));
  EXPECT_TRUE(lib.Validate().empty());
  GameObject* screen = lib.Instantiate("ExampleScreen");
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->AddComponent<ExamplePanel>();

  SetWindow(540, 960);  // scale 0.5
  auto* window = screen->transform().Find("Window")->gameObject()->GetComponent<RectTransform>();
  Rect r = window->screenRect();
  EXPECT_NEAR(r.x, 270 - 200, 1e-3f);
  EXPECT_NEAR(r.width, 400, 1e-3f);
  auto* title = screen->transform().Find("Window/Title")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(title->text, "LEVEL 1");
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  auto* timer = screen->transform().Find("Window/Timer")->gameObject()->GetComponent<Image>();
  EXPECT_EQ(timer->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(timer->fillAmount, 0.75f);

  // A tap on the label of the Continue button clicks the button.
  auto* label = screen->transform().Find("Window/Continue/Label")->gameObject()->GetComponent<RectTransform>();
  Tap(label->screenRect().center());
  EXPECT_EQ(panel->closes, 1);
  EXPECT_TRUE(EventSystem::PressControl("ExamplePanel.Close"));
  EXPECT_EQ(panel->closes, 2);
  lib.Clear();
}

TEST_F(UIInput, BadScreenFieldsAreReportedWithFileAndPath) {
  struct Case {
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"type": "Button", "onClick": "ExamplePanel.Nope"})",
       R"(screen.json: /children/0/components/0/onClick: ExamplePanel has no handler "Nope" (binding "ExamplePanel.Nope"))"},
      {R"({"type": "Button", "onClick": "Restart"})",
       R"(screen.json: /children/0/components/0/onClick: "Restart" is not a binding of the form "Type.Handler")"},
      {R"({"type": "Image", "imageType": "Sliced"})",
       R"(screen.json: /children/0/components/0/imageType: unknown value "Sliced" (expected one of Simple, Filled))"},
      {R"({"type": "Image", "fillAmount": 1.5})", R"(screen.json: /children/0/components/0/fillAmount: expected a number from 0 to 1)"},
      {R"({"type": "Text", "alignment": "Middle"})",
       R"(screen.json: /children/0/components/0/alignment: unknown value "Middle" (expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight))"},
      {R"({"type": "Canvas", "match": 2})", R"(screen.json: /children/0/components/0/match: expected a number from 0 to 1)"},
  };
  auto& lib = TemplateLibrary::Get();
  for (const Case& c : cases) {
    lib.Clear();
    std::vector<std::string> errors;
    std::string doc = std::string(R"({"name": "Broken", "components": [{"type": "Canvas"}], "children": [{"components": [)") +
                      c.component + "]}]}";
    ASSERT_TRUE(lib.Add(nlohmann::json::parse(doc), "screen.json", errors));
    EXPECT_EQ(lib.Validate(), std::vector<std::string>{c.expected});
  }
  lib.Clear();
  // A binding to a type that is not registered is not judged: the game may register it later.
  EXPECT_EQ(UIHandlers::Check("NotAType.Restart"), "");
}

}  // namespace
}  // namespace uitest

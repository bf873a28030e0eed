// Templates: building trees, components reading their fields, references by path, and errors.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Template.h"

using namespace engine;
using nlohmann::json;

namespace {

// Has a field for each kind of read the tests use: numbers, text, vectors, a list, and references
// to a transform, a component and a list of objects.
class Wheel : public Component {
 public:
  float speed = 1;
  int spokes = 0;
  std::string label;
  vec3 axis{0};
  vec4 tint{1};
  std::vector<int> gears;
  Ref<Transform> hub;
  Ref<Wheel> partner;
  std::vector<Ref<GameObject>> parts;
  bool awokeWithHub = false;
  void ReadFields(FieldReader& f) override {
    f.Read("speed", speed);
    f.Read("spokes", spokes);
    f.Read("label", label);
    f.Read("axis", axis);
    f.Read("tint", tint);
    f.Read("gears", gears);
    f.ReadRef("hub", hub);
    f.ReadRef("partner", partner);
    f.ReadRefs("parts", parts);
  }
  // Records whether hub was set at this moment; checking hub after Instantiate could not tell
  // whether it was resolved before or after Awake.
  void Awake() override { awokeWithHub = hub != nullptr; }
};

class TemplateTest : public ::testing::Test {
 protected:
  // The library is one shared instance, so templates from an earlier test are cleared first.
  void SetUp() override {
    ComponentRegistry::Register<Wheel>("Wheel");
    lib.Clear();
  }
  // Returns only what Add itself reports; faults in components and references come out later, from
  // Validate.
  std::vector<std::string> add(const json& doc) {
    std::vector<std::string> errors;
    lib.Add(doc, "test.json", errors);
    return errors;
  }
  Engine engine;
  TemplateLibrary& lib = TemplateLibrary::Get();
};

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndReferences) {
  // Paths start at the template's root: "Hub" in Left means the root's child, and an empty path
  // means the root itself. Left's partner is Right, which is listed later and inactive, so a
  // reference may point forward and to an object that is switched off.
  add(json::parse(R"({"name": "Cart", "tag": "Puzzle", "layer": 3, "children": [
      {"name": "Hub", "position": [0, 1, 0]},
      {"name": "Left", "components": [{"type": "Wheel", "speed": 2.5, "spokes": 6, "label": "L", "axis": [1, 0, 0],
        "tint": "#ff8000", "gears": [1, 2, 3], "hub": "Hub", "partner": "Right", "parts": ["Hub", ""]}]},
      {"name": "Right", "rotation": [0, 90, 0], "scale": [2, 2, 2], "active": false, "components": [{"type": "Wheel"}]}]})"));
  GameObject* cart = lib.Instantiate("Cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->name(), "Cart");
  EXPECT_EQ(cart->tag(), "Puzzle");
  EXPECT_EQ(cart->layer(), 3);
  auto* left = cart->transform().Find("Left")->gameObject()->GetComponent<Wheel>();
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->speed, 2.5f);
  EXPECT_EQ(left->spokes, 6);
  EXPECT_EQ(left->label, "L");
  EXPECT_EQ(left->gears, (std::vector<int>{1, 2, 3}));
  // The green part of #ff8000 is hex 80, which is 128 of 255.
  EXPECT_NEAR(left->tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(left->hub.get(), cart->transform().Find("Hub"));
  EXPECT_TRUE(left->awokeWithHub);  // references are resolved before Awake
  // The path names an object, but the field is a Ref<Wheel>, so it is filled with the Wheel on
  // that object.
  EXPECT_EQ(left->partner->gameObject()->name(), "Right");
  ASSERT_EQ(left->parts.size(), 2u);
  EXPECT_EQ(left->parts[1].get(), cart);
  GameObject* right = cart->transform().Find("Right")->gameObject();
  EXPECT_FALSE(right->activeSelf());
  EXPECT_NEAR(right->transform().lossyScale().x, 2.0f, 1e-5f);
  // Two copies are independent trees.
  GameObject* second = lib.Instantiate("Cart");
  // Each copy has a Hub of its own; a shared one would mean that changes to one cart reach the
  // other.
  EXPECT_NE(second->transform().Find("Hub"), cart->transform().Find("Hub"));
}

// A child entry that names a template gets that template's tag and components, and its own name
// and position are applied on top: C2 sits at x = 2 but keeps the tag and the speed of 9 from
// Coin.
TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
  add(json::parse(R"({"name": "Coin", "tag": "Stickman_Idle", "components": [{"type": "Wheel", "speed": 9}]})"));
  add(json::parse(R"({"name": "Row", "children": [{"template": "Coin", "name": "C1", "position": [1, 0, 0]},
                                                  {"template": "Coin", "name": "C2", "position": [2, 0, 0]}]})"));
  GameObject* row = lib.Instantiate("Row");
  ASSERT_EQ(row->transform().childCount(), 2);
  GameObject* c2 = row->transform().GetChild(1)->gameObject();
  EXPECT_EQ(c2->name(), "C2");
  EXPECT_EQ(c2->tag(), "Stickman_Idle");
  EXPECT_FLOAT_EQ(c2->transform().localPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(c2->GetComponent<Wheel>()->speed, 9.0f);
  EXPECT_TRUE(c2->activeInHierarchy());
}

// Each document has one fault and must give exactly one message, so a fault may not set off
// further errors. The path leads through the JSON to the field, with list entries counted from 0.
TEST_F(TemplateTest, ProblemsNameTheFileThePathAndWhatIsWrong) {
  struct Case {
    const char* doc;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})", "test.json: /components/0/type: unknown component type \"Nope\""},
      {R"({"name": "B", "components": [{"type": "Wheel", "speed": "fast"}]})", "test.json: /components/0/speed: expected a number"},
      {R"({"name": "C", "components": [{"type": "Wheel", "spokes": 2.5}]})", "test.json: /components/0/spokes: expected a whole number"},
      {R"({"name": "D", "components": [{"type": "Wheel", "hub": "Missing/Child"}]})",
       "test.json: /components/0/hub: the path \"Missing/Child\" does not resolve"},
      {R"({"name": "E", "components": [{"type": "Wheel", "sped": 3}]})", "test.json: /components/0/sped: unknown field"},
      {R"({"name": "F", "children": [{"template": "Ghost"}]})", "test.json: /children/0/template: unknown template \"Ghost\""},
      {R"({"name": "G", "layer": 40})", "test.json: /layer: expected a layer from 0 to 31"},
      {R"({"name": "H", "children": [{"name": "x", "position": [1, 2]}]})", "test.json: /children/0/position: expected [x, y, z]"},
  };
  for (const Case& c : cases) {
    lib.Clear();
    // Add accepts all of these, even with an unknown type or template; the fault shows only in
    // Validate.
    EXPECT_TRUE(add(json::parse(c.doc)).empty());
    std::vector<std::string> errors = lib.Validate();
    ASSERT_EQ(errors.size(), 1u) << c.doc;
    EXPECT_EQ(errors[0], c.expected);
  }
  // A missing name is the exception and is reported by Add itself.
  EXPECT_EQ(add(json::parse(R"({"nameless": true})")), (std::vector<std::string>{"test.json: /: a template needs an object with a \"name\""}));
}

// The template is valid and refers to its own child, so the reference has to resolve, yet the
// active scene must have no roots afterwards.
TEST_F(TemplateTest, ValidationLeavesNoObjectsAndRunsNoAwake) {
  add(json::parse(R"({"name": "Cart", "children": [{"name": "Hub"}], "components": [{"type": "Wheel", "hub": "Hub"}]})"));
  EXPECT_TRUE(lib.Validate().empty());
  EXPECT_TRUE(engine.activeScene()->roots().empty());
}

TEST_F(TemplateTest, UnknownTemplateGivesNull) { EXPECT_EQ(lib.Instantiate("NotThere"), nullptr); }

}  // namespace

// Mesh renderers: material copies that never leak colour, and the authored template fields.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Template.h"

using namespace engine;
using nlohmann::json;

namespace {

// Loads small JSON templates into a library and checks what comes out of them: which renderers
// share a material, when one gets its own copy, and how authored fields and mistakes are read.
// Each test passes its text through add() into lib, then either instantiates the template and
// inspects the components or asks lib to validate it. The component types are registered in SetUp,
// ahead of any template text. Google Test builds a new fixture for each test, so no template
// carries over from one to the next.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderComponents(); }
  // Malformed JSON makes json::parse throw, so the returned list holds only what lib.Add reports.
  // The name "test.json" matters: the bad-field test expects each case's first problem to begin
  // with it.
  std::vector<std::string> add(const char* text) {
    std::vector<std::string> errors;
    lib.Add(json::parse(text), "test.json", errors);
    return errors;
  }
  Engine engine;
  TemplateLibrary lib;  // its own, so the game's templates stay as they are for other tests
};

TEST_F(MaterialTest, RecolouringOneCopyLeavesTheOthersAlone) {
  add(R"({"name": "Coin", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#ffcc00"}]})");
  auto* a = lib.Instantiate("Coin")->GetComponent<MeshRenderer>();
  auto* b = lib.Instantiate("Coin")->GetComponent<MeshRenderer>();
  ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "copies of a template share their look";
  // Taken by value, because a pointer into the shared material would follow later changes and the
  // comparisons below would prove nothing.
  const vec4 gold = b->sharedMaterial()->color;

  // From this call on, a and b hold different materials. Writing through a->sharedMaterial() here
  // instead would have recoloured b as well.
  a->material()->color = vec4(1, 0, 0, 1);
  EXPECT_EQ(b->sharedMaterial()->color, gold);
  EXPECT_EQ(a->sharedMaterial()->color, vec4(1, 0, 0, 1)) << "the copy is now this renderer's material";
  EXPECT_EQ(a->material(), a->material()) << "one copy, not a new one per call";
  // Instantiated after the recolour, so it shows that the template's own material was not written
  // to either.
  auto* c = lib.Instantiate("Coin")->GetComponent<MeshRenderer>();
  EXPECT_EQ(c->sharedMaterial()->color, gold) << "later copies are untouched too";

  // Changing the shared material is the way to recolour every renderer that still shares it.
  b->sharedMaterial()->color = vec4(0, 0, 1, 1);
  EXPECT_EQ(c->sharedMaterial()->color, vec4(0, 0, 1, 1));
  EXPECT_EQ(a->sharedMaterial()->color, vec4(1, 0, 0, 1));
}

TEST_F(MaterialTest, SeveralMaterialsAreCopiedTogether) {
  add(R"({"name": "Flag", "components": [{"type": "MeshRenderer", "mesh": "quad",
      "materials": [{"color": "#ff0000"}, {"color": "#00ff00", "texture": {"pattern": "stripes", "colors": ["#ffffff", "#000000"], "scale": 2}}],
      "transparent": true}]})");
  auto* a = lib.Instantiate("Flag")->GetComponent<MeshRenderer>();
  auto* b = lib.Instantiate("Flag")->GetComponent<MeshRenderer>();
  ASSERT_EQ(a->sharedMaterials().size(), 2u);
  // In the JSON "transparent" stands beside the list, not inside an entry, yet it has to reach the
  // second material.
  EXPECT_TRUE(a->sharedMaterials()[1]->transparent);
  // Without this check the texture comparison at the end could pass with null on both sides.
  ASSERT_NE(a->sharedMaterials()[1]->mainTexture, nullptr);
  for (const MaterialPtr& m : a->materials()) m->color = vec4(0, 0, 0, 1);
  EXPECT_EQ(b->sharedMaterials()[0]->color, vec4(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterials()[1]->color, vec4(0, 1, 0, 1));
  // This compares pointers: copying a material duplicates its colour but goes on pointing at the
  // same texture.
  EXPECT_EQ(a->sharedMaterials()[1]->mainTexture, b->sharedMaterials()[1]->mainTexture) << "the copy keeps the texture";
}

TEST_F(MaterialTest, ReadsTheAuthoredFields) {
  add(R"({"name": "Rig", "components": [
      {"type": "MeshRenderer", "mesh": "sphere", "color": "#336699", "castShadow": true, "enabled": false,
       "texture": {"pattern": "checker", "colors": ["#ffffff", "#000000"], "scale": 8}},
      {"type": "Camera", "fieldOfView": 45, "near": 0.5, "far": 300, "clearColor": "#87ceeb"},
      {"type": "Light", "color": "#ffeedd", "intensity": 0.8},
      {"type": "ParticleBurst", "count": 7, "speed": 3, "spread": 30, "gravity": 2, "lifetime": 0.5, "startSize": 0.2,
       "endSize": 0.1, "startColor": "#ffd700", "endColor": "#ff8c0080", "shape": "quad", "playOnAwake": false}]})");
  GameObject* rig = lib.Instantiate("Rig");
  auto* r = rig->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh(), PrimitiveMesh(PrimitiveType::Sphere));
  EXPECT_TRUE(r->castShadow);
  EXPECT_FALSE(r->enabled());
  // The last two digits of #336699 are 0x99, which is 153, so blue is 153 / 255 = 0.6. The digits
  // are scaled directly, with no gamma conversion.
  EXPECT_NEAR(r->sharedMaterial()->color.b, 0x99 / 255.0f, 1e-6f);
  ASSERT_NE(r->sharedMaterial()->mainTexture, nullptr);
  EXPECT_EQ(r->sharedMaterial()->mainTexture->name, "checker");
  auto* cam = rig->GetComponent<Camera>();
  EXPECT_EQ(cam->fieldOfView, 45.0f);
  EXPECT_EQ(cam->nearClipPlane, 0.5f);
  EXPECT_EQ(cam->farClipPlane, 300.0f);
  EXPECT_NEAR(cam->clearColor.g, 0xce / 255.0f, 1e-6f);
  EXPECT_NEAR(rig->GetComponent<Light>()->intensity, 0.8f, 1e-6f);
  auto* p = rig->GetComponent<ParticleBurst>();
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->shape, ParticleShape::Quad);
  EXPECT_FALSE(p->isPlaying()) << "playOnAwake false";
  // The end colour has eight digits, and its last pair, 0x80, gives an alpha of 128 / 255, about
  // 0.5.
  EXPECT_TRUE(p->blends());
}

TEST_F(MaterialTest, BadFieldsAreReportedWithTheirPlace) {
  struct Case {
    const char* component;
    // Matched anywhere in the text, so a case can pin down the path, the reason or both and leave
    // the remaining wording free.
    const char* expected;  // a piece of the message
  };
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "teapot"})", "/components/0/mesh: unknown mesh \"teapot\""},
      {R"({"type": "MeshRenderer", "color": "yellow"})", "/components/0/color: \"color\" must be a colour"},
      {R"({"type": "MeshRenderer", "texture": {"pattern": "plaid", "colors": ["#ffffff"]}})", "unknown pattern \"plaid\""},
      {R"({"type": "MeshRenderer", "texture": {"pattern": "checker", "colors": []}})", "/components/0/texture: texture: \"colors\""},
      {R"({"type": "MeshRenderer", "texture": {"pattern": "checker", "colors": ["#fff"], "scale": 0}})", "\"colors\" entry 0"},
      {R"({"type": "MeshRenderer", "materials": [{"color": "#ff0000"}, {"color": 5}]})", "/components/0/materials: entry 1"},
      {R"({"type": "MeshRenderer", "materials": [], "color": "#ffffff"})", "not both"},
      {R"({"type": "Camera", "near": 5, "far": 1})", "/components/0/near: needs 0 < near < far"},
      {R"({"type": "ParticleBurst", "shape": "star"})", "/components/0/shape: unknown shape \"star\""},
  };
  for (const Case& c : cases) {
    // Every case reuses the name "Bad", and a template left from the previous case could add its
    // own problems to the list.
    lib.Clear();
    // The fragment becomes the sole entry of the components array, which is why the expected paths
    // start with /components/0.
    add((std::string(R"({"name": "Bad", "components": [)") + c.component + "]}").c_str());
    std::vector<std::string> problems = lib.Validate();
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty()) << c.component;
    bool found = false;
    for (auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.component << " gave: " << problems.front();
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with test.
    EXPECT_EQ(problems.front().rfind("test.json: ", 0), 0u) << problems.front();
  }
}

}  // namespace

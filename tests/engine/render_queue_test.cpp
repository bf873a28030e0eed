// Gathering a camera's view into draw batches: instancing, passes, culling and blob shadows.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    view.pixelSize = ivec2(720, 1280);
    view.position = vec3(0, 0, -10);  // looking along +z at the origin
  }
  MeshRenderer* add(vec3 at, PrimitiveType mesh = PrimitiveType::Cube, vec4 color = vec4(1)) {
    GameObject* go = GameObject::Create("Block");
    go->transform().SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(PrimitiveMesh(mesh));
    r->material()->color = color;
    return r;
  }
  RenderQueue& build(ViewFilter filter = {}) {
    queue.Build(view, filter);
    return queue;
  }
  Engine engine;
  CameraView view;
  RenderQueue queue;
};

TEST_F(RenderQueueTest, TwoThousandCubesOfManyColoursAreOneBatchPerMesh) {
  const vec4 palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
  for (int i = 0; i < 2000; ++i) add(vec3(i % 40 - 20, i / 40 % 10 - 5, i / 400), PrimitiveType::Cube, palette[i % 5]);
  for (int i = 0; i < 10; ++i) add(vec3(i, 6, 0), PrimitiveType::Sphere);

  view.position = vec3(0, 0, -60);  // far enough back to see them all
  build();
  ASSERT_EQ(queue.opaque.size(), 2u);
  EXPECT_TRUE(queue.shadows.empty());
  EXPECT_TRUE(queue.transparent.empty());
  const DrawBatch& cubes = queue.opaque[0].mesh == PrimitiveMesh(PrimitiveType::Cube).get() ? queue.opaque[0] : queue.opaque[1];
  EXPECT_EQ(cubes.instanceCount, 2000u);
  EXPECT_EQ(queue.instances.size(), 2010u);
  // Each instance keeps its own colour and place.
  int reds = 0;
  for (uint32_t i = cubes.firstInstance; i < cubes.firstInstance + cubes.instanceCount; ++i)
    reds += queue.instances[i].color == palette[0];
  EXPECT_EQ(reds, 400);
  EXPECT_EQ(queue.instances[cubes.firstInstance].position(), vec3(-20, -5, 0));
}

TEST_F(RenderQueueTest, TexturesAndMirroringSplitBatches) {
  TexturePtr checker = CheckerTexture({vec4(1), vec4(0, 0, 0, 1)}, 4);
  add(vec3(0));
  add(vec3(1, 0, 0))->material()->mainTexture = checker;
  add(vec3(2, 0, 0))->material()->mainTexture = checker;
  add(vec3(-1, 0, 0))->transform().SetLocalScale(vec3(-1, 1, 1));
  build();
  ASSERT_EQ(queue.opaque.size(), 3u);
  int mirrored = 0, textured = 0;
  for (const DrawBatch& b : queue.opaque) {
    mirrored += b.mirrored;
    if (b.texture == checker.get()) textured = static_cast<int>(b.instanceCount);
  }
  EXPECT_EQ(mirrored, 1);
  EXPECT_EQ(textured, 2);
}

TEST_F(RenderQueueTest, TransparentPartsAreDrawnBackToFrontAndNeighboursShareADraw) {
  RenderSettings::Get().fog = false;  // which would split the batches where it starts
  for (float z : {5.0f, 20.0f, 10.0f, 15.0f}) add(vec3(0, 0, z), PrimitiveType::Cube, vec4(1, 1, 1, 0.5f))->material()->transparent = true;
  add(vec3(3, 0, 12), PrimitiveType::Sphere, vec4(1, 1, 1, 0.5f))->material()->transparent = true;
  add(vec3(0, 3, 0));
  build();
  ASSERT_EQ(queue.opaque.size(), 1u);
  std::vector<float> order;
  for (const DrawBatch& b : queue.transparent)
    for (uint32_t i = 0; i < b.instanceCount; ++i) order.push_back(queue.instances[b.firstInstance + i].position().z);
  EXPECT_EQ(order, (std::vector<float>{20, 15, 12, 10, 5}));
  // cubes 20 and 15 | sphere 12 | cubes 10 and 5
  ASSERT_EQ(queue.transparent.size(), 3u);
  EXPECT_EQ(queue.transparent[0].instanceCount, 2u);
}

// Opaque parts go near to far, inside a batch and batch by batch, so that what a nearer part hides is
// rejected by the depth test before it is shaded.
TEST_F(RenderQueueTest, OpaquePartsAreDrawnFrontToBack) {
  RenderSettings::Get().fog = false;  // which would split the batches where it starts
  for (float z : {30.0f, 5.0f, 20.0f, 0.0f}) add(vec3(0, 0, z));
  add(vec3(2, 0, 10), PrimitiveType::Sphere);
  add(vec3(-2, 0, -5), PrimitiveType::Sphere);
  build();
  ASSERT_EQ(queue.opaque.size(), 2u);
  EXPECT_EQ(queue.opaque[0].mesh, PrimitiveMesh(PrimitiveType::Sphere).get()) << "the nearest part's batch first";
  std::vector<float> order;
  for (const DrawBatch& b : queue.opaque)
    for (uint32_t i = 0; i < b.instanceCount; ++i) order.push_back(queue.instances[b.firstInstance + i].position().z);
  EXPECT_EQ(order, (std::vector<float>{-5, 10, 0, 5, 20, 30}));
}

TEST_F(RenderQueueTest, LeavesOutWhatTheViewCannotSee) {
  add(vec3(0, 0, 0));
  add(vec3(0, 0, -20));    // behind the camera
  add(vec3(500, 0, 10));   // far to the side
  add(vec3(0, 0, 2000));   // past the far plane
  MeshRenderer* other = add(vec3(1, 0, 0));
  other->gameObject()->SetLayer(5);
  add(vec3(2, 0, 0))->SetEnabled(false);
  add(vec3(3, 0, 0))->gameObject()->SetActive(false);
  build(ViewFilter{~(1u << 5)});
  ASSERT_EQ(queue.opaque.size(), 1u);
  EXPECT_EQ(queue.opaque[0].instanceCount, 1u);
  build();
  EXPECT_EQ(queue.opaque[0].instanceCount, 2u) << "layer 5 is drawn by a camera that wants it";
}

TEST_F(RenderQueueTest, ModelViewTreesAreShownAloneAndHiddenFromOtherViews) {
  add(vec3(0));
  GameObject* model = GameObject::Create("Model");
  GameObject* part = GameObject::Create("Part", &model->transform());
  part->AddComponent<MeshRenderer>();
  GameObject* off = GameObject::Create("Off", &model->transform());
  off->AddComponent<MeshRenderer>();
  off->SetActive(false);

  std::vector<const GameObject*> hidden{model};
  build(ViewFilter{~0u, nullptr, &hidden});
  EXPECT_EQ(queue.instances.size(), 1u);

  model->SetActive(false);  // kept out of the world; a model view still shows its switched-on parts
  build(ViewFilter{~0u, model});
  EXPECT_EQ(queue.instances.size(), 1u);
  EXPECT_EQ(queue.instances[0].position(), vec3(0));
}

TEST_F(RenderQueueTest, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
  view.position = vec3(0, 10, -10);
  view.rotation = LookRotation(vec3(0, -1, 1));
  RenderSettings& s = RenderSettings::Get();
  s.shadowGroundY = 0.0f;
  s.shadowFadeHeight = 4.0f;
  add(vec3(0, 0.5f, 0))->castShadow = true;  // resting on the ground
  add(vec3(3, 2.5f, 0))->castShadow = true;  // 2 above it
  add(vec3(-3, 6.0f, 0))->castShadow = true;  // above the fade height
  add(vec3(-6, 0.5f, 0));                     // casts none
  build();
  ASSERT_EQ(queue.shadows.size(), 1u);
  ASSERT_EQ(queue.shadows[0].instanceCount, 2u);
  const InstanceData& low = queue.instances[queue.shadows[0].firstInstance];
  const InstanceData& high = queue.instances[queue.shadows[0].firstInstance + 1];
  EXPECT_NEAR(low.position().y, 0.0f, 0.05f);
  EXPECT_NEAR(low.color.a, s.shadowStrength, 1e-5f);
  EXPECT_NEAR(high.color.a, s.shadowStrength * 0.5f, 1e-5f);
  EXPECT_LT(glm::length(vec3(high.matrix()[0])), glm::length(vec3(low.matrix()[0]))) << "a higher blob is smaller";
  EXPECT_EQ(high.color.r, 0.0f);

  // A ground query decides where the blob lies, and that there is none over a gap.
  s.groundHeight = [](vec3 from) -> std::optional<float> {
    if (from.x > 1.0f) return std::nullopt;
    return 0.25f;
  };
  build();
  ASSERT_EQ(queue.shadows[0].instanceCount, 1u);
  EXPECT_NEAR(queue.instances[queue.shadows[0].firstInstance].position().y, 0.25f, 0.05f);
}

// Past the fog's end a surface shows the fog's colour whole; over a background of that colour it is
// left out, with its shadow and its particles. Fog ends at 90 from the eye (at z = -10).
TEST_F(RenderQueueTest, WhatTheFogHidesWhollyIsLeftOutOverABackgroundOfItsColour) {
  RenderSettings& s = RenderSettings::Get();
  const vec3 fog = vec3(s.fogColor);
  struct Case {
    const char* what;
    float z;  // of a unit cube
    std::optional<vec3> background;
    bool fogOn;
    bool drawn;
  };
  const Case cases[] = {
      {"wholly past the fog's end", 85.0f, fog, true, false},
      {"its near face short of the fog's end", 80.2f, fog, true, true},
      {"over a background of another colour", 85.0f, vec3(0, 0, 1), true, true},
      {"over what is there", 85.0f, std::nullopt, true, true},
      {"with the fog off", 85.0f, fog, false, true},
      {"over a background that stores as the fog's colour", 85.0f, fog + vec3(0.001f), true, false},
  };
  for (const Case& c : cases) {
    s.fog = c.fogOn;
    s.shadowGroundY = -0.5f;
    MeshRenderer* block = add(vec3(0, 0, c.z));
    block->castShadow = true;
    GameObject* chips = GameObject::Create("Chips");
    chips->transform().SetPosition(vec3(0, 0, c.z));
    chips->AddComponent<ParticleBurst>();  // throws a burst of solid chips as it is enabled
    ViewFilter filter;
    filter.background = c.background;
    build(filter);
    size_t drawn = 0;
    for (const DrawBatch& b : queue.opaque) drawn += b.instanceCount;
    EXPECT_EQ(drawn, c.drawn ? 21u : 0u) << c.what << ": the block and its 20 chips";
    EXPECT_EQ(queue.shadows.size(), c.drawn ? 1u : 0u) << c.what;
    DestroyImmediate(block->gameObject());
    DestroyImmediate(chips);
  }
}

// What lies wholly short of the fog's start (30 from the eye) is batched apart, to be drawn without fog.
TEST_F(RenderQueueTest, WhatTheFogCannotReachIsBatchedApart) {
  add(vec3(0, 0, 24));  // its far corner 34.5 away
  add(vec3(0, 0, 0));
  add(vec3(1, 0, 18));  // its far corner 28.5 away
  build();
  ASSERT_EQ(queue.opaque.size(), 2u);
  EXPECT_FALSE(queue.opaque[0].fogged);
  EXPECT_EQ(queue.opaque[0].instanceCount, 2u) << "the near batch first";
  EXPECT_TRUE(queue.opaque[1].fogged);
  RenderSettings::Get().fog = false;
  build();
  ASSERT_EQ(queue.opaque.size(), 1u);
  EXPECT_FALSE(queue.opaque[0].fogged) << "no fog: none is fogged";
}

TEST_F(RenderQueueTest, ParticlesJoinThePassTheirLookNeeds) {
  GameObject* go = GameObject::Create("Burst");
  auto* chips = go->AddComponent<ParticleBurst>();
  chips->count = 12;
  chips->startColor = chips->endColor = vec4(1, 0.5f, 0, 1);
  GameObject* go2 = GameObject::Create("Sparks");
  auto* sparks = go2->AddComponent<ParticleBurst>();
  sparks->shape = ParticleShape::Quad;
  sparks->count = 8;
  sparks->Play();
  chips->Play();
  build();
  ASSERT_EQ(queue.opaque.size(), 1u) << "solid chips are instanced cubes";
  // playOnAwake threw one burst of the default count each as they were enabled.
  EXPECT_EQ(queue.opaque[0].instanceCount, 12u + 20u);
  uint32_t soft = 0;
  for (const DrawBatch& b : queue.transparent) {
    EXPECT_FALSE(b.lit);
    EXPECT_NE(b.texture, nullptr);
    soft += b.instanceCount;
  }
  EXPECT_EQ(soft, 8u + 20u) << "sparks are soft quads, blended";
}

}  // namespace

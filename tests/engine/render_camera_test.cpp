// Camera maths without a GPU: projections round-trip, the view's handedness, and which camera is main.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

void expectNear(vec3 a, vec3 b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Each test gets a fresh fixture and so its own Engine, which is why no camera of an earlier test
// is left for Camera::main() to find. Screen's size is static and other fixtures set it too, so
// SetUp puts the portrait size back before each test, giving an aspect of 720 / 1280 = 0.5625.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 720;
    Screen::height = 1280;
  }
  Camera* makeCamera(vec3 position, vec3 euler, const char* name = "Cam") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(CameraTest, WorldPointsRoundTripThroughViewportAndRays) {
  struct Pose {
    vec3 position, euler;
    float fov;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{3, 7, -10}, {25, 0, 0}, 45}, {{-4, 2, 5}, {10, 135, 5}, 75}};
  // Offsets are in the camera's own space with z of at least 1, so every point lies in front of it
  // and its depth is known for any pose.
  const vec3 offsets[] = {{0, 0, 10}, {2, -1, 6}, {-3, 4, 25}, {0.5f, 0.5f, 1}};
  for (const Pose& p : poses) {
    Camera* cam = makeCamera(p.position, p.euler);
    cam->fieldOfView = p.fov;
    for (vec3 local : offsets) {
      vec3 world = cam->transform().TransformPoint(local);
      vec3 vp = cam->WorldToViewportPoint(world);
      EXPECT_NEAR(vp.z, local.z, 1e-3f) << "viewport z is the distance in front of the camera";
      expectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f, "viewport -> world");

      Ray ray = cam->ViewportPointToRay(vec2(vp));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      EXPECT_NEAR(glm::dot(ray.origin - p.position, cam->transform().forward()), cam->nearClipPlane, 1e-3f)
          << "rays start on the near plane";
      vec3 toPoint = world - ray.origin;
      // The direction has unit length, so the dot product is the distance to the point on the
      // ray's line nearest to world; GetPoint(along) equals world only if the ray runs through it.
      float along = glm::dot(toPoint, ray.direction);
      EXPECT_GT(along, 0.0f);
      expectNear(ray.GetPoint(along), world, 1e-3f, "the ray passes through the point");

      vec3 screen = cam->WorldToScreenPoint(world);
      // The viewport centre (0.5, 0.5) becomes pixel (360, 640) and depth stays unscaled; errors
      // grow with the pixel size, hence the wider tolerance.
      expectNear(screen, vec3(vp.x * 720, vp.y * 1280, vp.z), 1e-2f, "screen = viewport in pixels");
      Ray fromScreen = cam->ScreenPointToRay(vec2(screen));
      expectNear(fromScreen.direction, ray.direction, 1e-4f, "screen rays match viewport rays");
      expectNear(cam->ScreenToViewportPoint(screen), vp, 1e-5f, "screen -> viewport");
    }
  }
}

TEST_F(CameraTest, ViewIsLeftHandedRightIsPlusXUpIsPlusY) {
  Camera* cam = makeCamera(vec3(0), vec3(0));
  expectNear(cam->WorldToViewportPoint(vec3(0, 0, 5)), vec3(0.5f, 0.5f, 5), 1e-5f, "straight ahead");
  vec3 right = cam->WorldToViewportPoint(vec3(1, 0, 5));
  vec3 up = cam->WorldToViewportPoint(vec3(0, 1, 5));
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_LT(cam->WorldToViewportPoint(vec3(0, 0, -5)).z, 0.0f) << "behind the camera";
  // The top edge of the view is fieldOfView / 2 above the axis.
  float top = std::tan(30.0f * Mathf::Deg2Rad) * 5.0f;
  // At depth 5 the half height is tan 30 * 5 = 2.887 and the half width 2.887 * 0.5625 = 1.624;
  // both map to 1 at the edge. This relies on a new camera having a fieldOfView of 60.
  EXPECT_NEAR(cam->WorldToViewportPoint(vec3(0, top, 5)).y, 1.0f, 1e-4f);
  EXPECT_NEAR(cam->WorldToViewportPoint(vec3(top * 720.0f / 1280.0f, 0, 5)).x, 1.0f, 1e-4f) << "aspect from the screen";

  // Turned to look along +x, its right is -z.
  cam->transform().SetEulerAngles(vec3(0, 90, 0));
  EXPECT_GT(cam->WorldToViewportPoint(vec3(5, 0, -1)).x, 0.5f);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
  Camera* cam = makeCamera(vec3(0), vec3(0));
  cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
  EXPECT_EQ(cam->pixelWidth(), 200);
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
  // The centre is half of the texture's 200 pixels; the 720 wide screen would give 360.
  EXPECT_NEAR(cam->WorldToScreenPoint(vec3(0, 0, 5)).x, 100.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = makeCamera(vec3(0), vec3(0), "First");
  Camera* tagged = makeCamera(vec3(0), vec3(0), "Tagged");
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged) << "the tag wins over creation order";
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // Enabled again first, so that the inactive object alone accounts for main() falling back.
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  // With first gone and tagged still inactive no camera qualifies, so main() must be null rather
  // than a destroyed or inactive camera.
  DestroyImmediate(first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), tagged);
}

}  // namespace

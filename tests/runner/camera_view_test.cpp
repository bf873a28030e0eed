// The camera always shows its target: over every authored map the bot plays, each frame from the tap
// to the level's end the followed runner's chest is inside the frame, near enough not to shrink to a
// dot, and neither a solid collider nor anything drawn opaque stands between it and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/MapDataLoader.h"
#include "engine/time/Time.h"
#include "runner/CameraManager.h"
#include "runner/CameraOccluders.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

using engine::vec3;

// What is wrong with this frame's view, or empty. The scenery is looked up as the camera saw it
// (without a physics sync), so that checking does not change how the bot's run plays out.
std::string ViewFault(const game::CameraManager& cam) {
  engine::Camera* camera = cam.GetComponent<engine::Camera>();
  const engine::Transform* target = cam.player.get();
  if (!camera || !target || !target->gameObject()->activeInHierarchy()) return "";
  vec3 eye = camera->transform().position();
  vec3 chest = target->position() + vec3(0.0f, cam.chestHeight * std::fabs(target->lossyScale().y), 0.0f);
  vec3 v = camera->WorldToViewportPoint(chest);
  if (v.z <= 0.0f || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f)
    return fmt::format("the chest is out of the frame at viewport ({:.2f}, {:.2f}, depth {:.2f})", v.x, v.y, v.z);
  float far = 1.5f * glm::length(cam.distance) + 1.0f;
  if (glm::length(chest - eye) > far)
    return fmt::format("the chest is {:.1f} away, more than {:.1f}", glm::length(chest - eye), far);
  vec3 along = eye - chest;
  for (const auto& hit : engine::Physics::RaycastAllUnsynced(chest, along, glm::length(along), engine::LayerMask::Everything,
                                                             engine::QueryTriggerInteraction::Ignore)) {
    if (hit.gameObject->transform().IsChildOf(target)) continue;
    return fmt::format("\"{}\" stands between the camera and the chest, {:.2f} from the chest", hit.gameObject->name(),
                       hit.distance);
  }
  return "";
}

// The first opaque renderer (not the target's own) whose box the sight line from the camera to the
// chest crosses, or empty: what hides the runner from the player.
std::string OpaqueBetween(const game::CameraManager& cam) {
  const engine::Transform* target = cam.player.get();
  if (!target) return "";
  vec3 eye = cam.transform().position();
  vec3 chest = target->position() + vec3(0.0f, cam.chestHeight * std::fabs(target->lossyScale().y), 0.0f);
  for (const engine::MeshRenderer* r : engine::MeshRenderer::enabledRenderers()) {
    if (r->transform().IsChildOf(target) || !r->gameObject()->activeInHierarchy()) continue;
    bool seeThrough = true;
    for (const auto& m : r->sharedMaterials()) seeThrough = seeThrough && m->transparent && m->color.a < 0.95f;
    if (!seeThrough && game::SegmentCrossesRenderer(*r, eye, chest))
      return fmt::format("the opaque \"{}\" hides the chest", r->gameObject()->name());
  }
  return "";
}

// Plays the harness's level with the bot until it ends and gives the faulty frames (the first few).
std::vector<std::string> WatchRun(test::Harness& h, const std::string& label) {
  std::vector<std::string> faults;
  int faulty = 0;
  for (int frame = 0; frame < 240 * 60; ++frame) {
    h.step();
    if (frame % 30 == 0 && !h.traceEvents("level_end").empty()) return faults;
    game::InputMove* runner = game::InputMove::instance.get();
    game::CameraManager* cam = game::CameraManager::instance.get();
    if (cam) cam->fadeWhereNothingIsDrawn = true;  // headless: what a player would see
    if (!runner || !cam || runner->isStart) continue;
    std::string fault = ViewFault(*cam);
    if (fault.empty()) fault = OpaqueBetween(*cam);
    if (fault.empty()) continue;
    if (++faulty <= 3) {
      vec3 offset = cam->distance;
      faults.push_back(fmt::format("{} at {:.2f} s (offset ({}, {}, {})): {}", label, engine::Time::time, offset.x,
                                   offset.y, offset.z, fault));
    }
  }
  faults.push_back(label + ": the level did not end");
  return faults;
}

test::HarnessOptions BotAtLevel(int index) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 11;
  o.trace = true;
  o.record = nlohmann::json{{"level", index}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}}.dump();
  return o;
}

TEST(CameraView, TheRunnerIsSeenEveryFrameOfEveryAuthoredNormalMap) {
  const int maps = static_cast<int>(game::LevelLayouts::Shared().mapData.size());
  ASSERT_GT(maps, 1);
  // Index k plays map k + 1 unless it is a bonus index; the last map is never played.
  for (int k = 0; k + 1 < maps; ++k) {
    if (k % 4 == 3) continue;
    test::Harness h(BotAtLevel(k));
    for (const std::string& f : WatchRun(h, "level index " + std::to_string(k))) ADD_FAILURE() << f;
  }
}

// Each special map started the way the mini-game menu starts its mode, with that map the only one
// its list offers (swimming, the runner is under the water, which must let it be seen).
TEST(CameraView, TheRunnerIsSeenEveryFrameOfEveryAuthoredSpecialMap) {
  using Maps = std::vector<game::MapData> game::DataManager::*;
  const std::pair<int, Maps> modes[] = {{1, &game::DataManager::mapSwim},       {2, &game::DataManager::mapHitRun},
                                        {3, &game::DataManager::mapFly},        {4, &game::DataManager::mapRaceAnimal},
                                        {5, &game::DataManager::mapBoss},       {6, &game::DataManager::mapJump}};
  int played = 0;
  for (auto [kind, list] : modes) {
    // The list's length is read from the first game; each map gets a fresh one.
    for (size_t i = 0, count = 1; i < count; ++i) {
      test::Harness h(BotAtLevel(1));
      // The first level is built and waits for the tap (the bot taps once the loading overlay is gone).
      h.step(60);
      ASSERT_TRUE(game::InputMove::instance && game::InputMove::instance->isStart && game::GameManager::instance);
      game::DataManager& data = *game::DataManager::Instance;
      count = (data.*list).size();
      ASSERT_GT(count, 0u);
      game::MapData map = (data.*list)[i];
      data.*list = {map};
      game::GameManager::instance->Show_Game_Start(false, true, kind, map.name);
      for (const std::string& f : WatchRun(h, fmt::format("mode {} map {}", kind, map.name))) ADD_FAILURE() << f;
      ++played;
    }
  }
  EXPECT_GE(played, 6);
}

}  // namespace

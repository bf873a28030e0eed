#include "runner/CameraManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace game {

using engine::vec2;
using engine::vec3;

void CameraManager::Awake() {
  if (!engine::ClaimSingleInstance(instance, this)) return;
  tempRota = transform().eulerAngles();
}

void CameraManager::Start() { rotaSmooth = vec3(25.0f, 0.0f, 0.0f); }

void CameraManager::ReadFields(engine::FieldReader& f) {
  f.Read("distance", distance);
  f.Read("distanceEnd", distanceEnd);
  f.Read("distanceStart", distanceStart);
  f.Read("distanceRun", distanceRun);
  f.Read("distanceRunBooster", distanceRunBooster);
  f.Read("distanceVideo", distanceVideo);
  f.Read("rotaVideo", rotaVideo);
  f.Read("speed", speed);
  f.Read("rotaRun", rotaRun);
  f.Read("rotaEnd", rotaEnd);
  f.ReadRef("envi_fx_Fly", envi_fx_Fly);
  f.ReadRef("envi_fx_Fly_Booster", envi_fx_Fly_Booster);
  f.Read("duration", duration);
  f.Read("magnitude", magnitude);
  f.Read("_timeEnd", _timeEnd);
  if (f.Read("chestHeight", chestHeight) && chestHeight < 0.0f) f.Error("chestHeight", "expected 0 or more");
  if (f.Read("maxLag", maxLag) && maxLag <= 0.0f) f.Error("maxLag", "expected a number above 0");
  if (f.Read("frameMargin", frameMargin) && (frameMargin < 0.0f || frameMargin >= 0.5f))
    f.Error("frameMargin", "expected a number from 0 to below 0.5");
  if (f.Read("occluderGap", occluderGap) && occluderGap < 0.0f) f.Error("occluderGap", "expected 0 or more");
  if (f.Read("occluderAlpha", occluderAlpha) && (occluderAlpha < 0.0f || occluderAlpha >= 1.0f))
    f.Error("occluderAlpha", "expected a number from 0 to below 1");
}

void CameraManager::LateUpdate() {
  if (!player) return;
  vec3 target = player->position() + distance;
  if (isVideo) {
    // The record view is locked to the target, even during a shake.
    transform().SetPosition(target);
    transform().SetEulerAngles(rotaSmooth);
    keepSightClear();
    return;
  }
  if (isShake) return;
  vec3 now = transform().position();
  if (now != target) {
    vec3 next = engine::Mathf::SmoothDamp(now, target, velSmooth, speed, engine::Time::deltaTime);
    vec3 trail = next - target;
    if (float lag = glm::length(trail); lag > maxLag) next = target + trail * (maxLag / lag);
    transform().SetPosition(next);
  }
  keepSightClear();
}

void CameraManager::keepSightClear() {
  keepTargetInFrame();
  keepClearOfScenery();
  // Fading is for the eye: where nothing is drawn (headless play) it would only cost time.
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (!fadeWhereNothingIsDrawn && !(render && render->backend().drawsPixels())) return;
  occluders_.alpha = occluderAlpha;
  occluders_.Update(transform().position(), chest(), player.get());
}

void CameraManager::OnDisable() { occluders_.Clear(); }

vec3 CameraManager::chest() const {
  return player->position() + vec3(0.0f, chestHeight * std::fabs(player->lossyScale().y), 0.0f);
}

void CameraManager::keepTargetInFrame() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  engine::quat turn = transform().rotation();
  vec3 at = glm::inverse(turn) * (chest() - transform().position());  // camera space, looking along +z
  // Too close in front (or behind): step back along the view first, so the frame has room.
  const float nearest = 1.0f;
  if (at.z < nearest) {
    transform().SetPosition(transform().position() - turn * vec3(0.0f, 0.0f, nearest - at.z));
    at.z = nearest;
  }
  // Sliding in the image plane keeps the depth: the shift that brings the chest inside the margin.
  float halfHeight = at.z * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  vec2 limit = vec2(halfHeight * camera->aspect(), halfHeight) * (1.0f - 2.0f * frameMargin);
  vec2 inside = glm::clamp(vec2(at), -limit, limit);
  vec2 shift = vec2(at) - inside;
  if (shift != vec2(0.0f)) transform().SetPosition(transform().position() + turn * vec3(shift, 0.0f));
}

void CameraManager::keepClearOfScenery() {
  vec3 from = chest(), to = transform().position();
  float length = glm::length(to - from);
  if (length < 1e-4f) return;
  vec3 direction = (to - from) / length;
  // Looked up without a sync, so that looking never changes the play. Moving along the chest's own
  // sight line keeps the chest where it was on the screen.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAllUnsynced(
           from, direction, length, engine::LayerMask::Everything, engine::QueryTriggerInteraction::Ignore)) {
    if (hit.gameObject && hit.gameObject->transform().IsChildOf(player.get())) continue;  // the target's own body
    transform().SetPosition(from + direction * std::max(0.0f, hit.distance - occluderGap));
    return;
  }
}

void CameraManager::FixedUpdate() {
  if (isShake) shakeStep();
}

void CameraManager::shakeStep() {
  if (elapsed >= duration) {
    isShake = false;
    elapsed = 0.0f;
    return;
  }
  elapsed += engine::Time::deltaTime;
  // Full strength for three quarters of the time, fading out over the last quarter.
  float damper = engine::Mathf::Clamp01(elapsed / duration * 4.0f - 3.0f);
  float r = engine::Random::value();
  vec3 p = transform().position();
  p.y += (2.0f * r - 1.0f) * (1.0f - damper) * magnitude;
  transform().SetPosition(p);
}

void CameraManager::Show_StartGame() {
  distance = distanceStart;
  transform().SetEulerAngles(tempRota);
  SetCameraDefault();
}

void CameraManager::Show_RunGame() {
  distance = distanceRun;
  transform().SetEulerAngles(rotaRun);
}

void CameraManager::Show_EndGame() {
  distance = distanceEnd;
  StopCoroutine(endTilt_);
  endTilt_ = StartCoroutine(IE_EndGame());
}

void CameraManager::SetCameraDefault() {
  velSmooth = vec3(0.0f);
  if (player) transform().SetPosition(player->position() + distance);
}

void CameraManager::VideoRecord_ON() {
  distance = distanceVideo;
  rotaSmooth = rotaVideo;
  isVideo = true;
}

void CameraManager::VideoRecord_OFF() {
  isVideo = false;
  distance = distanceRun;
  rotaSmooth = vec3(25.0f, 0.0f, 0.0f);
  transform().SetEulerAngles(rotaSmooth);
}

void CameraManager::Envi_Fly(bool b) {
  if (envi_fx_Fly) envi_fx_Fly->SetActive(b);
}

void CameraManager::Envi_Fly_Booster(bool b, bool isDead) {
  if (envi_fx_Fly_Booster) envi_fx_Fly_Booster->SetActive(b);
  // The record view keeps its own offset; leaving it sets the run offset anyway.
  if (!isDead && !isVideo) distance = b ? distanceRunBooster : distanceRun;
}

void CameraManager::ShakeCamera(float time) {
  duration = time;
  isShake = true;
}

engine::Routine CameraManager::IE_EndGame() {
  engine::quat end = engine::EulerToQuat(rotaEnd);
  for (float t = 0.0f; t < _timeEnd; t += engine::Time::deltaTime) {
    transform().SetRotation(glm::slerp(transform().rotation(), end, engine::Mathf::Clamp01(t / _timeEnd)));
    co_await engine::EndOfFrame{};
  }
}

}  // namespace game

#include "runner/CameraManager.h"

#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace game {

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
}

void CameraManager::LateUpdate() {
  if (!player) return;
  vec3 target = player->position() + distance;
  if (isVideo) {
    // The record view is locked to the target, even during a shake.
    transform().SetPosition(target);
    transform().SetEulerAngles(rotaSmooth);
    return;
  }
  if (isShake) return;
  vec3 now = transform().position();
  if (now != target)
    transform().SetPosition(engine::Mathf::SmoothDamp(now, target, velSmooth, speed, engine::Time::deltaTime));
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
  if (!isDead) distance = b ? distanceRunBooster : distanceRun;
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

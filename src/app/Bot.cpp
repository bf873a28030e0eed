#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ContentReader.h"
#include "core/GameManager.h"
#include "engine/core/Trace.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "runner/InputMove.h"

namespace app {

using engine::vec2;
using engine::vec3;

bool BotSettings::Load(const std::filesystem::path& file, BotSettings& out, std::vector<std::string>& problems) {
  size_t before = problems.size();
  nlohmann::json doc = game::ReadJsonFile(file.string(), problems);
  if (doc.is_null()) return false;
  game::ContentReader r(file.string(), problems);
  const nlohmann::json& binds = r.Array(doc, "", "menuBindings");
  for (size_t i = 0; i < binds.size(); ++i)
    if (binds[i].is_string()) out.menuBindings.push_back(binds[i].get<std::string>());
    else r.Problem("/menuBindings/" + std::to_string(i), "expected a control name such as \"CompletePanel.NoThanks\"");
  if (doc.contains("tapPoint") && doc["tapPoint"].is_array() && doc["tapPoint"].size() == 2)
    out.tapPoint = vec2(doc["tapPoint"][0].get<float>(), doc["tapPoint"][1].get<float>());
  r.Get(doc, "", "lookAhead", out.lookAhead, false);
  r.Get(doc, "", "menuPause", out.menuPause, false);
  if (doc.contains("tagScores") && doc["tagScores"].is_object())
    for (auto& [tag, v] : doc["tagScores"].items())
      if (v.is_number()) out.tagScores[tag] = v.get<float>();
      else r.Problem("/tagScores/" + tag, "expected a number");
  return problems.size() == before;
}

Bot::Bot(BotSettings settings, int levelLimit) : settings_(std::move(settings)), levelLimit_(levelLimit) {
  traceObserver_ = engine::Trace::AddObserver([this](const nlohmann::ordered_json& line) {
    if (line.value("event", "") == "level_end") ++levelsFinished_;
  });
}

Bot::~Bot() { engine::Trace::RemoveObserver(traceObserver_); }

Bot::Phase Bot::phase() const {
  game::InputMove* runner = game::InputMove::instance.get();
  game::GameManager* gm = game::GameManager::instance.get();
  if (!runner || !gm || !runner->gameObject()->activeInHierarchy()) return Phase::Screens;
  if (runner->isStart) {
    bool tapScreen = gm->panelTapToStart && gm->panelTapToStart->activeInHierarchy();
    return tapScreen ? Phase::Waiting : Phase::Screens;
  }
  return runner->isEndGame ? Phase::Screens : Phase::Running;
}

void Bot::releaseFinger() {
  if (!fingerDown_) return;
  engine::Input::QueuePointer(false, engine::Screen::ViewportToPixels(finger_));
  fingerDown_ = false;
}

void Bot::PollEvents() {
  if (levelLimit_ > 0 && levelsFinished_ >= levelLimit_) {
    releaseFinger();
    engine::Engine::Get().RequestQuit();
    return;
  }
  const double now = engine::Time::unscaledTime;
  switch (phase()) {
    case Phase::Running:
      steer();
      return;
    case Phase::Waiting:
      releaseFinger();
      if (now >= nextAction_) {
        vec2 p = engine::Screen::ViewportToPixels(settings_.tapPoint);
        engine::Input::QueuePointer(true, p);
        engine::Input::QueuePointer(false, p);
        nextAction_ = now + settings_.menuPause;
      }
      return;
    case Phase::Screens:
    case Phase::Idle:
      releaseFinger();
      if (now < nextAction_) return;
      nextAction_ = now + settings_.menuPause;
      for (const std::string& b : settings_.menuBindings)
        if (engine::EventSystem::PressControlIfShown(b)) return;
      return;
  }
}

// The lane ahead worth the most: each lane is a ray along the track; what it meets counts by its tag,
// nearer things more.
float Bot::bestLane() const {
  game::InputMove* runner = game::InputMove::instance.get();
  vec3 at = runner->transform().position();
  const float lanes[] = {-1.6f, -1.2f, -0.8f, -0.4f, 0.0f, 0.4f, 0.8f, 1.2f, 1.6f};
  float best = at.x, bestScore = -1e9f;
  for (float x : lanes) {
    float score = -std::fabs(x - at.x) * 0.05f;  // a little preference for staying put
    for (float h : {0.3f, 1.0f}) {
      vec3 origin(x, at.y + h, at.z - 0.5f);
      for (const auto& hit : engine::Physics::RaycastAll(origin, vec3(0, 0, 1), settings_.lookAhead, engine::LayerMask::Everything,
                                                        engine::QueryTriggerInteraction::Collide)) {
        auto it = settings_.tagScores.find(hit.gameObject->tag());
        if (it == settings_.tagScores.end()) continue;
        score += it->second / (1.0f + hit.distance * 0.25f);
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  return best;
}

// Steering follows the finger's movement since the last frame: move the finger by what takes the
// runner towards the lane, lifting and putting it down again near the middle when it nears an edge.
void Bot::steer() {
  game::InputMove* runner = game::InputMove::instance.get();
  // A look ahead ten times a second, like a player's reaction; steering in between follows it.
  if (engine::Time::frameCount >= nextLook_) {
    lane_ = bestLane();
    nextLook_ = engine::Time::frameCount + 6;
  }
  float target = lane_;
  float x = runner->transform().position().x;
  float perFrame = runner->speedMove * engine::Time::smoothDeltaTime;
  // Standing still (chopping, a cut scene) the drag moves nothing: keep the finger where it is.
  float dv = perFrame > 1e-6f ? std::clamp((target - x) / perFrame, -0.08f, 0.08f) : 0.0f;
  if (!fingerDown_) {
    finger_ = vec2(0.5f, 0.3f);
    engine::Input::QueuePointer(true, engine::Screen::ViewportToPixels(finger_));
    fingerDown_ = true;
    return;
  }
  if (finger_.x + dv < 0.05f || finger_.x + dv > 0.95f) {
    releaseFinger();
    return;
  }
  finger_.x += dv;
  engine::Input::QueueMove(engine::Screen::ViewportToPixels(finger_));
}

}  // namespace app

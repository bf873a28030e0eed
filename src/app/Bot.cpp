#include "app/Bot.h"
#include "app/BotAim.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/BotBoss.h"
#include "app/BotLookAhead.h"
#include "core/ContentReader.h"
#include "core/GameManager.h"
#include "engine/core/Trace.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "platform/Services.h"
#include "runner/InputMove.h"

namespace app {

using engine::vec2;
using engine::vec3;

bool BotSettings::Load(const std::filesystem::path& file, BotSettings& out, std::vector<std::string>& problems) {
  size_t before = problems.size();
  nlohmann::json doc = game::ReadJsonFile(file.string(), problems);
  if (doc.is_null()) return false;
  game::ContentReader r(file.string(), problems);
  auto readBindings = [&](const char* key, std::vector<MenuBinding>& list, bool required) {
    if (!required && !doc.contains(key)) return;
    const nlohmann::json& binds = r.Array(doc, "", key);
    for (size_t i = 0; i < binds.size(); ++i) {
      const nlohmann::json& b = binds[i];
      if (b.is_string()) list.push_back({b.get<std::string>(), false});
      else if (b.is_object() && b.contains("control") && b["control"].is_string() &&
               (!b.contains("once") || b["once"].is_boolean()) &&
               (!b.contains("everyLevels") || (b["everyLevels"].is_number_integer() && b["everyLevels"].get<int>() > 0)))
        list.push_back({b["control"].get<std::string>(), b.value("once", false), b.value("everyLevels", 1)});
      else
        r.Problem(std::string("/") + key + "/" + std::to_string(i),
                  "expected a control name such as \"CompletePanel.NoThanks\" or {\"control\": name, \"once\": true, "
                  "\"everyLevels\": n above 0}");
    }
  };
  readBindings("menuBindings", out.menuBindings, true);
  readBindings("startBindings", out.startBindings, false);
  if (doc.contains("tapPoint") && doc["tapPoint"].is_array() && doc["tapPoint"].size() == 2)
    out.tapPoint = vec2(doc["tapPoint"][0].get<float>(), doc["tapPoint"][1].get<float>());
  r.Get(doc, "", "lookAhead", out.lookAhead, false);
  r.Get(doc, "", "menuPause", out.menuPause, false);
  r.Get(doc, "", "bodyHalfWidth", out.bodyHalfWidth, false);
  r.Get(doc, "", "crossMargin", out.crossMargin, false);
  r.Get(doc, "", "islandLinger", out.islandLinger, false);
  auto readScores = [&](const char* key, std::map<std::string, float>& scores) {
    if (!doc.contains(key)) return;
    if (!doc[key].is_object()) return r.Problem(std::string("/") + key, "expected an object of numbers");
    for (auto& [name, v] : doc[key].items()) {
      if (v.is_number()) scores[name] = v.get<float>();
      else r.Problem(std::string("/") + key + "/" + name, "expected a number");
    }
  };
  readScores("tagScores", out.tagScores);
  readScores("pieceScores", out.pieceScores);
  BotShopSettings::Read(doc, r, out.shop);
  return problems.size() == before;
}

Bot::Bot(BotSettings settings, int levelLimit)
    : settings_(std::move(settings)),
      shop_(settings_.shop),
      levelLimit_(levelLimit),
      usedThisLevel_(settings_.menuBindings.size(), false),
      usedAtStart_(settings_.startBindings.size(), false),
      island_(settings_.islandLinger) {
  traceObserver_ = engine::Trace::AddObserver([this](const nlohmann::ordered_json& line) {
    if (line.value("event", "") != "level_end") return;
    ++levelsFinished_;
    usedAtStart_.assign(usedAtStart_.size(), false);
  });
}

Bot::~Bot() { engine::Trace::RemoveObserver(traceObserver_); }

Bot::Phase Bot::phase() const {
  game::InputMove* runner = game::InputMove::instance.get();
  game::GameManager* gm = game::GameManager::instance.get();
  // A video covers the whole screen until it closes: nothing to do but wait for it.
  if (platform::Services::Get().ads.videoOnScreen()) return Phase::Idle;
  if (!runner || !gm || !runner->gameObject()->activeInHierarchy()) return Phase::Screens;
  if (runner->isStart) {
    bool tapScreen = gm->panelTapToStart && gm->panelTapToStart->activeInHierarchy();
    return tapScreen ? Phase::Waiting : Phase::Screens;
  }
  // The in-run counters are on screen while the run goes on; a won chest leaves the runner free but
  // takes them away.
  bool inRun = gm->panelGameplay && gm->panelGameplay->activeInHierarchy();
  return runner->isEndGame || !inRun ? Phase::Screens : Phase::Running;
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
      usedThisLevel_.assign(usedThisLevel_.size(), false);
      if (now >= nextAction_) {
        nextAction_ = now + settings_.menuPause;
        // An offer or the mode menu over the start screen comes first, the tap when none is there; a
        // special level chosen there is played, not swapped for another.
        game::GameManager* gm = game::GameManager::instance.get();
        if (shop_.Act(levelsFinished_)) return;
        if (gm && !gm->isSpecialMap && pressControl(settings_.startBindings, usedAtStart_)) return;
        vec2 p = engine::Screen::ViewportToPixels(settings_.tapPoint);
        engine::Input::QueuePointer(true, p);
        engine::Input::QueuePointer(false, p);
      }
      return;
    case Phase::Idle:
      releaseFinger();
      return;
    case Phase::Screens:
      releaseFinger();
      if (HammerBossScreen(engine::Time::frameCount)) return;
      if (now < nextAction_) return;
      nextAction_ = now + settings_.menuPause;
      if (island_.Act(now)) return;
      if (raid_.Act()) return;
      pressControl(settings_.menuBindings, usedThisLevel_);
      return;
  }
}

bool Bot::pressControl(const std::vector<MenuBinding>& bindings, std::vector<bool>& used) {
  for (size_t i = 0; i < bindings.size(); ++i) {
    const MenuBinding& b = bindings[i];
    if ((b.once && used[i]) || !dueThisLevel(b)) continue;
    // It reaches only for what it sees on top, as a player does.
    if (engine::EventSystem::LookAtControl(b.control).pressed && engine::EventSystem::PressControl(b.control)) {
      used[i] = true;
      return true;
    }
  }
  return false;
}

// Now and then is never the first level it plays, so a game handed to the bot at any level plays that level.
bool Bot::dueThisLevel(const MenuBinding& b) const {
  return b.everyLevels == 1 || (levelsFinished_ > 0 && levelsFinished_ % b.everyLevels == 0);
}

// What one lane ahead holds: the worth of what can be reached before its first hazard, and how far
// that hazard is (beyond the look-ahead when there is none).
struct LaneView {
  float worth = 0.0f;
  float hazard = 0.0f;
};

float Bot::score(const engine::GameObject* object) const {
  if (auto piece = settings_.pieceScores.find(object->name()); piece != settings_.pieceScores.end()) return piece->second;
  auto it = settings_.tagScores.find(object->tag());
  return it == settings_.tagScores.end() ? 0.0f : it->second;
}

// The lane ahead worth the most among those with no hazard in sight; when every lane has one, the
// one whose hazard is farthest. Each lane is seen by lines along the track at the body's middle and
// both its sides, so that a hazard the body would brush counts; a lane reached only by crossing a
// near hazard is out. A line that starts inside a hazard sees it at once.
float Bot::bestLane() const {
  game::InputMove* runner = game::InputMove::instance.get();
  vec3 at = runner->transform().position();
  const float lanes[] = {-1.6f, -1.2f, -0.8f, -0.4f, 0.0f, 0.4f, 0.8f, 1.2f, 1.6f};
  constexpr int kLanes = 9;
  const float heights[] = {0.3f, 1.0f};
  const float clear = settings_.lookAhead + 1.0f;
  const float startZ = at.z - 0.5f;
  engine::Bounds region;
  region.center = vec3(0.0f, at.y + (heights[0] + heights[1]) * 0.5f, startZ + settings_.lookAhead * 0.5f);
  region.extents = vec3(lanes[kLanes - 1] + settings_.bodyHalfWidth, (heights[1] - heights[0]) * 0.5f,
                        settings_.lookAhead * 0.5f);
  const LookAhead sight(region);
  // Each collider's worth, looked up by name the first time a line meets it.
  std::vector<std::optional<float>> worths(static_cast<size_t>(sight.count()));
  std::vector<Sighting> line;
  LaneView view[kLanes];
  for (int i = 0; i < kLanes; ++i) {
    view[i].hazard = clear;
    for (float side : {-settings_.bodyHalfWidth, 0.0f, settings_.bodyHalfWidth})
      for (float h : heights) {
        float hazard = clear;
        sight.along(vec3(lanes[i] + side, at.y + h, startZ), vec3(0, 0, 1), settings_.lookAhead, line);
        for (const Sighting& s : line) {
          std::optional<float>& known = worths[static_cast<size_t>(s.collider)];
          if (!known) known = score(s.object);
          const float worth = *known;
          if (worth < 0.0f) {
            hazard = s.distance;
            break;
          }
          if (side == 0.0f && !s.inside) view[i].worth += worth / (1.0f + s.distance * 0.25f);
        }
        view[i].hazard = std::min(view[i].hazard, hazard);
      }
  }
  int here = 0;
  for (int i = 1; i < kLanes; ++i)
    if (std::fabs(lanes[i] - at.x) < std::fabs(lanes[here] - at.x)) here = i;
  int best = -1;
  float bestScore = -1e9f;
  for (int i = 0; i < kLanes; ++i) {
    bool crossable = true;
    for (int j = std::min(i, here); j <= std::max(i, here); ++j)
      if (j != i && j != here && view[j].hazard < settings_.crossMargin) crossable = false;
    if (!crossable) continue;
    // A lane with a hazard in sight ranks below every clear one, by how near the hazard is.
    float score = view[i].hazard < clear ? -1000.0f + view[i].hazard : view[i].worth;
    score -= std::fabs(lanes[i] - at.x) * 0.05f;  // a little preference for staying put
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best < 0 ? at.x : lanes[best];
}

// Steering follows the finger's movement since the last frame: move the finger by what takes the
// runner towards the lane, lifting and putting it down again near the middle when it nears an edge.
void Bot::steer() {
  game::InputMove* runner = game::InputMove::instance.get();
  // A look ahead ten times a second, like a player's reaction; steering in between follows it.
  if (engine::Time::frameCount >= nextLook_) {
    lane_ = bestLane();
    if (std::optional<float> aim = AimLane(*runner)) lane_ = *aim;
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

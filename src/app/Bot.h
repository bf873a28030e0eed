#pragma once
// The built-in player. It plays through the pointer and control presses only, the way a person does:
// it looks ahead of the runner (rays into the scene, like eyes on the screen), steers for gold and
// keys and away from hazards, taps to start and leaves every end-of-level screen by its controls,
// reaching only for a control that a tap would reach (on top, shown and interactable).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/BotIsland.h"
#include "app/BotRaid.h"
#include "app/BotShop.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace app {

// A control the bot presses on the screens; a `once` control at most once per level (a video offer
// tried once, a single revive), so a refused video does not hold it on a screen. One with
// `everyLevels` n is tried only once the levels finished so far are a non-zero multiple of n (now and then).
struct MenuBinding {
  std::string control;
  bool once = false;
  int everyLevels = 1;
};

struct BotSettings {
  std::vector<MenuBinding> menuBindings;  // controls tried in order whenever no run is going on
  std::vector<MenuBinding> startBindings; // tried on the tap-to-start screen before the tap; `once`
                                          // there means once until the next level ends
  engine::vec2 tapPoint{0.5f, 0.35f};     // where it taps to start (an empty part of the start screen)
  float lookAhead = 12.0f;                // how far ahead it looks, in world units
  float menuPause = 0.4f;                 // seconds between two presses on the screens
  float bodyHalfWidth = 0.45f;            // how far either side of a lane the runner's body reaches
  float crossMargin = 2.0f;               // a hazard nearer than this blocks the way across its lane
  float islandLinger = 7.0f;              // seconds it stays on the home island for a gold bubble
  std::map<std::string, float> tagScores; // what a tag ahead is worth (negative: avoid)
  // What a piece ahead is worth by its name, before its tag: pieces that share a tag may differ
  // (a gate and a TNT charge are both puzzles; one opens, the other kills).
  std::map<std::string, float> pieceScores;
  BotShopSettings shop;                   // its visits to the shop

  // From content/bot.json; false with problems appended.
  static bool Load(const std::filesystem::path& file, BotSettings& out, std::vector<std::string>& problems);
};

class Bot : public engine::EngineSystem {
 public:
  explicit Bot(BotSettings settings, int levelLimit);
  ~Bot() override;
  void PollEvents() override;
  int levelsFinished() const { return levelsFinished_; }

 private:
  enum class Phase { Idle, Waiting, Running, Screens };
  Phase phase() const;
  void steer();
  void releaseFinger();
  float bestLane() const;
  float score(const engine::GameObject* object) const;  // 0 for what it does not care about
  bool pressControl(const std::vector<MenuBinding>& bindings, std::vector<bool>& used);
  bool dueThisLevel(const MenuBinding& b) const;

  BotSettings settings_;
  BotShop shop_;
  int levelLimit_;
  int levelsFinished_ = 0;
  std::vector<bool> usedThisLevel_;  // per menu binding, for the `once` ones
  std::vector<bool> usedAtStart_;    // per start binding
  int traceObserver_ = 0;
  double nextAction_ = 0.0;
  float lane_ = 0.0f;                // the lane it is heading for
  int64_t nextLook_ = 0;             // frame of its next look ahead
  bool fingerDown_ = false;
  engine::vec2 finger_{0.5f, 0.3f};  // viewport
  BotIsland island_;
  BotRaid raid_;
};

}  // namespace app

#pragma once
// Scripted input: a JSON list of timed steps applied at their game time (unscaled seconds since start).
//   {"at": 1.0, "tap": [0.5, 0.5]}                                   viewport 0..1, origin bottom left
//   {"at": 2.0, "drag": {"from": [0.5, 0.3], "to": [0.8, 0.3], "seconds": 0.5}}
//   {"at": 3.0, "press": "LosePanel.Restart"}
//   {"at": 4.0, "pause": true}
//   {"at": 9.0, "quit": true}
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"

namespace engine {

struct ScriptStep {
  enum class Kind { Tap, Drag, Press, Pause, Quit } kind;
  double at = 0.0;
  vec2 from{0.0f}, to{0.0f};
  float seconds = 0.0f;
  std::string control;
  bool flag = false;
};

// Parses a script; on error (a key it does not know included) returns nullopt and sets *error to
// "<where>: <json path>: <problem>".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& where, std::string* error);
std::optional<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file, std::string* error);

// Plays the steps into the pointer, the control presser and the engine's pause and quit.
class ScriptPlayer : public EngineSystem {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps);
  void PollEvents() override;
  bool finished() const { return next_ >= steps_.size() && !drag_; }

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::optional<ScriptStep> drag_;
};

}  // namespace engine

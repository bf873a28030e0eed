/*
 * Turns a JSON list of timed steps into a sorted vector and replays it against the engine clock.
 * ParseScript checks each step as it goes and gives up at the first problem, so a caller gets a
 * complete script or none; LoadScript only adds reading the text from disk. ScriptPlayer then
 * walks the vector with next_, and PollEvents applies whatever has come due. A drag is the one
 * action that outlasts its poll: it lives on in drag_ until its release is queued, so PollEvents
 * has to be called repeatedly.
 */
#include "engine/input/Script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using nlohmann::json;

// Leaves `out` untouched unless the value is an array of exactly two numbers.
bool readPoint(const json& v, vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = vec2(v[0].get<float>(), v[1].get<float>());
  return true;
}

// The first key of an object that is not among the known ones, or "".
std::string unknownKey(const json& object, std::initializer_list<const char*> known) {
  for (const auto& item : object.items())
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; })) return item.key();
  return {};
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& where, std::string* error) {
  // Returns nullopt so that a check can report and leave in one statement. A null `error` drops
  // the message but still fails the parse.
  auto fail = [&](const std::string& path, const std::string& what) {
    if (error) *error = where + ": " + path + ": " + what;
    return std::nullopt;
  };
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
  // tests.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("/", "not valid JSON");
  if (!doc.is_array()) return fail("/", "expected a list of steps");
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& s = doc[i];
    std::string path = "/" + std::to_string(i);
    if (!s.is_object()) return fail(path, "a step must be an object");
    // A misspelt key would otherwise be dropped without a word and the step do something else.
    if (std::string k = unknownKey(s, {"at", "tap", "drag", "press", "pause", "quit"}); !k.empty())
      return fail(path + "/" + k, "unknown key; a step takes at, tap, drag, press, pause or quit");
    // contains has to come first: operator[] on a const json object must not be given a missing
    // key.
    if (!s.contains("at") || !s["at"].is_number() || s["at"].get<double>() < 0)
      return fail(path + "/at", "needs a time in seconds, 0 or more");
    ScriptStep step{};
    step.at = s["at"].get<double>();
    int kinds = 0;
    if (s.contains("tap")) {
      ++kinds;
      step.kind = ScriptStep::Kind::Tap;
      if (!readPoint(s["tap"], step.from)) return fail(path + "/tap", "expected [x, y] in viewport units");
    }
    if (s.contains("drag")) {
      ++kinds;
      step.kind = ScriptStep::Kind::Drag;
      const json& d = s["drag"];
      if (!d.is_object()) return fail(path + "/drag", "expected {from, to, seconds}");
      if (std::string k = unknownKey(d, {"from", "to", "seconds"}); !k.empty())
        return fail(path + "/drag/" + k, "unknown key; a drag takes from, to and seconds");
      if (!d.contains("from") || !readPoint(d["from"], step.from)) return fail(path + "/drag/from", "expected [x, y]");
      if (!d.contains("to") || !readPoint(d["to"], step.to)) return fail(path + "/drag/to", "expected [x, y]");
      if (!d.contains("seconds") || !d["seconds"].is_number() || d["seconds"].get<float>() < 0)
        return fail(path + "/drag/seconds", "expected a duration, 0 or more");
      step.seconds = d["seconds"].get<float>();
    }
    if (s.contains("press")) {
      ++kinds;
      step.kind = ScriptStep::Kind::Press;
      if (!s["press"].is_string() || s["press"].get<std::string>().empty())
        return fail(path + "/press", "expected a control name such as \"LosePanel.Restart\"");
      step.control = s["press"].get<std::string>();
    }
    if (s.contains("pause")) {
      ++kinds;
      step.kind = ScriptStep::Kind::Pause;
      if (!s["pause"].is_boolean()) return fail(path + "/pause", "expected true or false");
      step.flag = s["pause"].get<bool>();
    }
    if (s.contains("quit")) {
      ++kinds;
      step.kind = ScriptStep::Kind::Quit;
      if (s["quit"] != true) return fail(path + "/quit", "expected true");
    }
    // Each action found overwrites step.kind, so the count decides whether the step is usable. A
    // lone "at" gives 0, and "tap" together with "quit" gives 2; both are refused.
    if (kinds != 1) return fail(path, "needs exactly one of tap, drag, press, pause, quit");
    steps.push_back(step);
  }
  // Steps may be written in any order, but PollEvents stops at the first one not yet due and so
  // needs them by time. The stable sort keeps steps with equal times in file order.
  std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return steps;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read the script " + file.string();
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str(), file.string(), error);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

void ScriptPlayer::PollEvents() {
  const double now = Time::unscaledTime;
  // Runs before new steps are started, so a drag pressed in this poll first moves in the next one,
  // even with a duration of 0.
  if (drag_) {
    // Progress counts from the scripted time, not from the poll that pressed. A drag at 2.0
    // lasting 0.5 is at t = 0.5 when now is 2.25. A zero duration goes straight to the end instead
    // of dividing by zero.
    float t = drag_->seconds > 0 ? static_cast<float>((now - drag_->at) / drag_->seconds) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    vec2 p = Screen::ViewportToPixels(drag_->from + (drag_->to - drag_->from) * t);
    Input::QueueMove(p);
    if (t >= 1.0f) {
      Input::QueuePointer(false, p);
      drag_.reset();
    }
  }
  // Catches up on everything due, so one long frame can apply several steps. The small tolerance
  // lets a step fire when the clock lands a rounding error short of its time.
  while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9) {
    const ScriptStep& s = steps_[next_++];
    switch (s.kind) {
      case ScriptStep::Kind::Tap: {
        vec2 p = Screen::ViewportToPixels(s.from);
        Input::QueuePointer(true, p);
        Input::QueuePointer(false, p);
        break;
      }
      case ScriptStep::Kind::Drag:
        drag_ = s;
        Input::QueuePointer(true, Screen::ViewportToPixels(s.from));
        break;
      case ScriptStep::Kind::Press:
        EventSystem::PressControl(s.control);
        break;
      case ScriptStep::Kind::Pause:
        Engine::Get().SetPaused(s.flag);
        break;
      case ScriptStep::Kind::Quit:
        Engine::Get().RequestQuit();
        break;
    }
  }
}

}  // namespace engine

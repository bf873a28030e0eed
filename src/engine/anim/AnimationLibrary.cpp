/*
 * Turns JSON documents into animation clips and animator controllers and keeps them by name for
 * the whole process. Add hands each list element to readClip or readController, which check it
 * through a shared Reader and report problems without stopping at the first. An entry with
 * mistakes is still stored as long as it could be built and named, so a false result does not mean
 * that nothing was added. Controllers name their clips by text only; CheckReferences matches those
 * names once everything is loaded.
 */
#include "engine/core/JsonFile.h"
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Reads one document, reporting each problem with the file and the JSON path of the value at fault.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  // The error list is shared by all files of a load, so success means that it has not grown since
  // this Reader was made, not that it is empty.
  bool ok() const { return errors_.size() == startErrors_; }
  void report(const std::string& path, const std::string& problem) {
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + problem);
  }

  // Catches misspelt keys, which would otherwise pass silently as absent optional fields. Reading
  // carries on afterwards, but the report makes ok() false.
  void unknownFields(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        report(path + "/" + it.key(), "unknown field");
  }

  bool readName(const json& obj, const std::string& path, std::string& out) {
    auto it = obj.find("name");
    if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      report(path + "/name", it == obj.end() ? "a name is needed" : "expected a non-empty text");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  void readBool(const json& obj, const char* key, const std::string& path, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else report(path + "/" + key, "expected true or false");
  }

  // Returns true only when a value was stored. An absent field gives false without a report, so a
  // caller that needs the field must report its absence itself; out keeps its earlier value in
  // every failing case.
  bool readNumber(const json& obj, const char* key, const std::string& path, float& out, float min) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_number()) {
      report(path + "/" + key, "expected a number");
      return false;
    }
    float v = it->get<float>();
    if (v < min) {
      report(path + "/" + key, "must be at least " + format(min));
      return false;
    }
    out = v;
    return true;
  }

  void readInterpolation(const json& obj, const std::string& path, Interpolation& out) {
    auto it = obj.find("interpolation");
    if (it == obj.end()) return;
    // A value that is not text compares unequal to both words, so it ends in the report without a
    // type check of its own.
    if (*it == "linear") out = Interpolation::Linear;
    else if (*it == "stepped") out = Interpolation::Stepped;
    else report(path + "/interpolation", "expected \"linear\" or \"stepped\"");
  }

  // The two overloads let readChannel parse either key type; the type of key.value picks between
  // them.
  static bool readValue(const json& v, vec3& out) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return false;
    out = vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
  }
  static bool readValue(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  }

  // Reads one property's keys, dropping each bad key with a report and keeping the rest, so that
  // one pass shows all mistakes. An absent property leaves the channel empty, while an empty list
  // is an error.
  template <class T>
  void readChannel(const json& track, const char* key, const std::string& trackPath, const char* valueKind,
                   Channel<T>& out) {
    auto it = track.find(key);
    if (it == track.end()) return;
    std::string path = trackPath + "/" + key;
    if (!it->is_array() || it->empty()) {
      report(path, "expected a list of [time, value] keys");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& k = (*it)[i];
      std::string kp = path + "/" + std::to_string(i);
      Key<T> key{};
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
        report(kp, std::string("expected [time, ") + valueKind + "]");
        continue;
      }
      key.time = k[0].get<float>();
      if (!readValue(k[1], key.value)) {
        report(kp + "/1", std::string("expected ") + valueKind);
        continue;
      }
      // Times must strictly increase because Channel::Sample searches by time and divides by the
      // gap between neighbouring keys. The comparison is with the last accepted key: times 0, 0.5,
      // 0.5, 1 report the third and keep 0, 0.5, 1.
      if (key.time < 0.0f) report(kp + "/0", "a time cannot be negative");
      else if (!out.keys.empty() && key.time <= out.keys.back().time)
        report(kp + "/0", "key times must increase");
      else out.keys.push_back(key);
    }
  }

  // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
  static std::string format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

 private:
  // Held by reference, so the file name and the error list must outlive the Reader.
  const std::string& file_;
  std::vector<std::string>& errors_;
  // Must stay declared after errors_, since members are initialised in declaration order and this
  // one reads it.
  size_t startErrors_ = errors_.size();
};

// Gives null only when the value is not an object or has no usable name. Other mistakes are
// reported and the clip is returned without the faulty parts.
std::shared_ptr<AnimationClip> readClip(Reader& r, const json& c, const std::string& path) {
  if (!c.is_object()) {
    r.report(path, "a clip must be an object");
    return nullptr;
  }
  r.unknownFields(c, path, {"name", "length", "loop", "interpolation", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  bool named = r.readName(c, path, clip->name);
  bool hasLength = r.readNumber(c, "length", path, clip->length, 0.0f);
  r.readBool(c, "loop", path, clip->loop);
  // The clip's mode has to be read before its tracks, as each track starts from it and may then
  // override it.
  Interpolation defaultMode = Interpolation::Linear;
  r.readInterpolation(c, path, defaultMode);
  float last = 0.0f;
  if (auto tracks = c.find("tracks"); tracks != c.end()) {
    if (!tracks->is_array()) r.report(path + "/tracks", "expected a list of tracks");
    else
      for (size_t i = 0; i < tracks->size(); ++i) {
        const json& t = (*tracks)[i];
        std::string tp = path + "/tracks/" + std::to_string(i);
        if (!t.is_object()) {
          r.report(tp, "a track must be an object");
          continue;
        }
        r.unknownFields(t, tp, {"path", "interpolation", "position", "rotation", "scale", "active"});
        Track track;
        track.interpolation = defaultMode;
        if (auto p = t.find("path"); p != t.end()) {
          if (p->is_string()) track.path = p->get<std::string>();
          else r.report(tp + "/path", "expected a child path (\"\" for the object itself)");
        }
        r.readInterpolation(t, tp, track.interpolation);
        r.readChannel(t, "position", tp, "[x, y, z]", track.position);
        r.readChannel(t, "rotation", tp, "[x, y, z] in degrees", track.rotation);
        r.readChannel(t, "scale", tp, "[x, y, z]", track.scale);
        r.readChannel(t, "active", tp, "true or false", track.active);
        // Also reached when a property was present but all its keys were rejected, so such a track
        // gets this report on top of those for its keys.
        if (track.position.empty() && track.rotation.empty() && track.scale.empty() && track.active.empty()) {
          r.report(tp, "a track needs position, rotation, scale or active keys");
          continue;
        }
        // Keys are in increasing order, so the back one is each channel's latest; an empty channel
        // counts as 0.
        for (float k : {track.position.empty() ? 0.0f : track.position.keys.back().time,
                        track.rotation.empty() ? 0.0f : track.rotation.keys.back().time,
                        track.scale.empty() ? 0.0f : track.scale.keys.back().time,
                        track.active.empty() ? 0.0f : track.active.keys.back().time})
          last = std::max(last, k);
        clip->tracks.push_back(std::move(track));
      }
  }
  if (auto events = c.find("events"); events != c.end()) {
    if (!events->is_array()) r.report(path + "/events", "expected a list of events");
    else
      for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        std::string ep = path + "/events/" + std::to_string(i);
        if (!e.is_object()) {
          r.report(ep, "an event must be {\"time\": seconds, \"name\": text}");
          continue;
        }
        r.unknownFields(e, ep, {"time", "name"});
        AnimationEvent ev{0.0f, ""};
        bool timed = r.readNumber(e, "time", ep, ev.time, 0.0f);
        // readNumber says nothing about an absent time, so it is reported here; a time of the
        // wrong kind or below 0 has already been reported.
        if (!e.contains("time")) r.report(ep + "/time", "an event needs a time");
        // The name is read first so that its problems are reported even when the time was bad.
        if (r.readName(e, ep, ev.name) && timed) {
          last = std::max(last, ev.time);
          clip->events.push_back(std::move(ev));
        }
      }
    // Events may be listed in any order, but the clip keeps them by time. The stable sort leaves
    // events of equal time in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Without a usable length the clip ends at its latest key or event: keys up to 1.5 and an event
  // at 2 give 2. With a stated length of 1 the same clip is reported and keeps its 1.
  if (!hasLength) clip->length = last;
  else if (last > clip->length)
    r.report(path + "/length", "keys or events run to " + Reader::format(last) + " s, past the length");
  return named ? clip : nullptr;
}

// Clip names are only collected into clipRefs with their JSON paths, because the clip may come
// from a file not loaded yet.
std::shared_ptr<AnimatorController> readController(Reader& r, const json& c, const std::string& path,
                                                   std::vector<std::pair<std::string, std::string>>& clipRefs) {
  if (!c.is_object()) {
    r.report(path, "a controller must be an object");
    return nullptr;
  }
  r.unknownFields(c, path, {"name", "states", "default"});
  auto ctrl = std::make_shared<AnimatorController>();
  bool named = r.readName(c, path, ctrl->name);
  auto states = c.find("states");
  if (states == c.end() || !states->is_array() || states->empty()) {
    r.report(path + "/states", "expected a non-empty list of states");
    return nullptr;
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < states->size(); ++i) {
    const json& s = (*states)[i];
    std::string sp = path + "/states/" + std::to_string(i);
    if (!s.is_object()) {
      r.report(sp, "a state must be an object");
      continue;
    }
    r.unknownFields(s, sp, {"name", "clip", "speed", "loop"});
    AnimatorState st;
    if (!r.readName(s, sp, st.name)) continue;
    // A repeated name is reported but the state is still read; Find would return the earlier one.
    if (!seen.insert(st.name).second) r.report(sp + "/name", "another state is named \"" + st.name + "\"");
    auto clip = s.find("clip");
    if (clip == s.end() || !clip->is_string()) {
      r.report(sp + "/clip", "expected the name of a clip");
      continue;
    }
    st.clip = clip->get<std::string>();
    clipRefs.emplace_back(sp + "/clip", st.clip);
    r.readNumber(s, "speed", sp, st.speed, 0.0f);
    // The presence test keeps an absent field apart from an explicit false, which readBool alone
    // would not show; when absent, st.loop keeps its initial value.
    if (s.contains("loop")) {
      bool loop = false;
      r.readBool(s, "loop", sp, loop);
      st.loop = loop;
    }
    ctrl->states.push_back(std::move(st));
  }
  // Checked after the states because Find searches those already accepted; a state skipped for an
  // error cannot be the default.
  if (auto d = c.find("default"); d != c.end()) {
    if (!d->is_string() || !ctrl->Find(d->get<std::string>()))
      r.report(path + "/default", "expected the name of one of its states");
    else ctrl->defaultState = d->get<std::string>();
  }
  // With no valid default given, the first accepted state takes the role.
  if (ctrl->defaultState.empty() && !ctrl->states.empty()) ctrl->defaultState = ctrl->states.front().name;
  return named ? ctrl : nullptr;
}

}  // namespace

// The pointer leads into the states vector, so it holds only while that vector is unchanged.
const AnimatorState* AnimatorController::Find(const std::string& state) const {
  for (const AnimatorState& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

AnimationLibrary& AnimationLibrary::Get() {
  static AnimationLibrary library;
  return library;
}

bool AnimationLibrary::Add(const json& doc, const std::string& file, std::vector<std::string>& errors) {
  Reader r(file, errors);
  if (!doc.is_object()) {
    r.report("", "expected an object with \"clips\" and/or \"controllers\"");
    return false;
  }
  r.unknownFields(doc, "", {"clips", "controllers"});
  // Null means either an absent list, which is fine, or one of the wrong type, which is reported
  // here; both skip the loop.
  auto list = [&](const char* key) -> const json* {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_array()) {
      r.report(std::string("/") + key, "expected a list");
      return nullptr;
    }
    return &*it;
  };
  if (const json* clips = list("clips"))
    for (size_t i = 0; i < clips->size(); ++i) {
      std::string path = "/clips/" + std::to_string(i);
      auto clip = readClip(r, (*clips)[i], path);
      if (!clip) continue;
      // A name already recorded from another place is reported, yet the later clip still replaces
      // the earlier one. Loading the same entry again replaces it without a report.
      if (auto was = clipSources_.find(clip->name); was != clipSources_.end() && !was->second.Is(file, path))
        r.report(path + "/name", "a clip named \"" + clip->name + "\" is also in " + was->second.Where());
      clipSources_[clip->name] = {file, path, {}};
      clips_[clip->name] = std::move(clip);
    }
  if (const json* ctrls = list("controllers"))
    for (size_t i = 0; i < ctrls->size(); ++i) {
      std::string path = "/controllers/" + std::to_string(i);
      std::vector<std::pair<std::string, std::string>> refs;
      auto ctrl = readController(r, (*ctrls)[i], path, refs);
      if (!ctrl) continue;
      if (auto was = controllerSources_.find(ctrl->name); was != controllerSources_.end() && !was->second.Is(file, path))
        r.report(path + "/name", "a controller named \"" + ctrl->name + "\" is also in " + was->second.Where());
      // Replacing the whole source record also drops the old controller's clip references, so
      // CheckReferences looks only at the current ones.
      controllerSources_[ctrl->name] = {file, path, std::move(refs)};
      controllers_[ctrl->name] = std::move(ctrl);
    }
  return r.ok();
}

bool AnimationLibrary::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  json doc = ReadJsonFile(file, errors);
  return !doc.is_null() && Add(doc, file.string(), errors);
}

bool AnimationLibrary::LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors) {
  std::vector<std::filesystem::path> files;
  if (!JsonFilesIn(dir, "animation", files, errors)) return false;
  bool ok = true;
  // LoadFile stands before ok so that it runs for every file; the other order would stop loading
  // at the first failure. The return below puts CheckReferences first for the same reason.
  for (auto& f : files) ok = LoadFile(f, errors) && ok;
  return CheckReferences(errors) && ok;
}

// Covers the whole library, not just the last load, and is needed separately after Add or
// LoadFile, which do not call it. Only errors added by this call decide the result.
bool AnimationLibrary::CheckReferences(std::vector<std::string>& errors) const {
  size_t before = errors.size();
  for (const auto& [name, src] : controllerSources_) {
    for (const auto& [path, clip] : src.clipRefs)
      if (!clips_.count(clip)) errors.push_back(src.file + ": " + path + ": no clip named \"" + clip + "\"");
  }
  return errors.size() == before;
}

// Gives null for an unknown name. The shared pointer keeps a clip alive for its holder even after
// it is replaced or the library is cleared.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(const std::string& name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

// The source records must go together with the content: left behind, they would cause false
// reports of duplicate names and missing clips.
void AnimationLibrary::Clear() {
  clips_.clear();
  controllers_.clear();
  clipSources_.clear();
  controllerSources_.clear();
}

}  // namespace engine

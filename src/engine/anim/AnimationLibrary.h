#pragma once
// The authored clips and controllers, by name, loaded from content JSON (the format is described in
// content/animations/README.md). Problems are reported as "<file>: <json path>: <problem>".
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A state of a controller: which clip it plays, how fast, and whether it loops.
struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::optional<bool> loop;  // absent: the clip's own flag
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state unless named
  const AnimatorState* Find(const std::string& state) const;
};

class AnimationLibrary {
 public:
  static AnimationLibrary& Get();

  // Adds the clips and controllers of one document ({"clips": [...], "controllers": [...]}).
  bool Add(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& errors);
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
  // Every *.json below the folder, in name order, then the cross-references (a state's clip).
  bool LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors);
  // Problems between documents: states naming clips that are not loaded.
  bool CheckReferences(std::vector<std::string>& errors) const;

  // nullptr when unknown; a player keeps what it plays alive across a reload.
  std::shared_ptr<const AnimationClip> FindClip(const std::string& name) const;
  std::shared_ptr<const AnimatorController> FindController(const std::string& name) const;
  void Clear();

 private:
  struct Source {
    std::string file;
    std::string path;
    std::vector<std::pair<std::string, std::string>> clipRefs;  // JSON path of a state's clip, clip name
    // The same definition loaded again (a reload) is no duplicate.
    bool Is(const std::string& f, const std::string& p) const { return file == f && path == p; }
    std::string Where() const { return file + " at " + path; }
  };
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, Source> clipSources_, controllerSources_;
};

}  // namespace engine

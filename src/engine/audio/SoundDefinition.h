#pragma once
// Authored sound definitions (content/sounds/*.json; the format is described in content/sounds/README.md)
// read into synthesiser parameters and made into clips.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clip of one definition, named `name`, or nullptr when the definition has problems; each is
// appended to `errors` as "<file>: <json path>: <problem>". Every problem is found here; the samples
// are synthesised when the clip is first used (AudioClip).
ClipPtr MakeSound(const nlohmann::json& doc, const std::string& name, const std::string& file,
                  std::vector<std::string>& errors);

}  // namespace engine

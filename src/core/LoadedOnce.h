#pragma once
// A process-wide piece of content, loaded once: by a first Load that hands its problems to the caller
// (the content check), or else on the first Get, which logs them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

template <class T>
class LoadedOnce {
 public:
  using Loader = std::function<bool(T&, std::vector<std::string>&)>;

  // Runs `load` unless a load already ran; false when this load found problems.
  bool Load(const Loader& load, std::vector<std::string>& problems) {
    if (loaded_) return true;
    loaded_ = true;
    return load(value_, problems);
  }
  const T& Get(const Loader& load) {
    if (!loaded_) {
      std::vector<std::string> problems;
      Load(load, problems);
      for (const std::string& p : problems) engine::Log::Error("{}", p);
    }
    return value_;
  }

 private:
  T value_{};
  bool loaded_ = false;
};

}  // namespace game

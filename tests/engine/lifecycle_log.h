#pragma once
// An event log written by test components, for the lifecycle tests: each entry is "<id>.<hook>".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace lifecycle {

inline std::vector<std::string> g_log;

inline int Count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }

class Logger : public engine::Component {
 public:
  std::string id = "A";
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void Update() override { g_log.push_back(id + ".Update"); }
  void FixedUpdate() override { g_log.push_back(id + ".Fixed"); }
  void LateUpdate() override { g_log.push_back(id + ".Late"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// A fresh engine and an empty log for each test.
class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  void frame() { engine.RunFrame(1.0f / 60.0f); }
  engine::Engine engine;
};

}  // namespace lifecycle

/*
 * Records scene builders by name and queues load requests in the engine. Neither load call
 * switches scenes itself: each only stores the pending name, so a later request replaces an
 * earlier one.
 */
#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() { roots_.clear(); }

void SceneManager::Register(const std::string& name, Builder builder) {
  Engine::Get().builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Engine::Get().builders_.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Get();
  if (!IsRegistered(name)) {
    Log::Error("scene \"{}\" is not registered", name);
    return;
  }
  e.pendingScene_ = name;
  // Drops the handle of an earlier asynchronous request, which this load has replaced.
  e.pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Engine& e = Engine::Get();
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("scene \"{}\" is not registered", name);
    // Marked done even on failure, so that a caller waiting for isDone does not wait forever.
    op->isDone = true;
    return op;
  }
  e.pendingScene_ = name;
  e.pendingAsync_ = op;
  e.asyncFramesLeft_ = 2;
  return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

}  // namespace engine

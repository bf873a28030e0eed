#pragma once
// The engine: owns the scenes, the component registry, the routines, the tweens and the systems, and
// runs one frame in the fixed order the game relies on:
//   1 poll events (systems), pointer transitions, input routing (systems, e.g. the UI); 2 fixed steps (FixedUpdate, physics and contacts,
//   routines waiting a fixed step); 3 Start, Update; 4 routines waiting a frame, seconds or a condition;
//   5 tweens, then animation (systems); 6 LateUpdate; 7 render (systems); 8 routines waiting the end of
//   the frame; 9 destroy queue, then a pending scene load.
#include <coroutine>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Object;
class TweenSystem;

// A facility that plugs into the frame: physics, animation, rendering, audio, device input.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollEvents() {}
  virtual void ProcessInput() {}        // after the pointer's transitions, before the fixed steps
  virtual void FixedStep(float dt) {}   // after every FixedUpdate of this step
  virtual void Animate(float dt) {}     // after tweens
  virtual void Render() {}
  virtual void OnSceneUnloaded() {}
  virtual void OnApplicationPause(bool paused) {}  // before the components hear of it
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // One frame of `dt` unscaled seconds (capped at Time::maximumDeltaTime).
  void RunFrame(float dt);

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // To and from the background; every component hears OnApplicationPause.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // The normal quit path: OnApplicationQuit on every component, then the loop ends.
  void Quit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return hasQuit_; }

  TweenSystem& tweens() { return *tweens_; }
  Scene* activeScene() const { return activeScene_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  // Replaces the active scene now (tests and the first load use this; game code uses SceneManager).
  void LoadSceneNow(const std::string& name);
  int64_t fixedStepCount() const { return fixedStepCount_; }
  // Behind DestroyImmediate and DontDestroyOnLoad.
  void destroyNow(Object* target);
  void keepAcrossLoads(GameObject* root);

  // Every live component in creation order (holes are skipped); for broadcasts and systems.
  template <class F>
  void ForEachComponent(F&& f) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = components_[i]) f(c);
  }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend struct Coroutine;
  friend void Destroy(Object*, float);

  struct RoutineEntry {
    uint64_t id;
    std::coroutine_handle<RoutinePromise> handle;
    Component* owner;
    bool dead;
  };
  struct PendingDestroy {
    std::weak_ptr<char> token;
    Object* target;
    double at;
  };

  // The components each per-frame pass visits, by creation order: the start list holds the enabled,
  // active ones not yet started; a hook's list the started, enabled, active ones whose class has that
  // hook (Component::HooksOf). Objects waiting inactive in a pool cost the passes nothing.
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  // Brings the component's place in the lists in line with its state; called on every change of it.
  void refreshHooks(Component* c);
  void compactComponents();
  // Calls f on each component of a hook's list as it stands when reached, creation order, leaving
  // out those created after the pass began.
  template <class F>
  void visitHook(int hook, F&& f);

  uint64_t startRoutine(Component* owner, Routine r);
  void stopRoutine(uint64_t id);
  void stopRoutinesOf(Component* owner);
  bool routineRunning(uint64_t id) const { return liveRoutines_.count(id) != 0; }
  void resumeRoutines(WaitKind phase);
  void resume(size_t index);
  void compactRoutines();

  void runFixedSteps();
  void runStartsAndUpdates();
  void runLateUpdates();
  void destroyObject(GameObject* g);
  void destroyComponent(Component* c);
  void processDestroyQueue();
  void processSceneLoad();

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> activeScene_;
  std::vector<Component*> components_;
  size_t componentHoles_ = 0;
  std::map<uint64_t, Component*> hooks_[kHookCount];
  uint64_t hookEdits_ = 0;  // grows with every change to the hook lists
  uint64_t nextSerial_ = 1;
  std::vector<RoutineEntry> routines_;
  std::unordered_set<uint64_t> liveRoutines_;
  std::vector<std::coroutine_handle<RoutinePromise>> running_;
  uint64_t nextRoutineId_ = 1;
  std::vector<PendingDestroy> destroyQueue_;
  std::map<std::string, SceneManager::Builder> builders_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  int asyncFramesLeft_ = 0;
  double fixedAccumulator_ = 0.0;
  int64_t fixedStepCount_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
};

}  // namespace engine

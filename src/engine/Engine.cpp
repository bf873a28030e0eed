/*
 * Runs the game loop: RunFrame advances the clocks, takes input, does the fixed steps, starts and
 * updates, then resumes routines, moves tweens, animates, runs late updates and renders.
 * Destruction, the clearing of dead entries and scene loads come last, when the frame's callbacks
 * are over. Components are called through one list per hook, sorted by serial number. Callbacks
 * may start, stop, add or destroy things, so the component and routine code finds its place again
 * by index, serial number, id or weak reference.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/SharedState.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
  if (g_engine) Log::Error("a second engine was created; the first one is replaced");
  g_engine = this;
  ResetSharedState();
  tweens_ = std::make_unique<TweenSystem>();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  activeScene_ = std::make_unique<Scene>("Untitled");
}

Engine::~Engine() {
  // Routines go first, while the objects their frames may refer to still exist. g_engine is
  // cleared last, so that code run by the teardown can still reach the engine through Get.
  for (auto& r : routines_)
    if (!r.dead) r.handle.destroy();
  routines_.clear();
  liveRoutines_.clear();
  tweens_->KillAll();
  activeScene_.reset();
  persistent_.reset();
  systems_.clear();
  tweens_.reset();
  g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

// --- components --------------------------------------------------------------------------------

void Engine::registerComponent(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  // Serials only grow and are not reused, so sorting the hook lists by them keeps the order of
  // registration.
  c->serial_ = nextSerial_++;
  refreshHooks(c);
}

void Engine::unregisterComponent(Component* c) {
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    // The slot is emptied, not erased, so the other components' indices stay right until
    // compactComponents closes the gaps at the end of the frame.
    components_[c->registryIndex_] = nullptr;
    ++componentHoles_;
  }
  c->registryIndex_ = static_cast<size_t>(-1);
  refreshHooks(c);
}

// Works out which hook lists the component belongs in and changes only those that differ. An
// inactive or unregistered one belongs in none, and one not yet started only in the Start list.
// When a component with Update and LateUpdate is started, three bits change: it leaves the Start
// list and enters the other two.
void Engine::refreshHooks(Component* c) {
  uint8_t want = 0;
  bool registered = c->registryIndex_ != static_cast<size_t>(-1);
  if (registered && c->enabled_ && c->owner_->activeInHierarchy())
    want = c->started_ ? c->hooks_ & static_cast<uint8_t>(~(1u << kStartHook)) : static_cast<uint8_t>(1u << kStartHook);
  uint8_t changed = want ^ c->listed_;
  if (!changed) return;
  for (int h = 0; h < kHookCount; ++h) {
    if (!(changed & (1u << h))) continue;
    if (want & (1u << h)) hooks_[h].emplace(c->serial_, c);
    else hooks_[h].erase(c->serial_);
    ++hookEdits_;
  }
  c->listed_ = want;
}

void Engine::compactComponents() {
  if (componentHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r)
    if (Component* c = components_[r]) {
      c->registryIndex_ = w;
      components_[w++] = c;
    }
  components_.resize(w);
  componentHoles_ = 0;
}

template <class F>
void Engine::visitHook(int hook, F&& f) {
  const std::map<uint64_t, Component*>& list = hooks_[hook];
  // A component registered during the visit gets a serial of at least `end`, so it waits for the
  // next visit.
  const uint64_t end = nextSerial_;
  // Looked up afresh after a call that took any component out of the list or put one in.
  for (auto it = list.begin(); it != list.end() && it->first < end;) {
    uint64_t at = it->first;
    uint64_t edits = hookEdits_;
    f(it->second);
    it = hookEdits_ == edits ? std::next(it) : list.upper_bound(at);
  }
}

// --- routines ----------------------------------------------------------------------------------

uint64_t Engine::startRoutine(Component* owner, Routine r) {
  auto h = r.release();
  uint64_t id = nextRoutineId_++;
  routines_.push_back(RoutineEntry{id, h, owner, false});
  liveRoutines_.insert(id);
  resume(routines_.size() - 1);
  return id;
}

void Engine::resume(size_t index) {
  // The handle and the id are copied because the routine may start others, which can move the
  // entries of routines_.
  auto h = routines_[index].handle;
  uint64_t id = routines_[index].id;
  h.promise().wait = WaitKind::None;
  h.promise().condition = nullptr;
  running_.push_back(h);
  h.resume();
  running_.pop_back();
  // The entry may have moved (routines started meanwhile) or been stopped while it ran.
  RoutineEntry* e = index < routines_.size() && routines_[index].id == id ? &routines_[index] : nullptr;
  if (!e)
    for (auto& r : routines_)
      if (r.id == id) e = &r;
  if (!e) return;
  if (e->dead || h.done()) {
    if (!e->dead) liveRoutines_.erase(id);
    e->dead = true;
    h.destroy();
  }
}

void Engine::stopRoutine(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id && !r.dead) {
      r.dead = true;
      liveRoutines_.erase(id);
      // A routine that stops itself is destroyed once it suspends (see resume).
      if (std::find(running_.begin(), running_.end(), r.handle) == running_.end()) r.handle.destroy();
      return;
    }
}

void Engine::stopRoutinesOf(Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner && !r.dead) {
      liveRoutines_.erase(r.id);
      r.dead = true;
      if (std::find(running_.begin(), running_.end(), r.handle) == running_.end()) r.handle.destroy();
    }
}

void Engine::resumeRoutines(WaitKind phase) {
  // Routines started during the pass are added beyond n and wait for a later pass.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.dead) continue;
    const RoutinePromise& p = r.handle.promise();
    bool ready = false;
    switch (phase) {
      case WaitKind::FixedStep:
        ready = p.wait == WaitKind::FixedStep && fixedStepCount_ > p.frame;
        break;
      case WaitKind::EndOfFrame:
        ready = p.wait == WaitKind::EndOfFrame;
        break;
      default:
        switch (p.wait) {
          case WaitKind::NextFrame: ready = Time::frameCount > p.frame; break;
          // Seconds follows the scaled time and stands still at a timeScale of 0, while
          // RealSeconds goes on.
          case WaitKind::Seconds: ready = Time::frameCount > p.frame && Time::time >= p.until; break;
          case WaitKind::RealSeconds: ready = Time::frameCount > p.frame && Time::unscaledTime >= p.until; break;
          case WaitKind::Until: ready = Time::frameCount > p.frame && p.condition && p.condition(); break;
          // No frame number is compared here: a routine listed after the one it awaits can go on
          // in the same pass, one listed before it goes on in a later pass.
          case WaitKind::Routine: ready = liveRoutines_.count(p.awaited) == 0; break;
          default: break;
        }
    }
    if (ready && !routines_[i].dead) resume(i);
  }
}

void Engine::compactRoutines() {
  // A stopped routine that is still running is destroyed by resume, which needs its entry for
  // that; so nothing is removed while one runs.
  if (!running_.empty()) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.dead; }),
                  routines_.end());
}

// --- frame -------------------------------------------------------------------------------------

void Engine::RunFrame(float dt) {
  dt = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::smoothDeltaTime = Time::frameCount == 1 ? Time::deltaTime
                                                 : Time::smoothDeltaTime + (Time::deltaTime - Time::smoothDeltaTime) * 0.2f;
  Time::time += Time::deltaTime;
  Time::unscaledTime += dt;
  Clock::Advance(dt);

  for (auto& s : systems_) s->PollEvents();
  Input::BeginFrame();
  for (auto& s : systems_) s->ProcessInput();

  runFixedSteps();
  runStartsAndUpdates();
  resumeRoutines(WaitKind::NextFrame);
  tweens_->Update(Time::deltaTime, Time::unscaledDeltaTime);
  for (auto& s : systems_) s->Animate(Time::deltaTime);
  runLateUpdates();
  for (auto& s : systems_) s->Render();
  resumeRoutines(WaitKind::EndOfFrame);
  // Objects given to Destroy during the frame are still there for late updates and rendering.
  // Destroying comes before the two compactions, which clear away what it leaves behind.
  processDestroyQueue();
  compactRoutines();
  compactComponents();
  processSceneLoad();
  if (quitRequested_ && !hasQuit_) Quit();
}

void Engine::runFixedSteps() {
  // Scaled time is saved up and spent in whole steps; the rest is carried over. With a step of
  // 0.02, a frame of 0.05 does two steps and keeps 0.01. Time::deltaTime holds the step length
  // meanwhile and is put back after each step.
  fixedAccumulator_ += Time::deltaTime;
  const float step = Time::fixedDeltaTime;
  if (step <= 0.0f) return;
  float frameDelta = Time::deltaTime;
  // A tiny epsilon keeps 1/60 s frames from drifting a step late through rounding.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedStep = true;
    Time::deltaTime = step;
    Time::fixedTime += step;
    visitHook(kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(step);
    ++fixedStepCount_;
    resumeRoutines(WaitKind::FixedStep);
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
  }
}

void Engine::runStartsAndUpdates() {
  visitHook(kStartHook, [this](Component* c) {
    // Marked as started before the call: refreshHooks moves it from the Start list to its own
    // hooks, so it gets its first Update in this same frame if it is still active.
    c->started_ = true;
    refreshHooks(c);
    c->Start();
  });
  visitHook(kUpdateHook, [](Component* c) { c->Update(); });
}

void Engine::runLateUpdates() {
  visitHook(kLateUpdateHook, [](Component* c) { c->LateUpdate(); });
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  Trace::Emit("pause", {{"paused", paused}});
  for (auto& sys : systems_) sys->OnApplicationPause(paused);
  ForEachComponent([&](Component* c) {
    if (c->awoken_) c->OnApplicationPause(paused);
  });
}

void Engine::Quit() {
  if (hasQuit_) return;
  // Set before the callbacks, so a Quit called from one of them returns at once.
  hasQuit_ = true;
  quitRequested_ = true;
  Trace::Emit("quit");
  ForEachComponent([&](Component* c) {
    if (c->awoken_) c->OnApplicationQuit();
  });
}

// --- destruction -------------------------------------------------------------------------------

void Destroy(Object* target, float delay) {
  if (!target) return;
  Engine& e = Engine::Get();
  // The token expires with the object, so a target that is gone by then, or was queued twice, is
  // skipped. A delay of 0 or less still waits for the queue's next turn at the end of a frame.
  e.destroyQueue_.push_back({target->lifeToken(), target, Time::time + std::max(0.0f, delay)});
}

void DestroyImmediate(Object* target) { Engine::Get().destroyNow(target); }

void Engine::destroyNow(Object* target) {
  if (!target || !target->isAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(target)) destroyObject(g);
  else if (auto* c = dynamic_cast<Component*>(target)) destroyComponent(c);
}

// Disable callbacks for the whole tree (as a deactivation would), then OnDestroy, then free. Any
// callback may destroy, add or move things, so each pass walks weak references taken before it, and the
// tree neither gives up nor takes in objects while it goes (Transform::SetParent refuses).
void Engine::destroyObject(GameObject* g) {
  if (g->destroying_) return;
  Ref<GameObject> alive = g;
  std::vector<Ref<GameObject>> tree;
  auto collect = [&](auto&& self, GameObject* o) -> void {
    o->destroying_ = true;
    tree.emplace_back(o);
    for (auto& ch : o->children_) self(self, ch.get());
  };
  collect(collect, g);
  for (auto& o : tree)
    if (o)
      for (auto& c : Snapshot(o->components_)) {
        if (!c || c->destroying_) continue;
        stopRoutinesOf(c.get());
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          c->OnDisable();
        }
      }
  for (auto& o : tree) {
    if (!o) continue;
    o->activeInHierarchy_ = false;
    for (auto& c : Snapshot(o->components_))
      if (c && c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
  }
  if (!alive) return;
  std::unique_ptr<GameObject> owned = g->detachFromOwner();
  owned.reset();
}

// The same callbacks for one component; one that destroys the component's object from them ends here,
// the object's destroy having finished the work.
void Engine::destroyComponent(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;
  Ref<Component> alive = c;
  stopRoutinesOf(c);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
    if (!alive) return;
  }
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
    if (!alive) return;
  }
  // The callbacks above may have started new routines, which must not outlive the component.
  stopRoutinesOf(c);
  unregisterComponent(c);
  auto& list = c->gameObject()->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      break;
    }
}

void DontDestroyOnLoad(GameObject* root) { Engine::Get().keepAcrossLoads(root); }

void Engine::keepAcrossLoads(GameObject* root) {
  if (!root) return;
  Engine& e = *this;
  // Only whole trees change scenes, so the topmost parent is moved, even when a child was passed
  // in.
  GameObject* top = &*root;
  while (top->parent_) top = top->parent_;
  if (top->scene() == e.persistent_.get() || top->destroying_) return;
  std::unique_ptr<GameObject> owned = top->detachFromOwner();
  top = owned.release();
  top->attachTo(nullptr, e.persistent_.get(), -1);
}

void Engine::processDestroyQueue() {
  if (destroyQueue_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroyQueue_) (d.at <= Time::time + 1e-9 ? due : later).push_back(d);
  // The queue is replaced before anything is destroyed: a Destroy called from a callback lands in
  // the new queue and waits for the next frame.
  destroyQueue_ = std::move(later);
  for (auto& d : due)
    if (!d.token.expired()) DestroyImmediate(d.target);
}

void Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  // Checked before unloading, so an unknown name leaves the current scene in place.
  if (it == builders_.end()) {
    Log::Error("scene \"{}\" is not registered", name);
    return;
  }
  // Unload: every root of the active scene goes, with its callbacks.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : activeScene_->roots_) roots.emplace_back(r.get());
  for (auto& r : roots) DestroyImmediate(r.get());
  for (auto& s : systems_) s->OnSceneUnloaded();
  tweens_->KillDead();
  activeScene_ = std::make_unique<Scene>(name);
  Trace::Emit("scene_load", {{"name", name}});
  it->second();
}

void Engine::processSceneLoad() {
  if (pendingScene_.empty()) return;
  if (pendingAsync_) {
    // With 2 frames left, two frame ends only count down at a progress of 0.9; from the third on,
    // the load waits for allowSceneActivation alone.
    if (asyncFramesLeft_ > 0) {
      --asyncFramesLeft_;
      pendingAsync_->progress = 0.9f;
      return;
    }
    if (!pendingAsync_->allowSceneActivation) return;
  }
  // The request is taken out of the members first, so that a load asked for by the scene's builder
  // is kept as the next one.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  auto op = std::move(pendingAsync_);
  LoadSceneNow(name);
  if (op) {
    op->progress = 1.0f;
    op->isDone = true;
  }
}

}  // namespace engine

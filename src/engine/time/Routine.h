#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component, runs at once up to its first
// wait, and is resumed by the engine in the frame phase its wait belongs to:
//   co_await Yielders::Get(0.4f);      seconds of scaled time (resumed after Update)
//   co_await WaitForSecondsRealtime{s};  seconds of unscaled time
//   co_await NextFrame{};              the next frame (after Update)
//   co_await FixedStep{};              after the next physics step
//   co_await EndOfFrame{};             after rendering this frame
//   co_await WaitUntil{[&]{ ... }};    the first frame the condition holds (checked after Update)
//   co_await handle;                   until another routine has finished
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Until, Routine };

struct RoutinePromise;

// A routine not yet started; hand it to Component::StartCoroutine.
class Routine {
 public:
  using promise_type = RoutinePromise;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  std::coroutine_handle<RoutinePromise> release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  std::coroutine_handle<RoutinePromise> handle_;
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0.0;          // Seconds / RealSeconds: resume at this time
  int64_t frame = 0;           // frame the wait began
  uint64_t awaited = 0;        // Routine: id of the awaited routine
  std::function<bool()> condition;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// A started routine; stop it through its component, or await it from another routine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool isRunning() const;

  bool await_ready() const { return !isRunning(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct FixedStep {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct EndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const {}
};

// Waits of seconds, created once per distinct length and reused.
class Yielders {
 public:
  static const WaitForSeconds& Get(float seconds);
  static void Clear();
};

}  // namespace engine

/*
 * Records in a routine's promise what it is waiting for, so that whoever resumes it can decide
 * when it is due. Each await_suspend sets the wait kind, the frame the wait began and the data
 * that kind needs, then leaves the routine suspended. Yielders keeps reusable waits by length.
 */
#include "engine/time/Routine.h"

#include <exception>
#include <map>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

// Rethrows the active exception to learn its type. It goes no further than the log, so the routine
// ends instead of throwing into the code that resumed it.
void RoutinePromise::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

// Also false once the engine is gone, so awaiting such a handle continues without suspending.
bool Coroutine::isRunning() const { return id != 0 && Engine::Exists() && Engine::Get().routineRunning(id); }

void Coroutine::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Routine;
  p.awaited = id;
  p.frame = Time::frameCount;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Seconds;
  p.until = Time::time + seconds;
  p.frame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  auto& p = h.promise();
  p.wait = WaitKind::RealSeconds;
  p.until = Time::unscaledTime + seconds;
  p.frame = Time::frameCount;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().frame = Time::frameCount;
}

void FixedStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().wait = WaitKind::FixedStep;
  // Counted in physics steps, not rendered frames as in the other waits.
  h.promise().frame = Engine::Get().fixedStepCount();
}

void EndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().wait = WaitKind::EndOfFrame;
  h.promise().frame = Time::frameCount;
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().wait = WaitKind::Until;
  h.promise().condition = condition;
  h.promise().frame = Time::frameCount;
}

namespace {
std::map<float, WaitForSeconds>& cache() {
  static std::map<float, WaitForSeconds> c;
  return c;
}
}  // namespace

// Map nodes do not move, so a returned reference stays valid until Clear.
const WaitForSeconds& Yielders::Get(float seconds) {
  auto& c = cache();
  auto it = c.find(seconds);
  if (it == c.end()) it = c.emplace(seconds, WaitForSeconds{seconds}).first;
  return it->second;
}

void Yielders::Clear() { cache().clear(); }

}  // namespace engine

/*
 * Measures each frame between BeginFrame and EndFrame and, past a threshold, prints where the time
 * went. FromEnvironment decides whether there is a log at all, and LastFrameRendering describes
 * the renderer's work from its last frame's statistics.
 */
#include "app/FrameLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace app {

std::optional<FrameLog> FrameLog::FromEnvironment() {
  const char* value = std::getenv("BR_FRAME_LOG");
  // An empty value counts as unset.
  if (!value || !*value) return std::nullopt;
  char* end = nullptr;
  double ms = std::strtod(value, &end);
  // strtod stops at the first character it cannot use, so "8" passes and "8ms" is refused. Zero is
  // allowed and logs practically every frame.
  if (*end != '\0' || ms < 0.0) {
    std::fprintf(stderr, "game: BR_FRAME_LOG=%s is not a number of milliseconds; slow frames are not logged\n", value);
    return std::nullopt;
  }
  return FrameLog(ms);
}

std::string FrameLog::LastFrameRendering() {
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (!render) return "nothing rendered";
  const engine::RenderStats& s = render->frameStats();
  const engine::DrawList2D& list = engine::UIDrawList();
  return fmt::format(
      "{} views, {} draws, {} triangles, {} mesh uploads, {} texture uploads, {} region uploads, {} warm-up steps; 2D {} commands, {} "
      "vertices{}",
      s.views, s.drawCalls, s.triangles, s.meshUploads, s.textureUploads, s.textureRegionUploads, s.warmUpSteps, list.commands.size(),
      list.vertices.size(), list.coversScreen ? ", covers the screen" : "");
}

void FrameLog::EndFrame(bool loading) {
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  if (ms <= thresholdMs_) return;
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (!render) return;
  const engine::RenderSystem::Times& t = render->frameTimes();
  // The renderer times only its own stages, so logic is the remainder: a 30 ms frame with stages
  // of 2, 10, 3 and 5 ms leaves 10 ms.
  double logic = ms - t.show - t.views - t.overlay - t.present;
  std::fprintf(stderr, "slow frame %lld at %.2f s%s: %.1f ms (logic and layout %.1f, swap %.1f, views %.1f, 2D %.1f, present %.1f); %s\n",
               static_cast<long long>(engine::Time::frameCount), engine::Time::unscaledTime, loading ? " (loading)" : "", ms,
               logic, t.show, t.views, t.overlay, t.present, LastFrameRendering().c_str());
}

}  // namespace app

#pragma once
// What the engine's facilities keep for the whole process rather than in a system: time and the
// pointer, the screen, the UI selection and presser, physics and render settings, collider ids and
// Bullet's global callbacks. Every new engine puts all of it back to its start here, in this one place,
// so no engine sees what an earlier one left (a presser into a freed UI, a screen size, a gravity).
// The registries of cameras, lights and renderers empty themselves as the previous engine frees its
// objects. The content libraries (templates, sounds, animations) are not engine state: they are loaded
// once per process and stay.
namespace engine {

void ResetSharedState();

}  // namespace engine

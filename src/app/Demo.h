#pragma once
// `game --demo`: one scene that shows what the engine draws and plays, for a person to look at and
// judge: lit blocks with blob shadows in fog, made-in-code textures, a fading see-through block,
// particle bursts, and a UI panel with text, an animated fill and a button that plays a sound.

namespace app {

inline constexpr const char* kDemoScene = "Demo";
void RegisterDemoScene();

}  // namespace app

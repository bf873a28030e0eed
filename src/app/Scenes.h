#pragma once
// The game's two scenes. Each is built from its authored scene template ("Scene_Start",
// "Scene_gameplay"), whose objects carry the game's components.
namespace app {

void RegisterScenes();

}  // namespace app

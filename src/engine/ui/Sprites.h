#pragma once
// Textures by name for images ("sprite": "icon_gold" in a screen): the game registers them (icons
// rendered from models at load, textures made in code); images look them up when they draw.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Sprites {
 public:
  static void Register(const std::string& name, TexturePtr texture);
  // nullptr when no texture has that name.
  static TexturePtr Find(const std::string& name);
  static void Clear();
};

}  // namespace engine

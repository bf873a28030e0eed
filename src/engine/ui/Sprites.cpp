/*
 * Keeps one program-wide table of textures by name; registering a name again replaces its texture.
 */
#include "engine/ui/Sprites.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, TexturePtr>& table() {
  // Built on first use, so calls during static initialisation find it ready.
  static std::unordered_map<std::string, TexturePtr> sprites;
  return sprites;
}
}  // namespace

void Sprites::Register(const std::string& name, TexturePtr texture) { table()[name] = std::move(texture); }

TexturePtr Sprites::Find(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second;
}

void Sprites::Clear() { table().clear(); }

}  // namespace engine

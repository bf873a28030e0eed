#include "engine/render/Screenshot.h"

#include <cstring>

// Static, so another part of the program may include the implementation too; its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, ivec2 size, std::string* error) {
  const size_t row = static_cast<size_t>(size.x) * 4;
  if (size.x <= 0 || size.y <= 0 || rgba.size() != row * static_cast<size_t>(size.y)) {
    *error = "no picture to write to " + file.string();
    return false;
  }
  // PNG rows run from the top.
  std::vector<uint8_t> flipped(rgba.size());
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &rgba[static_cast<size_t>(size.y - 1 - y) * row], row);
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
    *error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace engine

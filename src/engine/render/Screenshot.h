#pragma once
// Writes pictures as PNG files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// `rgba` holds size.x * size.y pixels, rows from the bottom (as the GPU reads them).
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, ivec2 size, std::string* error);

}  // namespace engine

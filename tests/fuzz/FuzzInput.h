#pragma once
// What the fuzz targets share: the input as text, and as a file for the readers that take a path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The input written to this process's own scratch file (one per process: libFuzzer may run several).
inline std::filesystem::path AsFile(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("blockrunner-fuzz-" + std::to_string(getpid()) + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

// A reader that refuses its input must say why.
inline void ExpectReason(bool refused, bool hasReason) {
  if (refused && !hasReason) __builtin_trap();
}

}  // namespace fuzz

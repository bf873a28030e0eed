// The level layout reader (authored levels and the generator's group layouts share it): any file gives
// layouts, problems naming the file, or both.
#include "fuzz/FuzzInput.h"
#include "level/MapDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<game::MapData> layouts;
  std::vector<std::string> errors;
  const auto file = fuzz::AsFile(data, size);
  bool ok = game::LoadMapDataFile(file, layouts, errors);
  fuzz::ExpectReason(!ok, !errors.empty());
  for (const std::string& e : errors)
    if (e.rfind(file.string(), 0) != 0) __builtin_trap();  // every problem names its file
  return 0;
}

// The input script reader: any bytes give timed steps or one clear error.
#include "engine/input/Script.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto steps = engine::ParseScript(fuzz::Text(data, size), "fuzz.json", &error);
  fuzz::ExpectReason(!steps, !error.empty());
  return 0;
}

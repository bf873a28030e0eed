// The saved player record's reader: any stored text gives a record or one clear error, and a record it
// accepts is written back as text that reads as the same record.
#include "core/PlayerData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto record = game::PlayerData::FromJson(fuzz::Text(data, size), &error);
  fuzz::ExpectReason(!record, !error.empty());
  if (!record) return 0;
  const std::string saved = record->ToJson();
  auto again = game::PlayerData::FromJson(saved, &error);
  if (!again || again->ToJson() != saved) __builtin_trap();
  return 0;
}

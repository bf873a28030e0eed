// The saved player record's reader: any stored text gives a record or says why not, and a record it
// accepts (whatever it had to leave at a default) is written back as text that reads as the same record.
#include "core/PlayerData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  auto record = game::PlayerData::FromJson(fuzz::Text(data, size), problems);
  fuzz::ExpectReason(!record, !problems.empty());
  if (!record) return 0;
  const std::string saved = record->ToJson();
  std::vector<std::string> again;
  auto reread = game::PlayerData::FromJson(saved, again);
  if (!reread || reread->ToJson() != saved) __builtin_trap();
  return 0;
}

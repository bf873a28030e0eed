#pragma once
// A fresh data dir for a benchmark's game, holding only the player's record `gamedata`.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "engine/store/KeyValueStore.h"

namespace bench {

// Empties `dir` and stores `record` there; "" when it did, else why not.
inline std::string PlantRecord(const std::filesystem::path& dir, const nlohmann::json& record) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  auto store = engine::KeyValueStore::Open(app::App::StorePath(dir), &why);
  if (!store) return why.empty() ? "the store cannot be opened" : why;
  store->SetString("gamedata", record.dump());
  store->Flush();
  return "";
}

// A record at level `index` with the first building done, as the bot test plants it.
inline nlohmann::json RecordAtLevel(int index) {
  return nlohmann::json{{"level", index}, {"gold", 0}, {"buildComplete", {{{"id", 1}, {"ratio", 0}, {"block", 0}}}}};
}

}  // namespace bench

/*
 * Forwards the static calls to one KeyValueStore: the one last given to SetCurrent, or a
 * memory-only fallback. The choice is made anew on each call, so a switch takes effect at once and
 * carries no data across.
 */
#include "engine/store/Store.h"

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

KeyValueStore* g_current = nullptr;

// Built on first use and kept until the program exits.
KeyValueStore& MemoryStore() {
  static const std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
  return *store;
}

KeyValueStore& Target() { return g_current ? *g_current : MemoryStore(); }

}  // namespace

void Store::SetCurrent(KeyValueStore* store) {
  g_current = store;
  MemoryStore().DeleteAll();
  // DeleteAll only queues the wipe; the flush settles it, leaving no change pending.
  MemoryStore().Flush();
}

KeyValueStore* Store::Current() { return g_current; }

bool Store::HasKey(std::string_view key) { return Target().HasKey(key); }
int Store::GetInt(std::string_view key, int defaultValue) { return Target().GetInt(key, defaultValue); }
std::string Store::GetString(std::string_view key, std::string_view defaultValue) {
  return Target().GetString(key, defaultValue);
}
void Store::SetInt(std::string_view key, int value) { Target().SetInt(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Target().SetString(key, value); }
void Store::DeleteKey(std::string_view key) { Target().DeleteKey(key); }
void Store::DeleteAll() { Target().DeleteAll(); }
bool Store::Flush(std::string* error) { return Target().Flush(error); }

}  // namespace engine

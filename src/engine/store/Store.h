#pragma once
// The process-wide store game code uses: static functions forwarding to the current KeyValueStore.
// With no current store, they work on a memory-only store (reads give the defaults until something is
// written; writes are kept in memory and Flush keeps nothing), so unit tests of game code need no file.
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

class Store {
 public:
  // Not owning; the caller keeps the store alive while it is current. nullptr goes back to memory
  // only. Every call also empties the memory-only store, so each test starts from nothing.
  static void SetCurrent(KeyValueStore* store);
  static KeyValueStore* Current();  // nullptr when none is set

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Flush(std::string* error = nullptr);
};

}  // namespace engine

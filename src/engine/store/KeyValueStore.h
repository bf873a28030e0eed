#pragma once
// A small persistent key-value store (integers and strings) kept in one SQLite file.
//
// Every row is loaded into memory at Open. Reads and writes work on that memory; writes are also
// queued and reach the file only at Flush, which commits all of them in ONE transaction. The file
// uses WAL journaling with synchronous=FULL, so a committed Flush survives the process being killed
// (and a power loss), and a crash at any moment leaves the last committed state, never a mix.
// Keys and values reach SQLite only as bound parameters.
//
// Not thread-safe: use one instance from one thread (the game loop).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // Opens or creates the store file. On failure returns nullptr and, when error is given, sets it to
  // one line naming the file and what is wrong (missing or unwritable folder, not a database, ...).
  // The folder must exist; Open does not create folders. ReadOnly opens an existing file for reading
  // only: it creates, sets up and changes nothing, works where the file or its folder may not be
  // written, and its Flush fails while it has changes to write.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string* error,
                                             Access access = Access::ReadWrite);
  // A store with no file: the same behaviour, and Flush keeps nothing. For tests and for the Store
  // facade when no file store is current.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();  // closes the file; unflushed writes are dropped
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  // The default when the key is absent or holds a string (or an integer outside int's range).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // The default when the key is absent or holds an integer.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every pending change in one transaction. While another connection holds the file locked
  // it waits up to 2 s for it. On failure nothing of it is committed, the changes stay pending (a
  // later Flush retries them), false is returned and *error says why.
  bool Flush(std::string* error = nullptr);
  bool HasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }

  // Every key, sorted by key (bytewise): integers as JSON numbers, strings as JSON strings. Text is
  // kept byte for byte; if it may not be UTF-8, serialise with nlohmann::json::error_handler_t::replace.
  nlohmann::ordered_json Dump() const;

  const std::filesystem::path& file() const { return file_; }  // empty for an in-memory store

 private:
  using Value = std::variant<std::int64_t, std::string>;
  KeyValueStore() = default;
  void Put(std::string_view key, Value value);
  bool WritePending(std::string* error);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;  // what reads see
  // Changes since the last Flush: a value to write, or nullopt to delete. When deleteAllPending_ is
  // set, the table is emptied first and pending_ holds only what was written after the DeleteAll.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool deleteAllPending_ = false;
  bool readOnly_ = false;
};

}  // namespace engine

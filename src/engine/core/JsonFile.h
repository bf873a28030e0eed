#pragma once
// Reading authored JSON files, with problems named the same way everywhere.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The file's JSON; on failure null, with "<file>: cannot be read" or "<file>: /: not valid JSON" appended.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors);

struct ReadJson {
  nlohmann::json doc;               // null when the file could not be read or parsed
  std::vector<std::string> errors;  // as ReadJsonFile gives them
};
// The files read side by side on a few threads, in the order given: loading waits for the slowest
// file rather than for all of them in turn.
std::vector<ReadJson> ReadJsonFiles(const std::vector<std::filesystem::path>& files);

// Every *.json below `dir`, recursively, in path order; false (with "<dir>: the <what> folder does not
// exist") when `dir` is not a folder.
bool JsonFilesIn(const std::filesystem::path& dir, const char* what, std::vector<std::filesystem::path>& files,
                 std::vector<std::string>& errors);

}  // namespace engine

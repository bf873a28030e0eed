#include "engine/core/JsonFile.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back(file.string() + ": /: not valid JSON");
    return nullptr;
  }
  return doc;
}

std::vector<ReadJson> ReadJsonFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<ReadJson> read(files.size());
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) read[i].doc = ReadJsonFile(files[i], read[i].errors);
  };
  // A few threads are enough: the files are many and small, and the start of a thread costs too.
  constexpr unsigned kMostThreads = 8;
  const size_t threads = std::min<size_t>({files.size(), std::max(1u, std::thread::hardware_concurrency()), kMostThreads});
  {
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
  }
  return read;
}

bool JsonFilesIn(const std::filesystem::path& dir, const char* what, std::vector<std::filesystem::path>& files,
                 std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back(dir.string() + ": the " + what + " folder does not exist");
    return false;
  }
  for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    errors.push_back(dir.string() + ": the " + what + " folder cannot be read (" + ec.message() + ")");
    return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

}  // namespace engine

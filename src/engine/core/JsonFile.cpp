/*
 * Finds JSON files under a folder and parses them, turning failures into lines of text the caller
 * collects. JsonFilesIn gives a sorted path list, and ReadJsonFiles runs ReadJsonFile on such a
 * list in parallel. Each result keeps its own errors, so they can be reported in list order
 * whichever thread finished first.
 */
#include "engine/core/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/ParallelFor.h"

namespace engine {

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The false turns parse exceptions off: bad text, an empty file included, comes back as a
  // discarded value.
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back(file.string() + ": /: not valid JSON");
    return nullptr;
  }
  return doc;
}

std::vector<ReadJson> ReadJsonFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<ReadJson> read(files.size());
  // A few threads are enough: the files are many and small, and the start of a thread costs too.
  constexpr unsigned kMostThreads = 8;
  // Each call writes only its own slot of a vector sized beforehand, so no lock is needed.
  ParallelFor(files.size(), std::min(std::max(1u, std::thread::hardware_concurrency()), kMostThreads),
              [&](size_t i) { read[i].doc = ReadJsonFile(files[i], read[i].errors); });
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
  // Directory iteration has no fixed order. The sort also covers paths that were in files before
  // the call.
  std::sort(files.begin(), files.end());
  return true;
}

}  // namespace engine

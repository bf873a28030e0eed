/*
 * Appends each event as one JSON line, opening the file on the first event and flushing after each
 * one.
 */
#include "platform/Attribution.h"

#include <nlohmann/json.hpp>

namespace platform {

FileAttribution::~FileAttribution() {
  if (out_) std::fclose(out_);
}

void FileAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (!out_) out_ = std::fopen(file_.c_str(), "a");
  if (!out_) return;
  nlohmann::ordered_json j;
  j["event"] = name;
  // Set to an object first, so that an event without values writes {} and not null.
  j["values"] = nlohmann::ordered_json::object();
  for (auto& [k, v] : values) j["values"][k] = v;
  std::string line = j.dump();
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace platform

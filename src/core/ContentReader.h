#pragma once
// Reading authored JSON tables with clear problems: every problem names the file, the JSON path and
// what is wrong. Enumeration values are read by name through the identifier table.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonFile.h"
#include "engine/core/Math.h"

namespace game {

class ContentReader {
 public:
  ContentReader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

  void Problem(const std::string& path, const std::string& what) { problems_.push_back(file_ + ": " + path + ": " + what); }

  // Each Get reads obj[key] into out; absent keys keep the default unless required.
  bool Get(const nlohmann::json& obj, const std::string& path, const char* key, int& out, bool required = true);
  bool Get(const nlohmann::json& obj, const std::string& path, const char* key, float& out, bool required = true);
  bool Get(const nlohmann::json& obj, const std::string& path, const char* key, bool& out, bool required = true);
  bool Get(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out, bool required = true);
  bool Get(const nlohmann::json& obj, const std::string& path, const char* key, engine::vec3& out, bool required = true);
  bool Color(const nlohmann::json& v, const std::string& path, engine::vec4& out);
  // obj[key] as a picture: a procedural texture {"pattern": ...} or, where `models` allows, a template
  // drawn as an icon {"render": "model", "model": name}; null or no key is no picture. Templates must
  // be loaded first. Returns the description; nullptr when there is none or it has a problem.
  const nlohmann::json* Picture(const nlohmann::json& obj, const std::string& path, const char* key, bool models);
  // A list entry or a nested record must be an object; false (with a problem) when it is not.
  bool IsObject(const nlohmann::json& v, const std::string& path);
  // obj[key] must be an array; returns it (or an empty array after a problem).
  const nlohmann::json& Array(const nlohmann::json& obj, const std::string& path, const char* key);
  // A name of the enumeration `enumName` of ids.json.
  bool Enum(const nlohmann::json& obj, const std::string& path, const char* key, const char* enumName, int& out,
            bool required = true);
  bool EnumValue(const nlohmann::json& v, const std::string& path, const char* enumName, int& out);

  static void SetEnums(const nlohmann::json& ids) { enums() = ids; }

 private:
  const nlohmann::json* field(const nlohmann::json& obj, const std::string& path, const char* key, bool required);
  static nlohmann::json& enums();
  std::string file_;
  std::vector<std::string>& problems_;
};

using engine::ReadJsonFile;

}  // namespace game

/*
 * Checks hand-written JSON value by value and copies out what has the right type. Readers that
 * take a key go through field, which separates an absent key from a present one. A wrong type adds
 * a line to the caller's problem list instead of throwing, so one pass can gather many problems.
 * SetEnums has to run before names are read, and its table is shared by all readers.
 */
#include "core/ContentReader.h"

#include <fstream>
#include <sstream>

#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "level/BlockModel.h"

namespace game {

using nlohmann::json;

// A static inside the function is built on first use, so it is ready whatever order other statics
// start in. Until SetEnums runs it holds null and no name can be found.
json& ContentReader::enums() {
  static json e;
  return e;
}

// The result points into obj and lives only as long as it does. An absent optional key gives
// nullptr without a problem, so nullptr alone is no sign of an error.
const json* ContentReader::field(const json& obj, const std::string& path, const char* key, bool required) {
  if (!obj.is_object()) {
    Problem(path.empty() ? "/" : path, "expected an object");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Problem(path + "/" + key, "missing");
    return nullptr;
  }
  return &*it;
}

// False covers both an absent key and a wrong type, and out is untouched in either case. A value
// written 3.0 is stored as a floating number and refused here, while the float overload also takes
// a plain 3.
bool ContentReader::Get(const json& obj, const std::string& path, const char* key, int& out, bool required) {
  const json* v = field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_number_integer()) return Problem(path + "/" + key, "expected a whole number"), false;
  out = v->get<int>();
  return true;
}
bool ContentReader::Get(const json& obj, const std::string& path, const char* key, float& out, bool required) {
  const json* v = field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_number()) return Problem(path + "/" + key, "expected a number"), false;
  out = v->get<float>();
  return true;
}
bool ContentReader::Get(const json& obj, const std::string& path, const char* key, bool& out, bool required) {
  const json* v = field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_boolean()) return Problem(path + "/" + key, "expected true or false"), false;
  out = v->get<bool>();
  return true;
}
bool ContentReader::Get(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
  const json* v = field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_string()) return Problem(path + "/" + key, "expected a text"), false;
  out = v->get<std::string>();
  return true;
}
bool ContentReader::Get(const json& obj, const std::string& path, const char* key, engine::vec3& out, bool required) {
  const json* v = field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
    return Problem(path + "/" + key, "expected [x, y, z]"), false;
  out = engine::vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
  return true;
}

bool ContentReader::Color(const json& v, const std::string& path, engine::vec4& out) {
  if (v.is_string()) {
    if (ParseHexColor(v.get<std::string>(), out)) return true;
  }
  Problem(path, "expected a colour \"#rrggbb\"");
  return false;
}

const json* ContentReader::Picture(const json& obj, const std::string& path, const char* key, bool models) {
  const json* v = field(obj, path, key, false);
  // A written null counts as no picture here, while Get reports it as a wrong type.
  if (!v || v->is_null()) return nullptr;
  const std::string at = path + "/" + key;
  if (models && v->is_object() && v->contains("render")) {
    const json& render = (*v)["render"];
    // A missing model becomes null, which the string test below reports before get could throw on
    // it.
    const json& model = v->value("model", json());
    if (render != "model") Problem(at + "/render", "expected \"model\"");
    else if (!model.is_string()) Problem(at + "/model", "expected the name of a model");
    else if (!engine::TemplateLibrary::Get().Has(model.get<std::string>()))
      Problem(at + "/model", "no model \"" + model.get<std::string>() + "\"");
    else return v;
    return nullptr;
  }
  std::string why;
  if (engine::TextureFromDescription(*v, &why)) return v;
  Problem(at, why);
  return nullptr;
}

bool ContentReader::IsObject(const json& v, const std::string& path) {
  if (v.is_object()) return true;
  Problem(path, "expected an object");
  return false;
}

const json& ContentReader::Array(const json& obj, const std::string& path, const char* key) {
  // Static, because the caller receives a reference that has to outlive this call.
  static const json empty = json::array();
  const json* v = field(obj, path, key, true);
  if (!v) return empty;
  if (!v->is_array()) {
    Problem(path + "/" + key, "expected a list");
    return empty;
  }
  return *v;
}

bool ContentReader::EnumValue(const json& v, const std::string& path, const char* enumName, int& out) {
  // An unknown enumName gives an empty table, in which no name is found. Since one branch is a
  // temporary, the result is a copy that the const reference keeps alive.
  const json& table = enums().contains(enumName) ? enums()[enumName] : json::object();
  if (!v.is_string()) return Problem(path, std::string("expected a name of ") + enumName), false;
  auto it = table.find(v.get<std::string>());
  if (it == table.end() || !it->is_number_integer())
    return Problem(path, "\"" + v.get<std::string>() + "\" is not a " + enumName), false;
  out = it->get<int>();
  return true;
}

bool ContentReader::Enum(const json& obj, const std::string& path, const char* key, const char* enumName, int& out,
                         bool required) {
  const json* v = field(obj, path, key, required);
  return v && EnumValue(*v, path + "/" + key, enumName, out);
}

}  // namespace game

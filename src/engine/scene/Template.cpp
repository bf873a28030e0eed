#include "engine/scene/Template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

// --- registry ----------------------------------------------------------------------------------

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::factories() {
  static std::map<std::string, Factory> f;
  return f;
}
std::map<std::type_index, std::string>& ComponentRegistry::names() {
  static std::map<std::type_index, std::string> n;
  return n;
}
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = factories().find(name);
  return it == factories().end() ? nullptr : it->second();
}
const std::string* ComponentRegistry::NameOf(const Component& c) {
  auto it = names().find(std::type_index(typeid(c)));
  return it == names().end() ? nullptr : &it->second;
}

// --- fields ------------------------------------------------------------------------------------

FieldReader::FieldReader(const json& fields, std::string where, std::vector<std::string>& errors,
                         std::vector<std::function<void(GameObject*)>>& fixups)
    : fields_(fields), where_(std::move(where)), errors_(errors), fixups_(fixups) {
  read_.insert("type");
}

void FieldReader::Error(const std::string& key, const std::string& problem) {
  errors_.push_back(where_ + "/" + key + ": " + problem);
}

void FieldReader::ReportUnread() {
  if (!fields_.is_object()) return;
  for (auto& [k, v] : fields_.items())
    if (!read_.count(k)) Error(k, "unknown field");
}

const json& FieldReader::Raw(const char* key) {
  static const json null;
  if (!fields_.contains(key)) return null;
  read_.insert(key);
  return fields_[key];
}

bool FieldReader::readValue(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
bool FieldReader::readValue(const json& v, int& out) {
  if (!v.is_number_integer()) return false;
  out = v.get<int>();
  return true;
}
bool FieldReader::readValue(const json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}
bool FieldReader::readValue(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

template <int N>
static bool readFloats(const json& v, float* out) {
  if (!v.is_array() || v.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) return false;
    out[i] = v[static_cast<size_t>(i)].get<float>();
  }
  return true;
}
bool FieldReader::readValue(const json& v, vec2& out) { return readFloats<2>(v, &out.x); }
bool FieldReader::readValue(const json& v, vec3& out) { return readFloats<3>(v, &out.x); }

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldReader::readValue(const json& v, vec4& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = vec4(c[0], c[1], c[2], c[3]);
    return true;
  }
  if (v.is_array() && v.size() == 3) {
    vec3 rgb;
    if (!readFloats<3>(v, &rgb.x)) return false;
    out = vec4(rgb, 1.0f);
    return true;
  }
  return readFloats<4>(v, &out.x);
}

#define BR_READ_SCALAR(T, what)                        \
  bool FieldReader::Read(const char* key, T& out) {    \
    if (!fields_.contains(key)) return false;          \
    read_.insert(key);                                 \
    if (readValue(fields_[key], out)) return true;     \
    Error(key, "expected " what);                      \
    return false;                                      \
  }
BR_READ_SCALAR(bool, "true or false")
BR_READ_SCALAR(int, "a whole number")
BR_READ_SCALAR(float, "a number")
BR_READ_SCALAR(std::string, "a text")
BR_READ_SCALAR(vec2, "[x, y]")
BR_READ_SCALAR(vec3, "[x, y, z]")
BR_READ_SCALAR(vec4, "a colour \"#rrggbb\" or [r, g, b, a]")
#undef BR_READ_SCALAR

// --- library -----------------------------------------------------------------------------------

TemplateLibrary& TemplateLibrary::Get() {
  static TemplateLibrary lib;
  return lib;
}

bool TemplateLibrary::Add(const json& doc, const std::string& file, std::vector<std::string>& errors) {
  size_t before = errors.size();
  auto addOne = [&](const json& node, const std::string& path) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
      errors.push_back(file + ": " + path + ": a template needs an object with a \"name\"");
      return;
    }
    templates_[node["name"].get<std::string>()] = Entry{node, file, path};
  };
  if (doc.is_object() && doc.contains("templates")) {
    const json& list = doc["templates"];
    if (!list.is_array()) {
      errors.push_back(file + ": /templates: expected a list");
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) addOne(list[i], "/templates/" + std::to_string(i));
  } else {
    addOne(doc, "/");
  }
  return errors.size() == before;
}

bool TemplateLibrary::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  json doc = json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back(file.string() + ": /: not valid JSON");
    return false;
  }
  return Add(doc, file.string(), errors);
}

bool TemplateLibrary::LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back(dir.string() + ": the template folder does not exist");
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (auto& f : files) ok = LoadFile(f, errors) && ok;
  return ok;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : templates_) n.push_back(k);
  return n;
}

static bool readTransformField(const json& node, const char* key, vec3& out) {
  if (!node.contains(key)) return true;
  const json& v = node[key];
  if (!v.is_array() || v.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) return false;
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return true;
}

void TemplateLibrary::buildNode(const json& node, GameObject* go, const std::string& where, std::vector<std::string>& errors,
                                std::vector<std::function<void(GameObject*)>>& fixups, int depth) {
  static const std::set<std::string> known = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                              "components", "children", "template"};
  for (auto& [k, v] : node.items())
    if (!known.count(k)) errors.push_back(where + "/" + k + ": unknown field");
  if (node.contains("name")) {
    if (node["name"].is_string()) go->SetName(node["name"].get<std::string>());
    else errors.push_back(where + "/name: expected a text");
  }
  if (node.contains("tag")) {
    if (node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
    else errors.push_back(where + "/tag: expected a text");
  }
  if (node.contains("layer")) {
    if (node["layer"].is_number_integer() && node["layer"].get<int>() >= 0 && node["layer"].get<int>() <= 31)
      go->SetLayer(node["layer"].get<int>());
    else
      errors.push_back(where + "/layer: expected a layer from 0 to 31");
  }
  vec3 pos = go->transform().localPosition(), euler(0.0f), scale = go->transform().localScale();
  bool hasRot = node.contains("rotation");
  if (!readTransformField(node, "position", pos)) errors.push_back(where + "/position: expected [x, y, z]");
  if (!readTransformField(node, "rotation", euler)) errors.push_back(where + "/rotation: expected [x, y, z] in degrees");
  if (!readTransformField(node, "scale", scale)) errors.push_back(where + "/scale: expected [x, y, z]");
  go->transform().SetLocalPosition(pos);
  if (hasRot) go->transform().SetLocalEulerAngles(euler);
  go->transform().SetLocalScale(scale);

  if (node.contains("components")) {
    const json& comps = node["components"];
    if (!comps.is_array()) errors.push_back(where + "/components: expected a list");
    else
      for (size_t i = 0; i < comps.size(); ++i) {
        const json& c = comps[i];
        std::string cw = where + "/components/" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          errors.push_back(cw + ": a component needs a \"type\"");
          continue;
        }
        std::string type = c["type"].get<std::string>();
        auto comp = ComponentRegistry::Create(type);
        if (!comp) {
          errors.push_back(cw + "/type: unknown component type \"" + type + "\"");
          continue;
        }
        FieldReader reader(c, cw, errors, fixups);
        Component* raw = go->AddComponent(std::move(comp));
        raw->ReadFields(reader);
        reader.ReportUnread();
      }
  }
  if (node.contains("children")) {
    const json& kids = node["children"];
    if (!kids.is_array()) errors.push_back(where + "/children: expected a list");
    else
      for (size_t i = 0; i < kids.size(); ++i) {
        const json& k = kids[i];
        std::string kw = where + "/children/" + std::to_string(i);
        if (!k.is_object()) {
          errors.push_back(kw + ": a child must be an object");
          continue;
        }
        GameObject* child = nullptr;
        if (k.contains("template")) {
          if (!k["template"].is_string()) {
            errors.push_back(kw + "/template: expected a template name");
            continue;
          }
          child = build(k["template"].get<std::string>(), &go->transform(), errors, depth + 1);
          if (!child) {
            errors.push_back(kw + "/template: unknown template \"" + k["template"].get<std::string>() + "\"");
            continue;
          }
          // Overrides of the nested copy: name, tag, layer, transform, active; extra components and children.
          buildNode(k, child, kw, errors, fixups, depth + 1);
        } else {
          child = GameObject::Create("GameObject", &go->transform());
          buildNode(k, child, kw, errors, fixups, depth + 1);
        }
        if (k.contains("active")) {
          if (k["active"].is_boolean()) child->SetActive(k["active"].get<bool>());
          else errors.push_back(kw + "/active: expected true or false");
        }
      }
  }
}

GameObject* TemplateLibrary::build(const std::string& name, Transform* parent, std::vector<std::string>& errors, int depth,
                                   const vec3* position, const quat* rotation) {
  auto it = templates_.find(name);
  if (it == templates_.end()) return nullptr;
  if (depth > 16) {
    errors.push_back(it->second.file + ": " + it->second.path + ": templates nest too deep (a template inside itself?)");
    return nullptr;
  }
  const Entry& e = it->second;
  GameObject* root = GameObject::Create(name, parent);
  // Built inactive so that Awake runs once everything is in place and references are resolved.
  root->SetActive(false);
  std::vector<std::function<void(GameObject*)>> fixups;
  std::string where = e.file + ": " + (e.path == "/" ? "" : e.path);
  buildNode(e.node, root, where, errors, fixups, depth);
  root->SetName(name);
  for (auto& f : fixups) f(root);
  if (rotation) root->transform().SetRotation(*rotation);
  if (position) root->transform().SetPosition(*position);
  bool active = true;
  if (e.node.contains("active")) {
    if (e.node["active"].is_boolean()) active = e.node["active"].get<bool>();
    else errors.push_back(where + "/active: expected true or false");
  }
  if (depth == 0) root->SetActive(active);
  else root->activeSelf_ = active;  // the outer build activates the whole tree at once
  return root;
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, Transform* parent) {
  std::vector<std::string> errors;
  GameObject* g = build(name, parent, errors, 0);
  if (!g) Log::Error("template \"{}\" is not registered", name);
  for (auto& e : errors) Log::Error("{}", e);
  return g;
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, vec3 position, quat rotation, Transform* parent) {
  std::vector<std::string> errors;
  GameObject* g = build(name, parent, errors, 0, &position, &rotation);
  if (!g) Log::Error("template \"{}\" is not registered", name);
  for (auto& e : errors) Log::Error("{}", e);
  return g;
}

std::vector<std::string> TemplateLibrary::Validate() {
  std::vector<std::string> errors;
  for (auto& [name, e] : templates_) {
    GameObject* g = build(name, nullptr, errors, 1);  // depth 1: stays inactive, no Awake
    if (g) DestroyImmediate(g);
  }
  return errors;
}

}  // namespace engine

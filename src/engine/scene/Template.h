#pragma once
// Templates: authored JSON trees of objects, instantiated into fresh object trees.
//   {"name": "Gold", "tag": "Stickman_Idle", "layer": 0, "active": true,
//    "position": [0,0,0], "rotation": [0,0,0] (Euler degrees), "scale": [1,1,1],
//    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1,1,1]}, ...],
//    "children": [ {...node...}, {"template": "Coin", "position": [0,1,0]} ]}
// A component is created by its registered type name and reads its own fields; a reference field names
// a node of the same template by its child path ("Body/Arm_L"; "" is the root).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  static void Register(const std::string& name) {
    factories()[name] = [] { return Component::WithHooks(std::make_unique<T>()); };
    names()[std::type_index(typeid(T))] = name;
  }
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool IsRegistered(const std::string& name) { return factories().count(name) != 0; }
  // The registered name of a component's type, or nullptr.
  static const std::string* NameOf(const Component& c);

 private:
  static std::map<std::string, Factory>& factories();
  static std::map<std::type_index, std::string>& names();
};

// Where the problems of one template build go. Paths are worked out only when a problem is reported,
// so a clean build makes no strings.
struct TemplateProblems {
  const std::string* file = nullptr;
  const std::string* prefix = nullptr;  // JSON path of the template inside its file ("" or "/templates/3")
  const nlohmann::json* root = nullptr;
  std::vector<std::string>* out = nullptr;
  bool strict = false;                   // also report fields nobody read
  void Report(const nlohmann::json* at, const std::string& problem) const;
};

// A reference field waiting for the whole tree to exist.
struct TemplateFixup {
  void* slot;                    // the Ref<T> or std::vector<Ref<T>>
  size_t index;                  // list entry for vectors
  const nlohmann::json* at;      // the path text
  void (*apply)(const TemplateFixup&, GameObject* root, const TemplateProblems& problems);
};
using TemplateFixups = std::vector<TemplateFixup>;

// What a component sees of its authored fields while a template is instantiated.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, const TemplateProblems& problems,
              TemplateFixups& fixups);

  bool Has(const char* key) const { return fields_.contains(key); }
  // Each Read leaves `out` alone when the field is absent and reports a field of the wrong type.
  bool Read(const char* key, bool& out);
  bool Read(const char* key, int& out);
  bool Read(const char* key, float& out);
  bool Read(const char* key, std::string& out);
  bool Read(const char* key, vec2& out);
  bool Read(const char* key, vec3& out);
  bool Read(const char* key, vec4& out);  // [r,g,b,a] or "#rrggbb" / "#rrggbbaa"
  template <class T>
  bool Read(const char* key, std::vector<T>& out);
  template <class E>
    requires std::is_enum_v<E>
  bool Read(const char* key, E& out) {
    int v = static_cast<int>(out);
    if (!Read(key, v)) return false;
    out = static_cast<E>(v);
    return true;
  }
  // The raw JSON of a field (absent: null), for structured fields a component parses itself.
  const nlohmann::json& Raw(const char* key);

  template <class T>
  void ReadRef(const char* key, Ref<T>& out);
  template <class T>
  void ReadRefs(const char* key, std::vector<Ref<T>>& out);

  // A field naming a template of the library (all templates are loaded before any is built): a name
  // no template bears is reported where it stands. A list reports each entry that names none.
  bool ReadTemplateName(const char* key, std::string& out);
  bool ReadTemplateNames(const char* key, std::vector<std::string>& out);

  // Reports a problem with a field (present or not).
  void Error(const char* key, const std::string& problem);
  // Reports a problem at a value inside this component's fields (a list entry, a nested key).
  void ErrorAt(const nlohmann::json& value, const std::string& problem) { problems_.Report(&value, problem); }
  // Fields nobody read (typos); reported once the component has read its fields.
  void ReportUnread();

 private:
  template <class T>
  static T* resolve(GameObject* root, const std::string& path);
  bool readValue(const nlohmann::json& v, bool& out);
  bool readValue(const nlohmann::json& v, int& out);
  bool readValue(const nlohmann::json& v, float& out);
  bool readValue(const nlohmann::json& v, std::string& out);
  bool readValue(const nlohmann::json& v, vec2& out);
  bool readValue(const nlohmann::json& v, vec3& out);
  bool readValue(const nlohmann::json& v, vec4& out);

  void markRead(const char* key) {
    if (problems_.strict) read_.insert(key);
  }

  const nlohmann::json& fields_;
  const TemplateProblems& problems_;
  TemplateFixups& fixups_;
  std::set<std::string> read_;
};

class TemplateLibrary {
 public:
  static TemplateLibrary& Get();

  // Adds one template (an object with "name") or several ({"templates": [...]}); problems are appended
  // as "<file>: <json path>: <problem>". A later template of the same name replaces the earlier.
  bool Add(nlohmann::json doc, const std::string& file, std::vector<std::string>& errors);
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
  // Every *.json below the folder, in name order (read side by side, added in that order).
  bool LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors);
  bool Has(const std::string& name) const { return templates_.count(name) != 0; }
  // Where a template is authored, "<file>: <json path>", for problems about it as a whole; "" when unknown.
  std::string Source(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? std::string() : it->second.file + ": " + it->second.path;
  }
  std::vector<std::string> Names() const;
  void Clear() { templates_.clear(); }

  // A fresh copy, named after the template, under `parent` (or at the scene root); nullptr (and a log
  // line) when the template is unknown. Problems met while building are logged.
  GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& name, vec3 position, quat rotation, Transform* parent = nullptr);
  // The template's children, in order, as root objects of the active scene (a scene built from a
  // template). They wake only once all of them stand there, so what an Awake keeps across loads or
  // finds is a root, never the template's own object; false (and a log line) when the template is unknown.
  bool InstantiateAsRoots(const std::string& name);
  // Builds every template once into a throwaway tree and returns every problem found; a template that
  // `skip` names (one made by code from data checked where it was read) is left out.
  std::vector<std::string> Validate(const std::function<bool(const std::string& name)>& skip = nullptr);

 private:
  struct Entry {
    nlohmann::json node;
    std::string file;
    std::string path;
  };
  GameObject* build(const std::string& name, Transform* parent, std::vector<std::string>& errors, bool strict, int depth,
                    const vec3* position = nullptr, const quat* rotation = nullptr);
  void buildNode(const nlohmann::json& node, GameObject* go, const TemplateProblems& problems,
                 TemplateFixups& fixups, int depth);
  static GameObject* logged(GameObject* built, const std::string& name, const std::vector<std::string>& errors);
  std::map<std::string, Entry> templates_;
};

// --- template members ---------------------------------------------------------------------------

template <class T>
bool FieldReader::Read(const char* key, std::vector<T>& out) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return false;
  markRead(key);
  const auto& v = *it;
  if (!v.is_array()) {
    problems_.Report(&v, "expected a list");
    return false;
  }
  std::vector<T> values;
  for (size_t i = 0; i < v.size(); ++i) {
    T item{};
    if (!readValue(v[i], item)) {
      problems_.Report(&v[i], "wrong type in the list");
      return false;
    }
    values.push_back(item);
  }
  out = std::move(values);
  return true;
}

template <class T>
T* FieldReader::resolve(GameObject* root, const std::string& path) {
  Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return t->gameObject();
  else if constexpr (std::is_same_v<T, Transform>)
    return t;
  else
    return t->gameObject()->template GetComponent<T>();
}

template <class T>
void FieldReader::ReadRef(const char* key, Ref<T>& out) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return;
  markRead(key);
  const auto& v = *it;
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_string()) {
    problems_.Report(&v, "expected a child path");
    return;
  }
  fixups_.push_back({&out, 0, &v, [](const TemplateFixup& f, GameObject* root, const TemplateProblems& problems) {
                       const std::string& path = f.at->get_ref<const std::string&>();
                       T* found = resolve<T>(root, path);
                       if (!found) problems.Report(f.at, "the path \"" + path + "\" does not resolve");
                       *static_cast<Ref<T>*>(f.slot) = found;
                     }});
}

template <class T>
void FieldReader::ReadRefs(const char* key, std::vector<Ref<T>>& out) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return;
  markRead(key);
  const auto& v = *it;
  if (!v.is_array()) {
    problems_.Report(&v, "expected a list of child paths");
    return;
  }
  out.assign(v.size(), Ref<T>());
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) {
      problems_.Report(&v[i], "expected a child path");
      continue;
    }
    fixups_.push_back({&out, i, &v[i], [](const TemplateFixup& f, GameObject* root, const TemplateProblems& problems) {
                         const std::string& path = f.at->get_ref<const std::string&>();
                         T* found = resolve<T>(root, path);
                         if (!found) problems.Report(f.at, "the path \"" + path + "\" does not resolve");
                         auto* list = static_cast<std::vector<Ref<T>>*>(f.slot);
                         if (f.index < list->size()) (*list)[f.index] = found;
                       }});
  }
}

}  // namespace engine

/*
 * Turns JSON templates into trees of game objects. The library stores each template node with its
 * file and path; build creates a sleeping root, buildNode fills it recursively, and the fixups
 * gathered on the way run before the tree is woken. Components are made by name through the
 * registry and read their own fields through a FieldReader, which remembers the keys it was asked
 * for. Problems are collected as text with a JSON path, and most do not stop the build. Templates
 * must be added before anything that names them is built.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

// --- registry ----------------------------------------------------------------------------------

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::factories() {
  // Constructed on first use, so a registration that runs during static initialisation finds the
  // map ready whatever the order of the source files.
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
  // typeid on a reference gives the object's actual class, so a subclass that was not registered
  // itself yields nullptr even if its base was.
  auto it = names().find(std::type_index(typeid(c)));
  return it == names().end() ? nullptr : &it->second;
}

// --- fields ------------------------------------------------------------------------------------

// Depth-first search for the JSON path of a value inside a document (only when reporting a problem).
static bool findPath(const json& cur, const json* target, std::string& path) {
  // Compares addresses, not values, so equal values in different places keep separate paths. The
  // target must be a node inside this document; a copy is not found.
  if (&cur == target) return true;
  size_t keep = path.size();
  if (cur.is_object()) {
    for (auto it = cur.begin(); it != cur.end(); ++it) {
      path += "/" + it.key();
      if (findPath(*it, target, path)) return true;
      // Cuts the path back after a failed branch, so "/components/0" becomes "/components" again
      // before "/1" is tried.
      path.resize(keep);
    }
  } else if (cur.is_array()) {
    for (size_t i = 0; i < cur.size(); ++i) {
      path += "/" + std::to_string(i);
      if (findPath(cur[i], target, path)) return true;
      path.resize(keep);
    }
  }
  return false;
}

// The stored node is only a part of its file, so the prefix restores where it stood: prefix
// "/templates/2" and a bad value at "/components/0/speed" give "/templates/2/components/0/speed".
// A node that cannot be found ends in "/?".
void TemplateProblems::Report(const json* at, const std::string& problem) const {
  std::string path = *prefix;
  if (!findPath(*root, at, path)) path += "/?";
  if (path.empty()) path = "/";
  out->push_back(*file + ": " + path + ": " + problem);
}

FieldReader::FieldReader(const json& fields, const TemplateProblems& problems, TemplateFixups& fixups)
    : fields_(fields), problems_(problems), fixups_(fixups) {
  // buildNode consumes this key itself; without the mark, strict mode would report it as unknown
  // on every component.
  markRead("type");
}

void FieldReader::Error(const char* key, const std::string& problem) {
  auto it = fields_.find(key);
  // A missing key has no node to point at, so the path leads to the enclosing object and the text
  // names the key.
  problems_.Report(it == fields_.end() ? &fields_ : &*it, it == fields_.end() ? std::string(key) + ": " + problem : problem);
}

void FieldReader::ReportUnread() {
  if (!problems_.strict || !fields_.is_object()) return;
  for (auto it = fields_.begin(); it != fields_.end(); ++it)
    if (!read_.count(it.key())) problems_.Report(&*it, "unknown field");
}

const json& FieldReader::Raw(const char* key) {
  // A missing key returns this shared null by reference, so callers can test is_null() instead of
  // catching an exception. An explicit null in the document looks the same to them, but is marked
  // as read.
  static const json null;
  auto it = fields_.find(key);
  if (it == fields_.end()) return null;
  markRead(key);
  return *it;
}

bool FieldReader::readValue(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
bool FieldReader::readValue(const json& v, int& out) {
  // A value written as 3.0 is parsed as floating point and refused here, while the float overload
  // accepts a plain 3.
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
    // Each pass takes two digits: three passes for "#rrggbb", a fourth for alpha. "#ff8000" gives
    // 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its preset 1.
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

// Returns false both for a missing key and for a wrong type, but only the wrong type is reported;
// a missing key leaves the caller's default in place. The key is marked before its value is
// checked, so a wrong type does not also count as an unknown field.
#define BR_READ_SCALAR(T, what)                        \
  bool FieldReader::Read(const char* key, T& out) {    \
    auto it = fields_.find(key);                       \
    if (it == fields_.end()) return false;             \
    markRead(key);                                     \
    if (readValue(*it, out)) return true;              \
    problems_.Report(&*it, "expected " what);          \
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

bool FieldReader::ReadTemplateName(const char* key, std::string& out) {
  // The name is checked against the library as it stands now. When the template is not there, the
  // result is false although out already holds the name.
  if (!Read(key, out)) return false;
  if (TemplateLibrary::Get().Has(out)) return true;
  problems_.Report(&fields_.at(key), "no template \"" + out + "\"");
  return false;
}

bool FieldReader::ReadTemplateNames(const char* key, std::vector<std::string>& out) {
  if (!Read(key, out)) return false;
  // Goes on after a bad name so that each one is reported, at its own list index.
  bool all = true;
  for (size_t i = 0; i < out.size(); ++i)
    if (!TemplateLibrary::Get().Has(out[i])) {
      problems_.Report(&fields_.at(key).at(i), "no template \"" + out[i] + "\"");
      all = false;
    }
  return all;
}

// --- library -----------------------------------------------------------------------------------

TemplateLibrary& TemplateLibrary::Get() {
  static TemplateLibrary lib;
  return lib;
}

bool TemplateLibrary::Add(json doc, const std::string& file, std::vector<std::string>& errors) {
  // The list may already hold errors from other files, so success means that it has not grown.
  size_t before = errors.size();
  auto addOne = [&](json& node, const std::string& path) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
      errors.push_back(file + ": " + path + ": a template needs an object with a \"name\"");
      return;
    }
    std::string name = node["name"].get<std::string>();
    // A template whose name is already taken replaces the earlier one. The name was copied out
    // first because the node is moved away here.
    templates_[std::move(name)] = Entry{std::move(node), file, path};
  };
  // Accepts two layouts: an object with a "templates" list, or a single template as the whole
  // document. In a list, a bad entry is reported and the rest are still added.
  if (doc.is_object() && doc.contains("templates")) {
    json& list = doc["templates"];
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
  json doc = ReadJsonFile(file, errors);
  return !doc.is_null() && Add(std::move(doc), file.string(), errors);
}

bool TemplateLibrary::LoadDirectory(const std::filesystem::path& dir, std::vector<std::string>& errors) {
  std::vector<std::filesystem::path> files;
  if (!JsonFilesIn(dir, "template", files, errors)) return false;
  std::vector<ReadJson> docs = ReadJsonFiles(files);
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    errors.insert(errors.end(), docs[i].errors.begin(), docs[i].errors.end());
    // Add stands before ok in the condition, so files after a failed one are still loaded.
    ok = !docs[i].doc.is_null() && Add(std::move(docs[i].doc), files[i].string(), errors) && ok;
  }
  return ok;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : templates_) n.push_back(k);
  return n;
}

// An absent key returns false silently and a malformed one is reported. Since out is written only
// on success, the caller can reuse one vector for all three fields.
static bool readTransformField(const json& node, const char* key, vec3& out, const TemplateProblems& problems,
                               const char* what) {
  auto it = node.find(key);
  if (it == node.end()) return false;
  const json& v = *it;
  if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
    out = vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
  }
  problems.Report(&v, what);
  return false;
}

void TemplateLibrary::buildNode(const json& node, GameObject* go, const TemplateProblems& problems,
                                TemplateFixups& fixups, int depth) {
  // "active" and "template" are listed although this function does not apply them to go: the
  // caller handles both, and strict mode must not reject them.
  static const std::set<std::string> known = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                              "components", "children", "template"};
  if (problems.strict)
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!known.count(it.key())) problems.Report(&*it, "unknown field");
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const json& v = *it;
    if (key == "name") {
      if (v.is_string()) go->SetName(v.get<std::string>());
      else problems.Report(&v, "expected a text");
    } else if (key == "tag") {
      if (v.is_string()) go->SetTag(v.get<std::string>());
      else problems.Report(&v, "expected a text");
    } else if (key == "layer") {
      // Checked here because SetLayer would silently clamp a value such as 40 to 31 and hide the
      // mistake.
      if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31) go->SetLayer(v.get<int>());
      else problems.Report(&v, "expected a layer from 0 to 31");
    }
  }
  Transform& t = go->transform();
  vec3 v3;
  if (readTransformField(node, "position", v3, problems, "expected [x, y, z]")) t.SetLocalPosition(v3);
  if (readTransformField(node, "rotation", v3, problems, "expected [x, y, z] in degrees")) t.SetLocalEulerAngles(v3);
  if (readTransformField(node, "scale", v3, problems, "expected [x, y, z]")) t.SetLocalScale(v3);

  if (auto comps = node.find("components"); comps != node.end()) {
    if (!comps->is_array()) problems.Report(&*comps, "expected a list");
    else
      for (const json& c : *comps) {
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
          problems.Report(&c, "a component needs a \"type\"");
          continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        auto comp = ComponentRegistry::Create(typeName);
        if (!comp) {
          problems.Report(&*type, "unknown component type \"" + typeName + "\"");
          continue;
        }
        FieldReader reader(c, problems, fixups);
        // Added before its fields are read, so ReadFields runs on a component that has its owner.
        // Awake does not run yet, because build keeps the root inactive and objects created below
        // it inherit that.
        Component* raw = go->AddComponent(std::move(comp));
        raw->ReadFields(reader);
        reader.ReportUnread();
      }
  }
  if (auto kids = node.find("children"); kids != node.end()) {
    if (!kids->is_array()) problems.Report(&*kids, "expected a list");
    else
      for (const json& k : *kids) {
        if (!k.is_object()) {
          problems.Report(&k, "a child must be an object");
          continue;
        }
        GameObject* child = nullptr;
        if (auto tmpl = k.find("template"); tmpl != k.end()) {
          if (!tmpl->is_string()) {
            problems.Report(&*tmpl, "expected a template name");
            continue;
          }
          const std::string& tname = tmpl->get_ref<const std::string&>();
          // The nested build writes to the same error list but reports against its own template's
          // file and path. It also runs its own fixups before returning, so its references are
          // settled before the overrides below are applied.
          child = build(tname, &go->transform(), *problems.out, problems.strict, depth + 1);
          if (!child) {
            // A null result can also mean that the nesting limit was hit, which build has already
            // reported; only the unknown name is left to report here.
            if (!templates_.count(tname)) problems.Report(&*tmpl, "unknown template \"" + tname + "\"");
            continue;
          }
          // Overrides of the nested copy: name, tag, layer, transform; extra components and children.
        } else {
          child = GameObject::Create("GameObject", &go->transform());
        }
        // Inline children and nested templates share this call. For a nested template, the fields
        // of k overwrite what its build has just set, and the components and children of k are
        // added to the existing ones.
        buildNode(k, child, problems, fixups, depth + 1);
        if (auto act = k.find("active"); act != k.end()) {
          // The parent is still inactive, so this only stores the switch and no callback runs.
          if (act->is_boolean()) child->SetActive(act->get<bool>());
          else problems.Report(&*act, "expected true or false");
        }
      }
  }
}

// Depth 0 wakes the finished tree; a greater depth leaves it asleep for the caller to deal with.
// An unknown name returns nullptr without a report, so each caller must handle it.
GameObject* TemplateLibrary::build(const std::string& name, Transform* parent, std::vector<std::string>& errors, bool strict,
                                   int depth, const vec3* position, const quat* rotation) {
  auto it = templates_.find(name);
  if (it == templates_.end()) return nullptr;
  const Entry& e = it->second;
  static const std::string rootPrefix;
  // The path of a lone template is "/", which as a prefix would produce "//components", so an
  // empty prefix takes its place.
  TemplateProblems problems{&e.file, e.path == "/" ? &rootPrefix : &e.path, &e.node, &errors, strict};
  // Stops endless recursion: a template that lists itself as a direct child is built at depths 0
  // to 16 and refused at 17. Inline child levels add to the depth too.
  if (depth > 16) {
    problems.Report(&e.node, "templates nest too deep (a template inside itself?)");
    return nullptr;
  }
  GameObject* root = GameObject::Create(name, parent);
  // Built inactive so that Awake runs once everything is in place and references are resolved.
  root->SetActive(false);
  TemplateFixups fixups;
  buildNode(e.node, root, problems, fixups, depth);
  root->SetName(name);
  // Run only after the whole tree exists, so a component in the first child can refer to something
  // in a later sibling. They also come before activation, so Awake sees the resolved references.
  for (auto& f : fixups) f.apply(f, root, problems);
  // Applied after buildNode, so a placement passed by the caller wins over the one in the
  // template.
  if (rotation) root->transform().SetRotation(*rotation);
  if (position) root->transform().SetPosition(*position);
  bool active = true;
  if (auto act = e.node.find("active"); act != e.node.end()) {
    if (act->is_boolean()) active = act->get<bool>();
    else problems.Report(&*act, "expected true or false");
  }
  if (depth == 0) root->SetActive(active);
  else root->activeSelf_ = active;  // the outer build activates the whole tree at once
  return root;
}

GameObject* TemplateLibrary::logged(GameObject* built, const std::string& name, const std::vector<std::string>& errors) {
  // The callers start at depth 0 or 1, below the nesting limit, so a null result here can only
  // mean an unknown name. Other errors are logged, but the object is still returned.
  if (!built) Log::Error("template \"{}\" is not registered", name);
  for (auto& e : errors) Log::Error("{}", e);
  return built;
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, Transform* parent) {
  std::vector<std::string> errors;
  return logged(build(name, parent, errors, false, 0), name, errors);
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, vec3 position, quat rotation, Transform* parent) {
  std::vector<std::string> errors;
  return logged(build(name, parent, errors, false, 0, &position, &rotation), name, errors);
}

bool TemplateLibrary::InstantiateAsRoots(const std::string& name) {
  std::vector<std::string> errors;
  GameObject* holder = logged(build(name, nullptr, errors, false, 1), name, errors);  // depth 1: stays asleep
  if (!holder) return false;
  // Each child moves asleep (its own switch off for the move) and keeps the switch it was authored with.
  std::vector<std::pair<Ref<GameObject>, bool>> roots;
  // The front child is taken each time because moving it to the root removes it from this list; an
  // iterator would not survive that.
  while (!holder->children_.empty()) {
    GameObject* child = holder->children_.front().get();
    roots.emplace_back(child, child->activeSelf_);
    // Without a parent, a child with its switch on would count as active and could wake before its
    // siblings have moved.
    child->activeSelf_ = false;
    child->transform().SetParent(nullptr);
  }
  DestroyImmediate(holder);
  // Waking starts only when all children are roots and the holder is gone. The Ref reads as null
  // if an earlier root's callbacks destroyed this one.
  for (auto& [root, active] : roots)
    if (root && active) root->SetActive(true);
  return true;
}

// Test-builds each template that skip does not exclude, in strict mode, and destroys the result at
// once. Component constructors and ReadFields really run, so the engine and an active scene must
// exist. A problem inside a nested template is listed again for each template that contains it.
std::vector<std::string> TemplateLibrary::Validate(const std::function<bool(const std::string& name)>& skip) {
  std::vector<std::string> errors;
  for (auto& [name, e] : templates_) {
    if (skip && skip(name)) continue;
    GameObject* g = build(name, nullptr, errors, true, 1);  // depth 1: stays inactive, no Awake
    if (g) DestroyImmediate(g);
  }
  return errors;
}

}  // namespace engine

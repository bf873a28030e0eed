/*
 * Resolves a "Type.Handler" string to a registered member function and calls it on a component.
 * The type name goes through ComponentRegistry, while the handler table is keyed by C++ type, so
 * Check and Invoke both need an actual component to get from one to the other. Handlers must be
 * registered before either can find them.
 */
#include "engine/ui/UIHandlers.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {

bool IsOfType(const Component& c, const std::string& type) {
  const std::string* name = ComponentRegistry::NameOf(c);
  return name && *name == type;
}

// A null `from` skips the climb and goes straight to the scan of live components, which keeps the
// first match.
Component* FindTarget(GameObject* from, const std::string& type) {
  for (GameObject* g = from; g; g = g->parent())
    for (auto& c : g->components())
      if (IsOfType(*c, type)) return c.get();
  Component* found = nullptr;
  Engine::Get().ForEachComponent([&](Component* c) {
    if (!found && IsOfType(*c, type)) found = c;
  });
  return found;
}

}  // namespace

std::map<std::type_index, std::map<std::string, UIHandlers::Call>>& UIHandlers::table() {
  // Built on first use, so a registration made during static initialisation finds the map ready.
  static std::map<std::type_index, std::map<std::string, Call>> handlers;
  return handlers;
}

// The match is on the exact type: a handler registered for a base class is not found for a derived
// one.
const UIHandlers::Call* UIHandlers::find(std::type_index type, const std::string& handler) {
  auto t = table().find(type);
  if (t == table().end()) return nullptr;
  auto h = t->second.find(handler);
  return h == t->second.end() ? nullptr : &h->second;
}

bool UIHandlers::Split(const std::string& binding, std::string& type, std::string& handler) {
  size_t dot = binding.find('.');
  // Exactly one dot with text on both sides passes; ".Restart", "Shop." and "A.B.C" fail and leave
  // the outputs untouched.
  if (dot == std::string::npos || dot == 0 || dot + 1 == binding.size() || binding.find('.', dot + 1) != std::string::npos)
    return false;
  type = binding.substr(0, dot);
  handler = binding.substr(dot + 1);
  return true;
}

std::string UIHandlers::Check(const std::string& binding) {
  std::string type, handler;
  if (!Split(binding, type, handler)) return "\"" + binding + "\" is not a binding of the form \"Type.Handler\"";
  // The registry makes components by name; one made and dropped tells which C++ type the name means.
  std::unique_ptr<Component> probe = ComponentRegistry::Create(type);
  if (!probe) return "";
  // typeid on a reference gives the dynamic type, the same key Register stored under.
  if (!find(std::type_index(typeid(static_cast<Component&>(*probe))), handler))
    return type + " has no handler \"" + handler + "\" (binding \"" + binding + "\")";
  return "";
}

bool UIHandlers::Invoke(const std::string& binding, int argument, GameObject* from) {
  std::string type, handler;
  if (!Split(binding, type, handler)) {
    Log::Error("button \"{}\": \"{}\" is not of the form \"Type.Handler\"", from ? from->name() : "", binding);
    return false;
  }
  Component* target = FindTarget(from, type);
  if (!target) {
    Log::Error("button \"{}\": no {} in the loaded scenes for \"{}\"", from ? from->name() : "", type, binding);
    return false;
  }
  const Call* call = find(std::type_index(typeid(static_cast<Component&>(*target))), handler);
  if (!call) {
    Log::Error("button \"{}\": {} has no handler \"{}\"", from ? from->name() : "", type, handler);
    return false;
  }
  (*call)(*target, argument);
  // True means the handler ran, whatever it did.
  return true;
}

}  // namespace engine

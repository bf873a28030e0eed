#pragma once
// Button handlers by name. Game components register theirs next to their component type:
//   ComponentRegistry::Register<LosePanel>("LosePanel");
//   UIHandlers::Register<LosePanel>("Restart", &LosePanel::Restart);
//   UIHandlers::Register<ShopPanel>("Select", &ShopPanel::Select);   // void Select(int argument)
// and a button names one as "LosePanel.Restart". The target is the nearest component of that type on
// the button's object or above it, else the first live one in the loaded scenes.
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class UIHandlers {
 public:
  template <class T>
  static void Register(const std::string& handler, void (T::*method)()) {
    table()[std::type_index(typeid(T))][handler] = [method](Component& c, int) { (static_cast<T&>(c).*method)(); };
  }
  template <class T>
  static void Register(const std::string& handler, void (T::*method)(int)) {
    table()[std::type_index(typeid(T))][handler] = [method](Component& c, int a) { (static_cast<T&>(c).*method)(a); };
  }

  // Splits "Type.Handler"; false when it is not of that shape.
  static bool Split(const std::string& binding, std::string& type, std::string& handler);
  // What is wrong with a binding, or "" when it can be called: the shape, or a registered component
  // type without that handler. A type that is not registered is not judged here.
  static std::string Check(const std::string& binding);
  // Calls the binding on its target found from `from`; false (and a log line) when there is none.
  static bool Invoke(const std::string& binding, int argument, GameObject* from);

 private:
  using Call = std::function<void(Component&, int)>;
  static std::map<std::type_index, std::map<std::string, Call>>& table();
  static const Call* find(std::type_index type, const std::string& handler);
};

}  // namespace engine

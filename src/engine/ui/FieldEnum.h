#pragma once
// Reads an enum authored by name ("Filled", "MiddleCenter"); an unknown name is reported with the
// names that are allowed.
#include <array>
#include <string>

#include "engine/scene/Template.h"

namespace engine {

template <class E, size_t N>
bool ReadEnumName(FieldReader& f, const char* key, E& out, const std::array<const char*, N>& names) {
  std::string name;
  if (!f.Read(key, name)) return false;
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      out = static_cast<E>(i);
      return true;
    }
  std::string allowed;
  for (size_t i = 0; i < N; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
  f.Error(key, "unknown value \"" + name + "\" (expected one of " + allowed + ")");
  return false;
}

}  // namespace engine

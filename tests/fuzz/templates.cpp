// The template reader: any document gives templates, problems naming the file and JSON path, or both;
// every template it accepts builds, with the engine's components reading their fields.
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/scene/Template.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* world = [] {
    engine::RegisterEngineComponents();
    return new engine::Engine();
  }();
  auto doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (doc.is_discarded()) return 0;
  auto& templates = engine::TemplateLibrary::Get();
  templates.Clear();
  std::vector<std::string> errors;
  bool ok = templates.Add(doc, "fuzz.json", errors);
  fuzz::ExpectReason(!ok, !errors.empty());
  for (const std::string& e : errors)
    if (e.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
  templates.Validate();
  for (const std::string& name : templates.Names())
    if (engine::GameObject* copy = templates.Instantiate(name)) engine::DestroyImmediate(copy);
  world->RunFrame(1.0f / 60.0f);
  return 0;
}

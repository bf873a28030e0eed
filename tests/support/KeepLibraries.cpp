// The template, sound and animation libraries are the process's own. Some engine tests empty them to
// test them alone; a library a test emptied gets back what it held before, so that the whole binary can
// run in one process (ctest runs each test on its own and does not need this).
#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Template.h"

namespace {

class KeepLibraries : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    templates_ = engine::TemplateLibrary::Get();
    sounds_ = engine::SoundLibrary::Get();
    animations_ = engine::AnimationLibrary::Get();
  }
  // Only what was lost is put back: what a test loaded for the first time stays for the next ones.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const std::vector<std::string> templateNames = templates_->Names();
    if (!templateNames.empty() && !engine::TemplateLibrary::Get().Has(templateNames.front()))
      engine::TemplateLibrary::Get() = *templates_;
    const std::vector<std::string> soundNames = sounds_->Names();
    if (!soundNames.empty() && !engine::SoundLibrary::Get().Get(soundNames.front()))
      engine::SoundLibrary::Get() = *sounds_;
    if (animationsLoaded_ && !engine::AnimationLibrary::Get().FindController(kAnyController))
      engine::AnimationLibrary::Get() = *animations_;
    animationsLoaded_ = engine::AnimationLibrary::Get().FindController(kAnyController) != nullptr;
  }
  static constexpr const char* kAnyController = "Runner";  // loaded with the game's clips
  std::optional<engine::TemplateLibrary> templates_;
  std::optional<engine::SoundLibrary> sounds_;
  std::optional<engine::AnimationLibrary> animations_;
  bool animationsLoaded_ = false;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KeepLibraries);
  return true;
}();

}  // namespace

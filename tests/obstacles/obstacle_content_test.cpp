// The authored puzzle, end structure and chest templates: they validate, carry the tags the runner
// recognises them by, and their animators have the states the code plays.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "island/House.h"
#include "obstacle_world.h"
#include "obstacles/PuzzleCube.h"
#include "obstacles/Puzzle_Gate.h"
#include "obstacles/Puzzle_Lava.h"
#include "obstacles/Puzzle_Tnt.h"
#include "rewards/Chest.h"

namespace {

// Checks the authored templates against what the code expects of them, so that a renamed tag, a
// missing component or a lost animator state fails here and not during a level. The set-up adds
// the island templates to what the base class prepares, and the tests then validate the library or
// spawn pieces by name and look at their components.
class ObstacleContentTest : public test::ObstacleWorld {
 protected:
  void SetUp() override {
    ObstacleWorld::SetUp();
    std::vector<std::string> errors;
    engine::TemplateLibrary::Get().LoadDirectory(game::GameContent::Dir() / "templates" / "island", errors);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  // The states of the controller the object's animator plays.
  static bool hasState(engine::Animator* animator, const char* state) {
    auto controller = engine::AnimationLibrary::Get().FindController(animator->controller());
    // A controller that cannot be found gives false, the same as a missing state.
    return controller && controller->Find(state);
  }
};

TEST_F(ObstacleContentTest, TemplatesValidate) {
  for (const std::string& problem : engine::TemplateLibrary::Get().Validate()) {
    // Validate reports on the whole library, so problems are kept only if their text names one of
    // these three template folders.
    bool ours = problem.find("templates/obstacles") != std::string::npos || problem.find("templates/island") != std::string::npos ||
                problem.find("templates/rewards") != std::string::npos;
    EXPECT_FALSE(ours) << problem;
  }
}

TEST_F(ObstacleContentTest, EachPieceCarriesItsTagAndComponent) {
  struct Case {
    const char* name;
    const char* tag;
    // A component type is a template argument and cannot be stored in a table, so each row brings
    // a small function that asks for its own type. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    bool (*has)(engine::GameObject&);
  } cases[] = {
      {"Tree_Block", "Puzzle_Cube", [](engine::GameObject& g) { return g.GetComponent<game::PuzzleCube>() != nullptr; }},
      {"Tree_Wall", "Puzzle_Cube", [](engine::GameObject& g) { return g.GetComponent<game::PuzzleCube>() != nullptr; }},
      {"Puzzle_Gate", "Puzzle", [](engine::GameObject& g) { return g.GetComponent<game::Puzzle_Gate>() != nullptr; }},
      {"Puzzle_Gate_Stone", "Puzzle", [](engine::GameObject& g) { return g.GetComponent<game::Puzzle_Gate>() != nullptr; }},
      {"Puzzle_Tnt", "Puzzle", [](engine::GameObject& g) { return g.GetComponent<game::Puzzle_Tnt>() != nullptr; }},
      {"Puzzle_Lava", "Puzzle_Lava", [](engine::GameObject& g) { return g.GetComponent<game::Puzzle_Lava>() != nullptr; }},
      {"House", "Puzzle_House", [](engine::GameObject& g) { return g.GetComponent<game::House>() != nullptr; }},
      {"Chest", "Puzzle_Chest", [](engine::GameObject& g) { return g.GetComponent<game::Chest>() != nullptr; }},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = spawn(c.name);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), c.tag) << c.name;
    // The tag alone does not tell the pieces apart: gates and the TNT share "Puzzle", so the
    // component is checked as well.
    EXPECT_TRUE(c.has(*go)) << c.name;
  }
}

TEST_F(ObstacleContentTest, TreesHaveLifeThreeAndAPiecePerChop) {
  for (const char* name : {"Tree_Block", "Tree_Wall"}) {
    auto* block = spawn(name)->GetComponent<game::PuzzleCube>();
    EXPECT_EQ(block->life, 3) << name;
    // One part goes with each point of life, so life and the number of parts have to change
    // together.
    EXPECT_EQ(block->treePart.size(), 3u) << name;
    // The count alone would accept three empty references, so each one is checked to be set.
    for (const auto& part : block->treePart) EXPECT_TRUE(part) << name;
    EXPECT_TRUE(block->transTree) << name;
    EXPECT_EQ(block->idFx, game::EnumPrefab::Fx_Explosive_TreeFake) << name;
  }
}

TEST_F(ObstacleContentTest, AnimatorsHaveTheStatesTheCodePlays) {
  for (const char* name : {"Puzzle_Gate", "Puzzle_Gate_Stone"}) {
    auto* gate = spawn(name)->GetComponent<game::Puzzle_Gate>();
    // States are looked up by name, so renaming one in the controller breaks this check until the
    // name matches again.
    EXPECT_TRUE(hasState(gate->animTNT, "Open")) << name;
  }
  EXPECT_TRUE(hasState(spawn("Puzzle_Tnt")->GetComponent<game::Puzzle_Tnt>()->animTNT, "Fuse"));
  EXPECT_TRUE(hasState(spawn("Chest")->GetComponent<game::Chest>()->anim, "Open"));
}

}  // namespace

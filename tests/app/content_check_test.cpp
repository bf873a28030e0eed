// Damaged copies of the content, one mistake each, through `--content`: the check names the mistake
// with its file and place, and a start refuses with the check's first problem in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/EnvScope.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// Parses the file, lets the caller change the document and writes it back in place. The ordered
// JSON type keeps the keys in file order, so the edit is the only change in content. The temporary
// stream is closed at the end of its statement, before the game is started on the copy.
void editJson(const fs::path& file, const std::function<void(ojson&)>& edit) {
  ojson doc = ojson::parse(test::ReadFile(file));
  edit(doc);
  std::ofstream(file) << doc.dump(1);
}

// The component of `type` on the template `name` of a {"templates": [...]} file.
ojson& component(ojson& doc, const std::string& name, const std::string& type) {
  // The result is a reference into doc, so edits through it land in the document that editJson
  // writes back. It holds only as long as doc lives and its arrays are not resized.
  for (ojson& t : doc["templates"])
    if (t["name"] == name)
      for (ojson& c : t["components"])
        if (c["type"] == type) return c;
  // A renamed template or component stops the test here; returning quietly would leave the content
  // intact and make the check look wrong.
  throw std::runtime_error("no " + type + " on " + name);
}

// In systems.json a template carries the same name as the component it holds, so one name serves
// for both lookups.
void editSystem(const fs::path& content, const std::string& name, const std::function<void(ojson&)>& edit) {
  editJson(content / "templates/level/systems.json", [&](ojson& doc) { edit(component(doc, name, name)); });
}

// Splits the check's output into its problems. Empty lines are dropped, so the front element is
// the first problem and an empty result means nothing was reported.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (std::istringstream in(text); std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// One row of the table below: make damages a fresh copy, and file and problem must then both occur
// in the same line of the check's output. Both are matched as substrings, so the tail of a path is
// enough and the temporary folder need not be known.
struct Mistake {
  const char* what;
  std::function<void(const fs::path& content)> make;
  const char* file;     // the file (or folder) the check must name
  const char* problem;  // what it must say there
};

// A copy of the content, removed with the object.
struct ContentCopy : test::TempDir {
  // The copy is made anew for each object, so mistakes do not add up and the content in the source
  // tree is left alone.
  ContentCopy() { fs::copy(BR_CONTENT_DIR, path(), fs::copy_options::recursive); }
};

// The baseline for the tests below: an untouched copy passes the check and plays, so what they
// report comes from the damage and not from the copying or from --content.
TEST(DamagedContent, TheIntactCopyChecksSoundAndPlays) {
  ContentCopy copy;
  test::RunResult check = test::RunGame({"--content", copy.path().string(), "--check-content"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "content is sound\n");
  test::TempDir data;
  test::RunResult start = test::RunGame({"--content", copy.path().string(), "--headless", "--seconds", "3",
                                         "--data-dir", data.path().string()});
  EXPECT_EQ(start.status, 0) << start.err;
}

// For each mistake the check must exit with 1 and name it, and a normal start on the same copy
// must exit with 2 and quote the check's first problem. The two runs share one copy, so their
// messages can be compared exactly, paths included.
TEST(DamagedContent, EachMistakeIsNamedByTheCheckAndRefusesTheStart) {
  // Places in the problem texts are JSON pointers with indexes from zero: the edit of coinGroup[1]
  // is reported at /coinGroup/1/name. Rows for systems.json leave out the start of the pointer,
  // since the component lies deeper in that file. To add a row, make an edit that breaks one rule
  // and give a piece of the message that only this rule produces.
  const Mistake mistakes[] = {
      {"an unregistered id in a map",
       [](const fs::path& c) { editJson(c / "levels/mapData/level_03.json", [](ojson& d) { d["coinGroup"][1]["name"] = "Gold_Coin_X"; }); },
       "mapData/level_03.json", ": /coinGroup/1/name: \"Gold_Coin_X\" is not an id of the template registry"},
      {"an unregistered id in a group",
       [](const fs::path& c) {
         editJson(c / "levels/GroupElement/middle_groups.json", [](ojson& d) { d["layouts"][0]["coinGroup"][0]["name"] = "Tree"; });
       },
       "GroupElement/middle_groups.json", ": /layouts/0/coinGroup/0/name: \"Tree\" is not an id of the template registry"},
      {"an empty mode folder",
       [](const fs::path& c) {
         // Only the layout files go and the folder stays, so the check meets a list with nothing
         // in it and not a missing path.
         for (const char* f : {"swim_01.json", "swim_02.json"}) fs::remove(c / "levels/mapSwim" / f);
       },
       "levels/mapSwim", "the list mapSwim has no layout"},
      {"a layout that is not JSON",
       [](const fs::path& c) { std::ofstream(c / "levels/mapData/level_02.json") << "{\"name\": \"Level_02\", "; },
       "mapData/level_02.json", ": /: not valid JSON"},
      {"a bonus land naming no template",
       [](const fs::path& c) { editSystem(c, "LoadPrefab", [](ojson& lp) { lp["GroupBonus"][1] = "Group_Bonus_9"; }); },
       "templates/level/systems.json", "/GroupBonus/1: no template \"Group_Bonus_9\""},
      {"a chest land naming no template",
       [](const fs::path& c) { editSystem(c, "LoadPrefab", [](ojson& lp) { lp["GroupChest"][0] = "Group_Chest"; }); },
       "templates/level/systems.json", "/GroupChest/0: no template \"Group_Chest\""},
      {"an empty building list",
       [](const fs::path& c) { editSystem(c, "LoadPrefab", [](ojson& lp) { lp["GroupBuilding"] = ojson::array(); }); },
       "templates/level/systems.json", "/GroupBuilding: needs at least one template"},
      {"a registry entry naming no template",
       [](const fs::path& c) { editSystem(c, "PrefabRegister", [](ojson& r) { r["prefabs"][2]["prefab"] = "Road_100"; }); },
       "templates/level/systems.json", "/prefabs/2/prefab: no template \"Road_100\""},
      {"a pool entry naming no template",
       [](const fs::path& c) { editSystem(c, "PoolingSystem", [](ojson& p) { p["Prefabs"][3]["prefab"] = "Fx_Goldd"; }); },
       "templates/level/systems.json", "/Prefabs/3/prefab: no template \"Fx_Goldd\""},
      {"a pool without an effect the game spawns",
       [](const fs::path& c) { editSystem(c, "PoolingSystem", [](ojson& p) { p["Prefabs"].erase(p["Prefabs"].size() - 1); }); },
       "templates/level/systems.json", "/Prefabs: no entry for the effect Prefab_Arrow"},
      {"an attribution app id that is a number",
       [](const fs::path& c) { editJson(c / "settings.json", [](ojson& s) { s["attributionAppId"] = 5; }); },
       "settings.json", ": /attributionAppId: expected the app's identifier as a text"},
      {"a null chest prize",
       [](const fs::path& c) { editJson(c / "tables/chest_prizes.json", [](ojson& t) { t["lstRewardDefine"][1] = nullptr; }); },
       "tables/chest_prizes.json", ": /lstRewardDefine/1: expected an object"},
      {"a country that is a list",
       [](const fs::path& c) { editJson(c / "tables/countries.json", [](ojson& t) { t["countrys"][0] = ojson::array(); }); },
       "tables/countries.json", ": /countrys/0: expected an object"},
      {"a mode that is a number",
       [](const fs::path& c) { editJson(c / "tables/modes.json", [](ojson& t) { t["dataMode"][2] = 7; }); },
       "tables/modes.json", ": /dataMode/2: expected an object"},
      {"a structure number that saved records would misread",
       [](const fs::path& c) { editJson(c / "tables/ids.json", [](ojson& t) { t["ID"]["Fly_9"] = 41; }); },
       "tables/ids.json", ": /ID/Fly_9: must be 42, the number saved records use"},
      {"a chest prize icon naming no model",
       [](const fs::path& c) { editJson(c / "tables/chest_prizes.json", [](ojson& t) { t["lstRewardDefine"][0]["icon"]["model"] = "Gold_Coins"; }); },
       "tables/chest_prizes.json", ": /lstRewardDefine/0/icon/model: no model \"Gold_Coins\""},
      {"a flag that is no texture",
       [](const fs::path& c) { editJson(c / "tables/countries.json", [](ojson& t) { t["countrys"][1]["icon"] = "#ff0000"; }); },
       "tables/countries.json", ": /countrys/1/icon: expected a texture description"},
      {"an island slot with nothing to choose",
       [](const fs::path& c) { editJson(c / "tables/islands.json", [](ojson& t) { t["island"][0]["island"][1]["id"] = ojson::array(); }); },
       "tables/islands.json", ": /island/0/island/1/id: a slot needs at least one structure to choose from"},
      {"a dance playing no dance",
       [](const fs::path& c) { editJson(c / "tables/dances.json", [](ojson& t) { t["dances"][2]["obj"] = "Wave"; }); },
       "tables/dances.json", ": /dances/2/obj: \"Wave\" is not a Dance_Type"},
      {"a bot control that is a number",
       [](const fs::path& c) { editJson(c / "bot.json", [](ojson& b) { b["menuBindings"][0] = 5; }); },
       "bot.json", ": /menuBindings/0: expected a control name"},
      {"no screen templates", [](const fs::path& c) { fs::remove_all(c / "templates/ui"); },
       "templates/scenes/gameplay.json", "unknown template \"Screen_HUD\""},
      {"a template file that takes a block model's name",
       [](const fs::path& c) {
         // The new file reuses the name Wood_Block and misspells a field as "colr". The problem
         // must be reported under templates/wood.json, the file that holds the slip, even though
         // the name is shared.
         std::ofstream(c / "templates/wood.json")
             << R"({"name": "Wood_Block", "components": [{"type": "MeshRenderer", "mesh": "cube", "colr": "#ffffff"}]})";
       },
       "templates/wood.json", ": /components/0/colr: unknown field"},
      {"no runner template", [](const fs::path& c) { fs::remove(c / "templates/runner/runner.json"); },
       "templates/scenes/gameplay.json", "unknown template \"Runner\""},
      {"no animations folder", [](const fs::path& c) { fs::remove_all(c / "animations"); },
       "/animations", "the animation folder does not exist"},
      {"a runner without its controller",
       [](const fs::path& c) { fs::remove(c / "animations/runner/runner.json"); },
       "templates/runner/runner.json", "no animation controller named"},
      {"no scene templates", [](const fs::path& c) { fs::remove_all(c / "templates/scenes"); },
       "templates/scenes", "the scene template \"Scene_Start\" is missing"},
      {"a gameplay scene without its level flow",
       [](const fs::path& c) {
         // Walks the whole tree of objects, since the GameManager may sit on a child at any depth.
         // The std::function is named so that it can call itself, which a plain lambda cannot do
         // by name.
         editJson(c / "templates/scenes/gameplay.json", [](ojson& d) {
           std::function<void(ojson&)> strip = [&](ojson& node) {
             if (node.contains("components")) {
               // The components to keep are gathered in a new array and put back afterwards,
               // because erasing from the array while looping over it would invalidate the loop.
               ojson kept = ojson::array();
               for (ojson& comp : node["components"])
                 if (comp["type"] != "GameManager") kept.push_back(comp);
               node["components"] = kept;
             }
             if (node.contains("children"))
               for (ojson& child : node["children"]) strip(child);
           };
           strip(d);
         });
       },
       "templates/scenes/gameplay.json", "the scene holds no GameManager"},
  };
  for (const Mistake& m : mistakes) {
    // Adds the row's description to each failure inside the loop, as the checks are the same lines
    // for all rows.
    SCOPED_TRACE(m.what);
    ContentCopy copy;
    m.make(copy.path());

    test::RunResult check = test::RunGame({"--content", copy.path().string(), "--check-content"});
    // The check ends with 1 when it finds problems, while a refused start ends with 2.
    EXPECT_EQ(check.status, 1) << check.err;
    std::vector<std::string> found = lines(check.out);
    bool named = false;
    // Any line may carry the mistake, because one edit can cause several problems and the wanted
    // one need not come first.
    for (const std::string& line : found)
      named = named || (line.find(m.file) != std::string::npos && line.find(m.problem) != std::string::npos);
    EXPECT_TRUE(named) << "wanted " << m.file << " ... " << m.problem << "\n" << check.out;

    test::TempDir data;
    // The limits on levels and seconds bound the run, so a start that is wrongly accepted comes to
    // an end and fails on its status.
    test::RunResult start = test::RunGame({"--content", copy.path().string(), "--headless", "--bot", "--levels", "1",
                                           "--seconds", "120", "--data-dir", data.path().string()});
    EXPECT_EQ(start.status, 2);
    // Has to be an assertion: front() on an empty vector below is undefined.
    ASSERT_FALSE(found.empty());
    // Compares the whole of stderr, so a second line or a different choice of first problem fails
    // too. That ties the start to the same order of problems as --check-content.
    EXPECT_EQ(start.err, "game: the content has problems (run game --check-content to see them all): " + found.front() + "\n");
  }
}

// A sound is checked whole at load though it is synthesised later, and the check runs beside the
// opening of the window: a start in a window refuses the same way as a headless one, before any scene.
TEST(DamagedContent, ABrokenSoundRefusesTheStartHeadlessAndInAWindow) {
  // One broken sound, started once headless and once in a window, with one expected message for
  // both.
  ContentCopy copy;
  // 30000 lies above the upper limit of 20000, so the tone is a valid number in the wrong range;
  // the message must point at the second tone, index 1.
  editJson(copy.path() / "sounds/coin.json", [](ojson& s) { s["tones"][1]["frequency"] = 30000; });
  const std::string refusal = "game: the content has problems (run game --check-content to see them all): " +
                              (copy.path() / "sounds/coin.json").string() +
                              ": /tones/1/frequency: expected a number from 20 to 20000\n";
  // These SDL drivers need neither a display nor a sound device, so the windowed start can run on
  // a machine without them.
  test::EnvScope env({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
  // Headless goes first, so it has been checked before the windowed turn can skip the test.
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "in a window");
    test::TempDir data;
    std::vector<std::string> args = {"--content", copy.path().string(), "--seconds", "2", "--data-dir",
                                     data.path().string(), "--trace", (data.path() / "trace.jsonl").string()};
    if (headless) args.push_back("--headless");
    test::RunResult start = test::RunGame(args);
    // A machine without OpenGL ES cannot open the window at all; that says nothing about the
    // content, so the test is skipped with the game's own message.
    if (!headless && start.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << start.err;
    EXPECT_EQ(start.status, 2);
    EXPECT_EQ(start.err, refusal);
    // An empty trace shows that the refusal came before anything was recorded, a scene load
    // included.
    EXPECT_EQ(test::ReadFile(data.path() / "trace.jsonl"), "");
  }
}

// A wrong path is a mistake in the command line and not in the content, so even with
// --check-content the status is 2, where damaged content gives 1.
TEST(ContentFlag, AFolderThatIsNotThereIsRefusedAsAFlag) {
  test::TempDir dir;
  test::RunResult r = test::RunGame({"--content", (dir.path() / "nope").string(), "--check-content"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "game: --content: " + (dir.path() / "nope").string() + " is not a folder\n");
}

}  // namespace

/*
 * Checks how models written as rows of palette characters in JSON become ordered lists of
 * coloured, positioned blocks, and what is reported when the text is wrong. The parser tests feed
 * documents straight from strings, the file tests write them to a temporary folder first, and the
 * last test loads the authored art and compares it with the id table. The parser and loaders add
 * to the model and error lists they are given, and return false if anything was wrong, even when
 * other models did load. Messages name the file and then the JSON pointer of the faulty value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "level/BlockModel.h"

using nlohmann::json;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// For documents that must parse without errors. It returns a value, so it can only use EXPECT and
// carries on after a failure; callers therefore assert the number of models before they index the
// result.
std::vector<BlockModel> ParseOk(const std::string& text) {
    std::vector<BlockModel> models;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseBlockModels(json::parse(text), "test.json", models, errors));
    EXPECT_THAT(errors, ElementsAre());
    return models;
}

// Keeps the order of the block list, which is the order in which the blocks are built.
std::vector<glm::ivec3> Cells(const BlockModel& model) {
    std::vector<glm::ivec3> cells;
    for (const Block& b : model.blocks) cells.push_back(b.cell);
    return cells;
}

// Two layers of 3 x 2 cells: a full bottom layer and a single block on top at the back right.
const char* kStep = R"({
  "name": "step", "palette": {"a": "#ff0000", "b": "#00ff0080"},
  "layers": [["aaa", "aaa"], ["...", "..b"]]
})";

}  // namespace

TEST(BlockModelParse, BlocksAreCentredOnXZWithTheBottomAtZero) {
    const auto models = ParseOk(kStep);
    ASSERT_EQ(models.size(), 1u);
    const BlockModel& m = models[0];
    EXPECT_EQ(m.name, "step");
    EXPECT_FLOAT_EQ(m.blockSize, 1.0f);
    // Six cells of the full bottom layer and the one on top; dots make no block.
    ASSERT_EQ(m.blocks.size(), 7u);

    const Block& first = m.blocks.front();  // front-left of the bottom layer
    EXPECT_EQ(first.cell, glm::ivec3(0, 0, 0));
    // Three columns are centred by taking 1.5 from the cell's middle, 0.5 - 1.5 = -1, and two rows
    // by taking 1: 0.5 - 1 = -0.5. Height is not centred, so the bottom layer's middle lies at
    // 0.5.
    EXPECT_EQ(first.position, glm::vec3(-1.0f, 0.5f, -0.5f));
    EXPECT_EQ(first.color, glm::vec4(1, 0, 0, 1));

    const Block& top = m.blocks.back();
    // A cell is column, layer, row: the 'b' is the third character of the second row in the second
    // layer.
    EXPECT_EQ(top.cell, glm::ivec3(2, 1, 1));
    EXPECT_EQ(top.position, glm::vec3(1.0f, 1.5f, 0.5f));
    // The last two digits of an eight-digit colour are its alpha, and hexadecimal 80 is 128.
    EXPECT_FLOAT_EQ(top.color.a, 128.0f / 255.0f);
}

TEST(BlockModelParse, CentringUsesTheOccupiedCellsNotTheAuthoredGrid) {
    // An empty leading column and an empty bottom layer must not shift the model.
    const auto models = ParseOk(R"({"name": "m", "palette": {"x": "#ffffff"},
        "layers": [["....", "...."], [".xx.", ".xx."]]})");
    ASSERT_EQ(models.size(), 1u);
    // Only columns 1 and 2 and layer 1 are occupied, so the width counts as 2 and the blocks sit
    // at -0.5 and 0.5. Measured on the authored grid the height would be 1.5, a layer too high.
    EXPECT_EQ(models[0].blocks.front().position, glm::vec3(-0.5f, 0.5f, -0.5f));
    EXPECT_EQ(models[0].blocks.back().position, glm::vec3(0.5f, 0.5f, 0.5f));
}

TEST(BlockModelParse, PivotAndBlockSizePlaceTheOrigin) {
    const auto models = ParseOk(R"({"name": "m", "blockSize": 0.5, "pivot": [0, 0, 0],
        "palette": {"x": "#ffffff"}, "layers": [["x.x"]]})");
    ASSERT_EQ(models.size(), 1u);
    EXPECT_FLOAT_EQ(models[0].blockSize, 0.5f);
    // A zero pivot puts the origin at the corner of the model instead of under its centre. Cell
    // middles are then scaled by the block size: 0.5 * 0.5 = 0.25, and 2.5 * 0.5 = 1.25 for the
    // block after the gap.
    EXPECT_EQ(models[0].blocks[0].position, glm::vec3(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(models[0].blocks[1].position, glm::vec3(1.25f, 0.25f, 0.25f));
}

TEST(BlockModelParse, BuildOrderIsBottomUpThenByTheModelsRule) {
    const std::string layers = R"("layers": [["xxx", "xxx", "xxx"], ["...", ".x.", "..."]])";
    struct Case {
        const char* rule;
        std::vector<glm::ivec3> bottomLayer;
    };
    // The same nine cells in each case, so only their order can make a case fail. Rows run along x
    // first, columns along z first.
    const Case cases[] = {
        {"rows", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}},
        {"columns",
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}}},
        // centre first, then the four edges, then the corners; rows order breaks ties
        {"centreOut",
         {{1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {2, 0, 1}, {1, 0, 2}, {0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The first literal stops just inside the opening quote of the buildOrder value, so that
        // the rule's name can be put in between.
        const auto models = ParseOk(std::string(R"({"name": "m", "palette": {"x": "#ffffff"}, "buildOrder": ")") +
                                    c.rule + "\", " + layers + "}");
        ASSERT_EQ(models.size(), 1u);
        auto expected = c.bottomLayer;
        // The upper block comes last under every rule, since a layer is finished before the next
        // begins. Under centreOut it lies over the centre and would otherwise come up among the
        // first.
        expected.push_back({1, 1, 1});
        EXPECT_EQ(Cells(models[0]), expected);
    }
}

TEST(BlockModelParse, FileDefaultsApplyUnlessAModelOverridesThem) {
    const auto models = ParseOk(R"({
      "blockSize": 0.25, "palette": {"a": "#000000", "b": "#0000ff"},
      "models": [
        {"name": "plain", "layers": [["ab"]]},
        {"name": "own", "blockSize": 2, "palette": {"a": "#ffffff"}, "layers": [["a b"]]}
      ]})");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_FLOAT_EQ(models[0].blockSize, 0.25f);
    EXPECT_EQ(models[0].blocks[0].color, glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(models[1].blockSize, 2.0f);
    EXPECT_EQ(models[1].blocks[0].color, glm::vec4(1, 1, 1, 1));
    // The second model redefines only 'a' and still gets 'b' from the file, so palettes are merged
    // character by character and not replaced as a whole.
    EXPECT_EQ(models[1].blocks[1].color, glm::vec4(0, 0, 1, 1));  // a space is an empty cell, not a block
    EXPECT_EQ(models[1].blocks.size(), 2u);
}

TEST(BlockModelErrors, BrokenModelsAreReportedWithFileAndJsonPointer) {
    // One broken document and the start, or the whole, of the message it must produce.
    struct Case {
        const char* what;
        const char* doc;
        const char* message;
    };
    // Positions in the pointers and messages count from 0: /layers/1/0 is the first row of the
    // second layer, and column 1 is the second character of "aQa".
    const Case cases[] = {
        {"not an object", R"([1, 2])", "test.json: /: expected a model object"},
        {"unknown palette character", R"({"name": "m", "palette": {"a": "#ffffff"}, "layers": [["aaa"], ["aQa"]]})",
         "test.json: /layers/1/0: unknown palette character 'Q' at column 1"},
        {"ragged row", R"({"name": "m", "palette": {"a": "#ffffff"}, "layers": [["aa", "a"]]})",
         "test.json: /layers/0/1: ragged layer: row has 1 cells, expected 2"},
        {"ragged layer", R"({"name": "m", "palette": {"a": "#ffffff"}, "layers": [["a", "a"], ["a"]]})",
         "test.json: /layers/1: ragged layer: 1 rows, expected 2"},
        {"empty model", R"({"name": "m", "palette": {"a": "#ffffff"}, "layers": [["..", " ."]]})",
         "test.json: /layers: empty model"},
        {"no layers", R"({"name": "m", "palette": {}})", "test.json: /layers: missing \"layers\""},
        {"bad colour", R"({"name": "m", "palette": {"a": "#ff00"}, "layers": [["a"]]})",
         "test.json: /palette/a: bad colour \"#ff00\""},
        {"long palette key", R"({"name": "m", "palette": {"ab": "#ffffff"}, "layers": [["a"]]})",
         "test.json: /palette/ab: palette key must be one printable ASCII character"},
        {"dot as palette key", R"({"name": "m", "palette": {".": "#ffffff"}, "layers": [["."]]})",
         "test.json: /palette/.: '.' and ' ' mean an empty cell"},
        {"missing name", R"({"palette": {"a": "#ffffff"}, "layers": [["a"]]})", "test.json: /name: every model needs"},
        {"misspelt key", R"({"name": "m", "blocksize": 2, "palette": {"a": "#ffffff"}, "layers": [["a"]]})",
         "test.json: /blocksize: unknown key"},
        {"zero block size", R"({"name": "m", "blockSize": 0, "palette": {"a": "#ffffff"}, "layers": [["a"]]})",
         "test.json: /blockSize: blockSize must be a number above 0"},
        {"bad build order", R"({"name": "m", "buildOrder": "random", "palette": {"a": "#ffffff"}, "layers": [["a"]]})",
         "test.json: /buildOrder: buildOrder must be"},
        {"short pivot", R"({"name": "m", "pivot": [1, 2], "palette": {"a": "#ffffff"}, "layers": [["a"]]})",
         "test.json: /pivot: pivot must be an array of 3 numbers"},
        {"row not a string", R"({"name": "m", "palette": {"a": "#ffffff"}, "layers": [[7]]})",
         "test.json: /layers/0/0: a row must be a string"},
        {"empty models list", R"({"models": []})", "test.json: /models: \"models\" must be a non-empty array"},
        {"duplicate name", R"({"palette": {"a": "#ffffff"}, "models": [
            {"name": "m", "layers": [["a"]]}, {"name": "m", "layers": [["a"]]}]})",
         "test.json: /models/1/name: model 'm' is already defined at /models/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh lists for each case, so a message left by an earlier case cannot satisfy a later
        // one.
        std::vector<BlockModel> models;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseBlockModels(json::parse(c.doc), "test.json", models, errors));
        // Asks only that the expected message is among the errors, so a document may cause others
        // beside it.
        EXPECT_THAT(errors, ::testing::Contains(HasSubstr(c.message)));
    }
}

TEST(BlockModelErrors, GoodModelsBesideABrokenOneAreStillLoaded) {
    std::vector<BlockModel> models;
    std::vector<std::string> errors;
    const json doc = json::parse(R"({"palette": {"a": "#ffffff"}, "models": [
        {"name": "good", "layers": [["a"]]}, {"name": "bad", "layers": [["z"]]}, {"name": "also", "layers": [["aa"]]}]})");
    EXPECT_FALSE(ParseBlockModels(doc, "test.json", models, errors));
    // The broken model leaves no gap: "also" moves up to index 1 in the result, while the error
    // below still gives the broken model's own place in the document, /models/1.
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].name, "good");
    EXPECT_EQ(models[1].name, "also");
    EXPECT_THAT(errors, ElementsAre(HasSubstr("/models/1/layers/0/0: unknown palette character 'z'")));
}

TEST(BlockModelParse, HexColours) {
    glm::vec4 c;
    ASSERT_TRUE(ParseHexColor("#FF8000", c));
    // Six digits leave alpha at 1, and capital digits are accepted like the small ones elsewhere
    // in these tests.
    EXPECT_EQ(c, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    ASSERT_TRUE(ParseHexColor("#00000000", c));
    EXPECT_EQ(c, glm::vec4(0.0f));
    // One string for each way to go wrong: empty, too few digits, no '#', letters that are not
    // hexadecimal, seven digits, and a trailing space. The length must fit exactly, so nothing is
    // cut off or padded.
    for (const char* bad : {"", "#fff", "ff8000", "#ff80zz", "#ff8000f", "#ff8000 "}) {
        EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
    }
}

// Gives each test a folder of its own on disk, along with the lists that the loaders add to.
class BlockModelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("block_model_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since a stray model file would change what
        // the folder test loads. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(dir_);
        // Made here because opening a file for writing does not create its parent folder.
        std::filesystem::create_directories(dir_ / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a loader reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

    std::filesystem::path dir_;
    std::vector<BlockModel> models_;
    std::vector<std::string> errors_;
};

TEST_F(BlockModelFiles, UnreadableFilesNameTheFileAndTheProblem) {
    Write("broken.json", R"({"name": "m", )");
    EXPECT_FALSE(LoadBlockModelFile(dir_ / "broken.json", models_, errors_));
    // Never written, so opening it fails. Its error joins the one from the call before, which is
    // why both are expected below in the order of the calls.
    EXPECT_FALSE(LoadBlockModelFile(dir_ / "missing.json", models_, errors_));
    EXPECT_THAT(errors_,
                ElementsAre(HasSubstr("broken.json: /: invalid JSON"), HasSubstr("missing.json: /: cannot open file")));
    EXPECT_TRUE(models_.empty());
}

TEST_F(BlockModelFiles, FolderLoadsEveryJsonFileAndRejectsNamesDefinedTwice) {
    Write("a.json", R"({"name": "one", "palette": {"a": "#ffffff"}, "layers": [["a"]]})");
    Write("sub/b.json", R"({"palette": {"a": "#ffffff"}, "models": [{"name": "two", "layers": [["aa"]]},
                                                                 {"name": "one", "layers": [["a"]]}]})");
    // Has no .json ending and must be passed over; if it were read, a second error would break the
    // exact list below.
    Write("notes.txt", "not a model");
    // False because of the duplicate name alone; both distinct models are loaded all the same, the
    // second from the subfolder.
    EXPECT_FALSE(LoadBlockModelFolder(dir_, models_, errors_));
    ASSERT_EQ(models_.size(), 2u);
    EXPECT_EQ(models_[0].name, "one");
    EXPECT_EQ(models_[0].blocks.size(), 1u);  // the first definition wins
    EXPECT_EQ(models_[1].name, "two");
    // The message points at the rejected definition and also names the file that holds the first
    // one, so both places can be found.
    EXPECT_THAT(errors_, ElementsAre(AllOf(HasSubstr("b.json: /models/1/name: model 'one' is already defined in"),
                                           HasSubstr("a.json"))));
}

TEST_F(BlockModelFiles, MissingFolderIsAnError) {
    EXPECT_FALSE(LoadBlockModelFolder(dir_ / "nope", models_, errors_));
    // Unlike an unreadable file, a missing folder yields a single error for the folder itself.
    EXPECT_THAT(errors_, ElementsAre(HasSubstr("nope: /: not a folder")));
}

// The authored art: every file loads cleanly, each kind of model stays within its block budget,
// and every structure identifier has exactly one model of its name.
TEST(BlockModelContent, AuthoredModelsLoadAndKeepTheirBlockBudgets) {
    const std::filesystem::path models = std::filesystem::path(BR_CONTENT_DIR) / "models";
    struct Budget {
        const char* folder;
        // Both limits are inclusive.
        size_t min, max;
    };
    // Structures are raised one block per build step, so their range is a hard game rule.
    const Budget budgets[] = {{"structures", 20, 60}, {"parts", 4, 48}, {"weapons", 4, 30}, {"props", 1, 40}};

    std::vector<BlockModel> all;
    std::vector<std::string> errors;
    // Loading all the folders in one call also catches a name used in two of them, which the
    // separate loads below cannot see.
    EXPECT_TRUE(LoadBlockModelFolder(models, all, errors));
    EXPECT_THAT(errors, ElementsAre());

    std::set<std::string> structureNames;
    size_t inBudgetFolders = 0;
    for (const Budget& budget : budgets) {
        std::vector<BlockModel> kind;
        std::vector<std::string> kindErrors;
        EXPECT_TRUE(LoadBlockModelFolder(models / budget.folder, kind, kindErrors)) << budget.folder;
        // An empty folder would pass the budget checks without testing anything.
        EXPECT_FALSE(kind.empty()) << budget.folder;
        inBudgetFolders += kind.size();
        for (const BlockModel& m : kind) {
            EXPECT_GE(m.blocks.size(), budget.min) << budget.folder << "/" << m.name;
            EXPECT_LE(m.blocks.size(), budget.max) << budget.folder << "/" << m.name;
            // Wrapped in a std::string because comparing two character pointers would compare
            // addresses, not text.
            if (std::string(budget.folder) == "structures") structureNames.insert(m.name);
        }
    }
    // A model lying outside the four folders is in the full load but in none of the separate ones,
    // so the sums differ and no file can escape its budget.
    EXPECT_EQ(inBudgetFolders, all.size()) << "every model file belongs in one of the budget folders";

    std::ifstream idsFile(std::filesystem::path(BR_CONTENT_DIR) / "tables" / "ids.json");
    ASSERT_TRUE(idsFile) << "content/tables/ids.json";
    const json ids = json::parse(idsFile);
    std::set<std::string> idNames;
    for (const auto& [name, value] : ids.at("ID").items()) {
        // NONE stands for no structure and so has no model.
        if (name != "NONE") idNames.insert(name);
    }
    // A fixed count, so an id added or dropped by accident shows up even if its model went with
    // it; a deliberate change has to update this number.
    EXPECT_EQ(idNames.size(), 67u);
    // Equality works in both directions: an id without a model fails, and so does a structure
    // model without an id.
    EXPECT_EQ(structureNames, idNames);  // duplicates are already rejected by the folder load
}

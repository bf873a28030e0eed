// Checks the authored game tables under content/tables: identifier numbers, field order of the
// records, and every cross-reference between tables and block models.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "level/BlockModel.h"

using ojson = nlohmann::ordered_json;
using ::testing::ElementsAreArray;

namespace {

// Reads the authored JSON tables and block models and checks that they agree with each other,
// without running any game code beyond the model loader and the colour parser. The identifier
// table and the models are loaded once and shared by all the tests; the other tables are read by
// the tests that need them. Small helpers check one kind of value each, such as a texture, an icon
// or a model name, and take a text that says where in the table the value stands. The tests walk
// through the records, comparing the field order and looking up each reference.
const std::filesystem::path kContent = BR_CONTENT_DIR;

// Returns the names in the order they stand in the file, because ordered_json keeps insertion
// order. Comparing the result with a list therefore checks the order of the fields as well as
// their presence.
std::vector<std::string> Keys(const ojson& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The type is tested first, since get would throw on a number or null. Seven characters leave room
// for "#" and six digits, so a shorter or longer form is refused before it is parsed.
bool IsHexColor(const ojson& value) {
    glm::vec4 unused;
    return value.is_string() && value.get<std::string>().size() == 7 && ParseHexColor(value.get<std::string>(), unused);
}

// The island kind a structure belongs to, read from its identifier's name.
std::string KindOf(const std::string& id) {
    // A name has to begin with the kind and an underscore: House_3 gives "House". Names without
    // one of these prefixes fall through to "Animal", which covers Ostrich_RFE_Elk as well as
    // Animal_Pig.
    for (const char* kind : {"House", "Statue", "Fly"}) {
        if (id.rfind(std::string(kind) + "_", 0) == 0) return kind;
    }
    return "Animal";
}

class TablesContent : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite, so the tests share the loaded data
    // and should treat it as read-only.
    static void SetUpTestSuite() {
        ids_ = Load("ids.json");
        for (const char* folder : {"structures", "parts", "weapons", "props"}) {
            std::vector<BlockModel> models;
            std::vector<std::string> errors;
            LoadBlockModelFolder(kContent / "models" / folder, models, errors);
            for (BlockModel& m : models) {
                // Filled before the model is moved, because m.name cannot be relied on afterwards.
                // If two folders hold a model of the same name, the later folder's entry replaces
                // the earlier one.
                folderOf_[m.name] = folder;
                models_[m.name] = std::move(m);
            }
        }
    }

    // A fatal assertion cannot be used in a function that returns a value. A missing or malformed
    // file is therefore recorded as a failure and an empty object is returned; a caller that then
    // asks it for a key with at gets an exception, which ends that test.
    static ojson Load(const std::string& table) {
        std::ifstream in(kContent / "tables" / table);
        if (!in) {
            ADD_FAILURE() << "cannot open content/tables/" << table;
            return ojson::object();
        }
        // With exceptions turned off, a syntax error gives a discarded value, which the next line
        // turns into a message naming the table.
        ojson doc = ojson::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << "content/tables/" << table << " is not valid JSON";
            return ojson::object();
        }
        return doc;
    }

    // False for anything but a string, and the type is checked before the lookup. The enumeration
    // itself has to exist in ids.json, or at throws.
    static bool IsEnumName(const std::string& enumeration, const ojson& value) {
        return value.is_string() && ids_.at(enumeration).contains(value.get<std::string>());
    }

    // NONE is a valid name of the ID enumeration but stands for no structure, so it is ruled out
    // separately.
    static bool IsStructure(const ojson& value) { return value != "NONE" && IsEnumName("ID", value); }

    // Checks that the model exists and lies in the expected folder. Its fatal assertions leave
    // this helper alone, not the calling test, so a caller that goes on to use the model has to
    // look it up again.
    static void ExpectModel(const ojson& name, const std::string& folder, const std::string& where) {
        ASSERT_TRUE(name.is_string()) << where << ": model name must be a string";
        const auto found = folderOf_.find(name.get<std::string>());
        ASSERT_NE(found, folderOf_.end()) << where << ": no model named " << name;
        EXPECT_EQ(found->second, folder) << where << ": " << name << " is not a " << folder << " model";
    }

    // Requires a known pattern, at least one colour and a scale above zero. The direction is
    // optional and is checked just when present.
    static void ExpectTexture(const ojson& texture, const std::string& where) {
        ASSERT_TRUE(texture.is_object()) << where;
        EXPECT_THAT(texture.at("pattern").get<std::string>(),
                    ::testing::AnyOf("checker", "stripes", "gradient", "noise"))
            << where;
        ASSERT_TRUE(texture.at("colors").is_array()) << where;
        EXPECT_FALSE(texture.at("colors").empty()) << where;
        for (const auto& c : texture.at("colors")) EXPECT_TRUE(IsHexColor(c)) << where << ": " << c;
        EXPECT_TRUE(texture.at("scale").is_number() && texture.at("scale").get<double>() > 0) << where;
        if (texture.contains("direction")) {
            EXPECT_THAT(texture.at("direction").get<std::string>(), ::testing::AnyOf("horizontal", "vertical"))
                << where;
        }
    }

    // An icon is either a picture of a model, from any of the loaded folders, or of the runner in
    // a pose named in Dance_Type. Another value of "render" fails.
    static void ExpectIcon(const ojson& icon, const std::string& where) {
        ASSERT_TRUE(icon.is_object() && icon.contains("render")) << where;
        if (icon.at("render") == "model") {
            ASSERT_TRUE(icon.contains("model")) << where;
            EXPECT_TRUE(models_.count(icon.at("model").get<std::string>()))
                << where << ": no model " << icon.at("model");
        } else {
            ASSERT_EQ(icon.at("render"), "runner") << where;
            EXPECT_TRUE(IsEnumName("Dance_Type", icon.at("pose"))) << where;
        }
    }

    static void ExpectUniqueKeyIds(const ojson& entries, const std::string& table) {
        std::set<std::string> keys;
        for (const auto& e : entries) {
            // insert reports false when the key is already in the set, so a repeated keyID fails
            // at its second appearance.
            EXPECT_TRUE(keys.insert(e.at("keyID").get<std::string>()).second) << table << ": keyID " << e.at("keyID");
        }
    }

    // Declared inline, so these static members need no separate definition. SetUpTestSuite fills
    // them.
    static inline ojson ids_;
    static inline std::map<std::string, BlockModel> models_;
    static inline std::map<std::string, std::string> folderOf_;
};

}  // namespace

TEST_F(TablesContent, IdentifiersKeepTheirNumbers) {
    // clang-format off
    const std::vector<std::string> expectedIds = {
        "NONE", "Animal_Chicken", "Animal_Pig", "Animal_Crab", "Animal_Bat", "Animal_Dog", "Animal_Fish",
        "Animal_Frog", "Animal_Deer", "Animal_Beaver", "Animal_Bee", "Animal_Macaw", "Animal_Snail", "Animal_TRex",
        "Animal_Turtle", "Animal_Squirrel", "House_1", "House_2", "House_3", "House_4", "House_5", "House_6",
        "House_7", "House_8", "House_9", "Statue_1", "Statue_2", "Statue_3", "Statue_4", "Statue_5", "Statue_6",
        "Statue_7", "Statue_8", "Statue_9", "Fly_1", "Fly_2", "Fly_3", "Fly_4", "Fly_5", "Fly_6", "Fly_7", "Fly_8",
        "Fly_9", "Animal_RFE_Wolf", "Animal_RFE_Pig", "Animal_RFE_Ostrich", "Animal_RFE_Penguin", "Ostrich_RFE_Elk",
        "Ostrich_RFE_Spider", "Ostrich_RFE_Scorpion", "Ostrich_RFE_Bee", "Ostrich_RFE_Beaver", "Statue_10",
        "Statue_11", "Animal_Chicken_Other", "Animal_Imposter", "Animal_Fox", "Animal_Emoji", "Animal_MadBull",
        "Animal_Cackatoo", "Animal_Robot", "Animal_CatGreen", "Animal_Dog_2", "Animal_IronMan", "Animal_Snoopy",
        "Animal_StupidTrex", "Animal_WarsTank", "Animal_Watermelon"};
    // clang-format on
    const std::map<std::string, std::vector<std::string>> enumerations = {
        {"ID", expectedIds},
        {"IslandType", {"House", "Animal", "Statue", "Fly"}},
        {"Dance_Type", {"Win", "Win1", "Win2", "Win3", "Win4", "Win5", "Win6", "Win7", "Win8"}},
        {"PlayMode", {"Normal", "Swimning", "Run_Hit", "Fly", "PigRace", "Boss", "Jump"}},
        {"GameResult", {"win", "lose", "exit"}},
        {"Property_CharSkin", {"None", "Move_Speed", "Range", "Gold"}},
        {"CharSkin_Skeleton",
         {"None", "Head", "Pants", "L_Hand", "Spine2", "L_Foot", "R_Foot", "Spine", "R_Hand", "L_Shoulder", "L_Arm",
          "L_ForeArm"}},
        {"CharSkin_Type", {"None", "Hat", "Pants", "Shield", "Set"}},
        {"LuckyReward", {"None", "Gold"}},
    };
    // The number expected for a name is its position in the list above: in PlayMode, Normal is 0
    // and Jump is 6. Inserting a name in the middle would shift the numbers of those after it.
    for (const auto& [enumeration, names] : enumerations) {
        SCOPED_TRACE(enumeration);
        const ojson& table = ids_.at(enumeration);
        // Equal sizes, together with the check of each name below, mean that the table holds no
        // extra names.
        ASSERT_EQ(table.size(), names.size());
        for (size_t value = 0; value < names.size(); ++value) {
            // A missing name reads as -1, which equals no position, so it is reported by name and
            // does not throw.
            EXPECT_EQ(table.value(names[value], -1), int(value)) << names[value];
        }
    }
    // These three numbers are written out by hand, so an entry lost from or doubled in the long
    // list above does not go unnoticed even if the table has the same mistake.
    EXPECT_EQ(ids_.at("ID").at("Fly_9"), 42);
    EXPECT_EQ(ids_.at("ID").at("Animal_RFE_Wolf"), 43);
    EXPECT_EQ(ids_.at("ID").at("Animal_Watermelon"), 67);

    // For some entries the stored text differs from the name: Puzzle_Swim is "S", Booster_Speed is
    // "BS" and Puzzle_Key has a small k. They have to be copied exactly.
    const ojson tags = {{"Stickman_Idle", "Stickman_Idle"},
                        {"Puzzle", "Puzzle"},
                        {"Puzzle_Cube", "Puzzle_Cube"},
                        {"Puzzle_Jump", "Puzzle_Jump"},
                        {"Puzzle_Swim", "S"},
                        {"Puzzle_Fly", "F"},
                        {"Puzzle_Complete", "Puzzle_Complete"},
                        {"Puzzle_Spin", "Puzzle_Spin"},
                        {"Puzzle_House", "Puzzle_House"},
                        {"Puzzle_Chest", "Puzzle_Chest"},
                        {"Stickman_Fight", "Stickman_Fight"},
                        {"Puzzle_Lava", "Puzzle_Lava"},
                        {"Puzzle_Key", "Puzzle_key"},
                        {"Booster_Speed", "BS"},
                        {"Animal_Run", "A"},
                        {"WeaponChange", "W"},
                        {"Player", "Player"}};
    EXPECT_EQ(ids_.at("Tag"), tags);
    EXPECT_EQ(ids_.at("KEY"), (ojson{{"GAME_DATA", "gamedata"}}));
    EXPECT_EQ(ids_.at("G"), (ojson{{"SOUND", "S"}, {"VIBRATION", "V"}}));
}

TEST_F(TablesContent, EveryStructureIsRegisteredOnceWithItsModel) {
    const ojson prefabs = Load("structures.json").at("prefabs");
    std::set<std::string> registered;
    for (size_t i = 0; i < prefabs.size(); ++i) {
        const std::string where = "structures.json /prefabs/" + std::to_string(i);
        const ojson& p = prefabs[i];
        EXPECT_THAT(Keys(p), ElementsAreArray({"id", "prefab"})) << where;
        // Also refuses NONE, which the count at the end of the test relies on.
        EXPECT_TRUE(IsStructure(p.at("id"))) << where << ": " << p.at("id");
        EXPECT_TRUE(registered.insert(p.at("id").get<std::string>()).second) << where << ": registered twice";
        ExpectModel(p.at("prefab"), "structures", where);
    }
    // The registered names are distinct, valid and not NONE, so reaching this count means that
    // none is left out: 68 identifiers need 67 structures.
    EXPECT_EQ(registered.size(), ids_.at("ID").size() - 1);  // every ID but NONE
}

TEST_F(TablesContent, BuildOrderAndIslandsNameRegisteredStructuresOfTheRightKind) {
    const ojson structures = Load("structures.json");
    // Serves as the reference for both tables below. A structure may be built or offered just when
    // it has an entry here.
    std::set<std::string> registered;
    for (const auto& p : structures.at("prefabs")) registered.insert(p.at("id").get<std::string>());

    const ojson buildOrder = Load("build_order.json");
    EXPECT_THAT(Keys(buildOrder), ElementsAreArray({"type", "builds"}));
    EXPECT_TRUE(IsEnumName("IslandType", buildOrder.at("type")));
    std::set<std::string> kinds;
    for (const auto& id : buildOrder.at("builds")) {
        EXPECT_TRUE(registered.count(id.get<std::string>())) << "build_order.json names " << id;
        kinds.insert(KindOf(id.get<std::string>()));
    }
    // The build order has to reach all four kinds of island; the kinds are worked out from the
    // names, not from a field.
    EXPECT_EQ(kinds, (std::set<std::string>{"House", "Animal", "Statue", "Fly"}));

    const ojson stages = Load("islands.json").at("island");
    EXPECT_GE(stages.size(), 6u);
    for (size_t s = 0; s < stages.size(); ++s) {
        // Both sets start empty for each stage, so different stages may use the same position
        // while two slots of one stage may not.
        std::set<std::string> slotKinds;
        std::set<std::vector<double>> positions;
        const ojson& slots = stages[s].at("island");
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string where = "islands.json /island/" + std::to_string(s) + "/island/" + std::to_string(i);
            const ojson& slot = slots[i];
            EXPECT_THAT(Keys(slot), ElementsAreArray({"type", "id", "position", "rotationY"})) << where;
            // Fatal, because the type is read as a string on the next line.
            ASSERT_TRUE(IsEnumName("IslandType", slot.at("type"))) << where;
            slotKinds.insert(slot.at("type").get<std::string>());
            EXPECT_FALSE(slot.at("id").empty()) << where;
            // A slot offers a list of structures. Each one has to be registered and its name has
            // to fit the slot's type, so a slot of type House cannot offer Statue_2.
            for (const auto& id : slot.at("id")) {
                EXPECT_TRUE(registered.count(id.get<std::string>())) << where << " names " << id;
                EXPECT_EQ(KindOf(id.get<std::string>()), slot.at("type")) << where << " offers " << id;
            }
            const ojson& position = slot.at("position");
            ASSERT_TRUE(position.is_array() && position.size() == 3) << where;
            // Positions are compared as exact numbers: two slots a tiny distance apart count as
            // different.
            EXPECT_TRUE(positions.insert(position.get<std::vector<double>>()).second) << where << ": shares a position";
            EXPECT_TRUE(slot.at("rotationY").is_number()) << where;
        }
        // Raids take the first slot of each of these kinds from any stage.
        EXPECT_EQ(slotKinds, (std::set<std::string>{"House", "Animal", "Statue", "Fly"})) << "stage " << s;
    }
}

TEST_F(TablesContent, SkinsHaveEveryFieldInOrderAndExistingParts) {
    const ojson skins = Load("skins.json").at("listCharSkin");
    // idMaterial is an index into this colour list, so shortening the list can make a skin
    // invalid.
    const size_t colourCount = Load("colors.json").at("listColorsChar").size();
    ASSERT_GE(skins.size(), 12u);
    ExpectUniqueKeyIds(skins, "skins.json");
    // The first skin has to cost nothing and has to have an icon.
    EXPECT_EQ(skins[0].at("costUnlock"), 0);
    EXPECT_EQ(skins[0].at("iconSkin"), true);

    bool anyWithoutIcon = false;
    for (size_t i = 0; i < skins.size(); ++i) {
        const std::string where = "skins.json /listCharSkin/" + std::to_string(i);
        const ojson& skin = skins[i];
        EXPECT_THAT(Keys(skin), ElementsAreArray({"keyID", "nameCharSkin", "type", "property", "valueProperty",
                                                  "costUnlock", "amountVideoAds", "HideOnIOS", "idMaterial",
                                                  "texure_Skin", "iconSkin", "listComponent"}))
            << where;
        EXPECT_TRUE(IsEnumName("CharSkin_Type", skin.at("type"))) << where;
        EXPECT_TRUE(IsEnumName("Property_CharSkin", skin.at("property"))) << where;
        EXPECT_GE(skin.at("costUnlock").get<int>(), 0) << where;
        // The index has to stay below the count: with 12 colours the highest one allowed is 11.
        EXPECT_LT(skin.at("idMaterial").get<int>(), int(colourCount)) << where;
        // null means that the skin brings no texture of its own, so there is nothing to check.
        if (!skin.at("texure_Skin").is_null()) ExpectTexture(skin.at("texure_Skin"), where + "/texure_Skin");
        ASSERT_TRUE(skin.at("iconSkin").is_boolean()) << where;
        // Gathers over all the skins whether one has iconSkin false. The last line of the test
        // needs at least one such skin.
        anyWithoutIcon |= !skin.at("iconSkin").get<bool>();

        // Starts empty for each skin, so two skins may dress the same slot but one skin may not
        // dress it twice.
        std::set<std::string> slots;
        const ojson& parts = skin.at("listComponent");
        for (size_t p = 0; p < parts.size(); ++p) {
            const std::string partWhere = where + "/listComponent/" + std::to_string(p);
            const ojson& part = parts[p];
            EXPECT_THAT(Keys(part),
                        ElementsAreArray({"skeleton", "pos_Skin", "rot_Skin", "sca_Skin", "isSkinMesh", "obj_3D",
                                          "texture", "pos_Skin_Offer", "rot_Skin_Offer", "sca_Skin_Offer"}))
                << partWhere;
            ASSERT_TRUE(IsEnumName("CharSkin_Skeleton", part.at("skeleton"))) << partWhere;
            // "None" passes the enumeration check above, yet a part has to sit on a real slot.
            EXPECT_NE(part.at("skeleton"), "None") << partWhere;
            EXPECT_TRUE(slots.insert(part.at("skeleton").get<std::string>()).second)
                << partWhere << ": a skin dresses each slot at most once";
            // The scales are missing from this list because sca_Skin is a single number, checked
            // below to be above zero.
            for (const char* vector : {"pos_Skin", "rot_Skin", "pos_Skin_Offer", "rot_Skin_Offer"}) {
                EXPECT_TRUE(part.at(vector).is_array() && part.at(vector).size() == 3) << partWhere << "/" << vector;
            }
            EXPECT_GT(part.at("sca_Skin").get<double>(), 0.0) << partWhere;
            ExpectModel(part.at("obj_3D"), "parts", partWhere);
            if (!part.at("texture").is_null()) ExpectTexture(part.at("texture"), partWhere + "/texture");
        }
    }
    EXPECT_TRUE(anyWithoutIcon) << "at least one skin is authored without an icon";
}

TEST_F(TablesContent, WeaponsHoldExistingModelsWithOneColourPerModelColour) {
    const ojson weapons = Load("weapons.json").at("listWeapon");
    ASSERT_GE(weapons.size(), 6u);
    ExpectUniqueKeyIds(weapons, "weapons.json");
    // The first weapon has to be free, like the first skin.
    EXPECT_EQ(weapons[0].at("costUnlock"), 0);
    for (size_t i = 0; i < weapons.size(); ++i) {
        const std::string where = "weapons.json /listWeapon/" + std::to_string(i);
        const ojson& weapon = weapons[i];
        EXPECT_THAT(Keys(weapon),
                    ElementsAreArray({"keyID", "nameWeapon", "costUnlock", "rightHandObject", "iconSkin"}))
            << where;
        const ojson& hand = weapon.at("rightHandObject");
        EXPECT_THAT(Keys(hand), ElementsAreArray({"model", "position", "rotation", "scale", "listColor"})) << where;
        ExpectModel(hand.at("model"), "weapons", where);
        EXPECT_TRUE(weapon.at("iconSkin").is_boolean()) << where;

        // listColor recolours the model's own colours, taken in order of first appearance.
        const auto model = models_.find(hand.at("model").get<std::string>());
        // ExpectModel has already reported the missing model, but the test goes on after it.
        // Without this line the end iterator would be read below.
        if (model == models_.end()) continue;
        // Collects the distinct colours in the order the blocks show them: blocks coloured red,
        // blue, red give two entries. A set would lose that order.
        std::vector<glm::vec4> modelColours;
        for (const Block& b : model->second.blocks) {
            if (std::find(modelColours.begin(), modelColours.end(), b.color) == modelColours.end()) {
                modelColours.push_back(b.color);
            }
        }
        // Entries pair up by position, so one too many or too few would leave a colour without its
        // partner. Adding a colour to a weapon model means adding one here too.
        EXPECT_EQ(hand.at("listColor").size(), modelColours.size()) << where;
        for (const auto& c : hand.at("listColor")) EXPECT_TRUE(IsHexColor(c)) << where << ": " << c;
    }
}

TEST_F(TablesContent, DanceCatalogueListsEveryDanceOnceInOrder) {
    const ojson dances = Load("dances.json").at("dances");
    const ojson& types = ids_.at("Dance_Type");
    // Fatal, because the loop below steps through the dances by position while it walks the types,
    // and a shorter list would be read past its end.
    ASSERT_EQ(dances.size(), types.size());
    size_t position = 0;
    for (const auto& [type, value] : types.items()) {
        const std::string where = "dances.json /dances/" + std::to_string(position);
        // The position moves on here, after the text for messages has been made from the old
        // value.
        const ojson& dance = dances[position++];
        EXPECT_THAT(Keys(dance), ElementsAreArray({"obj", "type", "price", "avatar", "isLock", "isEquip"})) << where;
        // Since both lists are walked together, this fixes the order of the catalogue as well: the
        // first dance has to be "Win", the next "Win1", and so on.
        EXPECT_EQ(dance.at("type"), type) << where;
        EXPECT_EQ(dance.at("obj"), type) << where << ": the dance plays the animation state of its name";
        EXPECT_GE(dance.at("price").get<int>(), 0) << where;
        ExpectIcon(dance.at("avatar"), where + "/avatar");
        EXPECT_TRUE(dance.at("isLock").is_boolean() && dance.at("isEquip").is_boolean()) << where;
    }
}

TEST_F(TablesContent, ColourTablesAreParallelAndBright) {
    const ojson colours = Load("colors.json");
    const ojson& body = colours.at("listColorsChar");
    const ojson& second = colours.at("listColors");
    EXPECT_GE(body.size(), 10u);
    // The two lists are parallel, so a colour added to one needs a partner at the same index in
    // the other.
    EXPECT_EQ(body.size(), second.size());
    // Goes over pointers to the two lists, so neither is copied.
    for (const ojson* table : {&body, &second}) {
        for (const auto& c : *table) EXPECT_TRUE(IsHexColor(c)) << c;
    }
}

TEST_F(TablesContent, CountriesHaveAFlagAndNames) {
    const ojson countries = Load("countries.json").at("countrys");
    EXPECT_GE(countries.size(), 10u);
    for (size_t i = 0; i < countries.size(); ++i) {
        const std::string where = "countries.json /countrys/" + std::to_string(i);
        EXPECT_THAT(Keys(countries[i]), ElementsAreArray({"icon", "names"})) << where;
        // The flag is described as a texture with a pattern and colours, not as a rendered icon
        // like those of dances or prizes.
        ExpectTexture(countries[i].at("icon"), where + "/icon");
        const ojson& names = countries[i].at("names");
        // Checked separately because the loop below would pass without a word on an empty list.
        EXPECT_FALSE(names.empty()) << where;
        for (const auto& n : names) EXPECT_TRUE(n.is_string() && !n.get<std::string>().empty()) << where;
    }
}

TEST_F(TablesContent, ChestPrizesAndModeRecordsAreWellFormed) {
    const ojson prizes = Load("chest_prizes.json").at("lstRewardDefine");
    EXPECT_FALSE(prizes.empty());
    for (size_t i = 0; i < prizes.size(); ++i) {
        const std::string where = "chest_prizes.json /lstRewardDefine/" + std::to_string(i);
        const ojson& prize = prizes[i];
        EXPECT_THAT(Keys(prize), ElementsAreArray({"type", "icon", "valueMin", "valueMax"})) << where;
        EXPECT_TRUE(IsEnumName("LuckyReward", prize.at("type"))) << where;
        ExpectIcon(prize.at("icon"), where + "/icon");
        EXPECT_GT(prize.at("valueMin").get<int>(), 0) << where;
        // The two bounds may be equal, which gives a prize of a fixed value. With the check above,
        // both are at least 1.
        EXPECT_LE(prize.at("valueMin").get<int>(), prize.at("valueMax").get<int>()) << where;
    }

    // One record for each special mode a mini-game can start.
    const ojson modes = Load("modes.json").at("dataMode");
    std::set<std::string> seen;
    for (size_t i = 0; i < modes.size(); ++i) {
        const std::string where = "modes.json /dataMode/" + std::to_string(i);
        const ojson& mode = modes[i];
        EXPECT_THAT(Keys(mode), ElementsAreArray({"playMode", "sprMode", "level", "isLock", "isOffer"})) << where;
        EXPECT_TRUE(IsEnumName("PlayMode", mode.at("playMode"))) << where;
        // Collects the modes for the comparison at the end and catches a second record for the
        // same mode.
        EXPECT_TRUE(seen.insert(mode.at("playMode").get<std::string>()).second) << where << ": mode listed twice";
        ExpectIcon(mode.at("sprMode"), where + "/sprMode");
        EXPECT_GE(mode.at("level").get<int>(), 0) << where;
        EXPECT_TRUE(mode.at("isLock").is_boolean() && mode.at("isOffer").is_boolean()) << where;
    }
    // These are the names of PlayMode except Normal. A missing mode fails here, and so does a
    // record for Normal, even though it passes the enumeration check.
    EXPECT_EQ(seen, (std::set<std::string>{"Swimning", "Run_Hit", "Fly", "PigRace", "Boss", "Jump"}));
}

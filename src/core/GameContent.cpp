/*
 * Reads the content folder into one GameContent and collects a problem line for whatever does not
 * fit, instead of stopping at the first. Load first turns block models into templates while sounds
 * and animations load on other threads, then reads the authored templates, the enum names and the
 * tables that use those names, and last the settings. The read helpers check each entry through a
 * ContentReader and append the result to the matching list. Get and LoadShared share one
 * process-wide copy, filled from the folder that SetDir last chose.
 */
#include "core/GameContent.h"

#include <fmt/format.h>

#include <future>

#include "core/ContentReader.h"
#include "core/LoadedOnce.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/ParallelFor.h"
#include "engine/scene/Template.h"

namespace game {

using nlohmann::json;

namespace {

// Builds the JSON path of a list element for problem messages, with the index counted from zero:
// p("/listWeapon", 2) gives "/listWeapon/2", the third weapon.
std::string p(const std::string& base, size_t i) { return base + "/" + std::to_string(i); }

void readSkins(const json& doc, ContentReader& r, std::vector<Data_CharSkin>& out) {
  const json& list = r.Array(doc, "", "listCharSkin");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string at = p("/listCharSkin", i);
    // An entry that is not an object is left out, so the ones after it move up in the output list.
    // A bad field inside an object does not drop the entry, which is still appended.
    if (!r.IsObject(e, at)) continue;
    Data_CharSkin s;
    // The enum fields are read as plain ints and cast afterwards, because the reader looks names
    // up by enum name and knows nothing of the C++ types.
    int type = 0, property = 0;
    r.Get(e, at, "keyID", s.keyID);
    r.Get(e, at, "nameCharSkin", s.nameCharSkin);
    r.Enum(e, at, "type", "CharSkin_Type", type);
    r.Enum(e, at, "property", "Property_CharSkin", property);
    s.type = static_cast<CharSkin_Type>(type);
    s.property = static_cast<Property_CharSkin>(property);
    r.Get(e, at, "valueProperty", s.valueProperty);
    r.Get(e, at, "costUnlock", s.costUnlock);
    r.Get(e, at, "amountVideoAds", s.amountVideoAds);
    r.Get(e, at, "HideOnIOS", s.HideOnIOS);
    r.Get(e, at, "idMaterial", s.idMaterial);
    if (const json* t = r.Picture(e, at, "texure_Skin", false)) s.texure_Skin = *t;
    r.Get(e, at, "iconSkin", s.hasIcon);
    const json& parts = r.Array(e, at, "listComponent");
    for (size_t j = 0; j < parts.size(); ++j) {
      const json& c = parts[j];
      // The path grows with the nesting, so a problem in the second part of the first skin is
      // reported under "/listCharSkin/0/listComponent/1".
      std::string cat = p(at + "/listComponent", j);
      if (!r.IsObject(c, cat)) continue;
      CharSkin_Component part;
      int skeleton = 0;
      r.Enum(c, cat, "skeleton", "CharSkin_Skeleton", skeleton);
      part.skeleton = static_cast<CharSkin_Skeleton>(skeleton);
      r.Get(c, cat, "pos_Skin", part.pos_Skin);
      r.Get(c, cat, "rot_Skin", part.rot_Skin);
      r.Get(c, cat, "sca_Skin", part.sca_Skin);
      r.Get(c, cat, "isSkinMesh", part.isSkinMesh);
      r.Get(c, cat, "obj_3D", part.obj_3D);
      if (const json* t = r.Picture(c, cat, "texture", false)) part.texture = *t;
      r.Get(c, cat, "pos_Skin_Offer", part.pos_Skin_Offer, false);
      r.Get(c, cat, "rot_Skin_Offer", part.rot_Skin_Offer, false);
      r.Get(c, cat, "sca_Skin_Offer", part.sca_Skin_Offer, false);
      s.listComponent.push_back(std::move(part));
    }
    out.push_back(std::move(s));
  }
}

void readWeapons(const json& doc, ContentReader& r, std::vector<WeaponData>& out) {
  const json& list = r.Array(doc, "", "listWeapon");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string at = p("/listWeapon", i);
    if (!r.IsObject(e, at)) continue;
    WeaponData w;
    r.Get(e, at, "keyID", w.keyID);
    r.Get(e, at, "nameWeapon", w.nameWeapon);
    r.Get(e, at, "costUnlock", w.costUnlock);
    r.Get(e, at, "iconSkin", w.hasIcon);
    // The type is tested before the lookup because operator[] on a const json needs the key to
    // exist. A missing or wrongly typed hand object is reported, and the weapon is still added
    // with its default hand values.
    if (e.contains("rightHandObject") && e["rightHandObject"].is_object()) {
      const json& h = e["rightHandObject"];
      std::string hat = at + "/rightHandObject";
      r.Get(h, hat, "model", w.rightHandObject);
      r.Get(h, hat, "position", w.handPosition, false);
      r.Get(h, hat, "rotation", w.handRotation, false);
      r.Get(h, hat, "scale", w.handScale, false);
      const json& colors = r.Array(h, hat, "listColor");
      for (size_t j = 0; j < colors.size(); ++j) {
        engine::vec4 c;
        // An unreadable colour is left out, so later colours take a lower index than they have in
        // the file.
        if (r.Color(colors[j], p(hat + "/listColor", j), c)) w.listColor.push_back(c);
      }
    } else {
      r.Problem(at + "/rightHandObject", "expected {model, position, rotation, scale, listColor}");
    }
    out.push_back(std::move(w));
  }
}

void readDances(const json& doc, ContentReader& r, std::vector<PlayerDance>& out) {
  const json& list = r.Array(doc, "", "dances");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string at = p("/dances", i);
    if (!r.IsObject(e, at)) continue;
    PlayerDance d;
    // The dance plays the animation state of its type's name.
    if (r.Get(e, at, "obj", d.obj)) {
      int state = 0;
      // The number found is thrown away; the call is made for its check that obj is one of the
      // Dance_Type names. It sits inside the successful Get because e["obj"] needs the key to be
      // there.
      r.EnumValue(e["obj"], at + "/obj", "Dance_Type", state);
    }
    r.Enum(e, at, "type", "Dance_Type", d.type);
    r.Get(e, at, "price", d.price);
    // The picture name is derived rather than authored: an obj of "Wave" gives "dance_Wave". It
    // has to be built before d is moved into the list.
    d.avatar = "dance_" + d.obj;
    r.Get(e, at, "isLock", d.isLock);
    r.Get(e, at, "isEquip", d.isEquip);
    out.push_back(std::move(d));
  }
}

// Turns a list of structure names into ids. A name that is not known is dropped, so the result can
// be shorter than the list, or empty; the callers that need at least one structure test for that
// themselves.
std::vector<ID> readIds(const json& list, const std::string& at, ContentReader& r) {
  std::vector<ID> ids;
  if (!list.is_array()) {
    r.Problem(at, "expected a list of structure names");
    return ids;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    int v = 0;
    if (r.EnumValue(list[i], p(at, i), "ID", v)) ids.push_back(static_cast<ID>(v));
  }
  return ids;
}

// Reads two nested levels that both use the key "island": the outer list holds the stages, and
// each stage's own "island" list holds its slots.
void readIslands(const json& doc, ContentReader& r, std::vector<IslandDataScriptable>& out) {
  const json& stages = r.Array(doc, "", "island");
  for (size_t i = 0; i < stages.size(); ++i) {
    std::string at = p("/island", i);
    if (!r.IsObject(stages[i], at)) continue;
    IslandDataScriptable stage;
    const json& slots = r.Array(stages[i], at, "island");
    for (size_t j = 0; j < slots.size(); ++j) {
      const json& s = slots[j];
      std::string sat = p(at + "/island", j);
      if (!r.IsObject(s, sat)) continue;
      IslandData slot;
      int type = 0;
      r.Enum(s, sat, "type", "IslandType", type);
      slot.type = static_cast<IslandType>(type);
      // A missing key is passed on as a null value, which readIds reports as not being a list.
      // Such a slot then also gets the empty-slot problem below, so one missing "id" gives two
      // messages.
      slot.id = readIds(s.contains("id") ? s["id"] : json(), sat + "/id", r);
      // The slot shows one choice button a structure: with none the player could never fill it.
      if (slot.id.empty()) r.Problem(sat + "/id", "a slot needs at least one structure to choose from");
      r.Get(s, sat, "position", slot.position);
      r.Get(s, sat, "rotationY", slot.rotationY, false);
      stage.island.push_back(std::move(slot));
    }
    out.push_back(std::move(stage));
  }
}


// Saved records hold structures as numbers: every name must keep the number the game gives it.
void checkStructureIds(const json& ids, ContentReader& r) {
  // value() throws when called on anything but an object, so the caller has to test ids first, as
  // Load does.
  const json& table = ids.value("ID", json());
  if (!table.is_object()) return r.Problem("/ID", "expected the structure names with their numbers");
  for (int i = 0; i < kIdCount; ++i) {
    const char* name = IdName(static_cast<ID>(i));
    const json& v = table.value(name, json());
    // A name missing from the table comes back as null, which differs from every number, so this
    // one comparison catches both a missing name and a wrong number.
    if (v != i) r.Problem(std::string("/ID/") + name, "must be " + std::to_string(i) + ", the number saved records use");
  }
  // The loop above finds game names that the file lacks or misnumbers; this one goes the other way
  // and finds names in the file that the game does not know.
  for (auto it = table.begin(); it != table.end(); ++it) {
    ID known;
    if (!IdFromName(it.key(), known)) r.Problem("/ID/" + it.key(), "is not a structure of the game");
  }
}

constexpr const char* kKeyCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Both letter cases are listed, so an id passes in capitals, small letters or a mixture.
constexpr const char* kHexDigits = "0123456789abcdefABCDEF";

// The ad SDK's key and unit ids: only their form is checked, and the message never repeats the value.
void checkAdSetting(const nlohmann::json& settings, const char* name, size_t length, const char* alphabet,
                    const char* expected, const std::string& file, std::vector<std::string>& problems) {
  const nlohmann::json& v = settings.value(name, nlohmann::json());
  // The type is tested first, since get<std::string>() throws on a value that is not text. A
  // missing setting arrives as null and so fails here like a malformed one.
  if (v.is_string() && v.get<std::string>().size() == length &&
      v.get<std::string>().find_first_not_of(alphabet) == std::string::npos)
    return;
  problems.push_back(file + ": /" + name + ": expected " + expected);
}

}  // namespace

namespace {
// The static is set from the build's folder on the first call and handed out by reference, which
// lets SetDir replace it in place. Changing it later does not reload content already read.
std::filesystem::path& contentDir() {
  static std::filesystem::path dir = BR_CONTENT_DIR;
  return dir;
}
}  // namespace

std::filesystem::path GameContent::Dir() { return contentDir(); }
void GameContent::SetDir(const std::filesystem::path& dir) { contentDir() = dir; }

// The model name is appended as it stands, with no file extension. Load passes this string as the
// template's source, so code that looks a model's template up by source must build the name here
// too.
std::string GameContent::ModelTemplateFile(const std::filesystem::path& dir, const std::string& model) {
  return (dir / "models").string() + "/" + model;
}

// Scans in load order, so the first of two models with the same name is found. The pointer refers
// into the models vector and stays valid only while that vector is not changed.
const BlockModel* GameContent::FindModel(const std::string& name) const {
  for (const BlockModel& m : models)
    if (m.name == name) return &m;
  return nullptr;
}

// A block model becomes a template: one child cube per block, in build order. Thousands of blocks make
// this a large share of loading, so the models are made into templates side by side.
constexpr unsigned kModelThreads = 4;
// Runs on several threads at once, so it reads nothing but its own model and returns a new value
// without touching shared state.
static json blockTemplate(const BlockModel& m) {
  // Starting from an explicit array keeps "children" an empty list for a model without blocks; a
  // default json value would be null.
  json children = json::array();
  for (size_t i = 0; i < m.blocks.size(); ++i) {
    const Block& b = m.blocks[i];
    // Each block is placed at its stored position as it is, and blockSize sets only the cube's
    // scale. The extra braces around the component make a list holding one object, not the object
    // itself.
    children.push_back({{"name", "Block_" + std::to_string(i)},
                        {"position", {b.position.x, b.position.y, b.position.z}},
                        {"scale", {m.blockSize, m.blockSize, m.blockSize}},
                        {"components", {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", {b.color.r, b.color.g, b.color.b, b.color.a}}}}}});
  }
  return {{"name", m.name}, {"children", std::move(children)}};
}

// Call it on a fresh GameContent: the table readers append to the lists and nothing here empties
// them. Problems do not end the load, so one run lists the faults of all the tables together.
bool GameContent::Load(const std::filesystem::path& dir, std::vector<std::string>& problems) {
  // Success is judged by whether the list grew, so the caller may pass one that already holds
  // problems from elsewhere.
  size_t before = problems.size();
  auto file = [&](const char* rel) { return (dir / rel).string(); };
  // Reads one table file and hands it to `read` (nothing more when the file is missing or broken).
  auto table = [&](const char* rel, const auto& read) {
    // A null document means that reading it already failed and was reported, so only a document of
    // another wrong type, such as a list, gets the message about expecting an object.
    json doc = ReadJsonFile(file(rel), problems);
    ContentReader r(file(rel), problems);
    if (doc.is_object()) read(doc, r);
    else if (!doc.is_null()) r.Problem("/", "expected an object");
  };

  // Templates name clips, controllers and models, but only building them (the check) looks the names
  // up, so sounds and animations load beside the templates; their problems are listed in the same
  // order whichever is done first. Templates before the tables, whose icons name models. A missing
  // folder is a problem of its own: without it every template naming one of its clips would go silent
  // or still.
  std::vector<std::string> soundProblems, animationProblems;
  // Each task writes to its own problem list, so the threads need no lock on the shared one. Those
  // lists are declared before the futures, and the future of an async task waits when it is
  // destroyed, so the lists outlive the tasks even if Load leaves early through an exception.
  auto sounds = std::async(std::launch::async, [&] { engine::SoundLibrary::Get().LoadDirectory(dir / "sounds", soundProblems); });
  auto animations = std::async(std::launch::async, [&] {
    engine::AnimationLibrary::Get().LoadDirectory(dir / "animations", animationProblems);
  });
  LoadBlockModelFolder(dir / "models", models, problems);
  // The vector gets its full size up front, so each worker writes only its own slot and nothing is
  // reallocated while they run.
  std::vector<json> blockTemplates(models.size());
  engine::ParallelFor(models.size(), kModelThreads, [&](size_t i) { blockTemplates[i] = blockTemplate(models[i]); });
  auto& templates = engine::TemplateLibrary::Get();
  // The library is filled on this thread alone and in model order, which keeps the order of its
  // problems the same from run to run. Each built template is moved out, leaving its slot in
  // blockTemplates used up.
  for (size_t i = 0; i < models.size(); ++i)
    templates.Add(std::move(blockTemplates[i]), ModelTemplateFile(dir, models[i].name), problems);
  // The task's problem list may be read only after this wait, because until then the other thread
  // can still be appending to it.
  sounds.wait();
  problems.insert(problems.end(), soundProblems.begin(), soundProblems.end());
  animations.wait();
  problems.insert(problems.end(), animationProblems.begin(), animationProblems.end());
  templates.LoadDirectory(dir / "templates", problems);

  json ids = ReadJsonFile(file("tables/ids.json"), problems);
  if (ids.is_object()) {
    // The tables below give their enum values as names, so the names must be set before the first
    // of them is read.
    ContentReader::SetEnums(ids);
    ContentReader r(file("tables/ids.json"), problems);
    checkStructureIds(ids, r);
  } else if (!ids.is_null()) {
    ContentReader(file("tables/ids.json"), problems).Problem("/", "expected an object");
  }

  // The order of the tables from here on decides the order in which their problems are listed.
  table("tables/skins.json", [&](const json& doc, ContentReader& r) {
    readSkins(doc, r, listCharSkin);
  });
  table("tables/weapons.json", [&](const json& doc, ContentReader& r) {
    readWeapons(doc, r, listWeapon);
  });
  table("tables/dances.json", [&](const json& doc, ContentReader& r) {
    readDances(doc, r, dances);
  });
  table("tables/islands.json", [&](const json& doc, ContentReader& r) {
    readIslands(doc, r, island);
  });
  table("tables/build_order.json", [&](const json& doc, ContentReader& r) {
    int type = 0;
    r.Enum(doc, "", "type", "IslandType", type);
    buildAnimal.type = static_cast<IslandType>(type);
    buildAnimal.builds = readIds(doc.contains("builds") ? doc["builds"] : json(), "/builds", r);
    // This looks at the names that were accepted, so a list made up only of unknown names is
    // reported as well as an empty one.
    if (buildAnimal.builds.empty()) r.Problem("/builds", "the build order needs at least one structure");
  });
  table("tables/structures.json", [&](const json& doc, ContentReader& r) {
    const json& list = r.Array(doc, "", "prefabs");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!r.IsObject(list[i], p("/prefabs", i))) continue;
      Prefab pf;
      int id = 0;
      r.Enum(list[i], p("/prefabs", i), "id", "ID", id);
      pf.id = static_cast<ID>(id);
      r.Get(list[i], p("/prefabs", i), "prefab", pf.prefab);
      // Moving pf must be the last use of it in the pass; each pass starts with a new one.
      prefabsBuild.prefabs.push_back(std::move(pf));
    }
  });
  table("tables/colors.json", [&](const json& doc, ContentReader& r) {
    // The pairs hold pointers to the two member lists, so one loop body reads both and still
    // appends to the right one.
    for (auto [key, out] : {std::pair{"listColorsChar", &listColorsChar}, std::pair{"listColors", &listColors}}) {
      const json& list = r.Array(doc, "", key);
      for (size_t i = 0; i < list.size(); ++i) {
        engine::vec4 c;
        if (r.Color(list[i], p(std::string("/") + key, i), c)) out->push_back(c);
      }
    }
    // Accepted colours are counted, not entries in the file. With ten entries in each list and one
    // unreadable in listColors, the sizes are 9 and 10, and both the bad colour and the mismatch
    // are reported.
    if (listColors.size() != listColorsChar.size())
      r.Problem("/listColors", "must have as many colours as listColorsChar");
  });
  table("tables/countries.json", [&](const json& doc, ContentReader& r) {
    const json& list = r.Array(doc, "", "countrys");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!r.IsObject(list[i], p("/countrys", i))) continue;
      Country c;
      if (const json* icon = r.Picture(list[i], p("/countrys", i), "icon", false)) c.icon = *icon;
      const json& names = r.Array(list[i], p("/countrys", i), "names");
      // A name that is not text is reported and left out, and the emptiness test after the loop
      // counts what is left. A names list of [1, 2] therefore gives three problems: two for the
      // entries and one for having no name.
      for (size_t j = 0; j < names.size(); ++j)
        if (names[j].is_string()) c.names.push_back(names[j].get<std::string>());
        else r.Problem(p(p("/countrys", i) + "/names", j), "expected a text");
      if (c.names.empty()) r.Problem(p("/countrys", i) + "/names", "a country needs at least one name");
      countrys.push_back(std::move(c));
    }
  });
  table("tables/chest_prizes.json", [&](const json& doc, ContentReader& r) {
    const json& list = r.Array(doc, "", "lstRewardDefine");
    // Every chest of the room draws from this list.
    if (list.is_array() && list.empty()) r.Problem("/lstRewardDefine", "needs at least one prize");
    for (size_t i = 0; i < list.size(); ++i) {
      S_ChestRewardInfo info;
      int type = 0;
      std::string at = p("/lstRewardDefine", i);
      if (!r.IsObject(list[i], at)) continue;
      r.Enum(list[i], at, "type", "LuckyReward", type);
      info.type = static_cast<LuckyReward>(type);
      if (const json* icon = r.Picture(list[i], at, "icon", true)) info.icon = *icon;
      r.Get(list[i], at, "valueMin", info.valueMin);
      r.Get(list[i], at, "valueMax", info.valueMax);
      // Equal limits are allowed and stand for a fixed amount: 50 and 50 pass, while 50 and 40 are
      // reported.
      if (info.valueMax < info.valueMin) r.Problem(at + "/valueMax", "is below valueMin");
      rewardDefine.lstRewardDefine.push_back(std::move(info));
    }
  });
  table("tables/modes.json", [&](const json& doc, ContentReader& r) {
    const json& list = r.Array(doc, "", "dataMode");
    for (size_t i = 0; i < list.size(); ++i) {
      DataMode m;
      int mode = 0;
      std::string at = p("/dataMode", i);
      // As with the other tables, the test comes before any field is read, since a lookup by key
      // needs an object.
      if (!r.IsObject(list[i], at)) continue;
      r.Enum(list[i], at, "playMode", "PlayMode", mode);
      m.playMode = static_cast<PlayMode>(mode);
      if (const json* icon = r.Picture(list[i], at, "sprMode", true)) m.sprMode = *icon;
      r.Get(list[i], at, "level", m.level);
      r.Get(list[i], at, "isLock", m.isLock, false);
      r.Get(list[i], at, "isOffer", m.isOffer, false);
      dataMode.push_back(std::move(m));
    }
  });
  settings = ReadJsonFile(file("settings.json"), problems);
  // value() throws on anything but an object. With an empty object in place of a missing or broken
  // file, the checks below can run, and each reports its own setting as absent.
  if (!settings.is_object()) settings = json::object();
  // The tests run from left to right and stop at the first failure, so the text is taken out only
  // once it is known to be text. Length and characters are both checked, as 22 characters could
  // still include a space or a dash.
  if (const json& k = settings.value("attributionDevKey", json()); !k.is_string() || k.get<std::string>().size() != 22 ||
      k.get<std::string>().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
    problems.push_back(file("settings.json") + ": /attributionDevKey: expected 22 letters and digits");
  checkAdSetting(settings, "maxSdkKey", 86, kKeyCharacters, "86 letters, digits, \"-\" and \"_\"", file("settings.json"), problems);
  checkAdSetting(settings, "rewardedAdUnitId", 16, kHexDigits, "16 hexadecimal digits", file("settings.json"), problems);
  checkAdSetting(settings, "rewardedAdUnitIdIOS", 16, kHexDigits, "16 hexadecimal digits", file("settings.json"), problems);
  // The null default is not a boolean, so leaving the setting out is a problem rather than a
  // silent false.
  if (const json& b = settings.value("isIOS", json()); !b.is_boolean())
    problems.push_back(file("settings.json") + ": /isIOS: expected true or false");
  // rfind with a start position of 0 can match only at the very beginning, which makes it a prefix
  // test that does not search the rest of the text.
  for (const char* page : {"storePageAndroid", "storePageIOS"})
    if (const json& a = settings.value(page, json()); !a.is_string() || a.get<std::string>().rfind("https://", 0) != 0)
      problems.push_back(file("settings.json") + ": /" + page + ": expected a store page address starting with https://");
  if (const json& id = settings.value("attributionAppId", json()); !id.is_string() || id.get<std::string>().empty())
    problems.push_back(file("settings.json") + ": /attributionAppId: expected the app's identifier as a text");

  // The lists keep whatever could be read even when this is false, so the caller decides whether
  // to go on with partial content.
  return problems.size() == before;
}

namespace {
// A function-local static is built on first use, so the shared content does not depend on the
// order in which global objects are initialised.
LoadedOnce<GameContent>& shared() {
  static LoadedOnce<GameContent> c;
  return c;
}
// The folder is looked up when loading runs, not when the program starts, which is why SetDir
// still has an effect up to that moment.
bool loadFromDir(GameContent& c, std::vector<std::string>& problems) { return c.Load(GameContent::Dir(), problems); }
}  // namespace

// Passes the same loader as Get, so both fill the same copy from the same folder; this one also
// hands the problems to the caller.
bool GameContent::LoadShared(std::vector<std::string>& problems) { return shared().Load(loadFromDir, problems); }

const GameContent& GameContent::Get() { return shared().Get(loadFromDir); }

}  // namespace game

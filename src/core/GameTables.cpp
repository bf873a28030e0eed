/*
 * Converts the game's enumerations to names and, for structure ids, names back to values. Both id
 * conversions share one array indexed by the id's integer, while the result and mode names come
 * from switches with a fallback.
 */
#include "core/GameTables.h"

namespace game {

namespace {
// The position is the ID value, so a new structure needs the same place here and in the enum, plus
// a higher kIdCount. A list that falls short would end in null pointers, which IdFromName cannot
// compare with.
constexpr const char* kIdNames[kIdCount] = {
    "NONE",
    "Animal_Chicken",
    "Animal_Pig",
    "Animal_Crab",
    "Animal_Bat",
    "Animal_Dog",
    "Animal_Fish",
    "Animal_Frog",
    "Animal_Deer",
    "Animal_Beaver",
    "Animal_Bee",
    "Animal_Macaw",
    "Animal_Snail",
    "Animal_TRex",
    "Animal_Turtle",
    "Animal_Squirrel",
    "House_1",
    "House_2",
    "House_3",
    "House_4",
    "House_5",
    "House_6",
    "House_7",
    "House_8",
    "House_9",
    "Statue_1",
    "Statue_2",
    "Statue_3",
    "Statue_4",
    "Statue_5",
    "Statue_6",
    "Statue_7",
    "Statue_8",
    "Statue_9",
    "Fly_1",
    "Fly_2",
    "Fly_3",
    "Fly_4",
    "Fly_5",
    "Fly_6",
    "Fly_7",
    "Fly_8",
    "Fly_9",
    "Animal_RFE_Wolf",
    "Animal_RFE_Pig",
    "Animal_RFE_Ostrich",
    "Animal_RFE_Penguin",
    "Ostrich_RFE_Elk",
    "Ostrich_RFE_Spider",
    "Ostrich_RFE_Scorpion",
    "Ostrich_RFE_Bee",
    "Ostrich_RFE_Beaver",
    "Statue_10",
    "Statue_11",
    "Animal_Chicken_Other",
    "Animal_Imposter",
    "Animal_Fox",
    "Animal_Emoji",
    "Animal_MadBull",
    "Animal_Cackatoo",
    "Animal_Robot",
    "Animal_CatGreen",
    "Animal_Dog_2",
    "Animal_IronMan",
    "Animal_Snoopy",
    "Animal_StupidTrex",
    "Animal_WarsTank",
    "Animal_Watermelon"};
}  // namespace

const char* GameResultName(GameResult r) {
  switch (r) {
    case GameResult::win: return "win";
    case GameResult::lose: return "lose";
    case GameResult::exit: return "exit";
  }
  return "exit";
}

const char* PlayModeName(PlayMode m) {
  switch (m) {
    case PlayMode::Normal: return "Normal";
    case PlayMode::Swimning: return "Swimning";
    case PlayMode::Run_Hit: return "Run_Hit";
    case PlayMode::Fly: return "Fly";
    case PlayMode::PigRace: return "PigRace";
    case PlayMode::Boss: return "Boss";
    case PlayMode::Jump: return "Jump";
  }
  return "Normal";
}

const char* IdName(ID id) {
  int i = static_cast<int>(id);
  // An ID can hold any int, so the range is checked before indexing: 67 gives "Animal_Watermelon",
  // while 68 and -1 give "NONE".
  return i >= 0 && i < kIdCount ? kIdNames[i] : "NONE";
}

// The match is exact and case-sensitive. "NONE" is found too and returns true with value 0; on
// failure `out` keeps its old value.
bool IdFromName(std::string_view name, ID& out) {
  for (int i = 0; i < kIdCount; ++i)
    if (name == kIdNames[i]) {
      out = static_cast<ID>(i);
      return true;
    }
  return false;
}

}  // namespace game

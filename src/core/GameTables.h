#pragma once
// The shared identifiers of the game: structure ids, enumerations stored as integers in the record,
// collider tags and store keys. The content tables name these values; content/tables/ids.json mirrors
// them and a test keeps the two equal.
#include <string_view>

namespace game {

// Structure identifiers, stored as their integer in the save record.
enum ID : int {
  NONE = 0,
  Animal_Chicken = 1,
  Animal_Pig = 2,
  Animal_Crab = 3,
  Animal_Bat = 4,
  Animal_Dog = 5,
  Animal_Fish = 6,
  Animal_Frog = 7,
  Animal_Deer = 8,
  Animal_Beaver = 9,
  Animal_Bee = 10,
  Animal_Macaw = 11,
  Animal_Snail = 12,
  Animal_TRex = 13,
  Animal_Turtle = 14,
  Animal_Squirrel = 15,
  House_1 = 16,
  House_2 = 17,
  House_3 = 18,
  House_4 = 19,
  House_5 = 20,
  House_6 = 21,
  House_7 = 22,
  House_8 = 23,
  House_9 = 24,
  Statue_1 = 25,
  Statue_2 = 26,
  Statue_3 = 27,
  Statue_4 = 28,
  Statue_5 = 29,
  Statue_6 = 30,
  Statue_7 = 31,
  Statue_8 = 32,
  Statue_9 = 33,
  Fly_1 = 34,
  Fly_2 = 35,
  Fly_3 = 36,
  Fly_4 = 37,
  Fly_5 = 38,
  Fly_6 = 39,
  Fly_7 = 40,
  Fly_8 = 41,
  Fly_9 = 42,
  Animal_RFE_Wolf = 43,
  Animal_RFE_Pig = 44,
  Animal_RFE_Ostrich = 45,
  Animal_RFE_Penguin = 46,
  Ostrich_RFE_Elk = 47,
  Ostrich_RFE_Spider = 48,
  Ostrich_RFE_Scorpion = 49,
  Ostrich_RFE_Bee = 50,
  Ostrich_RFE_Beaver = 51,
  Statue_10 = 52,
  Statue_11 = 53,
  Animal_Chicken_Other = 54,
  Animal_Imposter = 55,
  Animal_Fox = 56,
  Animal_Emoji = 57,
  Animal_MadBull = 58,
  Animal_Cackatoo = 59,
  Animal_Robot = 60,
  Animal_CatGreen = 61,
  Animal_Dog_2 = 62,
  Animal_IronMan = 63,
  Animal_Snoopy = 64,
  Animal_StupidTrex = 65,
  Animal_WarsTank = 66,
  Animal_Watermelon = 67,
};

inline constexpr int kIdCount = 68;  // NONE plus every structure

enum class IslandType : int {
  House = 0,
  Animal = 1,
  Statue = 2,
  Fly = 3,
};

enum class Dance_Type : int {
  Win = 0,
  Win1 = 1,
  Win2 = 2,
  Win3 = 3,
  Win4 = 4,
  Win5 = 5,
  Win6 = 6,
  Win7 = 7,
  Win8 = 8,
};

enum class PlayMode : int {
  Normal = 0,
  Swimning = 1,
  Run_Hit = 2,
  Fly = 3,
  PigRace = 4,
  Boss = 5,
  Jump = 6,
};

enum class GameResult : int {
  win = 0,
  lose = 1,
  exit = 2,
};

enum class Property_CharSkin : int {
  None = 0,
  Move_Speed = 1,
  Range = 2,
  Gold = 3,
};

enum class CharSkin_Skeleton : int {
  None = 0,
  Head = 1,
  Pants = 2,
  L_Hand = 3,
  Spine2 = 4,
  L_Foot = 5,
  R_Foot = 6,
  Spine = 7,
  R_Hand = 8,
  L_Shoulder = 9,
  L_Arm = 10,
  L_ForeArm = 11,
};

enum class CharSkin_Type : int {
  None = 0,
  Hat = 1,
  Pants = 2,
  Shield = 3,
  Set = 4,
};

enum class LuckyReward : int {
  None = 0,
  Gold = 1,
};

// Collider tags compared by the runner's contacts and ray test (exact, case-sensitive).
namespace Tag {
inline constexpr std::string_view Stickman_Idle = "Stickman_Idle";
inline constexpr std::string_view Puzzle = "Puzzle";
inline constexpr std::string_view Puzzle_Cube = "Puzzle_Cube";
inline constexpr std::string_view Puzzle_Jump = "Puzzle_Jump";
inline constexpr std::string_view Puzzle_Swim = "S";
inline constexpr std::string_view Puzzle_Fly = "F";
inline constexpr std::string_view Puzzle_Complete = "Puzzle_Complete";
inline constexpr std::string_view Puzzle_Spin = "Puzzle_Spin";
inline constexpr std::string_view Puzzle_House = "Puzzle_House";
inline constexpr std::string_view Puzzle_Chest = "Puzzle_Chest";
inline constexpr std::string_view Stickman_Fight = "Stickman_Fight";
inline constexpr std::string_view Puzzle_Lava = "Puzzle_Lava";
inline constexpr std::string_view Puzzle_Key = "Puzzle_key";
inline constexpr std::string_view Booster_Speed = "BS";
inline constexpr std::string_view Animal_Run = "A";
inline constexpr std::string_view WeaponChange = "W";
inline constexpr std::string_view Player = "Player";
}  // namespace Tag

namespace KEY {
inline constexpr std::string_view GAME_DATA = "gamedata";
}

namespace G {
inline constexpr std::string_view SOUND = "S";
inline constexpr std::string_view VIBRATION = "V";
}  // namespace G

// The names of a few enumerations, as the content and analytics use them.
const char* GameResultName(GameResult r);
const char* PlayModeName(PlayMode m);
const char* IdName(ID id);
// Looks a name up in one of the enumerations of content/tables/ids.json; false when unknown.
bool IdFromName(std::string_view name, ID& out);

}  // namespace game

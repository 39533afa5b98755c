#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/ref.h"

namespace tavu {

class Item;
struct rob_target_info;

namespace UIFeaturePlunder {

/// A unit of a squad text: the character (id 0) or a pet, with its level, star and awakening.
struct id_and_level_and_star_awaken {
  int id = 0;
  int level = 0;
  int star = 0;
  int awaken = 0;
};
/// A unit of a health text and the share of its health left.
struct id_and_LefthpPer {
  int id = 0;
  float hpper = 0;
};
/// A buff of a raid: 0 the attacker's, 1 the defender's.
struct buffdetail {
  int buffType = 0;
  int buffid = 0;
};
/// A round of a raid still to fight, against the target's squad of that round.
struct RoundInfo {
  int RoundIndex = 0;
  std::vector<id_and_level_and_star_awaken> idandlevelandstarlst;
};
/// One of the player's own defence squads: unit ids, -1 an empty place.
struct MyRoundInfo {
  int RoundIndex = 0;
  std::vector<int> ids;
};
/// The raid in progress.
struct CurrentPlunderInfo {
  int plunderMazeId = 0;
  int plunderTargetId = 0;
  int PlunderRoundIndex = 0;
  std::vector<int> UsedUnit;
  DateTime PlunderStartTime;
};

/// The player's three defence squads while the defence panel edits them.
inline std::vector<MyRoundInfo> MyRound;

std::vector<id_and_level_and_star_awaken> defendsquads(std::string_view defendsquad);
std::vector<id_and_LefthpPer> defendsquadsLeft(std::string_view defendsquad);
std::vector<buffdetail> GetBuffsByString(std::string_view buffstr, int type);
std::string GetBufIconNameByBuffId(int bufId);
/// Everything that a raid of three stars wins.
std::vector<Ref<Item>> GetCanPlunderSources(const rob_target_info& robtarget);
/// The rounds fought against that target.
int GetPlunderCountByTargetId(int id);
/// The rounds after the first `plunderTimes`.
std::vector<RoundInfo> GetRoundInfo(const rob_target_info& robtarget, int plunderTimes);

/// The character has fought in an earlier round of the raid in progress.
bool CheckCharaUnitHaveBattled();
/// The player's own pets that haven't fought a raid today.
int GetLeftCanFightUnit();
/// Until the units' rest ends at the next 05:00; empty at its end.
std::string GetUnitCoolDownTime();
/// The character, then the player's own pets by power.
std::vector<int> GetAllMyWarrors();
/// The same, with the pets that rest today last.
std::vector<int> GetAllMyWarrorsInStartPlunder();

/// `MyRound` afresh from the settings.
void InitMyRoundInfo();
/// The strongest pets into the first two squads by turns, and the character into the third.
void AutoSetDefenceArray();
/// The units placed over the squads of `MyRound`.
int GetMyCurrentDefensiveWarrorCount();

}  // namespace UIFeaturePlunder

/// The rounds of a raid.
inline constexpr int kRounds = 3;

/// A squad's place that holds no unit.
inline constexpr int kEmpty = -1;

}  // namespace tavu

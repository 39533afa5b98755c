#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct rob_battle_info;
struct rob_result_info;
struct rob_target_info;

namespace UIFeaturePlunder {

/// A raid after its latest round.
struct PlunderResult {
  int RoundIndex = 0;
  bool Success = true;
  std::string score = "0:0";
  int nextRoundAwardCount = 0;
  int star = 0;
  std::vector<Ref<Item>> Awards;
};
/// A unit of one side of a round, with the health it had left.
struct PlunderUnitResult {
  int Unitid = 0;
  bool IsChara = false;
  int IsVip = 0;
  std::string avter;
  std::string name;
  int Star = 1;
  int Level = 1;
  int Awaken = 0;
  int Quality = 1;
  float hp_per = 0;
};

PlunderResult getPlunderRoundResult(const rob_result_info& resultinfo, const rob_target_info& target);
/// What the raid's stars won, one item an id.
std::vector<Ref<Item>> GetCurrentPlunderAllAwards(const rob_result_info& result);
/// The loot that a record shows.
std::vector<Ref<Item>> GetPlunderSource(const rob_result_info& robresult);
/// The finished raids of the player (`type` 1) or on the player (0): the first 20, newest first.
std::vector<Ref<rob_result_info>> GetPlunderRecordLst(int type);
/// Newest first; one without a start time keeps its place.
std::vector<Ref<rob_result_info>>& SortPlunderRecordLstByTime(std::vector<Ref<rob_result_info>>& list);
/// The fought rounds of a raid, by round.
std::vector<Ref<rob_battle_info>> GetRobBattleInfoByRobId(int RobId);
Ref<rob_result_info> GetRobResultInfoByRobId(int RobId, bool isChara);
std::vector<PlunderUnitResult> GetUnitResultLst(std::string_view unitLst, std::string_view unitResultLst, int Charaid,
                                                std::string_view name, std::string_view avta, int isVip);
/// Every unit of the squad at full health, as a health text.
std::string GetRobBattleDefendSquadHpLeftSrt(std::string_view defend_squad);

}  // namespace UIFeaturePlunder

/// A raid's result once its raider gave it up.
inline constexpr int kGivenUp = -3;

}  // namespace tavu

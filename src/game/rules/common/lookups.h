#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace tavu {

struct monster_config;
struct today_leader_board_info;

/// Names and icons. An id without a row gives an empty result.
namespace UIFeatureCommon {

std::string GetItemIcon(int itemid);
std::string GetItemName(int itemid);
/// What stands before the first "*", if anything does.
std::string GetReallBufName(std::string_view name);
std::string GetCareer(int career);
std::string GetReBornIcon(int idx);
std::string GetStarIcon(int star);
std::string GetWakeUpStarIcon(int star);
inline std::string GetDificultyIcon(int dificulty) { return GetStarIcon(dificulty); }
Ref<monster_config> GetMonsterByMonstreId(int monsterId);
/// The name of the entry's ladder group.
std::string GetLevelGroup(const today_leader_board_info& info);
std::string GetServerNameByServerId(int ServerId);
std::string GetServerNameByCharacterId(int Id);

bool CheckInterServerIsUnLocked();
bool CheckMoBaiIsUnLocked();

}  // namespace UIFeatureCommon
}  // namespace tavu

#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Profession;
struct profession_config;

namespace UIFeatureChara {

/// The base profession of each career that the server offers.
const std::vector<Ref<Profession>>& GetProfs();
/// Their rows, in table order.
std::vector<Ref<profession_config>> GetCareerTypeList();
Ref<profession_config> GetProfessionConfigByProfressionId(int profession_id);

/// The VIP level of a stored character; 0 if there is none.
int IsVip(int CharaId);
/// Whether only a rebirth would let the level rise.
bool CheckHaveReachMaxLevel(int level, int reborn);

/// A stored character's gold or diamonds; 0 for any other currency.
int GetCurrency(int CharacterID, int cID);

}  // namespace UIFeatureChara
}  // namespace tavu

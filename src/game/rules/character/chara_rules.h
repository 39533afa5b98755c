#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Evolve;
class Player;
class Profession;
struct profession_config;
struct reborn_config;

namespace UIFeatureChara {

// The local player's place in its chain of professions and rebirth.

/// Its profession is followed by nothing, or by the rebirth.
bool CheckCurProfessionTheLastOfBirth();
bool CheckBirthMax();
bool CheckIsCurProf(int profid);
/// The slot of that `EquipmentSlotType` is open.
bool CheckEquipSlotIsEnable(int slotType);
/// Whether only a rebirth would let the level rise.
bool CheckHaveReachMaxLevel(int level, int reborn);

/// The base profession of each career that the server offers.
const std::vector<Ref<Profession>>& GetProfs();
/// Their rows, in table order.
std::vector<Ref<profession_config>> GetCareerTypeList();
Ref<profession_config> GetProfessionConfigByProfressionId(int profession_id);
/// The row of the profession after the player's, at the local player's rebirth level; empty if a rebirth comes next.
Ref<profession_config> GetNextProf(const Ref<Player>& c);
/// The local player's chain without its rebirth step. A copy: the chain itself stays whole.
std::vector<Ref<Evolve>> GetCurBirthProfessions();
/// The row of the next rebirth; empty, with an error, after the last one.
Ref<reborn_config> GetCurRebornConfig();
/// What the next rebirth changes, and what it adds, with their line breaks.
std::string GetChangeAfterRebirth();
std::string GetAddRewardAfterRebirth();
/// The name of the class's main attribute, and the picture of its title.
std::string GetProfMainPropName(const Ref<Player>& c);
std::string GetProfImgName(const Ref<Player>& c);

/// The VIP level of a stored character; 0 if there is none.
int IsVip(int CharaId);
/// A stored character's gold or diamonds; 0 for any other currency.
int GetCurrency(int CharacterID, int cID);

}  // namespace UIFeatureChara
}  // namespace tavu

#pragma once

#include <string>
#include <vector>

#include "data/adventure_rules.h"
#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "game/rules/shop/shop_rules.h"

namespace tavu {

struct id_and_num;
struct monster_config;
struct pet_adventure_attrib_config;
struct pet_adventure_info;
struct pet_adventure_stage_config;
struct pet_config;
struct pet_info;

/// The treasure hunt, read from the stores. None of these changes a store.
namespace UIFeaturePet {

using AdventureRules::AdventureAttrib_result;
using AdventureRules::AdventureSkill_result;
using AdventureRules::Keyed;
using AdventureRules::PetAdventure_effect;
using UIFeatureShop::Pair;

/// One award of a mission. `IsDiamond`: the mission came from a paid refresh.
struct PetAdventure_Award {
  int Awardid = 0;
  int AwardCount = 0;
  int AwardRate = 0;
  bool IsDiamond = false;
};

/// A team slot's pet set against the monster at the same position.
struct AdventurePetAndMonsterAttrib_result {
  Ref<pet_config> pet;
  Ref<monster_config> monster;
  std::vector<AdventureAttrib_result> pet_attribs;
  std::vector<AdventureAttrib_result> monster_attribs;
};

/// Pet ids in team slots 1 to 3, 0 for an empty slot; idle own pets count, and those out on this mission itself.
PetAdventure_effect GetPetAdventureEffect(int adventure_instance_id, int pet_1, int pet_2, int pet_3,
                                          bool UseDamondAddRate);
int getExpByDuration(int duration, int rare);
/// The player's own pet of that kind, idle when `need_free` is 1.
Ref<pet_info> GetPetInfoInstance(int pet_id, int need_free);

Ref<pet_adventure_attrib_config> GetAdventureAttribConfigByAttrType(int type);
Ref<pet_adventure_stage_config> GetAdvanturestage(const pet_adventure_info& adventure);
/// In the stage's order, which pairs them with the team slots.
std::vector<Ref<monster_config>> GetAdvantureMonsters(const pet_adventure_stage_config& adventureStage);
/// The stage's name in its rarity's colour; empty for an unknown stage or rarity.
std::string GetAdvantureName(const pet_adventure_info& adventure);
Ref<pet_adventure_info> GetPetAdventureInstance(int adventure_instance_id);
int GetPetAdventureScore(int adventure_instance_id, int pet);
/// Own pets less the team places of the running missions.
int GetFreePetCountInAdvanter();
/// Empty when the mission puts no requirement on its pets.
std::vector<id_and_num> GetConditionsByAdventureInstanceId(int adventureId);
bool CheckPetIsMatch(const pet_info& pet, const std::vector<id_and_num>& cond);
/// The idle own pets that meet the requirements, each alone in the team: highest score first, ties in store order.
Keyed<PetAdventure_effect> GetBestPetForAdventure(int adventure_instance_id);
/// The best pet for each monster, padded with 0 to three; empty when there are too few.
std::vector<int> GetSuitablePetForAdventure(int adventure_instance_id);
/// The best pets by level.
std::vector<std::pair<int, PetAdventure_effect>> GetPet_Adventure_effect_list_SortByLevel(int adventureId);
/// Diamonds for the next extra mission today; 0 when it can't be priced.
int GetBuyAdventureCount();
/// How many extra missions a player without VIP may buy a day.
int GetNotVipCanBuyAdventureTimes();

/// Awards "(id,count),(id,count)" at one chance each.
std::vector<PetAdventure_Award> GetAdventureAwardList(const std::string& awardstr, int lootRate);
/// With the proposed team.
std::vector<PetAdventure_Award> GetAdventureBestAwardLst(const pet_adventure_info& adventure_info);
std::vector<PetAdventure_Award> GetAdventurAwardLst(const pet_adventure_info& adventure_info, int pet1, int pet2,
                                                    int pet3, bool addSuccessRate);
/// At the chance fixed when the mission started.
std::vector<PetAdventure_Award> GetDoingAdventureAwardLst(const pet_adventure_info& adventure_info);
/// Doubles the counts in place when `UsedDouble` is 1.
std::vector<PetAdventure_Award>& GetFinalAward(std::vector<PetAdventure_Award>& BasicAward, int UsedDouble);

TimeSpan GetAdventureTime(const pet_adventure_info& adventure_info);
int GetLeftSeconds(const std::string& time, int totalTime);
std::string GetLeftTimeString(const std::string& time, int totalTime);
/// A started hour counts whole.
int GetLeftAboutHour(const std::string& time, int totalTime);
/// The finished ones first, in list order, then the others by time left.
std::vector<Ref<pet_adventure_info>> SortAdventureInfoListByCompleteTime(
    const std::vector<Ref<pet_adventure_info>>& lst);

}  // namespace UIFeaturePet
}  // namespace tavu

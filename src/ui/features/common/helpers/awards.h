#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

/// In `TD::obj`: a won fight's reward bags, which the battle's award panel takes.
inline constexpr std::string_view kFightIncomeKey = "TempBag_INCOME_FightSuccess";
inline constexpr std::string_view kFightIncome1Key = "TempBag_INCOME_FightSuccess1";
inline constexpr std::string_view kBossFightIncomeKey = "TempBag_INCOME_FightSuccess_Boss";
/// In `TD::obj`: the equipment a fight dropped, which its award panel takes.
inline constexpr std::string_view kEquipLootKey = "TempBag_INCOME_EquipLoot";
/// In `TD::obj`: the pet whose unlocking the celebration shows.
inline constexpr std::string_view kPetToCelebrate = "PetCereberate_PetConfig";
/// In `TD::obj`: the tower floor whose fight runs.
inline constexpr std::string_view kTowerFloorKey = "SkyTownerChallengeInfo_SkyTowner";
/// In `TD::obj`: a won guild stage's reward bag, which the raid's award panel takes.
inline constexpr std::string_view kGuildStageAwardKey = "TempBag_GuildInfo_CopyAward";
/// In `TD::val`: present while the battle's award panel is to show the guild battle's reward for joining.
inline constexpr std::string_view kGuildBattleJoinRewardKey = "guild_battle_join_reward";
/// In `TD::obj`: the lucky wheel's prize, which the activities panel tells once its run stops on it.
inline constexpr std::string_view kLotteryItemKey = "lottery_item";

class Inventory;
class Item;
struct GameBattleEventArgs;
struct battlepower_up_config;

namespace UIFeatureCommon {

/// Presents what "game_obtain_items" brought, by its source: as tips, or as an `Inventory` under a "TempBag_…" key of
/// `TD::obj`, which an award panel takes.
void ShowAward(Ref<Inventory> bag);
/// A new bag that shares the entries.
Ref<Inventory> CopyTempBag(const Inventory& bag);
/// One entry for each item id. The bag's own entries keep their amounts.
std::vector<Ref<Item>> GetTempBagItemListNotCombineEquips(const Inventory& bag);
/// The same, but a list of more than five has its equipment folded into one last entry.
std::vector<Ref<Item>> GetTempBagItemList(const Inventory& bag);

// What follows a battle.

/// For "game_battle_end".
void UpdateFightStageIdFlag(const GameBattleEventArgs& args);
/// For "game_level_complete_show_end": shows the parked award, or lets the mode go on.
void ShowBattleCompleteAward();
/// Whether the guild raid's award panel has opened; without that panel the player gets a word and the award goes.
bool ShowGuildBattleAward();
/// Whether the campaign has got beyond its easy opening stages.
bool IsPastFirstHardLevel();
/// Schedules the advice for an early player who has lost, once a login.
void LoadBattlePowerUpPanel();
std::vector<Ref<battlepower_up_config>> GetBattlePowerUpListByCatelog(int type);
void TriggerUpPowerGuide();
bool HaveNewCutScene();

}  // namespace UIFeatureCommon
}  // namespace tavu

// The login, item, battle and character pages of the manual protocol console.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

constexpr float kNarrow = 200, kWide = 300;
constexpr int kQuickCharacters = 149;
constexpr int kFallbackStage = 10101;
// Has to match the six arguments that MeltSpareEquipment passes by index; a smaller value would
// read past the end of its vector.
constexpr int kMeltedAtOnce = 6;
// Both ends count as equipment.
constexpr int kFirstEquipment = 100001, kLastEquipment = 199999;

DataStorage& Mine() { return DataStorage::Instance(); }

const std::string& Password() { return Deployment::Current().testPassword; }

/// The first key of the character table, in the table's order; 0 for none.
int FirstCharacter() {
  const std::vector<int> keys = Mine().dict_character_info.Keys();
  return keys.empty() ? 0 : keys.front();
}

// On success the local table is emptied before the list is requested again, so the deleted
// character can't be picked a second time. Until the table is filled again FirstCharacter gives 0,
// and the delete and enter rows do nothing.
void DeleteFirstCharacter() {
  const int character = FirstCharacter();
  if (character == 0) return;
  LogInfo("Deleting.. {}", character);
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), character);
  ProtocolManager::SetHttpCallback(
      [] {
        Mine().dict_character_info.Clear();
        Protocol_login::GetCharacters(DataManager::my_account_token());
      },
      [] { LogInfo("Delete Failed"); });
}

// Does nothing while the character table is empty, so the list has to be fetched before this row
// has an effect.
void EnterFirstCharacter() {
  const int character = FirstCharacter();
  if (character == 0) return;
  LogInfo("Login.. {}", character);
  Protocol_login::EnterCharacter(DataManager::my_account_token(), character);
}

// Takes the first six items, in the table's order, whose item_id is in the equipment range and
// whose part is 0. The range is tested on item_id, but the request carries id. The places start at
// 0 and stay so when too few match: ids 41 and 57 alone are sent as 41, 57, 0, 0, 0, 0. With no
// match the request still goes out, with six zeros.
void MeltSpareEquipment() {
  std::vector<int> slots(kMeltedAtOnce, 0);
  size_t taken = 0;
  for (const Ref<item_info>& item : Mine().my_item_info_arr) {
    // Tested before the write below, so taken never indexes past the last place.
    if (taken == slots.size()) break;
    if (item->item_id >= kFirstEquipment && item->item_id <= kLastEquipment && item->part == 0) {
      slots[taken++] = item->id;
    }
  }
  LogInfo(fmt::format("MeltingEquipment {}", fmt::join(slots, "_")));
  Protocol_character::MeltingEquipment(slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]);
}

// A character at stage 10125 gives 10125; a missing character, or a stage of 0 or less, gives
// 10101. The null test must stay first, as the stage is read through the reference.
int CurrentStage() {
  const Ref<character_info>& me = Mine().my_character_info;
  return me && me->stage > 0 ? me->stage : kFallbackStage;
}

}  // namespace

void ProtocolTestManual::show_login_module() {
  if (Row("login.CreateAccount", kNarrow)) {
    // The number is drawn anew on each press and nothing here remembers it, so a name can come up
    // twice.
    Protocol_login::CreateAccount(fmt::format("random_account{}", Between(1, 1999)), Password(), 0, "", "", "");
  }
  // Uses a fixed account name, so it depends on that account existing on the server with the
  // deployment's test password.
  if (Row("login.LoginAccount", kNarrow)) Protocol_login::LoginAccount("random_account396", Password(), "");
  if (Row("login.GetCharacters", kNarrow)) Protocol_login::GetCharacters(DataManager::my_account_token());
  if (Row("login.CreateCharacter", kNarrow)) {
    Protocol_login::CreateCharacter(DataManager::my_account_token(), fmt::format("random_name{}", Between(1, 1999)),
                                    "[avatar]", 1);
  }
  if (Row("login.DeleteCharacter", kNarrow)) DeleteFirstCharacter();
  if (Row("login.EnterCharacter", kNarrow)) EnterFirstCharacter();
  if (Row("login.EnterCharacter", kNarrow)) EnterFirstCharacter();
  if (Row("login.QuickCreateCharacter", kNarrow)) {
    // Issues all 149 requests in one go without waiting for replies. The names end in _1 to _149,
    // so a second press asks for the same names again.
    for (int i = 1; i <= kQuickCharacters; ++i) {
      Protocol_login::CreateCharacter(DataManager::my_account_token(), fmt::format("公会测试员_{}", i), "[avatar]",
                                      Between(1, 2));
    }
  }
}

void ProtocolTestManual::show_item_module() {
  if (Row("character.BagExpand", kWide)) Protocol_character::BagExpand(1);
  // The label is only what the row shows; the request takes id and num. Change them together: the
  // row "character.AddItem 310001 5" works because its entry also holds 310001 and 5.
  const struct {
    const char* label;
    int id, num;
  } grants[] = {{"character.AddItem gold 10000", 1, 10000},
                {"character.AddItem 200401 10", 200401, 10},
                {"character.AddItem 111102 1", 111102, 1},
                {"character.AddItem 310001 5", 310001, 5},
                {"character.AddItem 411011 2", 411011, 2}};
  for (const auto& [label, id, num] : grants) {
    if (Row(label, kWide)) Protocol_gm::GMAddItem(id, num);
  }
  for (const int jewel : {200401, 200402, 200403}) {
    // The jewel's id in the label tells the three rows apart.
    if (Row(fmt::format("character.JewelCombine {}", jewel), kWide)) Protocol_character::JewelCombine(jewel);
  }
  if (Row("character.SellItem", kWide)) Protocol_character::ItemSell(310001, 2);
  if (Row("character.EquipSlotWear", kWide)) Protocol_character::EquipSlotWear(1, 6658);
  // The second argument separates this row from the next: 0 for one level more, 10 for going up to
  // level 10.
  if (Row("character.EquipSlotLevelup+1", kWide)) Protocol_character::EquipSlotLevelup(1, 0, 0);
  if (Row("character.EquipSlotLevelup to 10", kWide)) Protocol_character::EquipSlotLevelup(1, 10, 0);
  if (Row("character.EquipSlotUpgrade", kWide)) Protocol_character::EquipSlotUpgrade(1);
  if (Row("character.EquipSlotAddJewelSlot", kWide)) Protocol_character::EquipSlotAddJewelSlot(2, 0);
  if (Row("character.EquipSlotUseJewel", kWide)) Protocol_character::EquipSlotUseJewel(2, 2, 200401);
  if (Row("character.EquipSlotRemoveJewel", kWide)) Protocol_character::EquipSlotRemoveJewel(2, 2);
  if (Row("character.EquipSlotUseEnchant", kWide)) Protocol_character::EquipSlotUseEnchant(2, 411021, 1);
  if (Row("character.MeltingEquipment", kWide)) MeltSpareEquipment();
  // The argument picks the kind of refresh, and the rows aren't in numeric order: 1 gets the shop,
  // 0 refreshes it and 2 refreshes it for gold.
  if (Row("character.RefreshMeltingShop get", kWide)) Protocol_character::RefreshMeltingShop(1);
  if (Row("character.RefreshMeltingShop refresh", kWide)) Protocol_character::RefreshMeltingShop(0);
  if (Row("character.RefreshMeltingShop use gold refresh", kWide)) Protocol_character::RefreshMeltingShop(2);
  // Row has to stand first in the condition: it draws the row, which would vanish with an empty
  // shop if the order were swapped. The second test protects the call to First below.
  if (Row("character.BuyMeltingShop", kWide) && !Mine().my_meltingshop_info_arr.empty()) {
    const int good = Mine().my_meltingshop_info_arr.First()->id;
    LogInfo("BuyMeltingShop {}", good);
    Protocol_character::BuyMeltingShop(good);
  }
  if (Row("character.BuyDailyLimit 1001", kWide)) Protocol_character::BuyDailyLimit(1001, 1);
  if (Row("character.BuyDailyLimit 1002", kWide)) Protocol_character::BuyDailyLimit(1002, 1);
}

void ProtocolTestManual::show_battle_module() {
  // The two normal rows follow the character's own stage through CurrentStage and differ in the
  // second argument, 1 for the boss. The two rows after them use fixed stages, whatever the
  // character has reached.
  if (Row("character.StartBattle normal", kWide)) Protocol_character::StartBattle(CurrentStage(), 0, "Args");
  if (Row("character.StartBattle normal boss", kWide)) Protocol_character::StartBattle(CurrentStage(), 1, "Args");
  if (Row("character.StartBattle skytower", kWide)) Protocol_character::StartBattle(20001, 0, "Args");
  if (Row("character.StartBattle demonspace", kWide)) Protocol_character::StartBattle(30001, 0, "Args");
  // The second argument is the outcome: 1 for a win, 0 in the next row for a loss.
  if (Row("character.EndBattle Win", kWide)) Protocol_character::EndBattle(0, 1, 0, "", "");
  if (Row("character.EndBattle Lose", kWide)) Protocol_character::EndBattle(0, 0, 0, "", "");
  if (Row("gm.JumpStage", kWide)) Protocol_gm::GMJumpStage(10125);
  if (Row("gm.SetStageProgress", kWide)) Protocol_gm::GMSetStageProgress(10133);
  if (Row("gm.GetOfflineAward", kWide)) Protocol_gm::GMGetOfflineAward(5);
  if (Row("character.SyncAttrib", kWide)) Protocol_character::SyncAttrib(12345);
  if (Row("character.SyncSetting", kWide)) Protocol_character::SyncSetting("", 1, 0, 1, 0, 1);
  if (Row("character.QuickBattle", kWide)) Protocol_character::QuickBattle();
  if (Row("character.AddItem 390001 5", kWide)) Protocol_gm::GMAddItem(390001, 5);
  if (Row("character.FarmBoss", kWide)) Protocol_character::FarmBoss(10105, 7);
}

void ProtocolTestManual::show_character_module() {
  if (Row("character.Reborn", kWide)) Protocol_character::Reborn(1);
  // Unlike the other rows of these pages, this one calls no protocol request itself; it writes the
  // value to the log.
  if (Row("character.get Condition", kWide)) LogInfo(ToText(DataGetHelper::GetConditionValue(2001)));
}

}  // namespace tavu

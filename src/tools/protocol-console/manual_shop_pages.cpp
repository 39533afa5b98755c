// The shop and pet pages of the manual protocol console.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/rules/pet/adventure.h"
#include "protocol/requests.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

// The purchase rows' products: diamond pack 2 and the VIP pack of 30 days.
constexpr int kDiamondPack = 2, kVipPack = 10;

DataStorage& Mine() { return DataStorage::Instance(); }

/// The store's product id of a purchase row; empty when the tables lack it.
std::string ProductOf(int iap) {
  const Ref<iap_product_config> product = PrototypeStorage::Instance().dict_iap_product_config.Get(iap);
  return product ? product->product_id : "";
}

void ShowShop() {
  LogInfo("=========Print Info=========");
  LogInfo("=====Daily Use Info====");
  std::string uses;
  for (const int module : {1031, 1032, 1033, 1034, 1035}) {
    uses += fmt::format("use {}={}\n", module, EnumConditionHelper::getValueFromEnum(module));
  }
  LogInfo(uses);
  LogInfo("=====Daily Buy Info====");
  std::string buys;
  for (const int module : {1031, 1032, 1033, 1035, 1034}) {
    buys += fmt::format("buy {}={}\n", module, EnumConditionHelper::getValueFromEnum(module + 200));
  }
  LogInfo(buys);
}

void ShowMarket() {
  LogInfo("=========Market Info=========");
  std::string refresh;
  for (const Ref<market_info>& row : Mine().my_market_info_arr) {
    LogInfo(" Slot: {} Item: {}*{} Price: {}*{} Sold: {}", row->slot, row->item_id, row->item_num, row->price_type,
            row->price, row->sold);
    refresh = row->auto_refresh_time;
  }
  LogInfo("AutoRefresh at :" + refresh);
  const Ref<character_statistic_info>& statistics = Mine().my_character_statistic_info;
  const Ref<market_setting>& setting = PrototypeStorage::Instance().s_market_setting;
  const int most = setting ? setting->chest_max : 0;
  const int chests = std::min(statistics ? statistics->market_chest_count : 0, most);
  LogInfo("Chest progress :{}/{}", chests, most);
}

void ShowBestPets() {
  for (const Ref<pet_adventure_info>& mission : Mine().my_pet_adventure_info_arr) {
    LogInfo("=========GetBestPetForAdventure========={}  stage:{}", mission->id, mission->adventure_stage);
    std::string text;
    for (const auto& [pet, effect] : UIFeaturePet::GetBestPetForAdventure(mission->id)) {
      text += fmt::format("======pet[[{}]]=======\n{}", pet, effect.GetDebugInfo());
    }
    LogInfo(text);
  }
}

/// The first mission's id, or nothing.
std::optional<int> FirstMission() {
  if (Mine().my_pet_adventure_info_arr.empty()) return std::nullopt;
  return Mine().my_pet_adventure_info_arr.First()->id;
}

}  // namespace

void ProtocolTestManual::show_shop_module() {
  if (Row("utility.ShopBuyIAP diamond", kButtonWidth)) {
    Protocol_utility::ShopBuyIAP(kDiamondPack, ProductOf(kDiamondPack), "XXXXdiamond_pack_2.XXXX");
  }
  if (Row("utility.ShopBuyIAP vip", kButtonWidth)) {
    Protocol_utility::ShopBuyIAP(kVipPack, ProductOf(kVipPack), "XXXXvip_pack_30XXXX");
  }
  if (Row("utility.ShopGoldExchange 1 0", kButtonWidth)) Protocol_utility::ShopGoldExchange(1, 0);
  if (Row("utility.ShopGoldExchange 1 1", kButtonWidth)) Protocol_utility::ShopGoldExchange(1, 1);
  if (Row("utility.ShopGoldExchange 10", kButtonWidth)) Protocol_utility::ShopGoldExchange(10, 1);
  if (Row("gm.AddItem 4 100", kButtonWidth)) Protocol_gm::GMAddItem(4, 100);
  if (Row("gm.AddItem 5 1000", kButtonWidth)) Protocol_gm::GMAddItem(5, 1000);
  if (Row("utility.ShopBuyDress", kButtonWidth)) Protocol_utility::ShopBuyDress(1);
  if (Row("character.EquipDressWear", kButtonWidth)) Protocol_character::EquipDressWear(11, 1010001);
  for (const int chest : {1031, 1032, 1033, 1034}) {
    if (Row(fmt::format("utility.ShopOpenChest {}", chest), kButtonWidth)) Protocol_utility::ShopOpenChest(chest, 0);
  }
  if (Row("Shop Print Info", kButtonWidth)) ShowShop();
  if (Row("utility.MarketRefresh get", kButtonWidth)) Protocol_utility::MarketRefresh(0, 0, 0);
  if (Row("utility.MarketRefresh use gold", kButtonWidth)) Protocol_utility::MarketRefresh(1, 0, 0);
  if (Row("utility.MarketBuy 2", kButtonWidth)) Protocol_utility::MarketBuy(2, 0, 0);
  if (Row("utility.MarketChestOpen", kButtonWidth)) Protocol_utility::MarketChestOpen();
  if (Row("Market Print Info", kButtonWidth)) ShowMarket();
}

void ProtocolTestManual::show_pet_module() {
  if (Row("Pet add item and food", kButtonWidth)) {
    for (int item = 500001; item <= 500010; ++item) Protocol_gm::GMAddItem(item, 100);
    Protocol_gm::GMAddItem(600001, 10);
    Protocol_gm::GMAddItem(600005, 100);
  }
  if (Row("PetCombine (500002)", kButtonWidth)) {
    for (int piece = 510001; piece <= 510010; ++piece) Protocol_character::PetCombine(piece);
  }
  if (Row("PetCombine (510002)", kButtonWidth)) Protocol_character::PetCombine(510002);
  if (Row("PetFeed (2,600005)", kButtonWidth)) {
    for (int pet = 1; pet <= 10; ++pet) Protocol_character::PetFeed(pet, 600005, 1, 0);
  }
  if (Row("PetAddStar (2)", kButtonWidth)) {
    for (int pet = 1; pet <= 10; ++pet) Protocol_character::PetAddStar(pet, 0);
  }
  if (Row("PetAwake (2)", kButtonWidth)) Protocol_character::PetAwake(2);
  if (Row("PetToSlot (2,1)", kButtonWidth)) Protocol_character::PetToSlot(2, 1);
  if (Row("PetReroll (2,1,1)", kButtonWidth)) {
    for (int type = 1; type <= 2; ++type) {
      for (int slot = 1; slot <= 2; ++slot) {
        for (int pet = 1; pet <= 9; ++pet) Protocol_character::PetReroll(pet, type, slot);
      }
    }
  }
  if (Row("PetGetInfo", kButtonWidth)) Protocol_character::PetGetInfo();
  if (Row("PetAdventureRefresh(0)", kButtonWidth)) Protocol_character::PetAdventureRefresh(0);
  if (Row("PetAdventureRefresh(1)", kButtonWidth)) Protocol_character::PetAdventureRefresh(1);
  if (Row("PetAdventureStart(x,1,2,3)", kButtonWidth)) {
    if (const std::optional<int> mission = FirstMission())
      Protocol_character::PetAdventureStart(*mission, 1, 2, 3, 1, 0);
  }
  for (int twice = 0; twice < 2; ++twice) {
    if (Row("PetAdventureCommit(x,1)", kButtonWidth)) {
      if (const std::optional<int> mission = FirstMission()) Protocol_character::PetAdventureCommit(*mission, 1);
    }
  }
  if (Row("PetListForAdventrure", kButtonWidth)) ShowBestPets();
  if (Row("Pet add and level up", kButtonWidth)) {
    Protocol_gm::GMAddItem(510011, 1);
    Protocol_gm::GMAddItem(510011, 2);
    Protocol_gm::GMAddItem(600001, 10);
    Protocol_gm::GMAddItem(600005, 100);
    Protocol_character::PetFeed(11, 600005, 1, 0);
  }
}

}  // namespace tavu

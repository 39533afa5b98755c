/*
 * Checks the shared UI helpers against loaded game content and a running UI: reward lists,
 * currency rolls, item cells, stat change tips, feature locks, dots, maze entry and jumps between
 * panels. A typical test puts state in through a bound server reply, a value in TD or rows added
 * to a config table, then calls a helper or broadcasts an event and reads back cell texts, object
 * visibility or open panels. Much of this state is global, so order matters: it has to be in place
 * before the panel or marker that reads it, and several tests reset it at the end. Where an effect
 * arrives later, StepFrames or AwaitReplies runs before the check.
 */
#include <gtest/gtest.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/template.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/mode_switch.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "game/tips/tips_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/common/bars/runs_info.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_linker.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace UIFeatureCommon;

// Both ids must exist in the loaded content. The whetstone serves as an item that isn't equipment,
// while kSword and kSword + 1 serve as two different pieces of equipment.
constexpr int kWhetstone = 310001;
constexpr int kSword = 111102;

// Gives the tests a loaded game, a started UI and a character at level 10 with 100 gold, along
// with helpers that build cells and bags. Some tests rely on those figures without naming them, so
// changing them here changes what those tests prove.
class CommonUi : public testing::Test {
 protected:
  // Runs before each test. Content comes before the UI, and the gold last, so that its reply
  // reaches a running UI.
  void SetUp() override {
    LoadGameContent();
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    SetGold(100);
  }

  // Binds a whole character record, not the gold alone, so a call also puts the level back to 10
  // and the career to 1. The doubled braces are fmt's escape for the literal braces of the JSON.
  static void SetGold(int gold) {
    BindReply({{"character_info", fmt::format(R"({{"id": 1, "career": 1, "level": 10, "gold": {}}})", gold)}});
  }

  // Loads a cell and fills it through the same linker call that a later rebinding uses, so a test
  // can pass the returned holder's insID to SetHolderItemInfo again to reuse the cell. The UI owns
  // the holder; the caller gets only a reference, which mustn't be used once the cell is closed.
  static UIHolder& Cell(UIPanelType type, std::string_view prefab, const AnyValue& entry) {
    UIHolder& view = *UILinker::LoadUI4ChildHolder(type, prefab)->GetComponent<UIHolder>();
    UILinker::SetHolderItemInfo(view.insID, entry);
    return view;
  }

  // One item to put in a bag. The source matters only to the test of where rewards go; elsewhere
  // it stays 0.
  struct Entry {
    int id, stack, source = 0;
  };
  // Creates a separate item for each entry and adds them in the order given, so that a test can
  // hand over the same id twice and see how the helpers merge it.
  static Ref<Inventory> Bag(const std::vector<Entry>& entries) {
    const Ref<Inventory> bag = MakeRef<Inventory>();
    for (const auto& [id, stack, source] : entries) {
      const Ref<Item> item = ItemManager::CreateItem(id, stack);
      item->ObtainSource = source;
      bag->AddItem(item);
    }
    return bag;
  }
};

TEST_F(CommonUi, MergingRewardsLeavesTheBagAlone) {
  const Ref<Inventory> bag = Bag({{1, 0}, {kWhetstone, 2}, {kWhetstone, 3}, {1, 7}});
  // The second round is what proves the bag untouched: had merging added the 3 to the bag's own
  // stack of 2, the next round would start from 5 and give 5 + 3 = 8.
  for (int round = 0; round < 2; ++round) {
    const auto merged = GetTempBagItemList(*CopyTempBag(*bag));
    // Four entries become two rows: whetstones 2 + 3 = 5, and id 1 with 0 + 7 = 7. The whetstones
    // come first although the bag begins with id 1.
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->Stack, 5);
    EXPECT_EQ(merged[0]->Name, bag->Items()[1]->Name);
    EXPECT_EQ(merged[1]->Stack, 7);
  }
}

TEST_F(CommonUi, ALongRewardListFoldsItsEquipment) {
  // Six entries give five rows: the two pieces of equipment fold into one, with a stack of 1 + 2 =
  // 3, and the other four stay as they are. The folded row stands last, whatever place the swords
  // had in the bag.
  const auto list =
      GetTempBagItemList(*Bag({{kSword, 1}, {1, 5}, {kSword + 1, 2}, {2, 5}, {kWhetstone, 1}, {200401, 1}}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.back()->Name, "Equipment");
  EXPECT_EQ(list.back()->Stack, 3);
  EXPECT_EQ(list.back()->Quality.QualityType(), ItemQualityType::White);
}

TEST_F(CommonUi, TheSourcesChooseWhereARewardGoes) {
  // Each case pairs the sources of a bag's items with the TD key the bag should end up under; an
  // empty key means that none of the listed keys may be set. Sources count together: 108 alone
  // leads to one key, and 108 with 6 to another.
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{2}, "TempBag_INCOME_FightSuccess_Boss"},
      {{108, 6}, "TempBag_InFightArena_InArena"},
      {{108}, "StampTempleAward"},
      {{917, 103}, "TempBag_INCOME_MazeOpenRoomTask"},
      {{917, 8}, "TempBag_GuildInfo_CopyAward"},
      {{9, 2}, ""},  // A line wins.
      {{1}, ""},     // Idle loot that isn't equipment.
  };
  for (const auto& [sources, expected] : cases) {
    std::vector<Entry> entries;
    for (const int source : sources) entries.push_back({kWhetstone, 1, source});
    // Without this, the key set by one case would still be there for the next and fail its check.
    TD::Clear();
    ShowAward(Bag(entries));
    // Looks at the keys of all the cases, not only the expected one, so a reward stored in two
    // places fails too.
    for (const auto& [_, key] : cases)
      EXPECT_EQ(TD::obj.Contains(key), !key.empty() && key == expected) << Join(sources, ",");
  }
}

TEST_F(CommonUi, GoldRollsInSixteenStepsAfterItsHold) {
  const UIHolder& cell = Cell(UIPanelType::ItemCurrency, {}, std::pair(CurrencyType::Gold, 0));
  // The roll is asked for while the cell still reads 100, before the new amount arrives. After the
  // 60 frames below the text must still be 100, as it becomes the first entry of the list.
  UIFeatureBag::CurrencyDelayRoll(200, CurrencyType::Gold);
  SetGold(260);
  StepFrames(60);
  std::vector<std::string> shown = {TextOf(cell, 1)};
  NotifyMgr::Broadcast(Events::UIEventAnim, 1);
  // Records a text only when it differs from the last, so frames between two steps add nothing.
  // The 120 frames are an upper limit for the whole roll.
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames();
    if (shown.back() != TextOf(cell, 1)) shown.push_back(TextOf(cell, 1));
  }
  // The starting text plus sixteen steps makes 17. The gold rises by 260 - 100 = 160, so each step
  // adds 160 / 16 = 10: 100, 110, 120 and so on up to 260.
  ASSERT_EQ(shown.size(), 17u);
  for (int step = 0; step <= 16; ++step) EXPECT_EQ(shown[step], ToText(100 + 10 * step));
}

TEST_F(CommonUi, AReusedCellForgetsItsSlot) {
  // The manager is built from the character record bound in SetUp and has to be the current
  // instance before the cell is filled, since the cell shows the level of the slot that wears the
  // sword.
  const Ref<PlayerManager> manager = MakeRef<PlayerManager>();
  manager->CreateByStorage(*DataStorage::Instance().my_character_info);
  PlayerManager::SetInstance(manager);
  const Ref<Equipment> sword = ItemManager::CreateItem(kSword).As<Equipment>();
  const Ref<EquipmentSlot> slot = manager->player()->equipmentSlots().GetSlot(EquipmentSlotType::Weapon);
  slot->SetEquipment(sword);
  slot->SetLevel(5);

  // The sword itself carries no level here: the \"+5\" in front of its name comes from the weapon
  // slot set just above.
  const UIHolder& cell = Cell(UIPanelType::ItemCommonItem, "UI_ItemCommonItem_Equip_Detail_Chara_S", sword);
  EXPECT_EQ(TextOf(cell, 2), "+5" + sword->Name);
  EXPECT_EQ(TextOf(cell, 23), "No socket is open yet. Sockets open with chisels.");
  EXPECT_TRUE(cell.GetObj(53)->ActiveSelf());

  // The same cell now holds an item that no slot wears. Object 53 is hidden by hand so that, if
  // the cell still listened for its old slot, the broadcast would show it again and fail the last
  // check.
  UILinker::SetHolderItemInfo(cell.insID, ItemManager::CreateItem(kWhetstone));
  cell.GetObj(53)->SetActive(false);
  NotifyMgr::Broadcast(Events::ServerEquipSlotStarUp, 0);
  EXPECT_FALSE(cell.GetObj(53)->ActiveSelf());
}

// A condition line still to be met follows its store, and stops when it ends.
TEST_F(CommonUi, AConditionLineFollowsItsStoreUntilItEnds) {
  // The count covers listeners from the whole UI, so only the difference from this starting value
  // means anything.
  const int before = Messenger::ListenerCount();
  // At level 10 the condition isn't met, so object 2 is off and the line holds exactly one
  // listener. The reply with level 20 then turns it on without the cell being filled again.
  UIHolder& line = Cell(UIPanelType::ItemComnCondition, "UI_ItemComnCondition", std::string("(113>=20)"));
  EXPECT_FALSE(line.GetObj(2)->ActiveSelf());
  EXPECT_EQ(Messenger::ListenerCount(), before + 1);
  BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 20})"}});
  EXPECT_TRUE(line.GetObj(2)->ActiveSelf());
  // The count is read only after closing, so the test requires the listener to be gone by then,
  // and leaves open whether it went earlier, when the condition was met.
  UIHub::CloseUI(line.insID);
  EXPECT_EQ(Messenger::ListenerCount(), before);
}

TEST_F(CommonUi, AWornSuitPieceNamesItsSuitAndOnlyTheBonusesItHas) {
  constexpr int kEmberforgedSword = 421011;
  constexpr int kEmberforged = 101;
  // Worn on the weapon.
  BindReply({{"item_info",
              fmt::format(R"([{{"id": 5, "character_id": 1, "item_id": {}, "amount": 1, "part": 1, "bag": {}}}])",
                          kEmberforgedSword, static_cast<int>(ENUM_ITEM_TYPE_ENCHANT))}});

  // A slot with nothing in it gives -1, which callers must tell apart from a suit id.
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipSlotSuitid(EquipmentSlotType::Head), -1);
  ASSERT_EQ(UIFeatureChara_Equip::GetEquipSlotSuitid(EquipmentSlotType::Weapon), kEmberforged);
  // Each entry pairs whether the piece is worn with its name. The worn sword is expected at the
  // front, and the count below makes sure that no other piece is marked as worn.
  const auto pieces = UIFeatureSuit::GetEquipedSuitsStatusBySuitId(kEmberforged);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front(), std::pair(true, std::string("Emberforged Sword")));
  EXPECT_EQ(std::ranges::count_if(pieces, [](const auto& piece) { return piece.first; }), 1);
  // The list holds the bonuses the suit has to offer, not those already reached: one piece is
  // worn, yet all five tiers are returned.
  const auto bonuses =
      UIFeatureSuit::GetCurSuitAttrs(UIFeatureSuit::GetSuitConfig(kEmberforged, UIFeatureSuit::GetSuitLevel()));
  ASSERT_EQ(bonuses.size(), 5u);  // Two, three, four, six and all seven pieces.
  EXPECT_EQ(UIFeatureColor::getRawText(bonuses.front().first), "2" + DataParserHelper::getMessage(MessageId{10394}));
  // The suit screens name a tier's first stat alone, so a tier of two stats would give one unsaid.
  for (const Ref<suit_config>& row : PrototypeStorage::Instance().dict_suit_config) {
    // Covers all eight tier columns of every suit row. The limit is at most one stat, so a tier
    // without any passes as well.
    for (int tier = 1; tier <= 8; ++tier) {
      EXPECT_LE(DataParserHelper::getIdAndNumsFromString(EffectColumn(*row, tier)).size(), 1u)
          << "suit row " << row->id << ", " << tier << " pieces";
    }
  }
}

// A recipe's name carries its tier in brackets right after it, in the item cell and in the detail pop-up alike; the
// suit piece it forges, outside the recipes' ids, is named bare.
TEST_F(CommonUi, ARecipeIsNamedWithItsTierAndItsPieceBare) {
  const struct {
    int id;
    std::string name;
  } cases[] = {{411011, "Recipe: Emberforged Sword(1 tier)"}, {421011, "Emberforged Sword"}};
  for (const auto& [id, name] : cases) {
    const UIHolder& cell = Cell(UIPanelType::ItemCommonItem, "UI_ItemCommonItem_Bag", ItemManager::CreateItem(id));
    EXPECT_EQ(TextOf(cell, 2), name) << id;
    // The detail panel takes its item from this TD value, so it has to be set before the panel
    // opens.
    TD::val.Set(kItemDetailKey, id);
    const UIHolder& detail = OpenPanel(UIPanelType::ShowItemDetail);
    EXPECT_EQ(TextOf(detail, 1), name) << id;
    // Closed so that the next id is read by a newly opened panel, not by one that already shows
    // the earlier item.
    UIHub::CloseUI(detail.insID);
  }
}

TEST_F(CommonUi, AnUpgradeShowsPowerFirstThenTheRoundedStatChanges) {
  const Ref<PlayerManager> manager = MakeRef<PlayerManager>();
  manager->CreateByStorage(*DataStorage::Instance().my_character_info);
  PlayerManager::SetInstance(manager);
  Player& player = *manager->player();
  player.Power();
  // Adds to the raw base value of one stat and returns its display name, which the expected texts
  // further down are built from.
  const auto change = [&](ActorStatType type, float by) {
    const Ref<ActorAttribute> stat = player.Stats().GetStat(type);
    stat->SetBaseValue(stat->BaseValueRaw() + by);  // Alone: what it raises stays as it was.
    return stat->DisplayName();
  };
  // Reduces the result to stat type and rounded difference, so that it can be compared with a
  // plain list, order included.
  const auto changes = [] {
    std::vector<std::pair<ActorStatType, int>> found;
    for (const auto& [stat, difference] : GetModifiedAttribute()) found.emplace_back(stat->StatType, difference);
    return found;
  };

  // Takes the snapshot that later differences are measured against. With nothing changed since,
  // there are no texts, and the tip panel must stay closed rather than open empty.
  SaveCharacterAttribute();
  EXPECT_TRUE(GetModifiedAttributeStrings().empty());
  ShowModifiedAttributePairStrings();
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Tip_ValsChange));

  const std::string attack = change(ActorStatType::AttackPower, 35.4f);
  change(ActorStatType::MagicalDefense, 0.4f);
  const std::string armour = change(ActorStatType::ArmorClass, 2.5f);
  const std::string health = change(ActorStatType::Health, -7);
  change(ActorStatType::Strength, 10);
  // Power is raised directly by 120 and then marked as up to date, so that the stats changed above
  // don't set off a recalculation in place of this figure.
  player.BasePower += 120;
  player.PowerDirty = false;
  // Differences become whole numbers: 35.4 gives 35, 2.5 gives 2, and the 0.4 of MagicalDefense
  // comes to 0 and drops out. The order is the helper's own: Health leads although AttackPower was
  // changed first.
  EXPECT_EQ(changes(), (std::vector<std::pair<ActorStatType, int>>{{ActorStatType::Health, -7},
                                                                   {ActorStatType::Strength, 10},
                                                                   {ActorStatType::AttackPower, 35},
                                                                   {ActorStatType::ArmorClass, 2}}));
  // Strength is left out of the texts: the stats that it raises say what it did.
  EXPECT_EQ(
      GetModifiedAttributeStrings(),
      (std::vector{UIFeatureColor::SetPowerChangeColor(DataParserHelper::getMessage(MessageId{4352}) + "+120"),
                   UIFeatureColor::SetAttrReduceColor(health + "-7"), UIFeatureColor::SetAttrAddColor(attack + "+35"),
                   UIFeatureColor::SetAttrAddColor(armour + "+2")}));
  ShowModifiedAttributePairStrings();
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_ValsChange));
}

TEST_F(CommonUi, OnlyALostFightOnTheChosenFloorAdvisesGrowingStronger) {
  // Makes a fresh player of the given level the current one. The manager reads the bound record
  // when it is created, so the reply has to come before it.
  const auto playAs = [](int level) {
    PlayerManager::SetInstance(nullptr);  // Letting a player go clears the record, so first.
    BindReply({{"character_info", fmt::format(R"({{"id": 1, "career": 1, "level": {}, "progress": 30}})", level)}});
    const Ref<PlayerManager> manager = MakeRef<PlayerManager>();
    manager->CreateByStorage(*DataStorage::Instance().my_character_info);
    PlayerManager::SetInstance(manager);
  };
  // The advice is first only a named timer. Its presence is what these checks read, not a panel.
  const auto advised = [] { return TimeWatcher::Instance().ContainKey("Tip_BattlePowerUp"); };
  // Stores a config row holding only an id as the chosen tower floor, which a fight's result is
  // then compared with by stage id.
  const auto climb = [](int floorId) {
    const Ref<sky_tower_config> floor = MakeRef<sky_tower_config>();
    floor->id = floorId;
    TD::obj.Set("SkyTownerChallengeInfo_SkyTowner", floor);
  };
  constexpr int kFloor = 400003;
  using enum BattleResultType;
  playAs(50);

  climb(kFloor);
  // The fight was on floor 400004 while 400003 is chosen, so even a loss leaves the choice in
  // place and shows nothing.
  UpdateFightStageIdFlag({.Result = Lose, .StageId = kFloor + 1});
  EXPECT_TRUE(TD::obj.Contains("SkyTownerChallengeInfo_SkyTowner"));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  // On the chosen floor the choice is used up by a win as well as by a loss, but a win gives no
  // tip and no advice.
  UpdateFightStageIdFlag({.Result = Win, .StageId = kFloor});
  EXPECT_FALSE(TD::obj.Contains("SkyTownerChallengeInfo_SkyTowner"));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_FALSE(advised());

  climb(kFloor);
  // The choice was used up above, so it is set again. A draw on the chosen floor counts as a loss:
  // the choice goes, the tip opens and the timer starts.
  UpdateFightStageIdFlag({.Result = Draw, .StageId = kFloor});
  EXPECT_FALSE(TD::obj.Contains("SkyTownerChallengeInfo_SkyTowner"));
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_TRUE(advised());
  // A second loss before the advice shows keeps the first timer, and no warning is logged of a timer's name taken.
  std::vector<std::string> warnings;
  // Watches the log only for the one call below. It has to be removed again because it writes to a
  // local vector that ends with the test.
  const int observer = AddLogObserver([&warnings](LogSeverity severity, std::string_view line) {
    if (severity == LogSeverity::Warning) warnings.emplace_back(line);
  });
  UpdateFightStageIdFlag({.Result = Lose, .StageId = 101001});
  RemoveLogObserver(observer);
  EXPECT_TRUE(advised());
  EXPECT_EQ(warnings, std::vector<std::string>{});
  // Drops the timer started above; otherwise the next checks would find it still there and
  // couldn't tell whether a new one was started.
  TimeWatcher::Instance().RemoveWatcher("Tip_BattlePowerUp");

  // Outside the tower a draw is a loss too; the advice is for players up to level 50, and comes once.
  UpdateFightStageIdFlag({.Result = Win, .StageId = 101001});
  EXPECT_FALSE(advised());
  playAs(51);
  UpdateFightStageIdFlag({.Result = Draw, .StageId = 101001});
  EXPECT_FALSE(advised());
  // Back within the level limit, so that the flag set on the next line is the only thing left to
  // hold the advice back.
  playAs(50);
  TD::val.Set("BattlePowerUpPanel_Show", 1);
  UpdateFightStageIdFlag({.Result = Lose, .StageId = 101001});
  EXPECT_FALSE(advised());
  EXPECT_TRUE(GetBattlePowerUpListByCatelog(987).empty());
}

/// Lights so many nodes under that key, and darkens the rest.
void SetTipCount(const std::string& key, int count) {
  // The number of child nodes made on each call, and so the highest count that can be lit. A
  // larger count would still light 150.
  constexpr int kMost = 150;
  TipsManager& tips = TipsManager::Instance();
  tips.AddTipsItem(ENUM_TIPS_TYPE::TIPS_PARENT, 0, 0, false, "", key);
  // Passes over all 150 children each time, so a lower count replaces an earlier one. After 150, a
  // count of 2 leaves key/0 and key/1 lit and key/2 to key/149 dark.
  for (int i = 0; i < kMost; ++i) {
    tips.AddTipsItem(ENUM_TIPS_TYPE::TIPS_PARENT, 0, 0, i < count, key, key + "/" + std::to_string(i));
  }
  // The totals that markers read are brought up to date here, once all nodes are set.
  tips.UpdateDictCount();
}

TEST_F(CommonUi, AMarkerFollowsOneKeyAndItsRules) {
  UIFeatureNew& dots = UIFeatureNew::Instance();
  dots.OnStart();
  const UIHolder& cell = Cell(UIPanelType::ItemString, {}, "");
  // Reads the text only while the object is active, so a stale number left in a hidden marker
  // isn't taken for a shown one.
  const auto shown = [&] { return cell.GetObj(1)->ActiveSelf() ? TextOf(cell, 1) : "hidden"; };

  dots.Add("5", cell.insID, 1, true);
  EXPECT_EQ(shown(), "hidden");
  // Counts past two digits are shortened: 150 shows as 99+.
  SetTipCount("5", 150);
  EXPECT_EQ(shown(), "99+");

  SetTipCount("1034_3", 1);
  SetTipCount("1035_3", 4);
  // Binds the same object of the same cell to another key, which replaces \"5\": giving \"5\" a
  // count of 2 afterwards shows nothing. The new key stays hidden as long as \"1034_3\" is lit,
  // and its own 4 appears once that goes dark.
  dots.Add("1035_3", cell.insID, 1, true);
  SetTipCount("5", 2);
  EXPECT_EQ(shown(), "hidden");
  SetTipCount("1034_3", 0);
  EXPECT_EQ(shown(), "4");
  dots.Remove("1035_3", cell.insID, 1, true);
  EXPECT_EQ(shown(), "hidden");
}

TEST_F(CommonUi, ALockFollowsItsFeatureFromHiddenToLockedToOpen) {
  InstallLocalPlayer();
  // Leaves feature 9 as the only row. The rows have to be in the table before
  // SystemUnlockManager::initial runs, and that before the markers start.
  PrototypeStorage::Instance().dict_system_unlock_config.Clear();
  AddTableRows("system_unlock_config", R"json([{"id": 9, "show_condition": "(113>=12)", "condition": "(113>=15)",
      "show_unlock": 1, "locked_text": "Opens at 15", "unlocked_text": "Nine opens", "mask_type": 1}])json");
  SystemUnlockManager::initial();
  UIFeatureUnlock::OnStart();
  const auto level = [](int level) {
    BindReply({{"character_info", fmt::format(R"({{"id": 1, "level": {}}})", level)}});
  };
  // A small panel with a button and a lock cover over it, in which slot 1 is the cover and slot 2
  // its text. These are the two numbers passed to UIFeatureUnlock::Add.
  gui::AddLibrary(R"(<Library><Template name="Locks"><Box panel="BagMain">
      <Button name="Btn_Go" event="1" text="Go"/>
      <LockCover button="Btn_Go" slot="1" text-slot="2"/></Box></Template></Library>)");
  const auto ownBinder = UIHandler::Instance().ReplacePanel<ClosableBinder>(UIPanelType::BagMain);
  // Turns three objects into one word, checked from the outside in: a hidden button decides first,
  // then a missing cover means open, and only with the cover up does the clock matter.
  const auto look = [](const UIHolder& view) {
    const auto shown = [&](std::string_view name) { return view.Object().FindInTree(name)->ActiveSelf(); };
    return !shown("Btn_Go") ? "hidden" : !shown("Cover") ? "open" : shown("Clock") ? "locked by the clock" : "locked";
  };

  UIHolder& first = OpenPanel(UIPanelType::BagMain, "Locks");
  // Neither condition is met yet, so the button is hidden, though the locked text is already
  // filled in. Level 12 meets (113>=12) but not (113>=15), which shows the button under its lock.
  UIFeatureUnlock::Add(9, first.insID, 1, 2);
  EXPECT_STREQ(look(first), "hidden");
  EXPECT_EQ(TextOf(first, 2), "Opens at 15");
  level(12);
  EXPECT_STREQ(look(first), "locked by the clock");

  // Another panel's marker follows too, after the first has closed.
  UIHolder& second = OpenPanel(UIPanelType::BagMain, "Locks");
  UIFeatureUnlock::Add(9, second.insID, 1, 2);
  // The first panel goes while both are bound to feature 9. The level reply must then pass over
  // the closed one and still reach the second.
  UIHub::CloseUI(first.insID);
  StepFrames();
  level(15);
  EXPECT_STREQ(look(second), "open");
}

TEST_F(CommonUi, ALockBesideItsFeaturesNameGivesOnlyWhatFollowsTheName) {
  // What follows the name and its colon is returned with a capital letter, so \"opens at level
  // 16.\" becomes \"Opens at level 16.\"
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Pet Wishes: opens at level 16.", "Opens at level 16."},
      // No name to drop, or nothing after it: the whole text stands.
      {"Join a guild from level 15.", "Join a guild from level 15."},
      {"Odd: ", "Odd: "},
      {"", ""},
  };
  for (const auto& [locked, beside] : cases) EXPECT_EQ(UIFeatureUnlock::ConditionAfterName(locked), beside) << locked;
}

TEST_F(CommonUi, ALockMarkerBoundAgainIsKeptOnce) {
  const UIHolder& cell = Cell(UIPanelType::ItemString, {}, "");
  constexpr int kArenaSpeed = 94;
  // The checks compare with this starting value, so bindings made elsewhere for the same feature
  // don't disturb them.
  const std::size_t before = UIFeatureUnlock::Bound(kArenaSpeed);
  // As each arena battle's start binds the speed button's marker again.
  for (int start = 0; start < 3; ++start) UIFeatureUnlock::Add(kArenaSpeed, cell.insID, 1, 1);
  EXPECT_EQ(UIFeatureUnlock::Bound(kArenaSpeed), before + 1);
  // Another slot of the same cell counts as a marker of its own, so the total rises to two.
  // Removing by cell then drops both at once.
  UIFeatureUnlock::Add(kArenaSpeed, cell.insID, 2, 1);
  EXPECT_EQ(UIFeatureUnlock::Bound(kArenaSpeed), before + 2);
  UIFeatureUnlock::Remove(cell.insID);
  EXPECT_EQ(UIFeatureUnlock::Bound(kArenaSpeed), before);
}

TEST_F(CommonUi, AnAnnouncementFillsOnlyAMessage) {
  // The first announcement names this message by id, and its two placeholders are filled from p1
  // and p2. Text that isn't JSON is dropped, and a plain desc is shown as it came, with its %p1%
  // unfilled, which leaves two entries out of three.
  AddTableRows("message_config", R"([{"id": 990001, "chs": "%p1%>%p2%"}])");
  QueueRuns(R"({"msgid": 990001, "p1": "a", "p2": "b"})");
  QueueRuns("not JSON");
  QueueRuns(R"({"desc": "%p1%", "p1": "a"})");
  ASSERT_EQ(runsInfo.size(), 2u);
  EXPECT_EQ(runsInfo[0].Line(), "a>b");
  EXPECT_EQ(runsInfo[1].Line(), "%p1%");
}

TEST_F(CommonUi, TheMazeIsRefusedDuringAChallenge) {
  // An entry under this key is enough to mark a challenge as running. The refusal also has to tell
  // the player, hence the check for the tip.
  TD::obj.Set("ArenaChallengeInfo_InArena", 1);
  EXPECT_FALSE(CheckCanEnterMaze());
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
}

TEST_F(CommonUi, TheMazeIsRefusedWhileAnotherFightIsOnItsWay) {
  // Asked for while the campaign's level ends, a mode is held back until the next level has started.
  for (const auto& [held, refused] : {std::pair{GameModeType::WorldBoss, true},
                                      {GameModeType::SkyTower, true},
                                      {GameModeType::LadderArena, true},
                                      {GameModeType::Singleplay, false},
                                      {GameModeType::MazeAdventure, false}}) {
    // Only the mode waiting to start differs between rounds. Fights of other kinds refuse the
    // maze, while the campaign and the maze itself don't.
    GameManager::nextGameModeData = NextGameModeData{.modeType = held, .stageId = 1};
    EXPECT_EQ(CheckCanEnterMaze(), !refused) << ToText(static_cast<int>(held));
  }
  // The waiting mode is global and would otherwise carry over into later tests.
  GameManager::nextGameModeData.reset();
}

TEST_F(CommonUi, AGuildRaidsAwardOpensItsPanelWhichTakesTheBagSoThatItHoldsUpNoLaterVictory) {
  // An empty bag is enough: it is the key's presence that opens the panel, not what the bag holds.
  TD::obj.Set("TempBag_GuildInfo_CopyAward", MakeRef<Inventory>());
  ShowBattleCompleteAward();
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::GuildInfo_CopyAward));
  EXPECT_FALSE(TD::obj.Contains("TempBag_GuildInfo_CopyAward"));
}

TEST_F(CommonUi, AGuildRaidsAwardCountsItsGoldFlushWithTheTimesSign) {
  const Ref<Inventory> bag = MakeRef<Inventory>();
  // Gold travels in the bag as an item whose stack is the amount, so 320 gold must read ×320 with
  // no space after the sign.
  bag->AddItem(ItemManager::CreateItem(ENUM_CONDITION_GOLD, 320));
  TD::obj.Set("TempBag_GuildInfo_CopyAward", bag);
  ShowBattleCompleteAward();
  StepFrames(2);
  const Ref<UIBinder> award = UIHub::GetFirstBinder<UIBinder>(UIPanelType::GuildInfo_CopyAward);
  ASSERT_TRUE(award);
  constexpr int Txt_FAward1 = 7;
  EXPECT_EQ(TextOf(*award->Holder(), Txt_FAward1), "×320");
}

TEST_F(CommonUi, TheMazeNeedsBothReplies) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the entry address.
  BindReply({{"character_maze_info", R"({"id": 1, "current_maze": 3})"}});
  int entered = 0;
  NotifyMgr::AddListener(Events::EnterMazeInBattleMain, [&] { ++entered; });
  // Only one refusal is queued and the first round uses it up, so the maze isn't entered there. In
  // the second round nothing is refused, and the count goes to 1.
  server.Answer({{"error_code", R"({"code": 1001, "desc": "No."})"}});
  for (const int expected : {0, 1}) {
    RequestMaze();
    AwaitReplies();
    EXPECT_EQ(entered, expected);
  }
}

TEST_F(CommonUi, TheMazeAnsweredAfterAFightWasAskedForIsLeftForIt) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();
  BindReply({{"character_maze_info", R"({"id": 1, "current_maze": 3})"}});
  int entered = 0;
  NotifyMgr::AddListener(Events::EnterMazeInBattleMain, [&] { ++entered; });
  RequestMaze();
  // Set after the request has gone out but before its replies are taken in, so a check made only
  // when asking would miss it. The maze must look again on arrival, give way, and leave the
  // waiting fight as it is.
  GameManager::nextGameModeData = NextGameModeData{.modeType = GameModeType::WorldBoss, .stageId = 1};
  AwaitReplies();
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(GameManager::nextGameModeData->modeType, GameModeType::WorldBoss);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  GameManager::nextGameModeData.reset();
}

// Stands in for the shop panel and records which tab it was given by either route: from TD when it
// starts, or directly while it is open. A tab of -1 means neither has happened.
struct FakeShop final : UIBinder, ITabbedShop {
  void OnStart() override { tab = TD::val.Get("Jump_ShopTypeID"); }
  void SetTabIndex(int index) override { tab = index; }
  int tab = -1;
};

TEST_F(CommonUi, AJumpLeavesTheShopOpenOnItsTab) {
  const auto ownBinder = UIHandler::Instance().ReplacePanel<FakeShop>(UIPanelType::RMBShop2);
  UIHub::LoadUI(UIPanelType::RMBShop2, "Fixture_Shop");
  const Ref<FakeShop> first = UIHub::GetFirstBinder<FakeShop>(UIPanelType::RMBShop2);
  StepFrames();
  // The shop is already open and the last argument is false, so the tab has to reach the existing
  // binder through SetTabIndex.
  JumpTo(UIEnum_JumpType::Purch, 1, false);
  EXPECT_EQ(first->tab, 1);

  UIPanelType reopened = UIPanelType::None;
  NotifyMgr::AddListener(Events::UILoadUIPanel4LobbyMainMenu, [&](UIPanelType panel) { reopened = panel; });
  UIHooks::Get().onMissingContent.Clear();  // The shop's own template isn't this test's concern.
  // With true the shop is asked for again by an event, and the tab is left in TD, where a newly
  // started shop picks it up.
  JumpTo(UIEnum_JumpType::Purch, 2, true);
  EXPECT_EQ(reopened, UIPanelType::RMBShop2);
  EXPECT_EQ(TD::val.Get("Jump_ShopTypeID"), 2);
}

TEST_F(CommonUi, EveryJumpLeadsSomewhereOrSaysWhyNot) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the entry address.
  int answers = 0;
  bool pageAnswers = true;
  // An answer is any panel other than the waiting one, or, while pageAnswers holds, a jump to a
  // main menu page.
  NotifyMgr::AddListener(Events::UILoadUIPanel, [&](UIPanelType panel) { answers += panel != UIPanelType::Waiting; });
  NotifyMgr::AddListener(Events::U2uJumpToMainmenu, [&](UIEnum_MainMenu) { answers += pageAnswers; });
  constexpr int kLeadNowhere[] = {7, 8, 17, 20, 35};
  std::vector<int> types;
  for (int type = 1; type <= 63; ++type) {
    if (std::ranges::count(kLeadNowhere, type) == 0) types.push_back(type);
  }
  // In a guild, its rooms wait for the member list first: the page alone is no answer.
  const int inGuild = std::ssize(types);
  types.insert(types.end(), {12, 13, 14, 15, 16, 29, 30, 31, 34, 55});
  for (int i = 0; i < std::ssize(types); ++i) {
    const int type = types[i];
    if (i == inGuild) {
      BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 40, "guild_id": 7})"}});
      pageAnswers = false;
    }
    answers = 0;
    if (type == static_cast<int>(UIEnum_JumpType::Maze_Shop)) {
      // The maze shop gets two refusals queued, and even when refused the jump must still give the
      // player some answer.
      for (int request = 0; request < 2; ++request) server.Answer({{"error_code", R"({"code": 1001, "desc": "No."})"}});
    }
    JumpTo(type, 1);
    AwaitReplies();
    EXPECT_GE(answers, 1) << "jump " << type;
    // Clears what the jump opened, so that the next one starts from the plain scene and its
    // answers are its own.
    UIHub::ClearExceptSceneDefault();
    StepFrames();
  }
}

TEST_F(CommonUi, AJumpToAMissingPanelSaysSoAndChangesNothing) {
  // Jumps that lead nowhere, including 64, just past the last type tried above, are ignored
  // without a tip. Opening a missing panel directly is different: it returns false and says so.
  for (const int leadsNowhere : {7, 35, 64}) JumpTo(leadsNowhere);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_FALSE(OpenFeature(UIPanelType::Test_ItemFold));
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_TRUE(UIHub::IsTheFirstOneOfScene());
}

// The guild battle's state lights "1061" for every member, while its tile stays dark below the battle's level: reaching
// the level with the guild open lights it, though the counter itself doesn't change.
TEST_F(CommonUi, ADotOfALockedFeatureShowsOnceItOpensThoughItsCounterStandsStill) {
  InstallLocalPlayer();
  PrototypeStorage::Instance().dict_system_unlock_config.Clear();
  AddTableRows("system_unlock_config", R"json([{"id": 43, "show_condition": "(113>=1)", "condition": "(113>=15)",
      "locked_text": "Guild Battle: opens at level 15.", "mask_type": 1}])json");
  SystemUnlockManager::initial();
  UIFeatureNew& dots = UIFeatureNew::Instance();
  dots.OnStart();
  // The frames stepped after the reply give the dots time to refresh before a check reads them.
  const auto level = [](int level) {
    BindReply({{"character_info", fmt::format(R"({{"id": 1, "level": {}}})", level)}});
    StepFrames();
  };
  level(12);
  const UIHolder& cell = Cell(UIPanelType::ItemString, {}, "");
  SetTipCount("1061", 1);
  dots.Add("1061", cell.insID, 1);
  EXPECT_FALSE(cell.GetObj(1)->ActiveSelf());
  // The count isn't set again after the dot was added, so only the level change can light it.
  level(15);
  EXPECT_TRUE(cell.GetObj(1)->ActiveSelf());
  // The dots are kept by a shared instance that outlives the test, so the marker is taken off
  // again.
  dots.Remove("1061", cell.insID, 1);
}

}  // namespace
}  // namespace tavu

/*
 * Fills the bag's four tabs from the local player's bags and carries out the actions offered
 * there: expanding, opening the melting shop and combining jewels. Inventory events only raise a
 * flag, and the next OnUpdate redraws the lists from it, while some server replies redraw single
 * lists at once. Three of the lists remember the items they were last handed, so a small change
 * redraws a few cells. Redrawing the equipment also renews the estimate of when the bag will be
 * full, which OnUpdate counts down, and redrawing the jewels renews the cost and state of
 * combining them all.
 */
#include <unordered_map>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/modes/battle_manager.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/bag/bag_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/guide_state.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/bag_requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr MessageId kTabEquipment{4536};
constexpr MessageId kTabJewels{4537};
constexpr MessageId kTabProps{4538};
constexpr MessageId kPackage{4539};
constexpr MessageId kJewelTip{10465};
constexpr MessageId kEquipJewelTip{4540};
constexpr MessageId kPickUpSetting{10138};
constexpr MessageId kCombineAll{10466};
constexpr MessageId kTitle{13002};
constexpr MessageId kFullIn{9217};
constexpr MessageId kNoEquipment{207009};
constexpr MessageId kNoJewels{207010};
constexpr MessageId kNoProps{207011};
constexpr MessageId kNoSuitPieces{10523};
constexpr MessageId kBagIsFull{4578};
constexpr MessageId kGoldShortForAll{10467};
constexpr MessageId kExpandedFully{4474};
constexpr MessageId kExpandQuestion{4475};
// Limits the expansions and also sizes the price table in OnExtendInventoryButton, so it has to
// agree with the five expand_cost columns.
constexpr int kMostExpansions = 5;
constexpr int kExpandSound = 910009;
constexpr int kSuitTip = 98;

// The values are the tab indexes that the group control passes to SelectTab, so their order must
// match the names given to Group_Tabs.
enum Tab { EquipmentTab, JewelTab, PropTab, SuitTab };

Inventory& EquipmentBagOf() { return InventoryManager::Instance().equipmentBag(); }

/// The bags are the local player's, who may not have entered yet.
bool HasBags() { return PlayerManager::LocalPlayer() != nullptr; }

int Gold() { return DataGetHelper::GetConditionValue(ENUM_CONDITION_GOLD); }

// The default button sound is suppressed first, or it would be heard together with this one.
void PlaySound(int sound) {
  AudioManager& audio = AudioManager::Instance();
  audio.Skip_Default_Button_Sound = true;
  audio.PlayUISE(sound);
}

/// The bag: equipment, loose and socketed jewels, props and suit pieces, with the expansion, the melting shop, the
/// pick-up settings and combining every jewel.
class UIBinderBagMain final : public UIBinder {
 public:
  enum Slot {
    Lst_Equipment = 1,
    Lst_Jewel = 2,
    Lst_EquipedJewel = 3,
    Lst_Prop = 4,
    Txt_InventorySize = 5,
    Group_Tabs = 6,
    Con_Equip = 7,
    Con_Jewel = 8,
    Con_Prop = 9,
    Unlock_BagMelt_Con = 10,
    Unlock_BagMelt_Desc = 11,
    Txt_TabMenu1Selected = 12,
    Txt_TabMenu2Selected = 13,
    Txt_TabMenu3Selected = 14,
    Btn_Melting = 15,
    Txt_Package = 16,
    Txt_Equip_Jewel_Tip = 17,
    Btn_PickUpSetting = 18,
    Txt_TabMenu4Selected = 19,
    Con_Suits = 20,
    Lst_Suits = 21,
    Unlock_Suit_Con = 22,
    Unlock_Suit_Desc = 23,
    Img_SuitNew = 24,
    Btn_MeltingAll = 25,
    Txt_MelthMes = 26,
    Txt_MelthCost = 27,
    Txt_Title = 28,
    Txt_CoolDownTime = 29,
    Btn_MjCloseShown = 30,
    // What each tab's tray says while its list is empty.
    Txt_NoEquipment = 31,
    Txt_NoJewels = 32,
    Txt_NoProps = 33,
    Txt_NoSuitPieces = 34,
    // The socketed jewels' box: their list's own slot hides its rows alone.
    Con_EquipedJewel = 35,
    Txt_Melting = 36,
  };
  enum Event {
    ClickExtendInventory = 2,
    ClickMeltingInventory = 3,
    Tab_Inventory = 4,
    LoadHookSetting = 5,
    MeltingAll_ExtendInventory = 6,
    MjClose_BagMain = 7,
  };

  void OnStart() override {
    UIFeatureNew::Instance().Add(NewKey, insID, Img_SuitNew);
    // Present for as long as the bag is open; OnEnd removes it.
    TD::val.Set(kCheckInventoryKey, 1);
    onUpdateTxt(Txt_TabMenu1Selected, kTabEquipment);
    onUpdateTxt(Txt_TabMenu2Selected, kTabJewels);
    onUpdateTxt(Txt_TabMenu3Selected, kTabProps);
    onUpdateTxt(Txt_TabMenu4Selected, Messages::kSuits);
    onUpdateName(Btn_Melting, Messages::kMelt);
    onUpdateTxt(Txt_Package, kPackage);
    onUpdateTxt(Txt_Equip_Jewel_Tip, kEquipJewelTip);
    onUpdateName(Btn_PickUpSetting, kPickUpSetting);
    onUpdateName(Btn_MeltingAll, kCombineAll);
    onUpdateTxt(Txt_MelthMes, kJewelTip);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_NoEquipment, kNoEquipment);
    onUpdateTxt(Txt_NoJewels, kNoJewels);
    onUpdateTxt(Txt_NoProps, kNoProps);
    onUpdateTxt(Txt_NoSuitPieces, kNoSuitPieces);
    // Elsewhere the lobby's bottom bar leaves the bag.
    onUpdateState_ShowOrHide(Btn_MjCloseShown, GameManager::IsMajia());
    onUpdateGroupNames(Group_Tabs,
                       {DataParserHelper::getMessage(kTabEquipment), DataParserHelper::getMessage(kTabJewels),
                        DataParserHelper::getMessage(kTabProps), DataParserHelper::getMessage(Messages::kSuits)});
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING, insID, Unlock_BagMelt_Con,
                                   Unlock_BagMelt_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT, insID, Unlock_Suit_Con, Unlock_Suit_Desc);
    PlaceLockedNames();
    // A start hands every list all its items: a pooled view keeps its view-model from one opening to the next, and
    // what its lists show then is no longer what they were last handed.
    ForgetShownLists();
    UpdateList();
    initMeltingTip();
    // A jump may ask for another tab than the first.
    const int tab = TD::val.Take<int>(kBagTabKey);
    // Moving the tab control and showing the tab's content are two steps; SelectTab is called
    // directly so that the visible container agrees with the index.
    onUpdateGroupIdx(Group_Tabs, tab);
    SelectTab(tab);
  }

  // Undoes what OnStart registered: the check key and the new mark, the latter with the same key,
  // owner and slot. The remembered lists are dropped as well, which lets go of the items they
  // hold.
  void OnEnd() override {
    TD::val.Remove(kCheckInventoryKey);
    UIFeatureNew::Instance().Remove(NewKey, insID, Img_SuitNew);
    ForgetShownLists();
  }

  void OnUpdate() override {
    if (listsChanged_) {
      // Lowered before the redraw, so that a change reported during it is kept for the next frame
      // and not lost.
      listsChanged_ = false;
      UpdateList();
    }
    UpdateCoolDownTime();
  }

  /// A reply changes the store and then the bags: the lists are redrawn once, in the frame.
  void ListsChanged() { listsChanged_ = true; }

  // Redraws all five lists. The level is recorded last because RedrawChanged compares against it
  // for each list: recorded earlier, a new level would look already shown, and the remaining lists
  // would keep cells with old figures.
  void UpdateList() {
    if (!HasBags()) return;
    onUpdateEquipmentList();
    onUpdateJewelList();
    onUpdateEquipedJewelList();
    onUpdatePropsList();
    OnUpdateSuitsList();
    shownAtLevel_ = PlayerManager::LocalPlayer()->Level().Level();
  }

  void onUpdateEquipmentList() {
    if (!HasBags()) return;
    std::vector<Ref<Item>> equipment = EquipmentBagOf().Items();
    // Sorts a copy, so the bag's own order is untouched. Both keys are subtracted from 1000 to put
    // high values first: quality 5 at level 40 gives (995, 960) and comes before quality 4 at
    // level 90 with (996, 910). Pieces equal in both keep the bag's order.
    std::ranges::stable_sort(equipment, {}, [](const Ref<Item>& item) {
      return std::pair(1000 - static_cast<int>(item->Quality.QualityType()), 1000 - item->ItemLevel);
    });
    RedrawChanged(Lst_Equipment, equipment, shownEquipment_);
    const int held = std::ssize(equipment);
    const int capacity = EquipmentBagOf().ItemMax();
    onUpdateTxt(Txt_InventorySize, ToText(held) + "/" + ToText(capacity));
    // Set before UpdateBagFullTime, which estimates from the free places.
    LeftCount = capacity - held;
    UpdateBagFullTime();
  }

  void onUpdateJewelList() {
    if (!HasBags()) return;
    // Stored in the member first, because the cost reckoning two lines below works from jewels_.
    jewels_ = UIFeatureBag::GetOrderJewelList(InventoryManager::Instance().jewelBag().Items());
    RedrawChanged(Lst_Jewel, jewels_, shownJewels_);
    InitMelthJewelAllCost();
  }

  void onUpdateEquipedJewelList() {
    const Ref<Player> me = PlayerManager::LocalPlayer();
    if (!me) return;
    const std::vector<Ref<Jewel>> socketed = me->equipmentSlots().GetEquipedJewels();
    // Its heading goes with the list.
    onUpdateState_ShowOrHide(Txt_Equip_Jewel_Tip, !socketed.empty());
    // The box is optional: a view without it has only the heading and the list hidden.
    if (GetObj(Con_EquipedJewel)) onUpdateState_ShowOrHide(Con_EquipedJewel, !socketed.empty());
    if (socketed.empty()) {
      onUpdateState(Lst_EquipedJewel, UIStateType::Hide);
      return;
    }
    // The jewels are copied into a list of the base type, since the ordering function works on
    // items.
    onUpdateLst(Lst_EquipedJewel,
                UIFeatureBag::GetOrderJewelList(std::vector<Ref<Item>>(socketed.begin(), socketed.end())));
    onUpdateState(Lst_EquipedJewel, UIStateType::Show);
  }

  // Has no check for the player itself and relies on the one in UpdateList, its only caller:
  // RedrawChanged reads the player's level without testing for null.
  void onUpdatePropsList() {
    RedrawChanged(Lst_Prop, UIFeatureBag::OrderProps(UIFeatureBag::GetBagProps(DataManager::my_character_id())),
                  shownProps_);
  }

  void OnUpdateSuitsList() {
    // The common cells show each piece, which they take as an item.
    std::vector<Ref<Item>> pieces;
    for (const int id : UIFeatureSuit::GetSuitPartItemIdsInBagSuitMenu()) {
      // An id for which no item can be made is skipped, so the list holds no empty cell.
      if (Ref<Item> piece = ItemManager::CreateItem(id)) pieces.push_back(std::move(piece));
    }
    // Handed over whole each time; unlike the other three tabs, no list of shown pieces is kept to
    // compare with.
    onUpdateLst(Lst_Suits, pieces);
    ShowEmptyWord(Lst_Suits, pieces.empty());
  }

  /// A tab's tray is as tall as the room there is, whatever its list holds: its word shows while the list is empty.
  void ShowEmptyWord(int list, bool empty) {
    // Pairs each tab's list with its word. A slot that is not in the table changes nothing.
    constexpr std::pair<int, int> kWords[] = {{Lst_Equipment, Txt_NoEquipment},
                                              {Lst_Jewel, Txt_NoJewels},
                                              {Lst_Prop, Txt_NoProps},
                                              {Lst_Suits, Txt_NoSuitPieces}};
    for (const auto& [slot, word] : kWords) {
      // A view that lacks the word's object is left alone.
      if (slot == list && GetObj(word)) onUpdateState_ShowOrHide(word, empty);
    }
  }

  /// A locked name stands to the right, clear of the lock at its left.
  void PlaceLockedNames() {
    UIFeatureUnlock::PlaceNamesBesideLocks(insID, {{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT, Txt_TabMenu4Selected},
                                                   {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING, Txt_Melting}});
  }

  // Hides all four containers and then shows the chosen one, so no trace of the former tab has to
  // be kept. An index outside the four leaves them all hidden.
  void SelectTab(int index) {
    for (const int container : {Con_Equip, Con_Jewel, Con_Prop, Con_Suits}) onUpdateState(container, UIStateType::Hide);
    switch (index) {
      case EquipmentTab:
        onUpdateState(Con_Equip, UIStateType::Show);
        break;
      case JewelTab:
        onUpdateState(Con_Jewel, UIStateType::Show);
        // A running guide may be waiting for this tab to be opened, so it is told to go on.
        if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
          guide->GoNext("BagMain", "Toggle_jewels");
        }
        break;
      case PropTab:
        onUpdateState(Con_Prop, UIStateType::Show);
        break;
      case SuitTab:
        // The tip is reported as read only while it still counts something, which spares a request
        // on later visits to the tab.
        if (UIFeatureTips::getTipsValue(NewKey) > 0) Protocol_character::TipsRead(kSuitTip, "");
        onUpdateState(Con_Suits, UIStateType::Show);
        break;
      default:
        break;
    }
  }

  // Goes through the refusals first, at most expansions and too few diamonds, and only then asks.
  // The request is sent from the dialog's answer, so pressing the button alone spends nothing.
  void OnExtendInventoryButton() {
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    if (!HasBags()) return;
    EquipmentBag& bag = InventoryManager::Instance().equipmentBag();
    if (bag.SizeExpandCount >= kMostExpansions) {
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kExpandedFully), UIHub::ConfirmButton());
      PlaySound(UISound::kRefuse);
      return;
    }
    const Ref<package_setting>& setting = PrototypeStorage::Instance().s_package_setting;
    int price = 0;
    if (bag.ExpandCost.Count() > 0 && setting) {
      const int prices[kMostExpansions] = {setting->expand_cost1, setting->expand_cost2, setting->expand_cost3,
                                           setting->expand_cost4, setting->expand_cost5};
      // The count of expansions already made picks the next price: after two, index 2 gives
      // expand_cost3. The clamp keeps the index within the table. Without cost entries in the bag
      // or the settings row the price stays 0.
      price = prices[std::clamp(bag.SizeExpandCount, 0, kMostExpansions - 1)];
    }
    const Ref<Currency>& diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
    // A missing diamond record counts as a balance of 0.
    if ((diamonds ? diamonds->Stack : 0) < price) {
      PlaySound(UISound::kRefuse);
      UIFeatureCommon::CheckCostMoneyEnough(UIFeatureSysCost::GetBuyCurrencyType(ENUM_DAILY_BUY_DAILY_BUY_MELTINGSHOP),
                                            price, true);
      return;
    }
    const std::string question =
        Replace(DataParserHelper::getMessage(kExpandQuestion), "%num%", ToText(bag.ItemMax() + bag.SizePerExpand));
    // The question names the capacity after the expansion: a bag of 50 growing by 10 asks about
    // 60.
    UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost),
                                 UIFeatureCommon::GetItemIcon(static_cast<int>(CurrencyType::Diamond)), price, question,
                                 UIHub::ConfirmAndCancelButtons(),
                                 [times = bag.SizeExpandCount](UIEnum_CheckDlgBtnType answer) {
                                   if (answer == UIEnum_CheckDlgBtnType::Confirm) {
                                     // Sends the number of expansions captured when the question
                                     // was put, not the one current when it is answered.
                                     Protocol_character::BagExpand(times);
                                     PlaySound(kExpandSound);
                                   } else {
                                     PlaySound(UISound::kRefuse);
                                   }
                                 });
    // Accompanies the opening of the dialog; the answer has its own sound in the callback.
    PlaySound(UISound::kConfirm);
  }

  void OnMeltinButton() { UIFeatureCommon::OpenFeature(UIPanelType::MeltingShop); }

  // Redraws only the size. The capacity comes from the stored statistic's bagslot_num and not from
  // the bag's ItemMax, and is shown as 0 if there is no statistic.
  void onExtendBagSuccess() {
    if (!HasBags()) return;
    const Ref<character_statistic_info>& statistic = DataStorage::Instance().my_character_statistic_info;
    onUpdateTxt(Txt_InventorySize,
                ToText(EquipmentBagOf().ItemCount()) + "/" + ToText(statistic ? statistic->bagslot_num : 0));
  }

  // Works with the figures of the last InitMelthJewelAllCost. If one step costs 100 and the whole
  // 900, then 50 gold does nothing, 500 asks before combining what it can pay for, and 900
  // combines at once.
  void MeltingAll() {
    if (!CanCombine) return;
    const int gold = Gold();
    if (gold < oneCombineCost) return;
    if (gold < needCost) {
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kGoldShortForAll), UIHub::ConfirmAndCancelButtons(),
                                    UIHub::OnConfirm([] { UIFeatureBag::JewelCombine(0); }));
    } else {
      UIFeatureBag::JewelCombine(0);
    }
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // Reached whenever combining was possible with the gold at hand, whatever is answered to the
    // question above. The group is noted locally before the request, so the guide knows of it
    // without waiting for the reply.
    if (guide && !guide->CheckHasComplete(kCombineGuideGroup)) {
      guide->LastCompleteGroupId = kCombineGuideGroup;
      Protocol_character::GuideComplete(kCombineGuideStep);
    }
  }

  // Does nothing outside the variant in which OnStart shows the close button. There it has to
  // bring back the battle panel and its camera itself.
  void Close() {
    if (!GameManager::IsMajia()) return;
    UIHub::CloseUI(UIPanelType::BagMain);
    UIHub::ShowPanel(UIPanelType::BattleMain);
    UIScene_Lobby::ToggleBattleCamera(true);
  }

  // The tip's number as text, "98", because the new mark and the tip count are looked up by string
  // while the read request takes the number.
  const std::string NewKey = ToText(kSuitTip);
  // Counts only while LeftCount is above 0.
  DateTime EndTime;
  // Free places in the equipment bag, and also the switch of the countdown: UpdateBagFullTime sets
  // it to 0 when there is no estimate.
  int LeftCount = 0;
  // The rare roll chances of the current stage's loot; if the stage or its loot row is not found,
  // the former ones stay.
  std::vector<id_and_float> rare;
  // This and the two fields below are written together by InitMelthJewelAllCost and read by
  // MeltingAll, so they are as fresh as the last redraw of the jewels.
  int needCost = 0;
  bool CanCombine = false;
  int oneCombineCost = 0;

 private:
  // Offers the melting shop when the bag is opened full. It keeps quiet during a guide, which the
  // dialog would interrupt, and while melting is still locked, when the offer would lead nowhere.
  void initMeltingTip() {
    if (!HasBags() || UIFeatureModule_Guide::CheckIsGuiding()) return;
    const Ref<SystemUnlockStatus> melting = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING);
    const int max = EquipmentBagOf().ItemMax();
    if (EquipmentBagOf().ItemCount() < max || !melting || !melting->enable) return;
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kBagIsFull), UIHub::ConfirmAndCancelButtons(),
                                  UIHub::OnConfirm([] { UIFeatureCommon::OpenFeature(UIPanelType::MeltingShop); }));
  }

  void UpdateBagFullTime() {
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    // Stays 0 if there is no player manager or the stage is unknown, and the estimate is made with
    // that.
    int interval = 0;
    if (const Ref<PlayerManager>& players = PlayerManager::Instance()) {
      if (const Ref<stage_config> stage = tables.dict_stage_config.Get(players->singleplayStatus.StageId)) {
        interval = stage->interval;
        if (const Ref<equip_loot_config> loot = tables.dict_equip_loot_config.Get(stage->equip_loot)) {
          rare = DataParserHelper::getIdAndFloatsFromString(loot->rare_roll);
        }
      }
    }
    const std::optional<double> minutes = UIFeatureBag::MinutesUntilFull(
        interval, LeftCount, rare, BattleManager::Instance().battleSetting.AutoSellEquipment);
    // No estimate means no countdown: with LeftCount at 0, UpdateCoolDownTime hides the text.
    if (!minutes) {
      LeftCount = 0;
      return;
    }
    EndTime = TimeManager::Now().AddMinutes(*minutes);
  }

  // Runs each frame. It hides the text when the bag is full, when there is no estimate and when
  // the estimated moment has passed; the next estimate comes with the next redraw of the
  // equipment.
  void UpdateCoolDownTime() {
    if (LeftCount < 1) {
      onUpdateState(Txt_CoolDownTime, UIStateType::Hide);
      return;
    }
    const double minutes = (EndTime - TimeManager::Now()).TotalMinutes();
    if (minutes <= 0) {
      onUpdateState(Txt_CoolDownTime, UIStateType::Hide);
      return;
    }
    // The cast drops the fraction, so 12.7 minutes is written as 12.
    const std::string text =
        DataParserHelper::getMessage(kFullIn) + UIFeatureCommon::GetBagFullCHString(static_cast<int>(minutes));
    // The text changes far less often than the frames, so it is sent to the view only when it
    // differs from the last one.
    if (text != shownCountdown_) {
      shownCountdown_ = text;
      onUpdateTxt(Txt_CoolDownTime, text);
    }
    onUpdateState(Txt_CoolDownTime, UIStateType::Show);
  }

  // Plays the combining through on pairs of jewel id and count, so the real jewels stay as they
  // are. The outcome decides the button, the cost shown and the checks in MeltingAll.
  void InitMelthJewelAllCost() {
    std::vector<std::pair<int, int>> loose;
    loose.reserve(jewels_.size());
    for (const Ref<Item>& jewel : jewels_) loose.emplace_back(jewel->Id, jewel->Stack);
    // Each level is probed once: the cascade asks for the same ones again and again.
    std::unordered_map<int, std::optional<UIFeatureBag::JewelStep>> steps;
    const auto stepInto = [&](int jewelId) {
      const auto known = steps.find(jewelId);
      // An id that is not a jewel is remembered too, as an empty step, so it is not probed again
      // either.
      return known != steps.end() ? known->second : steps.emplace(jewelId, NextJewelStep(jewelId)).first->second;
    };
    const UIFeatureBag::CombineAllCost cost = UIFeatureBag::SimulateCombineAll(std::move(loose), stepInto);
    CanCombine = cost.canCombine;
    needCost = cost.needCost;
    oneCombineCost = cost.oneCombineCost;
    // A press with nothing to combine does nothing, so the button says as much.
    onUpdateEnabled(Btn_MeltingAll, CanCombine);
    const std::string text = ToText(needCost);
    // The colour compares gold with the cost of the whole cascade. It can warn while the button
    // stays enabled, because part of the combining may still be affordable.
    onUpdateTxt(Txt_MelthCost, Gold() < needCost ? UIFeatureColor::NotEnoughItems(text) : text);
  }

  // Makes a temporary jewel just to read how many of it and how much gold the next level takes.
  // Both numbers are copied before the jewel is recycled, after which it must not be read. An id
  // that does not give a jewel has no next step.
  static std::optional<UIFeatureBag::JewelStep> NextJewelStep(int jewelId) {
    const Ref<Item> probe = ItemManager::CreateItem(jewelId);
    const Ref<Jewel> jewel = probe.As<Jewel>();
    if (!jewel) return std::nullopt;
    const UIFeatureBag::JewelStep step{jewel->UpgradeCount, jewel->UpgradeCost};
    jewel->Recycle();
    return step;
  }

  /// Hands a list its items, or, when it keeps its length, only those that differ from the ones it shows: the bags
  /// keep the items of the records that stay as they were, so a reply that changes one item redraws one cell.
  void RedrawChanged(int slot, const std::vector<Ref<Item>>& items, std::vector<Ref<Item>>& shown) {
    // The level counts as part of what is shown: after a level gained, the same items need new
    // figures, so the list is handed over whole.
    const int level = PlayerManager::LocalPlayer()->Level().Level();
    std::vector<int> changed;
    if (items.size() == shown.size() && level == shownAtLevel_) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        // References are compared, not contents, so an item altered in place without being
        // replaced does not count as changed.
        if (items[i] != shown[i]) changed.push_back(static_cast<int>(i));
      }
    }
    // Beyond half the items a full handover is used: of 10 items, 5 changed are redrawn singly,
    // but 6 are not. An empty list that stays empty passes as in place and redraws nothing.
    const bool inPlace = items.size() == shown.size() && level == shownAtLevel_ && changed.size() * 2 <= items.size();
    // The search stops at the first cell the view could not update, and the whole list is then
    // handed over, which covers the cells already done as well.
    if (!inPlace ||
        std::ranges::any_of(changed, [&](int i) { return !onUpdateLstItem(slot, i, AnyValue(items[i])); })) {
      onUpdateLst(slot, items);
    }
    // Recorded on both paths, so that the next comparison is made with what the view now holds.
    shown = items;
    ShowEmptyWord(slot, items.empty());
  }

  void ForgetShownLists() {
    shownEquipment_.clear();
    shownJewels_.clear();
    shownProps_.clear();
    // Clearing the lists is not enough, since an empty bag would match an empty record. A level of
    // -1 fits no player and forces a full handover.
    shownAtLevel_ = -1;
  }

  // The loose jewels in shown order, kept for the cost reckoning.
  std::vector<Ref<Item>> jewels_;
  /// What each list was last handed, and at which level of the player, which the pieces' figures follow.
  std::vector<Ref<Item>> shownEquipment_, shownJewels_, shownProps_;
  int shownAtLevel_ = -1;
  std::string shownCountdown_;
  // Raised by the inventory events and lowered in OnUpdate, so several events within one frame
  // cost a single redraw.
  bool listsChanged_ = false;
};

}  // namespace

void RegisterBagMain(UIHandler& handlers) {
  using Panel = UIBinderBagMain;
  // The three inventory events share ListsChanged and wait for the frame, while the success
  // handlers below update their own part at once. An unlock moves only the locked names.
  handlers.Panel<Panel>(UIPanelType::BagMain)
      .On(Panel::ClickExtendInventory, &Panel::OnExtendInventoryButton)
      .On(Panel::ClickMeltingInventory, &Panel::OnMeltinButton)
      .On(Panel::Tab_Inventory, &Panel::SelectTab)
      .On(Panel::LoadHookSetting, [] { UIFeatureCommon::OpenFeature(UIPanelType::OnHookSetting); })
      .On(Panel::MeltingAll_ExtendInventory, &Panel::MeltingAll)
      .On(Panel::MjClose_BagMain, &Panel::Close)
      .Listen(Events::GameInventoryUpdated, &Panel::ListsChanged)
      .Listen(Events::UpdateUIInventory, &Panel::ListsChanged)
      .Listen(Events::StorageMyItemInfoArr, &Panel::ListsChanged)
      .Listen(Events::SystemUnlockUpdate, &Panel::PlaceLockedNames)
      // The stat change shows whether or not a bag is open.
      .OnSuccess(Events::ServerEquipSlotRemoveJewelPrototype,
                 [] { UIFeatureCommon::ShowModifiedAttributePairStrings(); })
      .OnSuccess(Events::ServerEquipSlotRemoveJewelPrototype,
                 [](Panel& panel) {
                   // A jewel taken out of a slot leaves the socketed list and joins the loose
                   // ones, so both are redrawn; the first call also renews the cost of combining.
                   panel.onUpdateJewelList();
                   panel.onUpdateEquipedJewelList();
                 })
      .OnSuccess(Events::ServerEquipSlotWear, &Panel::onUpdateEquipmentList)
      .OnSuccess(Events::ServerBagExpand, &Panel::onExtendBagSuccess)
      .OnSuccess(Events::ServerSyncSetting, &Panel::onUpdateEquipmentList);
}

}  // namespace tavu

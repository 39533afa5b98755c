// The arena shop's cells and dialogs: a rune's goods cell ItemGoodRune_InArenaShop and a suit piece's
// ItemGoodSuit_InArenaShop; the runes by skill, ItemSkill_InArenaShop with its folded and unfolded
// ItemSkillInfo_InArenaShop and their rows ItemRune_InArenaShop; the filters RuneFilter and SuitFilter with their cells
// ItemFiterSkill and ItemFilterSuit; and the details RuneDetail, SuitDetail and ShowSkillInfo.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/item_ids.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/arena/arena_shop_rules.h"
#include "game/rules/character/skill_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/equipment/suits.h"
#include "game/skills/skill.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/arena_shop.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Arena = UIFeatureArena;

// Draws what the arena shop sells and lets the player filter it, look into it and buy it. A cell
// leaves its row or skill in TD under a key and then loads a dialog, which takes it from there at
// its start, so the key must be set before the load. Single purchases pass through
// ConfirmPurchase, and the server's successful answer makes the cells check again what the player
// owns. The filters keep their choices in TD as well, so cells and panel read one selection;
// closing a filter broadcasts that the shop's list should be updated.
constexpr int kRawLevel = 102;
constexpr MessageId kOwned{213004}, kBuyRune{4290}, kBuySuit{10287}, kTooFewCoins{4291};
constexpr MessageId kSkillsTitle{10292}, kSuitsTitle{10295}, kFilterTitle{13083};
constexpr MessageId kSelectAll{10293}, kSelectNone{10320}, kUnlocksRune{10288}, kEffect{10289};
constexpr MessageId kDescriptionTitle{10290};
constexpr MessageId kTeachesRune{4289}, kRunesOwned{4462}, kSkillRunesTitle{13162};
// Where the shop's cells leave what a dialog shows, and what the goods dialog of the shop reads.
constexpr std::string_view kRuneDetailKey = "LadderShopConfig_InLadderShop";
constexpr std::string_view kSuitDetailKey = "LadderSuitShopConfig_InLadderShop";
constexpr std::string_view kSkillDetailKey = "ShowSkillInfo_InArenaShop";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// What the item database says of a sold item; empty for an item it doesn't know.
struct ShownItem {
  std::string icon, name, overlay, description;
  ItemQuality quality{};
  int level = 0;
};

// Makes an item just to read it and returns copies, so a caller has nothing to give back. An
// unknown id gives nullopt, and callers then leave the item's slots alone.
std::optional<ShownItem> Describe(int itemId) {
  const Ref<Item> item = ItemManager::CreateItem(itemId);
  if (!item) return std::nullopt;
  ShownItem shown{item->IconName, item->Name, item->IconOverlayName, item->Description, item->Quality, item->ItemLevel};
  // Comes after the copies are taken; the item must not be read past this line.
  item->Recycle();
  return shown;
}

/// Buys one piece once the player confirms its price, if the coins are there by then.
void ConfirmPurchase(int price, MessageId question, std::function<void()> buy) {
  // The price is captured by value, and so is what buy needs, so the answer to the dialog doesn't
  // depend on the cell that opened it still being there.
  UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_ARENA_MONEY),
                               price, Message(question), UIHub::ConfirmAndCancelButtons(),
                               [price, buy = std::move(buy)](UIEnum_CheckDlgBtnType button) {
                                 if (button != UIEnum_CheckDlgBtnType::Confirm) return;
                                 const Ref<character_info>& me = DataStorage::Instance().my_character_info;
                                 // The balance is read at the press, not when the dialog opened,
                                 // since it may have changed meanwhile. At a price of 300, 300
                                 // coins send the request and 299 show the tip.
                                 if (me && me->arena_money >= price) return buy();
                                 UIHudText_ValsChangeTip::Instance().Show(Message(kTooFewCoins));
                               });
}

// Keeps the row's id and not the row itself for the time the dialog is open. One piece is bought
// per confirmation.
void BuyOneRune(const ladder_shop_config& shop) {
  ConfirmPurchase(shop.price, kBuyRune, [id = shop.id] { Protocol_utility::ArenaBuyRuneReel(id, 1); });
}

// A rune scroll, or the blank scroll, among the shop's goods. The blank scroll is the exception in
// each of its actions: it has other dialogs and no owned mark.
class UIBinderItemGoodRune_InArenaShop final : public ItemBinder<Ref<ladder_shop_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Img_OwnBg = 3,
    Txt_Own = 4,
    Txt_Count = 5,
    Img_Icon_Overlay = 6,
    Btn_buy = 7
  };
  enum Event { Buy_ItemGoodRune_InArenaShop = 1, ShowDetail_ItemGoodRune_InArenaShop = 2 };

  void Refresh() override {
    shop = data;
    if (!shop) return;
    if (const std::optional<ShownItem> item = Describe(shop->item_id)) {
      onUpdateImg(Img_Icon, item->icon);
      onUpdateTxt(Txt_Name, item->name);
      // The overlay's picture is set only when there is one; hiding it otherwise clears what a
      // reused cell showed before.
      onUpdateState_ShowOrHide(Img_Icon_Overlay, !item->overlay.empty());
      if (!item->overlay.empty()) onUpdateImg(Img_Icon_Overlay, item->overlay);
    }
    onUpdateTxt(Txt_Own, kOwned);
    onUpdateTxt(Txt_Count, shop->price);
    onUpdateName(Btn_buy, Messages::kBuy);
    UpdateOwnedStatus();
  }

  void UpdateOwnedStatus() {
    // Checked on a refresh and after a successful purchase. The blank scroll is left out before
    // the rule is asked, so it doesn't show as owned.
    if (shop) onUpdateState_ShowOrHide(Img_OwnBg, shop->item_id != kBlankScroll && Arena::CheckRuneHaveOwned(*shop));
  }

  void Buy() const {
    if (!shop) return;
    // The blank scroll goes to the PropBuy dialog, which finds the row under the key; other
    // scrolls are bought singly after a confirmation.
    if (shop->item_id == kBlankScroll) {
      TD::obj.Set(kArenaShopGoodKey, shop);
      UIHub::LoadUI(UIPanelType::PropBuy);
      return;
    }
    BuyOneRune(*shop);
  }

  void ShowDetail() const {
    if (!shop) return;
    // The item dialog needs just an item id, so this goes through TD::val; the rune dialog needs
    // the whole row and takes it from TD::obj.
    if (shop->item_id == kBlankScroll) {
      TD::val.Set(kItemDetailKey, shop->item_id);
      UIHub::LoadUI(UIPanelType::ShowItemDetail);
      return;
    }
    TD::obj.Set(kRuneDetailKey, shop);
    UIHub::LoadUI(UIPanelType::RuneDetail);
  }

  Ref<ladder_shop_config> shop;
};

// A suit piece among the goods. Unlike a rune it can be closed to the player by a condition, which
// holds back its buy button.
class UIBinderItemGoodSuit_InArenaShop final : public ItemBinder<Ref<ladder_suit_shop_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Img_OwnBg = 3,
    Txt_Own = 4,
    Txt_Count = 5,
    Btn_Buy = 6,
    Txt_UnLockedDes = 7,
    Img_Frame = 8,
  };
  enum Event { Buy_ItemGoodSuit_InArenaShop = 1, ShowDetail_ItemGoodSuit_InArenaShop = 2 };

  void Refresh() override {
    shop = data;
    if (!shop) return;
    if (const std::optional<ShownItem> item = Describe(shop->item_id)) {
      onUpdateImg(Img_Icon, item->icon);
      onUpdateTxt(Txt_Name, item->name);
      onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->quality.QualityType()));
    }
    onUpdateTxt(Txt_Own, kOwned);
    onUpdateTxt(Txt_Count, shop->price);
    onUpdateName(Btn_Buy, Messages::kBuy);
    ShowCondition();
    UpdateOwnedStatus();
  }

  void UpdateOwnedStatus() {
    if (!shop) return;
    // The item id doubles as the key of the piece's enchant row. An id without such a row is shown
    // as not owned.
    const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigById(shop->item_id);
    // Either is enough: the suit already owned, or the paper for this piece in hand.
    onUpdateState_ShowOrHide(Img_OwnBg, piece && (UIFeatureSuit::CheckHaveOwnedThisSuit(*piece) ||
                                                  UIFeatureSuit::CheckHaveOwnedThisPaper(shop->item_id)));
  }

  void Buy() const {
    // The cell keeps the id for the request, so a refresh while the dialog is open doesn't change
    // what is bought.
    if (shop) ConfirmPurchase(shop->price, kBuySuit, [id = shop->id] { Protocol_utility::ArenaBuyEnchant(id); });
  }

  void ShowDetail() const {
    if (!shop) return;
    TD::obj.Set(kSuitDetailKey, shop);
    UIHub::LoadUI(UIPanelType::SuitDetail);
  }

  Ref<ladder_suit_shop_config> shop;

 private:
  /// The buy button waits for the row's condition, which the text names.
  void ShowCondition() {
    // Button and text take opposite sides of one answer: either the piece can be bought, or the
    // text says what is still needed.
    const bool open = DataGetHelper::CheckConditionString(shop->condition);
    onUpdateState(Btn_Buy, open ? UIStateType::Enable : UIStateType::Disable);
    onUpdateState_ShowOrHide(Txt_UnLockedDes, !open);
    if (open) return;
    const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(shop->condition);
    // A condition that yields no entries leaves the button disabled and the text unchanged.
    if (conditions.empty()) return;
    // Only the first condition is named, though the check above was given the whole string.
    const condition& first = conditions.front();
    // A condition with id kRawLevel has a sentence of its own: a value of 30 puts "30" in place of
    // %num%. Other ids use the general description.
    onUpdateTxt(Txt_UnLockedDes,
                first.id == kRawLevel
                    ? Replace(Message(Messages::kOpensAtLevel), "%num%", ToText(first.value))
                    : DataParserHelper::getConditionDescription(first, DataParserHelper::ConditionText::Base));
  }
};

/// One rune of a skill's list: its scroll, what it teaches, the price and whether the player has it.
class UIBinderItemRune_InArenaShop final : public ItemBinder<Ref<ladder_shop_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Txt_OwnStatus = 3,
    Txt_CanActiveRune = 4,
    Txt_RuneDes = 5,
    Txt_Buy = 6,
    Img_CurrencyIcon = 7,
    Txt_Count = 8,
    Img_OwnStatus = 9,
  };
  enum Event { Buy_ItemRune_InArenaShop = 1 };

  void Refresh() override {
    shop = data;
    if (!shop) return;
    // Kept for the whole method, because a row without a rune takes its description from the item
    // further down.
    const std::optional<ShownItem> item = Describe(shop->item_id);
    if (item) {
      onUpdateImg(Img_Icon, item->icon);
      onUpdateTxt(Txt_Name, item->name);
    }
    onUpdateTxt(Txt_OwnStatus, kOwned);
    if (const Ref<rune_config> rune = Arena::GetRuneNameByRuneId(shop->rune_id)) {
      onUpdateTxt(Txt_CanActiveRune, Replace(Message(kTeachesRune), "%name%", rune->name));
      // The stored text holds its figures as placeholders, which a player must never read: fill them as the
      // rune's own detail does.
      onUpdateTxt(Txt_RuneDes, UIFeatureChara_Skill::GenerateRuneDescription(shop->rune_id, 0, 1));
    } else if (item) {
      // A row that teaches no rune, as the blank scroll, says what its item is for rather than stand empty.
      onUpdateTxt(Txt_RuneDes, item->description);
    }
    onUpdateTxt(Txt_Buy, Messages::kBuy);
    onUpdateImg(Img_CurrencyIcon, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_ARENA_MONEY));
    onUpdateTxt(Txt_Count, shop->price);
    UpdateOwnedStatus();
  }

  void UpdateOwnedStatus() {
    // Asks the ownership rule directly for whichever row it holds; a purchase answered with
    // success brings it back here.
    if (shop) onUpdateState(Img_OwnStatus, Arena::CheckRuneHaveOwned(*shop) ? UIStateType::Show : UIStateType::Hide);
  }

  void Buy() const {
    // Here each row is bought as a single piece after the confirmation.
    if (shop) BuyOneRune(*shop);
  }

  Ref<ladder_shop_config> shop;
};

/// A skill with the runes of it for sale, folded to its heading or unfolded to the list.
class UIBinderItemSkillInfo_InArenaShop final : public ItemBinder<Ref<Skill>> {
 public:
  // The folded and the unfolded view share these slots and this class.
  enum Slot { Lst_Runes = 1, Img_Icon = 2, Txt_Level = 3, Txt_Name = 4, Txt_Own = 5, Txt_Lock = 6 };
  enum Event { showSkill_ItemSkillInfo_InArenaShop = 1 };

  void Refresh() override {
    skill = data;
    if (!skill) return;
    skillid = skill->Id();
    onUpdateImg(Img_Icon, skill->IconName);
    // A skill not learnt yet shows the level it is learnt at.
    onUpdateTxt(Txt_Level, Message(Messages::kLevel) + ToText(std::max(skill->Level(), 1)));
    onUpdateTxt(Txt_Name, skill->Name);
    onUpdateState_ShowOrHide(Txt_Lock, skill->Level() <= 0);
    if (skill->Level() <= 0) onUpdateTxt(Txt_Lock, Messages::kLocked);
    // The list is asked for by skill id, so it holds only runes of this skill that the shop sells.
    onUpdateLst(Lst_Runes, Arena::GetSkillRuneInShop(skillid));
    UpdateOwnedStatus();
  }

  /// The rows refresh themselves after a purchase; only the count is the cell's.
  void UpdateOwnedStatus() {
    if (!skill) return;
    // Owned over sold, as in "3/8". Both numbers are worked out afresh, so the text is right after
    // a purchase without a full refresh.
    const std::string count = ToText(Arena::GetRuneOwnedCount(skillid)) + "/" +
                              ToText(static_cast<int>(Arena::GetSkillRuneInShop(skillid).size()));
    onUpdateTxt(Txt_Own, Replace(Message(kRunesOwned), "%str%", count));
  }

  void onShowSkill() const {
    if (!skill) return;
    // The skill must be in TD before the load, as ShowSkillInfo takes it when it starts.
    TD::obj.Set(kSkillDetailKey, skill);
    UIHub::LoadUI(UIPanelType::ShowSkillInfo);
  }

  void OnEnd() override {
    // The base class finishes first, and then the cell lets go of its skill.
    UIBinder::OnEnd();
    skill = nullptr;
  }

  Ref<Skill> skill;
  int skillid = 0;
};

/// A skill of the shop, its folded and its unfolded view showing the same skill.
class UIBinderItemSkill_InArenaShop final : public ItemBinder<int> {
 public:
  enum Slot { Con_SonFoldSkill = 1, Con_SonUnFoldSkill = 2, Con_UnFolded = 3 };

  void Refresh() override {
    skillid = data;
    // The list hands over bare ids, and the skill is looked up once for both views. If none is
    // found, the views' Refresh returns at its null check.
    skill = Arena::GetSkillBySkillId(skillid);
    onUpdateSonItem(Con_SonFoldSkill, skill);
    // A child made while hidden wakes only when shown, and would miss its skill: the folded cell's unfolded view is
    // shown while it is filled.
    onUpdateState_ShowOrHide(Con_UnFolded, true);
    onUpdateSonItem(Con_SonUnFoldSkill, skill);
    // Folded again once filled, so a refresh leaves the skill folded.
    onUpdateState_ShowOrHide(Con_UnFolded, false);
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    skill = nullptr;
  }

  int skillid = 0;
  Ref<Skill> skill;
};

/// The selection of a filter, kept in `TD` across openings: absent lists everything, empty nothing.
class Selection {
 public:
  // The key is held as a view and not copied, so it must outlive the selection; the constants used
  // below do.
  explicit Selection(std::string_view key) : key_(key) {}

  // Hands out a copy, so changing it doesn't change the kept selection. Nullopt means that none
  // was kept, which is not the same as an empty one.
  std::optional<std::vector<int>> Ids() const {
    const Ref<std::vector<int>> ids = TD::Object<std::vector<int>>(key_);
    return ids ? std::optional(*ids) : std::nullopt;
  }
  // An absent selection holds no id, so the filter's cells all show as off although the shop then
  // lists everything.
  bool Holds(int id) const {
    const std::optional<std::vector<int>> ids = Ids();
    return ids && std::ranges::find(*ids, id) != ids->end();
  }
  // Starting from no selection, toggling 5 keeps {5}; toggling it again leaves an empty selection,
  // which is still present and so differs from a cleared one.
  void Toggle(int id) const {
    std::vector<int> ids = Ids().value_or(std::vector<int>());
    if (const auto found = std::ranges::find(ids, id); found != ids.end()) {
      ids.erase(found);
    } else {
      ids.push_back(id);
    }
    Set(std::move(ids));
  }
  // Stores a new vector each time and doesn't touch the old one, which another holder may still be
  // reading.
  void Set(std::vector<int> ids) const { TD::obj.Set(key_, MakeRef<std::vector<int>>(std::move(ids))); }
  void Clear() const { TD::obj.Remove(key_); }

 private:
  std::string_view key_;
};

// Shared by each filter panel and its cells, which is how a cell's toggle and the panel's button
// come to see the same ids.
const Selection kRuneSelection{kRuneFilterKey}, kSuitSelection{kSuitFilterKey};

/// A filter of the shop's list: its entries, each toggled on or off, and all or none at once.
template <class Entry>
class ShopFilter : public UIBinder {
 public:
  enum Slot { Txt_ListTitle = 1, Lst_Entries = 2, Btn_MakeSure = 3, Btn_SelectAll = 4, Txt_Title = 5 };

  void OnStart() override {
    onUpdateTxt(Txt_ListTitle, ListTitle());
    onUpdateTxt(Txt_Title, kFilterTitle);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    // The cells look up their own state when they refresh, so the entries are handed over without
    // it.
    onUpdateLst(Lst_Entries, Entries());
    CheckSelectStatus();
  }

  void CheckSelectStatus() {
    const std::optional<std::vector<int>> ids = Chosen().Ids();
    // Comparing sizes is enough because Toggle never adds an id twice: with 12 entries, 12 chosen
    // ids are all of them. An absent selection doesn't count as all.
    SelectedAll = ids && ids->size() >= AllIds().size();
    onUpdateName(Btn_SelectAll, SelectedAll ? kSelectNone : kSelectAll);
  }

  void SelectAll() {
    if (SelectedAll) {
      // Removes the key instead of keeping an empty list, so the shop goes back to listing
      // everything while the cells show as off.
      Chosen().Clear();
    } else {
      Chosen().Set(AllIds());
    }
    // The entries are the same as before; handing them over again makes the cells read the changed
    // selection.
    onUpdateLst(Lst_Entries, Entries());
    CheckSelectStatus();
  }

  /// Every toggle is kept already: either button applies them.
  void OnBtnClose() override {
    // Sent before the panel closes. The selection was stored at each press, so the listener can
    // read it at once.
    UINotifyMgr::Broadcast(Events::UpdateShopListInArenaShop);
    UIBinder::Close();
  }

  // Tells SelectAll which way the next press goes; CheckSelectStatus sets it at the start and
  // after changes.
  bool SelectedAll = true;

 protected:
  virtual MessageId ListTitle() const = 0;
  // Must cover the same things as AllIds, since one fills the list and the other decides when all
  // of it is chosen.
  virtual std::vector<Entry> Entries() const = 0;
  virtual std::vector<int> AllIds() const = 0;
  virtual const Selection& Chosen() const = 0;
};

// Lists skills by their configs but keeps the choice as skill ids, so the two lists come from
// different rules.
class UIBinderRuneFilter final : public ShopFilter<Ref<skill_config>> {
 public:
  enum Event { Close_RuneFilter = 1, MakeSure_RuneFilter = 2, SelectAll_RuneFilter = 3 };

 private:
  MessageId ListTitle() const override { return kSkillsTitle; }
  std::vector<Ref<skill_config>> Entries() const override { return Arena::GetSkillConfigList(); }
  std::vector<int> AllIds() const override { return Arena::GetSkilliIdList(); }
  const Selection& Chosen() const override { return kRuneSelection; }
};

// Its entries are the suit ids themselves, so one call serves as both lists.
class UIBinderSuitFilter final : public ShopFilter<int> {
 public:
  enum Event { Close_SuitFilter = 1, MakeSure_SuitFilter = 2, SelectAll_SuitFilter = 3 };

 private:
  MessageId ListTitle() const override { return kSuitsTitle; }
  std::vector<int> Entries() const override { return Arena::GetSuitIdsLst(); }
  std::vector<int> AllIds() const override { return Arena::GetSuitIdsLst(); }
  const Selection& Chosen() const override { return kSuitSelection; }
};

/// One entry of a filter, on or off.
template <class Entry>
class FilterCell : public ItemBinder<Entry> {
 public:
  enum Slot { Img_DeSelect = 1, Img_Selected = 2, Txt_Name = 3 };

  void Refresh() override {
    this->onUpdateTxt(Txt_Name, Name());
    UpdateSelectStatus();
  }

  // Reads the stored selection and not the cell's flag, so a cell reused for another entry shows
  // the right state.
  void UpdateSelectStatus() { SetSelect(Chosen().Holds(Id())); }

  void DoSelect() {
    // The selection is changed first and Toggled runs last, so whoever is told of the change
    // already reads the new ids.
    Chosen().Toggle(Id());
    // Flipping the flag matches the stored toggle, because the last refresh took it from the same
    // selection.
    SetSelect(!IsSelect);
    Toggled();
  }

  bool IsSelect = false;

 protected:
  virtual int Id() const = 0;
  virtual std::string Name() const = 0;
  virtual const Selection& Chosen() const = 0;
  // Does nothing unless a cell has someone to tell.
  virtual void Toggled() {}

 private:
  // Exactly one of the two pictures is shown.
  void SetSelect(bool selected) {
    IsSelect = selected;
    this->onUpdateState_ShowOrHide(Img_DeSelect, !selected);
    this->onUpdateState_ShowOrHide(Img_Selected, selected);
  }
};

class UIBinderItemFiterSkill final : public FilterCell<Ref<skill_config>> {
 public:
  enum Event { DoSelect_ItemFiterSkill = 1 };

 private:
  // A cell without data counts as id 0 and has an empty name.
  int Id() const override { return data ? data->id : 0; }
  std::string Name() const override { return data ? data->name : std::string(); }
  const Selection& Chosen() const override { return kRuneSelection; }
  // Lets the open rune filter count again, so its button changes between all and none as single
  // skills are pressed.
  void Toggled() override { UINotifyMgr::Broadcast(Events::UpdateFilterSelectStaus); }
};

class UIBinderItemFilterSuit final : public FilterCell<int> {
 public:
  enum Event { DoSelect_ItemFilterSuit = 1 };

 private:
  int Id() const override { return data; }
  std::string Name() const override {
    // Only the name is wanted, so the suit is looked up at level 1, whatever level the player's
    // suits have.
    const Ref<suit_config> suit = UIFeatureSuit::GetSuitConfig(data, 1);
    return suit ? suit->name : std::string();
  }
  const Selection& Chosen() const override { return kSuitSelection; }
};

// Tells what a rune scroll unlocks and does. The captions are set before the row is taken, so they
// and the close button are there even without one.
class UIBinderRuneDetail final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Name = 1,
    Txt_CanActive = 2,
    Txt_CanActiveRune = 3,
    Txt_Effect = 4,
    Txt_EffectDes = 5,
    Btn_Close = 6
  };
  enum Event { Close_RuneDetail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_CanActive, kUnlocksRune);
    onUpdateTxt(Txt_Effect, kEffect);
    onUpdateName(Btn_Close, Messages::kConfirm);
    // Left under this key by the goods cell just before it loaded the dialog.
    shop = TD::obj.Take<ladder_shop_config>(kRuneDetailKey);
    if (!shop) return;
    if (const std::optional<ShownItem> item = Describe(shop->item_id)) onUpdateTxt(Txt_Name, item->name);
    // A row that teaches no known rune leaves both texts as they are.
    if (const Ref<rune_config> rune = Arena::GetRuneNameByRuneId(shop->rune_id)) {
      onUpdateTxt(Txt_CanActiveRune, rune->name);
      onUpdateTxt(Txt_EffectDes, UIFeatureChara_Skill::GenerateRuneDescription(shop->rune_id, 0, 1));
    }
  }

  Ref<ladder_shop_config> shop;
};

// Shows a suit piece's item texts together with the bonuses of its suit.
class UIBinderSuitDetail final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Name = 1,
    Txt_LevelTitle = 2,
    Txt_Level = 3,
    Txt_DesTitle = 4,
    Txt_Des = 5,
    Txt_EffectTitle = 6,
    Txt_Effect = 7,
    Btn_Close = 8,
  };
  enum Event { Close_SuitDetail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelCaption);
    onUpdateTxt(Txt_DesTitle, kDescriptionTitle);
    onUpdateTxt(Txt_EffectTitle, Messages::kSuitBonus);
    onUpdateName(Btn_Close, Messages::kConfirm);
    shop = TD::obj.Take<ladder_suit_shop_config>(kSuitDetailKey);
    if (!shop) return;
    if (const std::optional<ShownItem> item = Describe(shop->item_id)) {
      onUpdateTxt(Txt_Name, item->name);
      onUpdateTxt(Txt_Level, item->level);
      onUpdateTxt(Txt_Des, item->description);
    }
    // The bonuses are those at the level GetSuitLevel gives, not at a level of the sold piece.
    // Without a config for that level the effect text isn't set.
    const Ref<suit_config> suit = UIFeatureSuit::GetSuitConfig(shop->suit_id, UIFeatureSuit::GetSuitLevel());
    if (!suit) return;
    std::string effects;
    // One bonus to a line, its label and value run together, with a line break after the last one
    // too.
    for (const auto& [label, bonus] : UIFeatureSuit::GetCurSuitAttrs(suit)) effects += label + bonus + "\n";
    onUpdateTxt(Txt_Effect, effects);
  }

  Ref<ladder_suit_shop_config> shop;
};

/// A skill and its runes for sale, handed over by the cell that opened it.
class UIBinderShowSkillInfo final : public ClosableBinder {
 public:
  enum Slot { Txt_MakeSure = 1, Con_SonSkill = 2, Txt_Title = 3 };
  enum Event { Close2_ShowSkillInfo = 1, Close1_ShowSkillInfo = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kSkillRunesTitle);
    onUpdateTxt(Txt_MakeSure, Messages::kConfirm);
    skill = TD::obj.Take<Skill>(kSkillDetailKey);
    // The runes are drawn by the child cell, which also handles their purchases; this dialog adds
    // only its title and button.
    if (skill) onUpdateSonItem(Con_SonSkill, skill);
  }

  void OnEnd() override {
    skill = nullptr;
    UIBinder::OnEnd();
  }

  Ref<Skill> skill;
};

}  // namespace

// Ties presses and server answers to the classes above. The owned marks hang on the purchase
// events, so cells showing the same rune in different places are all brought up to date by one
// purchase.
void RegisterArenaShop(UIHandler& handlers) {
  using Rune = UIBinderItemGoodRune_InArenaShop;
  handlers.Panel<Rune>(UIPanelType::ItemGoodRune_InArenaShop)
      .On(Rune::Buy_ItemGoodRune_InArenaShop, &Rune::Buy)
      .On(Rune::ShowDetail_ItemGoodRune_InArenaShop, &Rune::ShowDetail)
      .OnSuccess(Events::ServerArenaBuyRuneReel, &Rune::UpdateOwnedStatus);
  using Suit = UIBinderItemGoodSuit_InArenaShop;
  handlers.Panel<Suit>(UIPanelType::ItemGoodSuit_InArenaShop)
      .On(Suit::Buy_ItemGoodSuit_InArenaShop, &Suit::Buy)
      .On(Suit::ShowDetail_ItemGoodSuit_InArenaShop, &Suit::ShowDetail)
      .OnSuccess(Events::ServerArenaBuyEnchant, &Suit::UpdateOwnedStatus);
  using RuneFilter = UIBinderRuneFilter;
  // The close and confirm buttons are both bound as closes, since each toggle is stored when made
  // and there is nothing left to confirm.
  handlers.Panel<RuneFilter>(UIPanelType::RuneFilter)
      .OnClose(RuneFilter::Close_RuneFilter)
      .OnClose(RuneFilter::MakeSure_RuneFilter)
      .On(RuneFilter::SelectAll_RuneFilter, &RuneFilter::SelectAll)
      .Listen(Events::UpdateFilterSelectStaus, &RuneFilter::CheckSelectStatus);
  using SuitFilter = UIBinderSuitFilter;
  handlers.Panel<SuitFilter>(UIPanelType::SuitFilter)
      .OnClose(SuitFilter::Close_SuitFilter)
      .OnClose(SuitFilter::MakeSure_SuitFilter)
      .On(SuitFilter::SelectAll_SuitFilter, &SuitFilter::SelectAll);
  using Skill = UIBinderItemFiterSkill;
  handlers.Panel<Skill>(UIPanelType::ItemFiterSkill).On(Skill::DoSelect_ItemFiterSkill, &Skill::DoSelect);
  using SuitCell = UIBinderItemFilterSuit;
  handlers.Panel<SuitCell>(UIPanelType::ItemFilterSuit).On(SuitCell::DoSelect_ItemFilterSuit, &SuitCell::DoSelect);
  handlers.Panel<UIBinderRuneDetail>(UIPanelType::RuneDetail).OnClose(UIBinderRuneDetail::Close_RuneDetail);
  handlers.Panel<UIBinderSuitDetail>(UIPanelType::SuitDetail).OnClose(UIBinderSuitDetail::Close_SuitDetail);
  using RuneRow = UIBinderItemRune_InArenaShop;
  // The row and its skill's heading listen to the same purchase event, one for its owned mark and
  // the other for its count.
  handlers.Panel<RuneRow>(UIPanelType::ItemRune_InArenaShop)
      .On(RuneRow::Buy_ItemRune_InArenaShop, &RuneRow::Buy)
      .OnSuccess(Events::ServerArenaBuyRuneReel, &RuneRow::UpdateOwnedStatus);
  using SkillInfo = UIBinderItemSkillInfo_InArenaShop;
  handlers.Panel<SkillInfo>(UIPanelType::ItemSkillInfo_InArenaShop)
      .On(SkillInfo::showSkill_ItemSkillInfo_InArenaShop, &SkillInfo::onShowSkill)
      .OnSuccess(Events::ServerArenaBuyRuneReel, &SkillInfo::UpdateOwnedStatus);
  // Has no events of its own: presses are handled by the views inside it.
  handlers.Panel<UIBinderItemSkill_InArenaShop>(UIPanelType::ItemSkill_InArenaShop);
  using SkillDetail = UIBinderShowSkillInfo;
  // Two different buttons close the dialog, and neither does more than that.
  handlers.Panel<SkillDetail>(UIPanelType::ShowSkillInfo)
      .OnClose(SkillDetail::Close2_ShowSkillInfo)
      .OnClose(SkillDetail::Close1_ShowSkillInfo);
}

}  // namespace tavu

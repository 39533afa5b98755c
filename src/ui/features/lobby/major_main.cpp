// MajorMain, the town's menu of features, with its buttons ItemMajorBtn.
#include <algorithm>
#include <array>
#include <string>

#include "data/data_storage.h"
#include "data/local_pack.h"
#include "data/wire/leader_board.h"
#include "game/account/wd_plugin.h"
#include "game/events.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/common/quest_text.h"
#include "protocol/config_sync.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_panels.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using Panel = UIPanelType;

// The values travel as the list's item data and, less one, index `kFeatureButtons`. They therefore
// start at 1 and must follow the table's order without gaps.
enum class Feature {
  SevenDaySign = 1,
  SevenDayActivity,
  Wish,
  WorldBoss,
  Power,
  RankingArena,
  Melting,
  TimedGift,
  Forum,
  Adventure,
  StampTemple,
  Discount,
  Shop,
};

struct FeatureButton {
  Feature id;
  // Replaced at run time for the seven-day activity, which takes its event's picture, and for a
  // world boss that has ended.
  const char* icon;
  /// The caption under the ring.
  MessageId name;
  /// Empty and 0 for none.
  std::string_view tipKey;
  int unlockId;
  // None for the forum, which ClickButton handles before it looks at the panel.
  Panel panel;
};

// The captions under the rings.
constexpr MessageId kSevenDaySignCaption{216001};
constexpr MessageId kSevenDayActivityCaption{216002};
constexpr MessageId kWishCaption{216003};
constexpr MessageId kWorldBossCaption{216004};
constexpr MessageId kPowerCaption{216005};
constexpr MessageId kRankingArenaCaption{216006};
constexpr MessageId kMeltingCaption{216007};
constexpr MessageId kTimedGiftCaption{216008};
constexpr MessageId kForumCaption{216009};
constexpr MessageId kAdventureCaption{216010};
constexpr MessageId kStampTempleCaption{216011};
constexpr MessageId kDiscountCaption{216012};
constexpr MessageId kShopCaption{216013};
// Named because the table and UpdateWorldBossBtn both need it: the latter puts it back once a boss
// is running again.
constexpr const char* kWorldBossIcon = "UI_Button_Icon_worldBOSS";
// Row order is the order on screen and must match `Feature`: item data 4 reads row 3, the world
// boss. A row inserted in only one of the two would shift each button after it to another feature.
constexpr std::array kFeatureButtons{
    FeatureButton{Feature::SevenDaySign, "UI_Button_Icon_7Panda", kSevenDaySignCaption, "5", 0, Panel::SevenDaySign},
    FeatureButton{Feature::SevenDayActivity, "", kSevenDayActivityCaption, "1055", 0, Panel::SevenDayActivityMain},
    FeatureButton{Feature::Wish, "UI_Button_Icon_Xuyuan", kWishCaption, "93", 53, Panel::WishFluore},
    FeatureButton{Feature::WorldBoss, kWorldBossIcon, kWorldBossCaption, "107", 85, Panel::WorldBoss},
    FeatureButton{Feature::Power, "UI_Button_Icon_Zhanli", kPowerCaption, "", 0, Panel::FightPower},
    FeatureButton{Feature::RankingArena, "UI_Button_Icon_Jingjichang", kRankingArenaCaption, "120", 93,
                  Panel::RankingArenaMain},
    FeatureButton{Feature::Melting, "UI_Button_Icon_Ronglianzhi", kMeltingCaption, "", 92, Panel::MelthingCopy},
    FeatureButton{Feature::TimedGift, "Icon_Gift_Box_Time", kTimedGiftCaption, "", 0, Panel::ActivityMain},
    FeatureButton{Feature::Forum, "UI_Button_Icon_Luntan", kForumCaption, "", 0, Panel::None},
    FeatureButton{Feature::Adventure, "UI_Button_Icon_Maoxian", kAdventureCaption, "", 402, Panel::CharaAdventureQuest},
    FeatureButton{Feature::StampTemple, "UI_Button_Icon_Zhanyin", kStampTempleCaption, "1059", 404, Panel::StampTemple},
    FeatureButton{Feature::Discount, "UI_Button_Icon_Xianshi", kDiscountCaption, "129", 0, Panel::LimitTimeActivity},
    FeatureButton{Feature::Shop, "UI_Button_Icon_Mk", kShopCaption, "", 0, Panel::RMBShop2},
};

// Decides whether a button appears at all, which is separate from its lock: a listed button may
// still be covered and refuse a tap.
bool IsListed(const FeatureButton& button) {
  constexpr int kPowerCatalog = 4;
  switch (button.id) {
    case Feature::SevenDaySign:
      // Drops out once the signed days reach `kSignInDays`.
      return UIFeatureCommon::Check7DaysSignedDays() < kSignInDays;
    case Feature::SevenDayActivity:
      return static_cast<bool>(UIFeatureActivity::Get7DayActivity());
    case Feature::Power:
      return !UIFeatureActivity::GetActivities(kPowerCatalog).empty();
    case Feature::TimedGift:
      return static_cast<bool>(UIFeatureActivity::GetLimitTimeActivity());
    case Feature::Discount:
      return static_cast<bool>(UIFeatureActivity::GetLimitTimeDisCountActivity());
    case Feature::Forum:
      return false;
    case Feature::Wish:
    case Feature::Shop:
      return true;
    default:
      const Ref<SystemUnlockStatus> unlock = SystemUnlockManager::GetUnlock(button.unlockId);
      // A feature without an unlock record is listed; otherwise the record's `show` decides.
      return !unlock || unlock->show;
  }
}

// Gives an empty handle when the guide is absent or idle, so that callers need a single test.
Handle<Module_Guide> PlayingGuide() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying() ? guide : nullptr;
}

void OpenRankings() {
  constexpr int kRows = 100;
  if (!UIFeatureCommon::CheckAvailable(Panel::RankMain)) return;
  // The rows are requested before the panel loads, and the panel opens without waiting for the
  // reply.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPower, 0, kRows);
  UIHub::LoadUI(Panel::RankMain);
}

void OpenActivities(int catalog) {
  if (!UIFeatureCommon::CheckAvailable(Panel::ActivityMain)) return;
  NotifyMgr::Broadcast(Events::UpdateTipsManager, "");
  Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
  // Stored before loading, because LoadUI is given only the panel and not which catalogue was
  // asked for.
  TD::val.Set(kActivityCatalogueKey, catalog);
  UIHub::LoadUI(Panel::ActivityMain);
}

class UIBinderMajorMain : public UIBinder {
 public:
  enum Event { Sub_MajorMain = 1, TestStory_MajorMain = 2 };

  void OnStart() override {
    // A round button's caption under the ring names its feature, in both of the town's rows.
    for (const Lock& lock : kLocks) UIFeatureUnlock::AddBesideName(lock.id, insID, lock.cover, lock.text);
    // Has to follow the loop above, since adding a lock may put a cover on the tab and disable it.
    EnableLockedTabs();
    onUpdateTxt(Txt_Story, kStory);
    // The title goes to both texts, but only the caption under the ring is left visible.
    onUpdateState(Txt_Story, UIStateType::Hide);
    onUpdateTxt(Txt_StoryCaption, kStory);
    // OnEnd removes these with the same key, slot and flag; a change here must be made there too.
    for (const auto& [key, slot] : kDots) UIFeatureNew::Instance().Add(key, insID, slot, false);
    std::vector<std::string> names;
    for (const int message : kSubMenuNames) names.push_back(DataParserHelper::getMessage(message));
    onUpdateGroupNames(Tabs_SubMenu, names);
    NotifyMgr::Broadcast(Events::QuickHideInBattleMain);
    Update7DayBtnStatus();
  }

  void OnEnd() override {
    for (const auto& [key, slot] : kDots) UIFeatureNew::Instance().Remove(key, insID, slot, false);
  }

  /// These guides point at one of the buttons, and so wait until there are some.
  void OnListInited(int objId) override {
    // Guide groups whose next step is a button of this list.
    constexpr std::array kButtonGuides{44, 59, 60};
    const Handle<Module_Guide> guide = PlayingGuide();
    // Other lists that finish loading are ignored, as is a guide playing any other group.
    if (objId == Lst_Buttons && guide && std::ranges::count(kButtonGuides, guide->curGroupId()) > 0) {
      guide->GoNext("CommonBottom", "Btn_Major");
    }
  }

  /// A cover disables its tab whenever its lock changes; the tab stays tappable, so that a tap can say what opens it.
  void EnableLockedTabs() {
    for (const Lock& lock : kLocks) onUpdateState(lock.button, UIStateType::Enable);
  }

  // Rebuilds the whole list at the start, after a completed task and when a feature's visibility
  // changes. If only Wish and Shop pass IsListed, the list receives 3 and 13.
  void Update7DayBtnStatus() {
    std::vector<int> ids;
    for (const FeatureButton& button : kFeatureButtons) {
      if (IsListed(button)) ids.push_back(static_cast<int>(button.id));
    }
    onUpdateLst(Lst_Buttons, ids);
  }

  // `position` counts from 0 in the order of `kSubMenuNames`. Positions 2 and 5 open the same
  // panel, with catalogues 1 and 3. A position outside the enum does nothing.
  static void CheckSubMenu(int position) {
    enum Entry { SignIn, Rankings, Activities, Exchange, Recharge, Offers, Reserved };
    constexpr int kActivityCatalog = 1;
    constexpr int kOfferCatalog = 3;
    switch (position) {
      case SignIn:
        UIFeatureCommon::OpenFeature(Panel::SignMain);
        return;
      case Rankings:
        // The tab stays enabled under its cover, so the lock has to be checked on the tap. The
        // index relies on the order of `kLocks`, as it does for Exchange and Story.
        if (UIFeatureCommon::CheckUnlocked(kLocks[0].id)) OpenRankings();
        return;
      case Activities:
        return OpenActivities(kActivityCatalog);
      case Exchange:
        if (UIFeatureCommon::CheckUnlocked(kLocks[1].id)) UIFeatureCommon::OpenFeature(Panel::ExChangeShop);
        return;
      case Recharge:
        UIFeatureCommon::OpenFeature(Panel::RMBShop2);
        return;
      case Offers:
        return OpenActivities(kOfferCatalog);
      case Reserved:
        return ShowNotOpenYet();
    }
  }

  static void OpenStory() {
    if (UIFeatureCommon::CheckUnlocked(kLocks[2].id)) UIFeatureCommon::OpenFeature(Panel::StoryMain);
  }

 private:
  // These share one numbering with the slots written as plain numbers in `kLocks` and `kDots`.
  // Together they fill 1 to 18 with none used twice, so a new slot must avoid those tables as
  // well.
  enum Slot { Tabs_SubMenu = 1, Txt_Story = 12, Lst_Buttons = 13, Txt_StoryCaption = 18 };
  // `id` is the unlock's number and the other three are slots of this panel: Rankings has unlock
  // 36, cover 5, condition text 6 and tab 15.
  struct Lock {
    int id;
    int cover;
    int text;
    int button;
  };
  // Rankings, Exchange and Story.
  static constexpr std::array<Lock, 3> kLocks{{{36, 5, 6, 15}, {37, 7, 8, 16}, {42, 10, 11, 17}}};
  /// Tip keys and their slots.
  static constexpr std::array<std::pair<const char*, int>, 5> kDots{
      {{"1005", 2}, {"1006", 3}, {"1025", 4}, {"1041", 9}, {"1054", 14}}};
  static constexpr std::array kSubMenuNames{4668, 4669, 4670, 9225, 10564, 9246};
  static constexpr MessageId kStory{4674};
};

class UIBinderItemMajorBtn : public ItemBinder<int> {
 public:
  enum Event { Check_ItemMajorBtn = 1 };

  void Refresh() override {
    RemoveDot();  // A list may hand its item another button.
    // Item data starts at 1, so 6 gives row 5, the ranking arena. The dot is removed before this
    // line because RemoveDot reads the old button's key. `at` checks the range, so 0 or a number
    // past the table fails instead of reading a stray row.
    button_ = &kFeatureButtons.at(data - 1);
    // An item that last showed an ended boss would otherwise keep its two lines in place of the
    // caption.
    ShowBossEnded(false);
    // Disabled until the lock is attached; the end of this method enables it again, except for a
    // world boss still locked.
    onUpdateState(Btn_Check, UIStateType::Disable);
    // The name contains the item data, so it must change with the button or the guide would find
    // the wrong one.
    GetObj(Btn_Check)->SetName(ButtonName());
    onUpdateImg(Img_Icon, Icon());
    onUpdateTxt(Txt_Caption, button_->name);
    onUpdateState(Obj_Dot, UIStateType::Hide);
    if (!button_->tipKey.empty()) UIFeatureNew::Instance().Add(std::string(button_->tipKey), insID, Obj_Dot, false);
    if (button_->unlockId != 0) {
      UIFeatureUnlock::AddBesideName(button_->unlockId, insID, Obj_Lock, Txt_Locked);
    }

    // A locked button stays tappable under its cover, so that a tap can say what opens it; the world boss's stays
    // disabled while locked and is enabled by its own update once open.
    if (button_->id != Feature::WorldBoss) return onUpdateState(Btn_Check, UIStateType::Enable);
    // Recorded before the update, which then sees no change of boss and sends no request merely
    // because the list was rebuilt.
    worldBossConfigId_ = UIFeatureWorldBoss::GetShowWorldBossConfigId();
    UpdateWorldBossBtn();
  }

  // Keeps the boss's countdown and icon current; for the other buttons the call returns at its
  // first test.
  void OnUpdate() override { UpdateWorldBossBtn(); }
  void OnEnd() override { RemoveDot(); }

  /// A cover disables its button whenever its lock changes.
  void EnableAfterLockUpdate() {
    if (button_ && button_->unlockId != 0 && button_->id != Feature::WorldBoss)
      onUpdateState(Btn_Check, UIStateType::Enable);
  }

  // Needs a Refresh first, as `button_` is read without a test. The lock is checked before
  // anything else, then features that open no panel of their own are sent elsewhere, and the rest
  // load the panel from their row.
  void ClickButton() {
    if (button_->unlockId != 0 && !UIFeatureCommon::CheckUnlocked(button_->unlockId)) return;
    // Must precede the availability check, because this row has no panel to check.
    if (button_->id == Feature::Forum) return WdPlugin::Instance()->CallPerformFeatureBBS();
    if (!UIFeatureCommon::CheckAvailable(button_->panel)) return;
    if (button_->id == Feature::Shop) return UIFeatureCommon::JumpTo(UIEnum_JumpType::RMB_ShopBuy, 1, true);
    if (button_->id == Feature::TimedGift) {
      // The gift may have run out since the list was built; the tap then does nothing.
      if (const auto gift = UIFeatureActivity::GetLimitTimeActivity())
        UIFeatureCommon::JumpTo(UIEnum_JumpType::Activity, gift->id, true);
      return;
    }
    // Sent before the panel loads, so that ranks and logs of an earlier request are already
    // cleared when it opens.
    if (button_->id == Feature::WorldBoss) RequestBossDetail();
    UIHub::LoadUI(button_->panel);
    const bool isTaught =
        button_->id == Feature::Wish || button_->id == Feature::RankingArena || button_->id == Feature::Melting;
    // Only these three buttons advance a guide, and only after their panel was asked for. The name
    // must equal the one set in Refresh, such as "Btn_Check3" for Wish.
    if (const auto guide = PlayingGuide(); guide && isTaught) guide->GoNext("MajorMain", ButtonName());
  }

  void UpdateWorldBossBtn() {
    if (!button_ || button_->id != Feature::WorldBoss || SystemUnlockManager::IsLocked(button_->unlockId)) return;
    const int shown = UIFeatureWorldBoss::GetShowWorldBossConfigId();
    // The new id is stored before the comparison, so RequestBossDetail asks for the new boss. A
    // change from 5 to 6 sends one request for 6; the next update finds 6 on both sides and sends
    // none.
    if (std::exchange(worldBossConfigId_, shown) != shown) RequestBossDetail();
    onUpdateState(Btn_Check, UIStateType::Enable);

    const Ref<world_boss_info> boss = DataStorage::Instance().dict_world_boss_info.Get(shown);
    // A boss has ended when none is currently started or its record has less than 1 health left.
    // While one is started, a record that has not arrived counts as not ended.
    const bool ended = !UIFeatureWorldBoss::GetCurrentStartWorldBoss() || (boss && boss->hp_left < 1);
    onUpdateImg(Img_Icon, ended ? "UI_Button_Icon_worldBOSS_end" : kWorldBossIcon);
    ShowBossEnded(ended);
    if (!ended) return;
    onUpdateTxt(Txt_Ended, kBossEnded);
    // Written again on each update, which is what makes the countdown run.
    onUpdateTxt(Txt_Countdown, UIFeatureWorldBoss::GetNextWorldBossRefreshTime());
  }

 private:
  enum Slot {
    Img_Icon = 1,
    Obj_Dot = 2,
    Obj_Lock = 3,
    Txt_Locked = 4,
    Btn_Check = 5,
    Txt_Ended = 6,
    Txt_Countdown = 7,
    Obj_Countdown = 8,
    Txt_Caption = 9,
  };
  static constexpr MessageId kBossEnded{10475};

  /// What the guide finds it by.
  std::string ButtonName() const { return "Btn_Check" + ToText(data); }

  std::string Icon() const {
    const auto event = button_->id == Feature::SevenDayActivity ? UIFeatureActivity::Get7DayActivity() : nullptr;
    // The picture field may list several names separated by commas, and the first is used: "a,b"
    // gives "a". Without a comma `find` returns `npos` and `substr` keeps the whole text. With no
    // event the row's own icon is used.
    return event ? event->picurl.substr(0, event->picurl.find(',')) : button_->icon;
  }

  void RemoveDot() const {
    // `button_` is null before the first Refresh, when there is no dot to remove. The arguments
    // must repeat those given to Add.
    if (button_ && !button_->tipKey.empty())
      UIFeatureNew::Instance().Remove(std::string(button_->tipKey), insID, Obj_Dot, false);
  }

  /// The resting boss's two lines stand where its caption stood.
  void ShowBossEnded(bool ended) const {
    onUpdateState_ShowOrHide(Txt_Caption, !ended);
    onUpdateState_ShowOrHide(Txt_Ended, ended);
    onUpdateState_ShowOrHide(Obj_Countdown, ended);
  }

  void RequestBossDetail() const {
    // Cleared first, so that rows of the previous boss don't mix with the reply. The id must
    // already be set, since the request reads it from the field.
    DataStorage::Instance().dict_world_boss_rank_info.Clear();
    DataStorage::Instance().dict_world_boss_daily_log_info.Clear();
    Protocol_activity::WorldBossGetDetail(worldBossConfigId_);
  }

  // Points into the constant table, so it is not owned and stays valid for the whole run.
  const FeatureButton* button_ = nullptr;
  // The boss shown at the last check; a different one triggers a new detail request.
  int worldBossConfigId_ = 0;
};

}  // namespace

// Binds each panel's numbered events and the game's broadcasts to methods. A boss detail reply
// reaches each button item, and those that aren't the world boss ignore it. Both classes listen to
// the unlock update for the same reason: to enable again what a cover has just disabled.
void RegisterMajorMain(UIHandler& handlers) {
  handlers.Panel<UIBinderMajorMain>(Panel::MajorMain)
      .On(UIBinderMajorMain::Sub_MajorMain, &UIBinderMajorMain::CheckSubMenu)
      .On(UIBinderMajorMain::TestStory_MajorMain, &UIBinderMajorMain::OpenStory)
      .OnSuccess(Events::ServerCompleteTask, &UIBinderMajorMain::Update7DayBtnStatus)
      .Listen(Events::SystemShowUpdate, &UIBinderMajorMain::Update7DayBtnStatus)
      .Listen(Events::SystemUnlockUpdate, &UIBinderMajorMain::EnableLockedTabs);
  handlers.Panel<UIBinderItemMajorBtn>(Panel::ItemMajorBtn)
      .On(UIBinderItemMajorBtn::Check_ItemMajorBtn, &UIBinderItemMajorBtn::ClickButton)
      .OnSuccess(Events::ServerWorldBossGetDetail, &UIBinderItemMajorBtn::UpdateWorldBossBtn)
      .Listen(Events::SystemUnlockUpdate, &UIBinderItemMajorBtn::EnableAfterLockUpdate);
}

}  // namespace tavu

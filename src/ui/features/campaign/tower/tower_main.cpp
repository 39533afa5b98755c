// TowerMain, the sky tower's column of floors, with its cells ItemTowerAllFloor, ItemTowerFloor and the floor's info
// ItemTowerLayer.
#include "ui/features/campaign/tower/tower_main.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/wire/daily_buy.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/events.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "game/rules/common/costs.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

namespace Tower = UIFeatureSkyTower;

enum TowerMainSlot {
  Con_Tower = 1,
  Img_Bg = 2,
  Lst_TowerAllFloor = 3,
  Txt_LeftSweepTimes = 4,
  Btn_Close = 5,
  SonItem_LayerInfo = 6,
  Txt_Title = 7,
  Btn_Reward = 8,
};
enum TowerMainEvent { CloseMap_TowerMain = 1, BuyChallengeTimes_Map_TowerMain = 2, ShowReward_Map_TowerMain = 3 };

enum AllFloorSlot { Lst_Floor = 1, Img_Spire = 2 };

enum FloorSlot {
  Txt_FloorNum1 = 1,
  Txt_FloorNum2 = 2,
  Img_NewFlag = 3,
  Unlock_MapTowerFloor_Con = 4,
  Unlock_MapTowerFloor_Desc = 5,
  Btn_Check = 6,
  Txt_Enter = 7,
  Img_Select = 8,
  Img_TaskNew = 9,
};
enum FloorEvent { CheckItemTowerFloor = 1 };

enum LayerSlot {
  SonItem_BossInfo = 1,
  Txt_RewardTitle = 2,
  Lst_Reward = 3,
  Btn_Enter = 4,
  Txt_CrossAward = 5,
  Img_New = 6,
};
enum LayerEvent { DoEnter_ItemTowerLayer = 1 };

constexpr std::string_view kLastPositionKey = "SkyTowerLastChallengePos";
constexpr int kSkyTowerTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_SKYTOWER);
constexpr int kTowerGuideGroup = 7;

constexpr MessageId kSweepsLeft{4320};
constexpr MessageId kTitle{13116};
constexpr MessageId kAttributeAwards{9261};
constexpr MessageId kTapToEnter{9351};
constexpr MessageId kEnter{10003};

// The tower slides left as the floor's info comes in from the right, once per opening.
constexpr float kInfoStartX = 950;
// The slide ends once the tower's x is no longer greater than this.
constexpr float kTowerStopX = -195;
constexpr float kTowerStep = 15;
constexpr float kInfoStep = 35;
constexpr float kBackgroundParallax = -0.05F;
// A spire a hair past the view's edge, less than a pixel, still stands whole.
constexpr float kSpireSlack = 0.5F;

// The floor is part of the key, so each floor has a red dot of its own.
std::string TowerTipKey(int floor) { return FormatText("{0}_{1}", kSkyTowerTip, floor); }
std::string TaskTipKey(int floor) { return FormatText("{0}_{1}", kSkyTowerTaskTip, floor); }

// The character's id is part of the key, so characters on one device keep separate scroll
// positions; without character info the id counts as 0.
std::string LastPositionKey() {
  const auto& info = DataStorage::Instance().my_character_info;
  return std::string(kLastPositionKey) + ToText(info ? info->id : 0);
}

// True only when the guide module exists, so callers may use `Module_Guide::Instance()` right
// after it without a null check of their own.
bool GuidePlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

Vec2 AnchoredOf(const Handle<gui::RectTransform>& rect) { return rect ? rect->AnchoredPosition() : Vec2(0); }

/// The tower: its column of floors, its sweeps and the floor chosen.
class UIBinderTowerMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Reward, kAttributeAwards);
    // -1 means no floor is chosen and holds back the slide in `OnUpdate`. It is reset before the
    // jump floor is looked at, since `SelectFloor` may set it again at once.
    curFloor = -1;
    if (TD::val.Contains(kJumpFloorKey)) {
      const int floor = TD::val.Get<int>(kJumpFloorKey);
      if (Tower::IsFloorOpen(floor)) SelectFloor(floor);
    }
    UpdateEnableChallengeTimes();
    // The outer list has a single cell, the whole column. That cell builds its floors itself and
    // does not read the 1.
    onUpdateLst(Lst_TowerAllFloor, std::vector<int>{1});
  }

  // `Check` stores each chosen floor under this key too. Left behind, it would choose and mark
  // that floor again at the next opening.
  void OnEnd() override { TD::val.Remove(kJumpFloorKey); }

  // Runs when the column's cell is in the list, since the start position needs its height. It also
  // records the starting positions that `OnUpdate` works from.
  void OnListInited(int slot) override {
    if (slot != Lst_TowerAllFloor) return;
    float height = 0;
    if (const Ref<UIBinder> all = FirstAllFloorCell()) {
      const Handle<UIHolder> holder = all->Holder();
      const auto rect = holder ? holder->Object().GetComponent<gui::RectTransform>() : nullptr;
      if (rect) height = rect->Size().y;
    }
    if (const auto tower = GetRect(Con_Tower)) {
      curretTowerPosx = tower->AnchoredPosition().x;
      // A column 3000 high in a tower of 1200 starts at 1800, the part that does not fit. A
      // position saved for this character replaces that start.
      LstStartPos = height - tower->Size().y;
      if (LD::Has(LastPositionKey())) LstStartPos = LD::GetFloat(LastPositionKey());
      onUpdateLstPos(Lst_TowerAllFloor, {0, LstStartPos});
    }
    if (const auto info = GetRect(SonItem_LayerInfo)) {
      // With a jump floor, `OnStart` has already shown the info through `SelectFloor`. It is
      // hidden and put at its starting x here, and the first step of the slide shows it again.
      onUpdateState(SonItem_LayerInfo, UIStateType::Hide);
      curretLayInfoPosx = kInfoStartX;
      info->SetAnchoredPosition({kInfoStartX, info->AnchoredPosition().y});
    }
    if (const auto background = GetRect(Img_Bg)) ImgBgStartPosy = background->AnchoredPosition().y;
  }

  void OnUpdate() override {
    // Both parts move one step per update until the tower reaches its stop. From x 0 that takes 13
    // steps: the tower ends at -195 and the info at 950 - 13 * 35 = 495. The positions are kept
    // afterwards, so choosing another floor changes the info without a second slide.
    if (curFloor != -1 && curretTowerPosx > kTowerStopX) {
      curretTowerPosx -= kTowerStep;
      curretLayInfoPosx -= kInfoStep;
      if (const auto tower = GetRect(Con_Tower)) tower->SetAnchoredPosition({curretTowerPosx, AnchoredOf(tower).y});
      if (const auto info = GetRect(SonItem_LayerInfo)) {
        info->SetAnchoredPosition({curretLayInfoPosx, AnchoredOf(info).y});
      }
      onUpdateState(SonItem_LayerInfo, UIStateType::Show);
    }
    const auto content = GetRect(Lst_TowerAllFloor);
    const auto background = GetRect(Img_Bg);
    if (content && background) {
      // The background follows the scroll at a twentieth of its distance, measured from the start
      // position: content 200 above the start gives (-200) * -0.05, so the background stands 10
      // above its own start.
      const float y = ImgBgStartPosy + (LstStartPos - content->AnchoredPosition().y) * kBackgroundParallax;
      background->SetAnchoredPosition({background->AnchoredPosition().x, y});
    }
    // Checked on every update because the column may have been scrolled since the last one.
    ShowSpire();
  }

  // Reached from `OnStart` for a jump floor and from the broadcast that a floor's `Check` sends.
  void SelectFloor(int floor) {
    curFloor = floor;
    // An item wakes only under a shown host; the info waits off the screen's right edge until it slides in.
    onUpdateState(SonItem_LayerInfo, UIStateType::Show);
    onUpdateSonItem(SonItem_LayerInfo, floor);
  }

  void UpdateEnableChallengeTimes() { onUpdateTxt(Txt_LeftSweepTimes, TowerSweepsText()); }

  // Writes the key that `OnListInited` reads when the tower opens again. If the list has no
  // object, the earlier value stays.
  void SaveLastPos() const {
    if (const Handle<SceneObject> content = GetObj(Lst_TowerAllFloor)) {
      LD::Set(LastPositionKey(), content->GetTransform().LocalPosition().y);
    }
  }

  static void ShowReward() { UIHub::LoadUI(UIPanelType::TowerAttributeAward); }

  int curFloor = -1;
  float curretTowerPosx = 0;
  float curretLayInfoPosx = kInfoStartX;
  float LstStartPos = 0;
  float ImgBgStartPosy = 0;

 private:
  // Defined below the column's class, because it calls a method of that class.
  void ShowSpire() const;

  // Asks for plain binders, since the column's class is declared further down and only the holder
  // is needed here. Null while no such cell exists.
  Ref<UIBinder> FirstAllFloorCell() const {
    const auto cells = UIHub::GetBinders<UIBinder>(UIPanelType::ItemTowerAllFloor);
    return cells.empty() ? nullptr : cells.front();
  }
};

/// The column: one cell per floor, the highest on top.
class UIBinderItemTowerAllFloor final : public ItemBinder<int> {
 public:
  void Refresh() override {
    std::vector<int> floors;
    // Counts down so that the highest floor comes first in the list: with three floors it holds 3,
    // 2, 1.
    for (int floor = Tower::GetMaxFloor(); floor >= 1; --floor) floors.push_back(floor);
    onUpdateLst(Lst_Floor, floors);
  }

  // A playing guide moves a step on once the floors are listed; otherwise nothing happens.
  void OnListInited(int slot) override {
    if (slot != Lst_Floor || !GuidePlaying()) return;
    Module_Guide::Instance()->GoNext();
  }

  /// The spire crowns the column while the view holds it whole, and scrolls in with it once the player moves the column
  /// off its foot, so that the scroll bar beside them moves something into sight: at rest on the lowest floor a view a
  /// little shorter than the column would show only the spire's foot and shadow under the title, a leftover.
  void ShowSpireWithin(const gui::RectTransform& view) {
    const auto spire = GetRect(Img_Spire);
    const Handle<UIHolder> self = Holder();
    const auto column = self ? self->Object().GetComponent<gui::RectTransform>() : nullptr;
    if (!spire || !column) return;
    // Hidden in one case only: the spire is not whole in the view and the column's foot is not
    // below the view's foot.
    const bool shown = VerticallyWithin(*spire, view) || !RestsOnFoot(*column, view);
    // The tower calls this on every update, so the state is written only when the answer changes.
    if (spireShown_ && shown == *spireShown_) return;
    spireShown_ = shown;
    onUpdateState_ShowOrHide(Img_Spire, shown);
  }

 private:
  /// The rectangle's lowest and highest edges in the view's own units, up from the view's foot.
  static std::pair<float, float> SpanIn(const gui::RectTransform& rect, const gui::RectTransform& view) {
    // Corners 0 and 1 give the two heights; taking their minimum and maximum makes the result
    // independent of which comes first.
    const auto span = [](const gui::RectTransform& of) {
      const std::array<Vec3, 4> corners = of.WorldCorners();
      return std::pair{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
    };
    const auto [low, high] = span(rect);
    const auto [view_low, view_high] = span(view);
    // A view with no height in the world would mean dividing by zero below, so the plain world
    // distances are returned.
    if (view_high <= view_low) return {low - view_low, high - view_low};
    // World distances become view units: a view 1200 high that spans 6 world units has a scale of
    // 200, so a rectangle from 1 to 2 above its foot spans 200 to 400.
    const float scale = view.Height() / (view_high - view_low);
    return {(low - view_low) * scale, (high - view_low) * scale};
  }

  static bool VerticallyWithin(const gui::RectTransform& inner, const gui::RectTransform& view) {
    const auto [low, high] = SpanIn(inner, view);
    // In a view 1200 high, a spire from 900 to 1200.4 still counts as whole, and one that reaches
    // 1201 does not.
    return low >= -kSpireSlack && high <= view.Height() + kSpireSlack;
  }

  /// Whether the column's foot stands no lower than the view's: at rest there, or pulled up past it.
  static bool RestsOnFoot(const gui::RectTransform& column, const gui::RectTransform& view) {
    // A column whose foot lies 300 below the view's gives -300, so it is off its foot and the
    // spire may show in part.
    return SpanIn(column, view).first >= -kSpireSlack;
  }

  // Empty until the first check, so that the first answer is written whether it is shown or
  // hidden.
  std::optional<bool> spireShown_;
};

void UIBinderTowerMain::ShowSpire() const {
  const auto view = GetRect(Con_Tower);
  if (!view) return;
  for (const Ref<UIBinderItemTowerAllFloor>& column :
       UIHub::GetBinders<UIBinderItemTowerAllFloor>(UIPanelType::ItemTowerAllFloor)) {
    column->ShowSpireWithin(*view);
  }
}

/// One floor of the column: open or locked, chosen or not, with its red dots.
class UIBinderItemTowerFloor final : public ItemBinder<int> {
 public:
  void Refresh() override {
    onUpdateTxt(Txt_Enter, kTapToEnter);
    // Must come before the keys are replaced: a cell refilled for another floor has to remove the
    // dots registered under its former keys.
    ReleaseKeys();
    floorID = data;
    onUpdateState(Img_Select, UIStateType::Hide);
    // The chosen floor is read from `TD::val` rather than kept in the cell, so a refilled cell is
    // marked correctly for its new floor.
    if (TD::val.Contains(kJumpFloorKey) && TD::val.Get<int>(kJumpFloorKey) == floorID) {
      onUpdateState(Img_Select, UIStateType::Show);
    }
    _SkyTownerNewKey = TowerTipKey(floorID);
    _SkyTownerTaskNewKey = TaskTipKey(floorID);
    // Each dot is registered by key, cell and slot; `ReleaseKeys` passes the same three to remove
    // it.
    UIFeatureNew::Instance().Add(_SkyTownerNewKey, insID, Img_NewFlag, false);
    UIFeatureNew::Instance().Add(_SkyTownerTaskNewKey, insID, Img_TaskNew, false);
    onUpdateTxt(Txt_FloorNum1, floorID);
    onUpdateTxt(Txt_FloorNum2, floorID);
    Updatefloor();
  }

  void OnEnd() override { ReleaseKeys(); }

  // Called by `Refresh` and again when a level starts, so that the lock is worked out anew without
  // refilling the cell.
  void Updatefloor() {
    _unLockCondition = Tower::GetSkyTownerFloorUnLockStage(floorID);
    onUpdateTxt(Unlock_MapTowerFloor_Desc,
                Replace(DataParserHelper::getMessage(Messages::kOpensAfterStage), "%num%", ToText(_unLockCondition)));
    const bool open = Tower::IsFloorOpen(floorID);
    onUpdateState(Unlock_MapTowerFloor_Con, open ? UIStateType::Hide : UIStateType::Show);
    // The button and the lock are opposites, so one of the two is on show at a time. The second
    // floor number goes with the button.
    onUpdateState(Btn_Check, open ? UIStateType::Show : UIStateType::Hide);
    onUpdateState_ShowOrHide(Txt_FloorNum2, open);
    // The lock stands where the word would: the two take turns in the card's middle.
    onUpdateState_ShowOrHide(Txt_Enter, open && !looked_);
  }

  /// A floor is chosen whether it is open or not; its info says what it needs.
  void Check() const {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    const bool inTowerGuide = guide && guide->isPlaying() && guide->curGroupId() == kTowerGuideGroup;
    const bool guideDone = guide && guide->CheckHasComplete(kTowerGuideGroup);
    // The tip is reported as read while the tower's guide group plays, while that group is not
    // complete, which includes having no guide module, or when the tip counts at least 1. After
    // the guide, a floor without a new tip sends nothing.
    if (inTowerGuide || !guideDone || UIFeatureTips::getTipsValue(_SkyTownerNewKey) >= 1) {
      Protocol_character::TipsRead(kSkyTowerTip, TipsManager::getTipsArgStr(floorID, 0));
    }
    // Stored before the broadcast, so that whatever the broadcast refreshes already finds the new
    // choice.
    TD::val.Set(kJumpFloorKey, floorID);
    UINotifyMgr::Broadcast(Events::MapTowerSelectFloor, floorID);
    // Goes over every floor cell, this one included: the mark leaves the former choice and the
    // prompt disappears from them all.
    for (const Ref<UIBinderItemTowerFloor>& cell : UIHub::GetBinders<UIBinderItemTowerFloor>(typID)) {
      cell->looked_ = true;
      cell->onUpdateState(Txt_Enter, UIStateType::Hide);
      cell->onUpdateState_ShowOrHide(Img_Select, cell->floorID == floorID);
    }
  }

  int floorID = 0;
  int _unLockCondition = 0;
  std::string _SkyTownerNewKey;
  std::string _SkyTownerTaskNewKey;

 private:
  // Set once any floor was pressed, after which no floor says "Tap to look" again, a level's start or not.
  bool looked_ = false;

  // The keys are empty before the first `Refresh`, when there is nothing to remove.
  void ReleaseKeys() {
    if (!_SkyTownerNewKey.empty()) UIFeatureNew::Instance().Remove(_SkyTownerNewKey, insID, Img_NewFlag, false);
    if (!_SkyTownerTaskNewKey.empty()) {
      UIFeatureNew::Instance().Remove(_SkyTownerTaskNewKey, insID, Img_TaskNew, false);
    }
  }
};

/// The chosen floor: its first boss, its awards and its attribute awards, and the way in.
class UIBinderItemTowerLayer final : public ItemBinder<int> {
 public:
  void Refresh() override {
    // The dot under the former floor's key is removed before `NewKey` is overwritten, or the old
    // key would be lost.
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New, false);
    CurrentfloorIndex = data;
    // The same key as the floor cell's task dot, so both dots follow one tip.
    NewKey = TaskTipKey(CurrentfloorIndex);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New, false);
    onUpdateTxt(Txt_RewardTitle, Messages::kFloorAwards);
    onUpdateName(Btn_Enter, kEnter);
    // Layer 1 stands for the floor here, whatever the progress; the next boss to fight is worked
    // out in the floor's own panel.
    const Ref<sky_tower_config> row = Tower::GetSkyTownerConfigByFloorAndLayer(CurrentfloorIndex, 1);
    if (!row) {
      LogError("no first layer on floor ={}", CurrentfloorIndex);
    } else {
      // A missing row, stage or boss is logged and skips only the boss box; the awards below
      // depend on the floor's number alone.
      stage = StageManager::CreateStage(row->id);
      if (!stage) {
        LogError("not find stageid ={}", row->id);
      } else if (const Ref<boss_config> boss = Tower::GetBossInfoByBossId(stage->BossId)) {
        onUpdateSonItem(SonItem_BossInfo, boss);
      } else {
        LogError("not find Bossid ={}", stage->BossId);
      }
    }
    onUpdateTxt(Txt_CrossAward, Tower::GetCrossLayerInfoByLayer(CurrentfloorIndex));
    onUpdateLst(Lst_Reward, Tower::GetAwardListByFloor(CurrentfloorIndex));
    // Only the first floor moves the guide on, and only while a guide is playing.
    if (CurrentfloorIndex == 1 && GuidePlaying()) Module_Guide::Instance()->GoNext("ItemTowerFloor", "Btn_Check");
  }

  void OnEnd() override {
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New, false);
  }

  void EnterFloor() const {
    // Must be set before the panel loads, because `TowerFloor` takes the number in its `OnStart`.
    TD::val.Set(kFloorNumberKey, CurrentfloorIndex);
    UIHub::LoadUI(UIPanelType::TowerFloor);
    if (GuidePlaying()) Module_Guide::Instance()->GoNext("TowerMain", "Btn_Enter");
  }

  Ref<Stage> stage;
  int CurrentfloorIndex = 0;
  std::string NewKey;
};

}  // namespace

std::string TowerSweepsText() {
  return Replace(DataParserHelper::getMessage(kSweepsLeft), "%num%", ToText(Tower::GetSweepsAvailable()));
}

void SaveTowerListPositions() {
  for (const Ref<UIBinderTowerMain>& tower : UIHub::GetBinders<UIBinderTowerMain>(UIPanelType::TowerMain)) {
    tower->SaveLastPos();
  }
}

void BuyChallengeTimes() {
  const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_SKYTOWER_FARM);
  // `kUnlimited` is tested apart, so that it passes whatever its sign; any other count of 0 or
  // less ends in the notice.
  if (left <= 0 && left != UIFeatureSysCost::kUnlimited) {
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(Messages::kNoMorePurchasesToday),
                                  UIHub::ConfirmButton());
    return;
  }
  // Stored before the dialog loads, so that the kind of purchase is there when it opens.
  TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_SKYTOWER_FARM));
  UIHub::LoadUI(UIPanelType::SelectBuyCount);
}

void RegisterTowerMain(UIHandler& handlers) {
  // A floor's `Check` and this panel's `SelectFloor` are joined only by the `MapTowerSelectFloor`
  // broadcast. A successful purchase and new daily info both lead to the same rewrite of the
  // sweeps text.
  handlers.Panel<UIBinderTowerMain>(UIPanelType::TowerMain)
      .OnClose(CloseMap_TowerMain)
      .On(BuyChallengeTimes_Map_TowerMain, [] { BuyChallengeTimes(); })
      .On(ShowReward_Map_TowerMain, &UIBinderTowerMain::ShowReward)
      .Listen(Events::MapTowerSelectFloor, &UIBinderTowerMain::SelectFloor)
      .OnSuccess(Events::ServerBuyDailyLimit, &UIBinderTowerMain::UpdateEnableChallengeTimes)
      .Listen(Events::StorageMyCharacterDailyInfo, &UIBinderTowerMain::UpdateEnableChallengeTimes);
  handlers.Panel<UIBinderItemTowerAllFloor>(UIPanelType::ItemTowerAllFloor);
  handlers.Panel<UIBinderItemTowerFloor>(UIPanelType::ItemTowerFloor)
      .On(CheckItemTowerFloor, &UIBinderItemTowerFloor::Check)
      .Listen(Events::GameLevelStart, &UIBinderItemTowerFloor::Updatefloor);
  handlers.Panel<UIBinderItemTowerLayer>(UIPanelType::ItemTowerLayer)
      .On(DoEnter_ItemTowerLayer, &UIBinderItemTowerLayer::EnterFloor);
}

}  // namespace tavu

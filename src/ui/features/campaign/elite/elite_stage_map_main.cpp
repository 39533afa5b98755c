// EliteStageMapMain, the elite stages as points on one map, with its point cell ItemEliteStagePoint and the holders
// EliteStagePoint, ItemEliteChapter and ItemEliteStage.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/campaign/elite_gathering.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Elite = UIFeatureEliteStage;

// Draws the elite stages as points on one scrolling map and opens the panel that fits the tapped
// point. OnStart fits the map to the view and picks the point to scroll to; InitStage then fills
// the list, and each point works out its own state from the player's record and the gathering
// clock. A tap sets one of the shared ids Elite::currStageId and Elite::currCollectionStageId,
// clears the other and hides the map before the next panel loads. Successful claims and team
// changes redraw the points without moving the scroll.
enum Slot {
  Img_ChapterTitle = 1,
  Lst_Chapter = 2,
  Btn_Award = 3,
  Lst_EliteStageLst_1 = 4,
  Lst_EliteStageLst_2 = 5,
  Lst_EliteStageLst_3 = 6,
  Lst_EliteStageLst_4 = 7,
  Lst_EliteStageLst_5 = 8,
  Btn_Left = 9,
  Btn_Right = 10,
  Scroll_View = 11,
  Btn_Unload_All = 12,
  Txt_Title = 13,
};
enum Event {
  Close_EliteStageMapMain = 1,
  Award_EliteStageMapMain = 2,
  Left_EliteStageMapMain = 3,
  Right_EliteStageMapMain = 4,
  Award_Unload_All = 5,
};

enum PointSlot {
  Con_Lock = 1,
  Con_CanChallenge = 2,
  Con_Cleared = 3,
  Con_Gathering = 4,
  Btn_Select = 5,
  Con_TimeOut = 6,
  Img_New = 7,
  Proc_Proc = 8,
  // The five pictures must keep consecutive numbers, because pro_bar walks from the first to the
  // last to show one and hide the rest.
  Img_Gathering_0 = 9,
  Img_Gathering_20 = 10,
  Img_Gathering_40 = 11,
  Img_Gathering_60 = 12,
  Img_Gathering_80 = 13,
  // What opens a locked band, under its point.
  Txt_LockDesc = 14,
};
enum PointEvent { Close_ItemEliteStagePoint = 1 };
enum HolderEvent { Close_EliteStagePoint = 1, Close_ItemEliteStage = 1 };

constexpr MessageId kTitle{13050};
constexpr MessageId kWithdrawAll{3138};
constexpr MessageId kWithdrawAllQuestion{15010};
constexpr MessageId kNoTeamOut{204002};
constexpr MessageId kLocked{3135};
constexpr Vec2 kDefaultMapSize{700, 2900};
constexpr int kFullBar = 100;
constexpr std::string_view kTipPrefix = "89_";
constexpr std::string_view kGuideButton = "Btn_GuideButton";

// A given text replaces the message, for wordings whose placeholders are already filled in.
void Refuse(MessageId message, const std::string& text = {}) {
  UIHudText_ValsChangeTip::Instance().Show(text.empty() ? DataParserHelper::getMessage(message) : text);
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

void AdvanceGuide() {
  if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
    guide->GoNext("EliteStageMapMain", kGuideButton);
  }
}

/// The campaign progress at which an elite stage opens: that of the campaign stage it follows.
int OpeningProgress(const elite_stage_config& elite) {
  // An elite stage's id is that of its campaign stage plus a fixed offset, so subtracting it finds
  // the row. If there is none, the opening progress is 0.
  const Ref<stage_config> opening = PrototypeStorage::Instance().dict_stage_config.Get(elite.id - kEliteIdOffset);
  return opening ? opening->progress : 0;
}

std::string LockedText(const elite_stage_config& config) {
  return Replace(DataParserHelper::getMessage(kLocked), "%num%", ToText(OpeningProgress(config)));
}

/// Every elite stage as a point on the map, scrolled to the last one beaten.
class UIBinderEliteStageMapMain final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    rect_scroll_View = GetRect(Scroll_View);
    const Handle<gui::RectTransform> points = GetRect(Lst_EliteStageLst_1);
    // The stretching comes before the size is read, since the map's own size and the scroll limits
    // are taken from the stretched list.
    if (points && rect_scroll_View) SpreadTo(*points, rect_scroll_View->Height());
    const Vec2 size = points ? points->Size() : kDefaultMapSize;
    if (const Handle<gui::RectTransform> map = GetRect(Lst_Chapter)) map->SetSize(size);
    chapter_hight = size.y;
    const DataStorage& stores = DataStorage::Instance();
    const auto& configs = PrototypeStorage::Instance().dict_elite_stage_config;
    unlock_count = static_cast<int>(stores.my_elite_stage_info_arr.size());
    config_count = static_cast<int>(configs.size());
    // Counts from 1. This value remains only when the player has no records: it is then 1, or 0
    // with an empty table, which InitStage skips.
    init_point_count = std::min(unlock_count + 1, config_count);
    if (unlock_count > 0) {
      Ref<elite_stage_info> lastBeaten;
      for (const Ref<elite_stage_info>& site : stores.my_elite_stage_info_arr) {
        // The last beaten record in the order of the player's list wins, which need not be the
        // highest id.
        if (site->cleared > 0) lastBeaten = site;
      }
      init_point_count = 1;
      if (lastBeaten) {
        int index = 0;
        for (const Ref<elite_stage_config>& row : configs) {
          ++index;
          // The record is turned into its place in the table, since the points stand in table
          // order: a stage in the third row gives 3, and InitStage scrolls to index 2. With
          // records but none beaten it stays at 1.
          if (row->id == lastBeaten->stage_id) init_point_count = index;
        }
      }
    }
    onUpdateName(Btn_Award, Messages::kCollectAll);
    onUpdateName(Btn_Unload_All, kWithdrawAll);
    InitBase();
    InitStage(false);
  }

  void OnEnd() override { Elite::ClearData(); }

  /// A view taller than the drawn map makes the map as tall, so that no bare parchment stands over or under it: the
  /// lowest point keeps its room over the foot, the highest stands half the added room lower, under the summit that it
  /// carries over its name where that room holds it, and those between part the rise evenly, each with its name and
  /// scenery.
  void SpreadTo(gui::RectTransform& points, float view) {
    const float added = view - points.Height();
    if (added <= 0) return;
    std::vector<Handle<gui::RectTransform>> places;
    Handle<SceneObject> top;
    float lowest = 0;
    float highest = 0;
    for (const Handle<SceneObject>& place : GetLstPosObjects(Lst_EliteStageLst_1)) {
      if (!place) continue;
      const Handle<gui::RectTransform> rect = place->GetComponent<gui::RectTransform>();
      const float y = rect->AnchoredPosition().y;
      // The first place sets both bounds. Heights here run below zero, so starting from the
      // initial 0 would leave highest above every point.
      lowest = places.empty() ? y : std::min(lowest, y);
      if (places.empty() || y > highest) top = place;
      highest = places.empty() ? y : std::max(highest, y);
      places.push_back(rect);
    }
    // The highest keeps its place from the view's middle, where the lesson's box over it stands on any screen.
    const float down = added / 2;
    if (const Handle<SceneObject> summit = top ? top->FindChild("Summit") : nullptr) {
      const Handle<gui::RectTransform> room = summit->GetComponent<gui::RectTransform>();
      // The summit shows only if the room gained above the top point can hold it, and then fills
      // that room: for a height of 120, a gain of 150 stretches it to 150, while a gain of 100
      // hides it.
      summit->SetActive(down >= room->Height());
      if (down >= room->Height()) room->SetHeight(down);
    }
    for (const Handle<gui::RectTransform>& rect : places) {
      const Vec2 at = rect->AnchoredPosition();
      // The share is 0 for the highest point and 1 for the lowest. If a map of 2900 grows to 3200,
      // down is 150: points at -200, -1450 and -2700 go to -350, -1675 and -3000, so the lowest
      // stays 200 over the foot. Points all at one height take the full shift.
      const float share = highest > lowest ? (highest - at.y) / (highest - lowest) : 1;
      rect->SetAnchoredPosition({at.x, at.y - down - (added - down) * share});
    }
    // Set last, so that a later call with the same view finds nothing to add and does not shift
    // the points again.
    points.SetHeight(view);
  }

  void InitBase() {
    onUpdateState(Btn_Left, UIStateType::Hide);
    onUpdateState(Btn_Right, UIStateType::Hide);
  }

  // Fills the list and, unless skippos is set, scrolls the chosen point to the middle of the view.
  // Redraws after a reply pass true, so the player keeps their place on the map.
  void InitStage(bool skippos) {
    onUpdateState(Lst_EliteStageLst_1, UIStateType::Show);
    std::vector<Ref<elite_stage_config>> rows;
    for (const Ref<elite_stage_config>& row : PrototypeStorage::Instance().dict_elite_stage_config) rows.push_back(row);
    onUpdateLst(Lst_EliteStageLst_1, rows);
    PosObjects = GetLstPosObjects(Lst_EliteStageLst_1);
    const int point = init_point_count - 1;
    if (!skippos && rect_scroll_View && point >= 0 && point < std::ssize(PosObjects) && PosObjects[point]) {
      const auto rect = PosObjects[point]->GetComponent<gui::RectTransform>();
      const float y = rect ? rect->AnchoredPosition().y : 0;
      const float view = rect_scroll_View->Height();
      // Centres the point, then holds the scroll within the map. With a view of 1000 and a height
      // of 2900, a point at -1400 gives 900, one at -300 stays at the top with 0, and one at -2700
      // stops at 1900.
      float to = -view / 2 - y;
      if (view / 2 > -y) {
        to = 0;
      } else if (chapter_hight + y < view / 2) {
        to = chapter_hight - view;
      }
      onUpdateLstPos(Lst_Chapter, {0, to});
    }
    for (const int hidden : {Lst_EliteStageLst_2, Lst_EliteStageLst_3, Lst_EliteStageLst_4, Lst_EliteStageLst_5}) {
      onUpdateState(hidden, UIStateType::Hide);
    }
  }

  void RefreshStage() { InitStage(true); }

  static void GetAllAward() {
    // Stage id 0 stands for all sites at once, where the gathering panel sends the id of its own.
    if (Elite::CanOneKeyAward()) return Protocol_character::EliteStageLoot(0);
    Refuse(Messages::kNothingToCollect);
  }

  static void UnLoadAll() {
    // With no team out there is nothing to bring home: asking would end in "Every team has come back." for nothing.
    if (!Elite::AnyTeamOut()) return Refuse(kNoTeamOut);
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kWithdrawAllQuestion), UIHub::ConfirmAndCancelButtons(),
                                  [](UIEnum_CheckDlgBtnType button) {
                                    if (button != UIEnum_CheckDlgBtnType::Confirm) return;
                                    // Set before the request, because AfterStart reads it when the
                                    // reply comes, to announce the withdrawal instead of a team
                                    // sent out.
                                    Elite::isUnloadAll = true;
                                    Protocol_character::EliteStageStart(0, "");
                                  });
  }

  /// The map has one chapter.
  void ChangeChapter(int /*highLevel*/) {}

  const std::vector<Handle<SceneObject>>& GetPosObjects() const { return PosObjects; }

  void OnBtnClose() override { UIHub::CloseUI(UIPanelType::EliteStageMapMain); }

  std::vector<Handle<SceneObject>> PosObjects;
  int unlock_count = 0;
  int config_count = 0;
  // Place of the point to scroll to, counted from 1; 0 means there is none.
  int init_point_count = 0;
  float chapter_hight = 0;
  Handle<gui::RectTransform> rect_scroll_View;
};

// Worked out afresh by each UpdateInfo, not stored with the player's record. The two cleared
// states look alike and open the same panel.
enum class Elite_State {
  LOCK = 0,
  CAN_CHALLENGE = 1,
  CLEARED = 2,
  CLEARED_FIRST_OPEN = 3,
  GATHERING = 4,
  TIME_OUT = 5
};

/// One elite stage on the map: locked, to be challenged, beaten, gathering or full.
class UIBinderItemEliteStagePoint final : public ItemBinder<Ref<elite_stage_config>> {
 public:
  void Refresh() override {
    _config = data;
    UpdateInfo();
  }

  // Also runs by itself after a successful boost, when the cell keeps its stage but the record has
  // changed.
  void UpdateInfo() {
    if (!_config) return;
    _info = DataStorage::Instance().my_elite_stage_info_arr.Find(&elite_stage_info::stage_id, _config->id);
    if (!_info) {
      const int opening = OpeningProgress(*_config);
      // With no record yet, the campaign progress decides. The condition is written as text, so an
      // opening progress of 45 is checked as "(107,45)".
      state(DataGetHelper::CheckConditionString(FormatText("(107,{0})", opening)) ? Elite_State::CAN_CHALLENGE
                                                                                  : Elite_State::LOCK);
      if (_state == Elite_State::LOCK) onUpdateTxt(Txt_LockDesc, LockedText(*_config));
      return onUpdateState(Img_New, UIStateType::Hide);
    }
    BindTip(std::string(kTipPrefix) + ToText(_info->stage_id));
    if (_info->gathering == 1) {
      // The call also fills in progress, which the branch below turns into the bar.
      if (Elite::IsTimeOut(_info->stage_id, progress)) {
        pro_bar(kFullBar);
        state(Elite_State::TIME_OUT);
      } else {
        state(Elite_State::GATHERING);
        const float holds = UIFeaturePersonalScience::GetCurrTechEffect(kCapacityTech, false);
        // Progress is measured against the enlarged capacity and cut down to steps of ten: 75 with
        // a capacity effect of 1.5 is 75 / 15 = 5, so the bar stands at 50.
        pro_bar(static_cast<int>(static_cast<float>(progress) / (holds * 10)) * 10);
      }
    } else if (_info->cleared <= 0) {
      state(Elite_State::CAN_CHALLENGE);
    } else if (_info->cleared == 2) {
      state(Elite_State::CLEARED);
    } else if (_info->cleared == 1) {
      state(Elite_State::CLEARED_FIRST_OPEN);
    }
  }

  // Switches each container on or off from the one value, so no part of the former state stays
  // visible, and keeps the value for OnSelect.
  void state(Elite_State value) {
    onUpdateState_ShowOrHide(Con_Lock, value == Elite_State::LOCK);
    onUpdateState_ShowOrHide(Con_CanChallenge, value == Elite_State::CAN_CHALLENGE);
    onUpdateState_ShowOrHide(Con_Cleared, value == Elite_State::CLEARED || value == Elite_State::CLEARED_FIRST_OPEN);
    onUpdateState_ShowOrHide(Con_Gathering, value == Elite_State::GATHERING);
    onUpdateState_ShowOrHide(Con_TimeOut, value == Elite_State::TIME_OUT);
    onUpdateState_ShowOrHide(Proc_Proc, value == Elite_State::GATHERING || value == Elite_State::TIME_OUT);
    _state = value;
  }

  void pro_bar(int value) {
    onUpdateProgress(Proc_Proc, value, kFullBar);
    // Each picture serves from its own number up to the next: 39 still shows Img_Gathering_20, 40
    // shows Img_Gathering_40, and 80 and above share the last.
    const int picture = value < 20   ? Img_Gathering_0
                        : value < 40 ? Img_Gathering_20
                        : value < 60 ? Img_Gathering_40
                        : value < 80 ? Img_Gathering_60
                                     : Img_Gathering_80;
    for (int slot = Img_Gathering_0; slot <= Img_Gathering_80; ++slot) onUpdateState_ShowOrHide(slot, slot == picture);
  }

  void OnSelect() {
    if (!_config) return;
    switch (_state) {
      case Elite_State::CLEARED:
      case Elite_State::CLEARED_FIRST_OPEN:
      case Elite_State::GATHERING:
      case Elite_State::TIME_OUT:
        // Exactly one of the two ids may be set, since the shared pet cells tell a boss fight from
        // a gathering by them. They are set before loading because the gathering panel reads its
        // stage on starting.
        Elite::currStageId = 0;
        Elite::currCollectionStageId = _config->id;
        UIHub::HidePanel(UIPanelType::EliteStageMapMain);
        UIHub::LoadUI(UIPanelType::EliteCollection);
        AdvanceGuide();
        return;
      case Elite_State::CAN_CHALLENGE:
        Elite::currStageId = _config->id;
        Elite::currCollectionStageId = 0;
        AdvanceGuide();
        UIHub::HidePanel(UIPanelType::EliteStageMapMain);
        UIHub::LoadUI(UIPanelType::EliteChallengeBoss);
        return;
      case Elite_State::LOCK:
        Refuse(kLocked, LockedText(*_config));
        return;
    }
  }

  // An empty key takes the cell's mark off the register, so that none is left behind for a cell
  // that is gone.
  void OnEnd() override { BindTip({}); }

  Ref<elite_stage_config> _config;
  Ref<elite_stage_info> _info;
  Elite_State _state = Elite_State::LOCK;
  int progress = 0;
  std::string NewKey;

 private:
  void BindTip(const std::string& key) {
    if (key == NewKey) return;
    // The old key is needed to remove the mark, so this comes before it is overwritten. An
    // unchanged key returns earlier, which keeps repeated updates from adding the mark twice.
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New);
    NewKey = key;
    if (!NewKey.empty()) UIFeatureNew::Instance().Add(NewKey, insID, Img_New);
  }
};

}  // namespace

void RegisterEliteStageMapMain(UIHandler& handlers) {
  // Looks up the open maps when called, not now, and gives one list of point objects for each, or
  // nothing while no map is open.
  GuideHooks::Instance().eliteStageMarkers = [] {
    std::vector<std::vector<Handle<SceneObject>>> maps;
    for (const auto& map : UIHub::GetBinders<UIBinderEliteStageMapMain>(UIPanelType::EliteStageMapMain)) {
      maps.push_back(map->GetPosObjects());
    }
    return maps;
  };
  handlers.Panel<UIBinderEliteStageMapMain>(UIPanelType::EliteStageMapMain)
      .OnClose(Close_EliteStageMapMain)
      .On(Award_EliteStageMapMain, &UIBinderEliteStageMapMain::GetAllAward)
      .On(Left_EliteStageMapMain, &UIBinderEliteStageMapMain::ChangeChapter, 0)
      .On(Right_EliteStageMapMain, &UIBinderEliteStageMapMain::ChangeChapter, 1)
      .On(Award_Unload_All, &UIBinderEliteStageMapMain::UnLoadAll)
      .OnSuccess(Events::ServerEliteStageLoot, &UIBinderEliteStageMapMain::RefreshStage)
      .OnSuccess(Events::ServerEliteStageStart, &UIBinderEliteStageMapMain::RefreshStage);
  handlers.Panel<ClosableBinder>(UIPanelType::EliteStagePoint).OnClose(Close_EliteStagePoint);
  handlers.Panel<UIBinder>(UIPanelType::ItemEliteChapter);
  handlers.Panel<ClosableBinder>(UIPanelType::ItemEliteStage).OnClose(Close_ItemEliteStage);
  handlers.Panel<UIBinderItemEliteStagePoint>(UIPanelType::ItemEliteStagePoint)
      .On(Close_ItemEliteStagePoint, &UIBinderItemEliteStagePoint::OnSelect)
      .OnSuccess(Events::ServerEliteStageBoost, &UIBinderItemEliteStagePoint::UpdateInfo);
}

}  // namespace tavu

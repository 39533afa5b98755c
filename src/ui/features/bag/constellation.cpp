// Constellation, ItemConstellationStar, ItemConstellationStarAttr and ItemConstellationAward: one constellation's
// stars, their bonuses and its award, lighting the next star and claiming the award.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/bag/constellations.h"
#include "game/rules/common/colors.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/constellations.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

namespace Stars = UIFeatureConstellation;

// Two runs of slots hold one entry for each constellation: the star lists start at Lst_Stars1 and
// their containers at Con_Stars1. UpdateList adds the constellation's id less 1, so constellation
// 3 uses list 17 and container 29. The numbers in each run must stay consecutive.
enum Slot {
  Btn_Back = 1,
  Btn_ConstellationMain = 2,
  Txt_ConstellationName = 3,
  Btn_Resources = 4,
  Txt_Cost = 5,
  Txt_AllActive = 6,
  Btn_Left = 7,
  Btn_Right = 8,
  Txt_ConstellationAttrTitle = 9,
  Txt_ActiveAward = 10,
  Txt_ActiveConstellationCount = 11,
  Lst_Awards = 12,
  Lst_Attrs = 13,
  Btn_Active = 14,
  Lst_Stars1 = 15,
  Con_Stars1 = 27,
  Con_Stars12 = 38,
  Con_ShowAttr = 39,
  Txt_ShowAttrDes = 40,
  Efx_starFull = 41,
  Img_LightAll = 42,
  Txt_ligntAll = 43,
  Img_New = 44,
  Btn_Received = 45,
  Img_ReceiveNew = 46,
  Img_LeftNew = 47,
  Img_RightNew = 48,
  Txt_Title = 49,
};
enum Event {
  Close_Constellation = 1,
  Back_Constellation = 2,
  Resources_Constellation = 3,
  ConstellationMain_Constellation = 4,
  ToLeft_Constellation = 5,
  ToRight_Constellation = 6,
  DoActive_Constellation = 7,
  Rule_Constellation = 8,
  ReceivedAward_Constellation = 9,
};

namespace StarCell {
enum Slot { Img_UnLocked = 1, Img_Locked = 2, Img_CanUnLock = 3, Obj_Item = 4, Efx_UnLocked = 5, Efx_UnLockedAll = 6 };
enum Event { ShowAttr_ItemConstellationStar = 1 };
}  // namespace StarCell

namespace AttrCell {
enum Slot { Txt_AttrName = 1, Txt_AttrValue = 2, Img_Get = 3, Txt_StarNo = 4 };
}  // namespace AttrCell

namespace AwardCell {
enum Slot {
  Img_Quality = 1,
  Img_Icon = 2,
  Img_IconOverlay = 3,
  Img_Received = 4,
  Txt_Name = 5,
  Img_CountBg = 6,
  Txt_Count = 7,
};
enum Event { ItemDetail_ItemCommonItem = 1 };
}  // namespace AwardCell

constexpr MessageId kAwardTitle{10332};
constexpr MessageId kAttrTitle{10331};
constexpr MessageId kLight{10333};
constexpr MessageId kCost{10335};
constexpr MessageId kAllLit{10334};
constexpr MessageId kLitPicture{10393};
constexpr MessageId kOverview{10330};

constexpr int kConstellationTask = 19;
constexpr int kGuideStep = 1336;
// Each of these is joined with the id of the constellation on view to make a marker's key; see
// TipKey.
constexpr int kLightableTip = 90, kLeftTip = 104, kRightTip = 105, kAwardTip = 106;
// The longer stats delay exceeds the effect's delay, so after a completed constellation the
// numbers float up once its effect has begun.
constexpr std::uint32_t kCompleteEffectDelay = 3500, kStatsDelay = 3000, kStatsDelayAfterComplete = 5000;
// The names double as locks: while a watcher with the name exists, the callback of a lit star
// doesn't add a second one.
constexpr const char* kEffectTimer = "ShowEffect_InConstellationDelay";
constexpr const char* kStatsTimer = "ConstellationAttrDelay";
// The tip floats this far above the star it tells of.
constexpr float kTipLift = 50;

bool GuideStepRunning() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying() && guide->gc() && guide->gc()->id == kGuideStep;
}

/// Shows an effect's slot by playing it: it hides again when it has played.
void PlayEffect(const UIBinder& binder, int slot) {
  if (const Handle<Efx_Particle> effect = binder.GetComponent<Efx_Particle>(slot)) effect->Play();
}

std::string StatName(int stat) {
  return ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(stat));
}

// Shows one constellation at a time, the one that ConstellationId names. UpdateConstellation
// redraws the texts, awards, cost and buttons, and UpdateList the stars. Changing the id takes
// both, while a newly lit star takes just the first, since the star cells listen for that reply
// themselves.
class UIBinderConstellation final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, ConstellationMessages::kConstellations);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateName(Btn_Received, Messages::kClaimReward);
    onUpdateTxt(Txt_ConstellationAttrTitle, kAttrTitle);
    onUpdateTxt(Txt_ActiveAward, kAwardTitle);
    onUpdateName(Btn_Active, kLight);
    onUpdateTxt(Txt_ligntAll, kLitPicture);
    onUpdateName(Btn_ConstellationMain, kOverview);
    // Whoever opens the panel must store the id first. Without it the fixed texts are set and
    // nothing more is drawn.
    if (!TD::val.Contains(kConstellationIdKey)) return;
    ConstellationId = TD::val.Take(kConstellationIdKey);
    MaxConstellationCount = static_cast<int>(PrototypeStorage::Instance().dict_constellation_config.size());
    UpdateConstellation();
    UpdateList();
    HideConstellationStarAttr();
  }

  void UpdateConstellation() {
    // The old markers must go before the keys below are rebuilt, since the keys are what they are
    // removed by. Moving from constellation 3 to 4 removes "90_3" and then adds "90_4"; in the
    // other order "90_3" would stay registered.
    RemoveMarkers();
    onUpdateState_ShowOrHide(Efx_starFull, false);
    const Stars::Progress progress = Stars::GetProgress();
    const int lit = progress.constellation;
    // Needed before UpdateLeftAndRightBtn at the end, which compares the shown id with it.
    MaxCanLookConstellationCount = Stars::MaxViewable(progress);
    onUpdateTxt(Txt_ActiveConstellationCount,
                Replace(Replace(DataParserHelper::getMessage(ConstellationMessages::kConstellationsShine), "%num1%",
                                ToText(lit)),
                        "%num2%", ToText(MaxConstellationCount)));
    const int k = ConstellationId;
    NewKey = TipKey(kLightableTip, k);
    _LeftNewKey = TipKey(kLeftTip, k);
    _RightNewKey = TipKey(kRightTip, k);
    _ReceiveNewKey = TipKey(kAwardTip, k);
    AddMarkers();

    // Looked up again on each redraw, so a claim or a newly completed constellation shows. It can
    // be null, which counts as not rewarded and hides the claim button.
    quest = UIFeatureActivity::GetConstellationTaskByConstellationId(k);
    constellation = Stars::GetConstellationConfigByConstellationId(k);
    // An id without a config leaves the count and the markers updated but the name, lists and
    // buttons as they were.
    if (!constellation) return;
    onUpdateTxt(Txt_ConstellationName, constellation->name);
    onUpdateLst(Lst_Awards, Stars::GetConstellationAward(constellation->award, quest && quest->Rewarded()));
    onUpdateLst(Lst_Attrs, Stars::GetConstellationAttrResultByConstellationConfig(*constellation));

    // Progress counts finished constellations. With 4 finished, constellation 5 is under way and 6
    // is not started, and both show a cost, while 1 to 4 take the other branch as fully lit.
    if (lit < k) {
      onUpdateState_ShowOrHide(Btn_Received, false);
      ShowStarCost(progress);
      onUpdateState_ShowOrHide(Txt_Cost, true);
      onUpdateState_ShowOrHide(Btn_Resources, true);
      onUpdateState_ShowOrHide(Txt_AllActive, false);
    } else {
      onUpdateState_ShowOrHide(Txt_Cost, false);
      // Where more stardust is had belongs with its count, which a finished constellation no longer shows.
      onUpdateState_ShowOrHide(Btn_Resources, false);
      onUpdateState_ShowOrHide(Txt_AllActive, true);
      onUpdateTxt(Txt_AllActive, kAllLit);
      // ShowStarCost brings the button back when the player moves on to an unfinished
      // constellation.
      onUpdateState(Btn_Active, UIStateType::Hide);
      onUpdateState_ShowOrHide(Img_LightAll, true);
      // The award can be claimed between two states of the quest: completed, but not yet rewarded.
      onUpdateState_ShowOrHide(Btn_Received, quest && quest->Completed() && !quest->Rewarded());
    }
    UpdateLeftAndRightBtn();
  }

  /// The next star's cost against what the bag holds now, and whether the button lights it.
  void UpdateCost() {
    // The check is needed because ShowNextStarCost reads the constellation without testing it. For
    // a finished constellation the call changes nothing, so the hidden cost stays hidden.
    if (constellation) ShowStarCost(Stars::GetProgress());
  }

  void UpdateList() {
    // Each constellation has its own container, so the one shown before has to be hidden before
    // the new one appears.
    for (int slot = Con_Stars1; slot <= Con_Stars12; ++slot) onUpdateState_ShowOrHide(slot, false);
    // Guards the slot arithmetic below: an id of 0 would give slot 14, which is Btn_Active and not
    // a list.
    if (ConstellationId < 1 || ConstellationId > kLastConstellation) return;
    onUpdateLst(Lst_Stars1 + ConstellationId - 1, Stars::GetConstellationStarConfigByConstellationId(ConstellationId));
    onUpdateState_ShowOrHide(Con_Stars1 + ConstellationId - 1, true);
  }

  void UpdateLeftAndRightBtn() {
    // With 5 as the last viewable constellation, the first shows just the right arrow, the fifth
    // just the left one, and those between show both.
    onUpdateState_ShowOrHide(Btn_Left, ConstellationId > 1);
    onUpdateState_ShowOrHide(Btn_Right, ConstellationId < MaxCanLookConstellationCount);
  }

  void ToLeft() {
    // The bound is tested here as well as in the arrow's visibility, so a press that still arrives
    // at the edge can't take the id below 1.
    if (ConstellationId <= 1) return;
    --ConstellationId;
    UpdateConstellation();
    UpdateList();
  }

  void ToRight() {
    // The limit is the one from the last redraw, so the player can't page past what the progress
    // allows.
    if (ConstellationId >= MaxCanLookConstellationCount) return;
    ++ConstellationId;
    UpdateConstellation();
    UpdateList();
  }

  /// The tip of a pressed star, just above it; the position is the star's on the screen.
  void ShowConstellationStarAttr(const std::string& text, Vec2 screen) {
    onUpdateTxt(Txt_ShowAttrDes, text);
    // The tip is placed in its parent's coordinates. A star at local (100, 20) in a frame centred
    // on (10, 0) puts it at (90, 70). If there is no parent rect, the tip still shows but isn't
    // moved.
    const Handle<gui::RectTransform> tip = GetRect(Con_ShowAttr);
    const Handle<SceneObject> parent = tip ? tip->Object().Parent() : nullptr;
    const Handle<gui::RectTransform> frame = parent ? parent->GetComponent<gui::RectTransform>() : nullptr;
    // Anchored at its parent's centre.
    if (frame)
      onUpdatePos(Con_ShowAttr, frame->ScreenToLocal(screen) - frame->LocalRect().Center() + Vec2{0, kTipLift});
    onUpdateState_ShowOrHide(Con_ShowAttr, true);
  }

  void HideConstellationStarAttr() { onUpdateState_ShowOrHide(Con_ShowAttr, false); }

  void ToResources() {
    // Stays 0 until the cost of a next star has been drawn, so until then there is no material to
    // open the window for.
    if (costid == 0) return;
    item = ItemManager::CreateItem(costid);
    if (!item) return;
    TD::obj.Set(kMaterialKey, item);
    UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
  }

  void ToConstellationMain() {
    // Stored before the overview loads, so the id is in place when that panel starts.
    if (constellation) TD::val.Set(kConstellationIdKey, constellation->id);
    UIHub::LoadUI(UIPanelType::ConstellationMain);
    OnBtnClose();
  }

  void ShowRule() {
    TD::val.Set("ConstellationRule_InConstellation", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void DoActive() {
    // Takes the snapshot that the floating stat changes are later measured against, so it has to
    // come before the request that changes the stats.
    UIFeatureCommon::SaveCharacterAttribute();
    // The guide's step sends 1 in place of 0 and moves the guide on at once, without waiting for
    // the reply.
    if (GuideStepRunning()) {
      Protocol_character::ConstellationActive(1);
      Module_Guide::Instance()->GoNext("Constellation", "Btn_Active");
    } else {
      Protocol_character::ConstellationActive(0);
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
    // The callback outlives the panel: the changes still float up once it has closed.
    ProtocolManager::SetHttpCallback(
        [shown = ConstellationId, self = RefTo(this)] { ConstellationActiveCallBack(shown, self); });
  }

  void ReceivedAward() {
    if (!quest) return;
    Protocol_activity::CompleteTask(quest->Id, kConstellationTask);
    // The redraw looks the quest up again: once it counts as rewarded, the claim button goes and
    // the award items get their mark.
    ProtocolManager::SetHttpCallback(this, [this] { UpdateConstellation(); });
  }

  void OnEnd() override {
    if (item) item->Recycle();
    // The markers are registered under this panel's insID, so they have to be removed along with
    // it.
    RemoveMarkers();
  }

  // The constellation on view, counted from 1. It need not be the one under way, which is one
  // above the number finished.
  int ConstellationId = 0;
  Ref<constellation_config> constellation;
  int MaxConstellationCount = kLastConstellation;
  int MaxCanLookConstellationCount = 0;
  // The item id of the next star's cost, left by ShowNextStarCost for ToResources.
  int costid = 0;
  Ref<Item> item;
  // The four marker keys are empty until the first UpdateConstellation, which is why RemoveMarkers
  // tests each one.
  std::string NewKey;
  Ref<Quest> quest;
  std::string _LeftNewKey;
  std::string _RightNewKey;
  std::string _ReceiveNewKey;

 private:
  // The qualified name is needed: this member hides the free function, and a plain call would look
  // for it here.
  void PlayEffect(int slot) const { tavu::PlayEffect(*this, slot); }

  // Tip 90 for constellation 3 gives "90_3".
  static std::string TipKey(int tip, int argument) { return ToText(tip) + "_" + ToText(argument); }

  void ShowCost(int owned, int need) {
    onUpdateTxt(Txt_Cost,
                Replace(Replace(DataParserHelper::getMessage(kCost), "%num1%", ToText(owned)), "%num2%", ToText(need)));
  }

  // Splits three ways. With 4 constellations finished, 4 and below return at once, 5 shows the
  // cost of its next star, and 6 or above shows the cost of its first star with the button
  // disabled.
  void ShowStarCost(const Stars::Progress& progress) {
    const int k = ConstellationId;
    if (progress.constellation >= k) return;
    if (k == progress.constellation + 1) return ShowNextStarCost(progress);
    // A constellation not yet started shows its first star's cost, and can't be lit from here.
    const Ref<constellation_star_config> first = Stars::GetConstellationStarConfigByConstellationIdAndStarId(k, 1);
    if (!first) return;
    const std::vector<id_and_num> cost = DataParserHelper::getIdAndNumsFromString(first->cost);
    // Just the first entry of a cost is shown and compared, here and for the next star; further
    // entries would be ignored.
    if (cost.empty()) return;
    ShowCost(DataGetHelper::GetConditionValue(cost.front().id), cost.front().num);
    // A finished constellation hides the button, so it is shown again before it is disabled.
    onUpdateState(Btn_Active, UIStateType::Show);
    onUpdateState(Btn_Active, UIStateType::Disable);
    onUpdateState_ShowOrHide(Img_LightAll, false);
  }

  void ShowNextStarCost(const Stars::Progress& progress) {
    const int k = ConstellationId;
    // The progress counts the lit stars of the constellation under way, and star ids start at 1:
    // with 3 lit, the next is star 4.
    const Ref<constellation_star_config> next =
        Stars::GetConstellationStarConfigByConstellationIdAndStarId(k, progress.star + 1);
    if (!next) {
      // Logged when the count of lit stars has reached the constellation's total, which should
      // have moved the progress on to the next constellation.
      if (progress.star >= constellation->total_star) {
        LogError("my_constellation_info.current_star={} >constellation.total_star={} constellation.id={}",
                 progress.star, constellation->total_star, k);
      }
      return;
    }
    const std::vector<id_and_num> cost = DataParserHelper::getIdAndNumsFromString(next->cost);
    if (cost.empty()) return;
    costid = cost.front().id;
    // During its guide step the star is lit for nothing, so the button must be pressable.
    const int owned = DataGetHelper::GetConditionValue(costid) + (GuideStepRunning() ? cost.front().num : 0);
    // In the guide's step the needed amount is added to what is held: with 0 held and 5 needed,
    // the text and the test below both work with 5.
    ShowCost(owned, cost.front().num);
    onUpdateState(Btn_Active, UIStateType::Show);
    onUpdateState_ShowOrHide(Img_LightAll, false);
    // Enough of the material isn't sufficient: the constellation's own condition must hold too, in
    // the guide's step as well.
    const bool can = owned >= cost.front().num && DataGetHelper::CheckConditionString(constellation->condition);
    onUpdateState(Btn_Active, can ? UIStateType::Enable : UIStateType::Disable);
  }

  void AddMarkers() {
    UIFeatureNew& dots = UIFeatureNew::Instance();
    // Each key goes with one image slot, and RemoveMarkers must name the same pairs. A marker
    // added here and not there would outlive the page it was made for.
    dots.Add(NewKey, insID, Img_New);
    dots.Add(_LeftNewKey, insID, Img_LeftNew);
    dots.Add(_RightNewKey, insID, Img_RightNew);
    dots.Add(_ReceiveNewKey, insID, Img_ReceiveNew);
  }

  void RemoveMarkers() {
    UIFeatureNew& dots = UIFeatureNew::Instance();
    if (!NewKey.empty()) dots.Remove(NewKey, insID, Img_New);
    if (!_LeftNewKey.empty()) dots.Remove(_LeftNewKey, insID, Img_LeftNew);
    if (!_RightNewKey.empty()) dots.Remove(_RightNewKey, insID, Img_RightNew);
    if (!_ReceiveNewKey.empty()) dots.Remove(_ReceiveNewKey, insID, Img_ReceiveNew);
  }

  /// After the stars have redrawn: a completed constellation plays its effect, then the stat changes float up.
  static void ConstellationActiveCallBack(int shown, const Ref<UIBinderConstellation>& self) {
    const Stars::Progress progress = Stars::GetProgress();
    // The delay for a star that doesn't finish its constellation; finishing one lengthens it
    // below.
    std::uint32_t statsDelay = kStatsDelay;
    // Lighting the last star moves the progress on and resets its star count. Finishing
    // constellation 5 takes it from 4 finished to 5 finished and 0 stars, so it equals the one
    // shown; an earlier star leaves it at 4. The id shown was copied at the press, so paging
    // before the reply doesn't disturb the test.
    if (shown == progress.constellation && progress.star == 0 && !TimeWatcher::Instance().ContainKey(kEffectTimer)) {
      statsDelay = kStatsDelayAfterComplete;
      TimeWatcher::Instance().AddWatcher(
          kEffectTimer, kCompleteEffectDelay, false,
          [self] {
            // Frees the name, so that the next completed constellation can schedule its effect.
            TimeWatcher::Instance().RemoveWatcher(kEffectTimer);
            UINotifyMgr::Broadcast(Events::ShowEffectInConstellation);
            // The reference keeps the binder alive after its panel has closed, so the hub is asked
            // whether it is still the one in use before its effect plays. The broadcast above goes
            // out either way.
            if (UIHub::GetBinder(self->insID) == self) self->PlayEffect(Efx_starFull);
          },
          true);
    }
    const Ref<constellation_star_config> star = Stars::GetLastLitStar(progress);
    if (!star) return;
    const std::string* bonuses = Stars::StarBonusesForCareer(*star);
    // A star that gives this career no bonus has no change to float up, so no timer is started.
    if (!bonuses || DataParserHelper::getIdAndNumsFromString(*bonuses).empty()) return;
    // A light while the last one's changes are pending shows them against the newer snapshot, once.
    if (TimeWatcher::Instance().ContainKey(kStatsTimer)) return;
    TimeWatcher::Instance().AddWatcher(
        kStatsTimer, statsDelay, false, [] { UIFeatureCommon::ShowModifiedAttributePairStrings(); }, true);
  }
};

/// A star: lit, lightable or locked; pressed, it tells its bonus.
class UIBinderItemConstellationStar final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& element) override {
    star = element.Object<constellation_star_config>();
    if (!star) return;
    // UpdateConstellation resets just the locked and lightable marks, so the lit mark and both
    // effects need their hidden start here.
    for (const int slot : {StarCell::Img_UnLocked, StarCell::Img_Locked, StarCell::Img_CanUnLock,
                           StarCell::Efx_UnLocked, StarCell::Efx_UnLockedAll}) {
      onUpdateState_ShowOrHide(slot, false);
    }
    UpdateConstellation();
  }

  /// A star once lit stays lit: only the start hides that mark.
  void UpdateConstellation() {
    // The cell's events can arrive even when it was given no star, so its handlers test for one.
    if (!star) return;
    onUpdateState_ShowOrHide(StarCell::Img_CanUnLock, false);
    onUpdateState_ShowOrHide(StarCell::Img_Locked, false);
    const Stars::Progress progress = Stars::GetProgress();
    // With 2 constellations finished and 3 stars lit in the third, star 3 of the third is lit,
    // star 4 is next and depends on the cost, and star 5 and the whole fourth constellation are
    // locked.
    if (Stars::IsStarLit(progress, star->constellation_id, star->star_id)) {
      onUpdateState_ShowOrHide(StarCell::Img_UnLocked, true);
    } else if (star->constellation_id == progress.constellation + 1 && star->star_id == progress.star + 1) {
      const std::vector<id_and_num> cost = DataParserHelper::getIdAndNumsFromString(star->cost);
      if (cost.empty()) return;
      // The mark follows the amount held; the constellation's condition is tested for the panel's
      // button.
      const bool enough = DataGetHelper::GetConditionValue(cost.front().id) >= cost.front().num;
      onUpdateState_ShowOrHide(enough ? StarCell::Img_CanUnLock : StarCell::Img_Locked, true);
    } else {
      onUpdateState_ShowOrHide(StarCell::Img_Locked, true);
    }
  }

  void UpdateEffect() {
    // The reply reaches every star cell on view. Comparing ids with the last lit star makes the
    // new one alone show its effect.
    const Ref<constellation_star_config> last = Stars::GetLastLitStar(Stars::GetProgress());
    if (star && last && last->id == star->id) onUpdateState_ShowOrHide(StarCell::Efx_UnLocked, true);
  }

  void UpdateActiveEffect() {
    // The lit mark is set first, so the effect appears over a star that is already drawn as lit.
    UpdateConstellation();
    UpdateEffect();
  }

  void ShowEffect() {
    // Runs on the panel's delayed broadcast, so the stars on view play together when their
    // constellation is complete.
    onUpdateState_ShowOrHide(StarCell::Efx_UnLockedAll, false);
    PlayEffect(*this, StarCell::Efx_UnLockedAll);
  }

  void ShowAttr() {
    if (!star) return;
    const std::string* bonuses = Stars::StarBonusesForCareer(*star);
    if (!bonuses) return;
    const std::vector<id_and_num> pairs = DataParserHelper::getIdAndNumsFromString(*bonuses);
    if (pairs.empty()) return;
    // The first bonus alone is told: a pair with the number 25 reads as the stat's name followed
    // by "+25".
    const std::string text = StatName(pairs.front().id) + "+" + ToText(pairs.front().num);
    if (const Handle<gui::RectTransform> anchor = GetRect(StarCell::Obj_Item)) {
      // The star sends its position in screen coordinates because the tip belongs to the panel,
      // which converts it to its own parent's space.
      UINotifyMgr::Broadcast(Events::ShowConstellationStarAttrInConstellation, text, anchor->ScreenCenter());
    }
  }

  void HideAttr() { UINotifyMgr::Broadcast(Events::HideConstellationStarAttrInConstellation); }

  void OnAttr(Btn_EvtTyp kind) {
    if (!star) return;
    // The tip lasts as long as the press: it appears on the way down and goes on release or when
    // the press ends outside. Other kinds of event are ignored.
    if (kind == Btn_EvtTyp::Pressed_MouseDown) return ShowAttr();
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) HideAttr();
  }

  Ref<constellation_star_config> star;
};

/// One star's bonus for the player's career, marked once the star is lit.
class UIBinderItemConstellationStarAttr final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& element) override {
    result = element.Object<Stars::constellation_attr_result>();
    if (!result) return;
    // Star 3 with a bonus of 25 reads "3." and "+25" around the stat's name.
    onUpdateTxt(AttrCell::Txt_StarNo, ToText(result->star) + ".");
    onUpdateTxt(AttrCell::Txt_AttrName, StatName(result->attrid));
    onUpdateTxt(AttrCell::Txt_AttrValue, "+" + ToText(result->attrvalue));
    onUpdateState_ShowOrHide(AttrCell::Img_Get, result->get);
  }

  Ref<Stars::constellation_attr_result> result;
};

/// One item of the award, marked once claimed.
class UIBinderItemConstellationAward final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& element) override {
    itemreceived = element.Object<Stars::ItemReceived>();
    if (!itemreceived) return;
    // Set before the item is tested, so the claimed mark is right even for an entry without an
    // item.
    onUpdateState_ShowOrHide(AwardCell::Img_Received, itemreceived->Received);
    const Ref<Item>& shown = itemreceived->item;
    if (!shown) return;
    onUpdateImg(AwardCell::Img_Quality, UIFeatureCommon::GetQualityImg(shown->Quality.QualityType()));
    onUpdateImg(AwardCell::Img_Icon, shown->IconName);
    // An item without an overlay has an empty name, and hiding the slot keeps an earlier picture
    // from showing.
    onUpdateState_ShowOrHide(AwardCell::Img_IconOverlay, !shown->IconOverlayName.empty());
    if (!shown->IconOverlayName.empty()) onUpdateImg(AwardCell::Img_IconOverlay, shown->IconOverlayName);
    onUpdateTxt(AwardCell::Txt_Name, shown->Name);
    onUpdateTxt(AwardCell::Txt_Count, shown->Stack);
    UIFeatureCommon::ReSizeNumberBg(insID, AwardCell::Img_CountBg, shown->Stack);
  }

  void LookItemDetail() {
    if (!itemreceived || !itemreceived->item) return;
    // Passes the item's Id and not the object, so the detail window doesn't depend on this cell's
    // item.
    TD::val.Set(kItemDetailKey, itemreceived->item->Id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  Ref<Stars::ItemReceived> itemreceived;
};

}  // namespace

void RegisterConstellation(UIHandler& handlers) {
  using Panel = UIBinderConstellation;
  // A successful light redraws the panel, and a change to the bag just refreshes its cost. The two
  // tip events come from the star cells, which reach the panel by broadcast and hold no reference
  // to it.
  handlers.Panel<Panel>(UIPanelType::Constellation)
      .OnClose(Close_Constellation)
      .OnClose(Back_Constellation)
      .On(Resources_Constellation, &Panel::ToResources)
      .On(ConstellationMain_Constellation, &Panel::ToConstellationMain)
      .On(ToLeft_Constellation, &Panel::ToLeft)
      .On(ToRight_Constellation, &Panel::ToRight)
      .On(DoActive_Constellation, &Panel::DoActive)
      .On(Rule_Constellation, &Panel::ShowRule)
      .On(ReceivedAward_Constellation, &Panel::ReceivedAward)
      .Listen(Events::UpdateConstellationByGuide, &Panel::UpdateConstellation)
      .OnSuccess(Events::ServerConstellationActive, &Panel::UpdateConstellation)
      // The held stardust is the bag's, whatever reply or gift changed it.
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateCost)
      .Listen(Events::ShowConstellationStarAttrInConstellation, &Panel::ShowConstellationStarAttr)
      .Listen(Events::HideConstellationStarAttrInConstellation, &Panel::HideConstellationStarAttr);
  using Star = UIBinderItemConstellationStar;
  // The stars listen for the same reply as the panel, but take just a success, so a refused light
  // plays no effect. A change to the bag can turn the next star from locked to lightable or back.
  handlers.Panel<Star>(UIPanelType::ItemConstellationStar)
      .On(StarCell::ShowAttr_ItemConstellationStar, &Star::OnAttr)
      .OnSuccess(Events::ServerConstellationActive, &Star::UpdateActiveEffect)
      .Listen(Events::StorageMyItemInfoArr, &Star::UpdateConstellation)
      .Listen(Events::ShowEffectInConstellation, &Star::ShowEffect);
  // The bonus and award cells listen for nothing: UpdateConstellation fills their lists again,
  // which hands them fresh data.
  handlers.Panel<UIBinderItemConstellationStarAttr>(UIPanelType::ItemConstellationStarAttr);
  handlers.Panel<UIBinderItemConstellationAward>(UIPanelType::ItemConstellationAward)
      .On(AwardCell::ItemDetail_ItemCommonItem, &UIBinderItemConstellationAward::LookItemDetail);
}

}  // namespace tavu

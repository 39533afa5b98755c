/*
 * Draws one layer of a sky tower floor as a list cell and carries out its sweep, challenge and box
 * taps. Refresh() takes the row from the list and fills the whole cell; afterwards two events
 * redraw only the buttons or only the box. Other panels get their input through the shared TD
 * store, so a value is stored there before the panel or mode that follows is opened. The floor key
 * in that store doubles as the sign that a challenge is already under way.
 */
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "game/rules/common/costs.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/tower/tower_main.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Tower = UIFeatureSkyTower;

enum Slot {
  Txt_StageName = 1,
  Txt_ReWardTitle = 2,
  Lst_ReWards = 3,
  Btn_Sweep = 4,
  Btn_Challenge = 5,
  Txt_UnLockStarCon = 6,
  Txt_UnLockStageCon = 7,
  Txt_CrossAwardTitle = 8,
  Img_Box = 9,
  Img_BoxOpen = 10,
  Img_New = 11,
};
enum Event {
  DoSweep_ItemTowerStageDetail = 1,
  DoChallenge_ItemTowerStageDetail = 2,
  ShowCrossAward_ItemTowerStageDetail = 3
};

constexpr int kTipWidth = 700;

constexpr MessageId kLayerName{10006};
constexpr MessageId kFirstLayerStar{10007};
constexpr MessageId kTopLayerStar{10008};
constexpr MessageId kNeedsLayer{10009};
constexpr MessageId kNoAttributeAward{9255};
constexpr MessageId kAttributeAward{9256};
constexpr MessageId kAlreadyChallenging{4318};
constexpr MessageId kArenaStillPending{4317};

// Counts as 0 until the character's data has arrived, which keeps a first layer locked for any
// unlock stage of 0 or more.
int CurrentProgress() {
  const auto& info = DataStorage::Instance().my_character_info;
  return info ? info->progress : 0;
}

/// One layer of a floor: swept once cleared, challenged when next, else locked.
class UIBinderItemTowerStageDetail final : public ItemBinder<Ref<sky_tower_config>> {
 public:
  // A cell can be given another row, so the marker of the previous one is removed under its old
  // key before NewKey is overwritten; afterwards that key would be lost and the marker couldn't be
  // taken off. An empty NewKey means none was added yet.
  void Refresh() override {
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New, false);
    config = data;
    if (!config) return;
    // Floor 2, layer 3 gives the tip prefix followed by "_2_3", so each layer has a marker of its
    // own.
    NewKey = FormatText("{0}_{1}_{2}", kSkyTowerTaskTip, config->tower_level, config->sub_level);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New, false);
    onUpdateTxt(Txt_StageName, Replace(DataParserHelper::getMessage(kLayerName), "%num%", ToText(config->sub_level)));
    onUpdateTxt(Txt_ReWardTitle, Messages::kFloorAwards);
    onUpdateName(Btn_Challenge, Messages::kChallengeFloor);
    onUpdateName(Btn_Sweep, Messages::kSweepFloor);
    UpdateChallengeButtonOrSweepButton();
    onUpdateLst(Lst_ReWards, Tower::GetAwardListByStageId(config->id));
    ShowStar();
    UpdateBoxStatus();
    ShowAttributeAward();
  }

  void OnEnd() override {
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New, false);
  }

  // Each button is set once, after deciding: one hidden under a player's press loses the tap, and a tower win's
  // income redraws every layer.
  void UpdateChallengeButtonOrSweepButton() {
    if (!config) return;
    // With four layers cleared, next is 5: layer 4 can be swept, layer 5 challenged, and layer 6
    // is locked with a text naming layer 5. The first layer has no layer below it and depends on
    // campaign progress instead, which must be past the unlock stage: with stage 30, progress 30
    // is still locked and 31 opens it.
    const int layer = config->sub_level;
    const int next = Tower::GetFloorProgress(config->tower_level) + 1;
    const bool locked = layer == 1 ? config->unlock_stage >= CurrentProgress() : layer > next;
    onUpdateState_ShowOrHide(Btn_Sweep, !locked && layer < next);
    onUpdateState_ShowOrHide(Btn_Challenge, !locked && layer >= next);
    // Hidden first so that a layer that has just opened loses its old text; ShowLock() turns it on
    // again for a locked one.
    onUpdateState(Txt_UnLockStageCon, UIStateType::Hide);
    if (!locked) return;
    if (layer == 1)
      return ShowLock(Messages::kOpensAfterStage, Tower::GetSkyTownerFloorUnLockStage(config->tower_level));
    ShowLock(kNeedsLayer, layer - 1);
  }

  // Also runs after a task has been completed on the server, so a claim made in the award panel
  // opens the box here without a full Refresh().
  void UpdateBoxStatus() {
    if (!config) return;
    const bool claimed = UIFeatureArena::CheckTaskFinished(config->task_id);
    onUpdateState_ShowOrHide(Img_BoxOpen, claimed);
    onUpdateState_ShowOrHide(Img_Box, !claimed);
  }

  // The checks come first and change nothing, then the floor key is set and the mode started.
  // Music, panel and menu are touched only once the start has succeeded, so a failed one leaves
  // the player in the tower.
  void DoChallenge() const {
    if (!config) return;
    AudioManager& audio = AudioManager::Instance();
    if (TD::obj.Contains(kTowerFloorKey)) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kAlreadyChallenging), kTipWidth);
      audio.PlayUISESkipDefCheckSuccess(UISound::kFight, false);
      return;
    }
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    SaveTowerListPositions();
    // A running guide moves on only after the two checks above have let the tap through.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("ItemTowerStageDetail", "Btn_Challenge");
    }
    TD::obj.Set(kTowerFloorKey, config);
    if (!UIFeatureCommon::StartMode(GameModeType::SkyTower, config->id)) {
      // Without this removal the key would outlive the failed start, and the next tap would be
      // refused as a challenge already under way.
      TD::obj.Remove(kTowerFloorKey);
      audio.PlayUISESkipDefCheckSuccess(UISound::kFight, false);
      return;
    }
    MusicManager::Instance().StopBGM();
    UIHub::CloseUI(UIPanelType::TowerMain);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
    // A pending arena challenge only brings up a notice; the tower fight has started by now and
    // goes on.
    if (TD::obj.Contains(kArenaChallengeKey)) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kArenaStillPending), "", kTipWidth);
    }
    audio.PlayUISESkipDefCheckSuccess(UISound::kFight, true);
  }

  // Uses one sweep if there is any. Otherwise it offers to buy more, and when today's purchases
  // are used up too it only says so.
  void DoSweep() const {
    if (!config) return;
    if (Tower::GetSweepsAvailable() > 0) {
      SaveTowerListPositions();
      Protocol_character::FarmBoss(config->id, 1);
      return;
    }
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_SKYTOWER_FARM);
    // The unlimited value is compared separately, so it passes even if it isn't a positive number.
    if (left > 0 || left == UIFeatureSysCost::kUnlimited) {
      TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_SKYTOWER_FARM));
      UIHub::LoadUI(UIPanelType::SelectBuyCount);
    } else {
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(Messages::kNoMorePurchasesToday),
                                    UIHub::ConfirmButton());
    }
  }

  // The award panel takes its row from this key when it starts, so the row must be stored before
  // the panel is loaded.
  void ShowCrossAward() const {
    if (!config) return;
    TD::obj.Set(kAwardRowKey, config);
    UIHub::LoadUI(UIPanelType::TowerAward);
  }

  Ref<sky_tower_config> config;
  std::string NewKey;

 private:
  void ShowLock(MessageId message, int number) {
    onUpdateState(Txt_UnLockStageCon, UIStateType::Show);
    onUpdateTxt(Txt_UnLockStageCon, Replace(DataParserHelper::getMessage(message), "%num%", ToText(number)));
  }

  /// The floor's star formation is named on its first and top layers.
  void ShowStar() {
    onUpdateState(Txt_UnLockStarCon, UIStateType::Show);
    // The top layer's row isn't used for the name: the star comes from the same floor's first
    // layer, and the name is left blank if that row isn't found. Layers in between show no star
    // text.
    if (config->sub_level == Tower::kLayersPerFloor) {
      const Ref<sky_tower_config> first = Tower::GetSkyTownerConfigByFloorAndLayer(config->tower_level, 1);
      const std::string name = first ? Tower::GetStarNameBySkyTowerConfig(*first) : std::string();
      onUpdateTxt(Txt_UnLockStarCon, Replace(DataParserHelper::getMessage(kTopLayerStar), "%name%", name));
    } else if (config->sub_level == 1) {
      onUpdateTxt(Txt_UnLockStarCon, Replace(DataParserHelper::getMessage(kFirstLayerStar), "%name%",
                                             Tower::GetStarNameBySkyTowerConfig(*config)));
    } else {
      onUpdateState(Txt_UnLockStarCon, UIStateType::Hide);
    }
  }

  // An award is written as name and value joined by a plus sign: "Attack+50" becomes the message,
  // then "Attack", then "50" in yellow.
  void ShowAttributeAward() {
    if (config->desc.empty()) {
      onUpdateTxt(Txt_CrossAwardTitle, kNoAttributeAward);
      return;
    }
    const std::vector<std::string> parts = Split(config->desc, '+');
    if (parts.size() != 2) return;
    onUpdateTxt(Txt_CrossAwardTitle,
                DataParserHelper::getMessage(kAttributeAward) + parts[0] + "<color=#FFFF00FF>" + parts[1] + "</color>");
  }
};

}  // namespace

// The refresh event recomputes just the two buttons and the lock text, leaving the award list and
// marker alone.
void RegisterItemTowerStageDetail(UIHandler& handlers) {
  handlers.Panel<UIBinderItemTowerStageDetail>(UIPanelType::ItemTowerStageDetail)
      .On(DoSweep_ItemTowerStageDetail, &UIBinderItemTowerStageDetail::DoSweep)
      .On(DoChallenge_ItemTowerStageDetail, &UIBinderItemTowerStageDetail::DoChallenge)
      .On(ShowCrossAward_ItemTowerStageDetail, &UIBinderItemTowerStageDetail::ShowCrossAward)
      .Listen(Events::SkyTownerRefresh, &UIBinderItemTowerStageDetail::UpdateChallengeButtonOrSweepButton)
      .OnSuccess(Events::ServerCompleteTask, &UIBinderItemTowerStageDetail::UpdateBoxStatus);
}

}  // namespace tavu

// ResultInPlunder, a raid's round won or lost, and the way on or out; with the raid's round, score and time left
// during its fights, CurrentPlunderSmallInfo, and its settlement, PlunderSettlement.
#include "ui/features/maze/result_in_plunder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_game.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_results.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

using namespace PlunderPanels;

// Takes a raid from the end of one fight to the next or to its settlement. While a raid runs, the
// small panel redraws round, score and time left on every update, and gives the raid up when the
// time is out. The round's panel reads the server's record of the target, shows a win or a loss,
// and leads on to StartPlunder, or after the last round to PlunderSettlement. The settlement
// judges the whole raid by its stars and clears the raid's other panels and its running entry.
// Steering is taken away as the two result panels open and given back as they close.
constexpr MessageId kRoundOf{10154}, kWonAwards{10129}, kEndRaid{10126}, kNextAward{10125}, kLostWords{10124};
constexpr MessageId kTakeHome{10188}, kFailed1{10130}, kFailed2{10131}, kFailed3{10132};
constexpr int kWonSound = 700511, kLostSound = 700512, kRaidWonSound = 700509, kRaidFailedSound = 700510;
// With five cells in the round's list, six awards are the first count that has to be cut; the
// settlement uses the same six as the point where its small list gives way to the large one of
// ten.
constexpr int kRoundShown = 5, kSmallLoot = 6, kLargeShown = 10;

/// The raid's record of the target the panels show; may be empty.
Ref<rob_result_info> RaidRecord(const Ref<rob_target_info>& target) {
  // A null target gives a null record, so callers need one check after this call to cover both
  // cases.
  return target ? UIFeaturePlunder::GetRobResultInfoByRobTargetInfoId(target->id) : nullptr;
}

/// Steering comes back as a raid's panel closes, unless the panel it leads to holds it.
void GiveControlBack() {
  // The next panel has to be loaded before this runs. Were the order turned round, neither panel
  // would be found open and the player could steer beneath the one about to appear.
  if (UIHub::IsOpen(UIPanelType::StartPlunder) || UIHub::IsOpen(UIPanelType::PlunderSettlement)) return;
  SetMazeControl(true);
}

// Shared by the clock running out and the player's own choice. The settlement flag is set before
// the request goes out, so it is already in place when an answer comes. The fight in the maze is
// then given up too, but just while the maze mode holds its slot, as Instance() is used without a
// further check.
void GiveUpRaid(int target) {
  TD::val.Set(PlunderKeys::kSettlement, 1);
  Protocol_character::RobEndBattle(target, 0, "", "");
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().GiveupFight();
}

// Jumps the opening animation to its end, first for the panel itself and then for the cells of its
// list. withList is false after a loss, where no list was filled. A missing holder, animator or
// list is passed over.
void SkipAnima(const UIBinder& panel, int list, bool withList) {
  if (const Handle<UIHolder> holder = UIHub::GetHolder(panel.insID)) {
    if (const auto animator = holder->Object().GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
  }
  if (!withList) return;
  if (const auto items = panel.GetComponent<UIList>(list)) items->SkipItemsAnimation(UIStateType::Open);
}

void UpdateAnimationInter(const UIBinder& panel, int list) {
  if (const auto items = panel.GetComponent<UIList>(list)) items->UpdateAnimationInterval();
}

// Needs no events of its own: the whole panel is driven by OnUpdate, which makes it the raid's
// clock as well as its display. Time is checked here and nowhere else in these panels.
class UIBinderCurrentPlunderSmallInfo final : public UIBinder {
 public:
  enum Slot { Txt_PlunderRound = 1, Txt_PlunderScore = 2, Txt_LeftPlunderTime = 3 };

  void OnStart() override { HaveGiveUp = false; }
  void OnUpdate() override { UpdateUI(); }

  void UpdateUI() {
    const Ref<UIFeaturePlunder::CurrentPlunderInfo> running = Running();
    // Once the raid has been given up the texts stay as they last were, and the branch below
    // cannot run again on the next update.
    if (!running || HaveGiveUp) return;
    onUpdateTxt(Txt_PlunderRound, Replace(Message(kRoundOf), "%num%", ToText(running->PlunderRoundIndex)));
    // Stands until the server's record of this target is found, which is the case before a first
    // result is known.
    std::string score = "0:0";
    if (const Ref<rob_result_info> record =
            DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, running->plunderTargetId)) {
      // Counts the rounds decided so far, where a result below zero is a round not yet fought.
      // Results of 1, 0 and -1 with one star give a total of 2 and a score of "1:1". If the second
      // or third round was given up, all rounds count as decided, so one star then reads "1:2".
      const int total = record->result_2 == kGivenUp || record->result_3 == kGivenUp
                            ? MazeGameRob::kLastRound
                            : (record->result_1 >= 0) + (record->result_2 >= 0) + (record->result_3 >= 0);
      score = ToText(record->star) + ":" + ToText(total - record->star);
    }
    onUpdateTxt(Txt_PlunderScore, score);
    const Ref<maze_setting>& setting = PrototypeStorage::Instance().s_maze_setting;
    const int minutes = setting ? setting->rob_battle_time : 0;
    // Time left is worked out anew from the start time, so a slow or skipped update does not make
    // the clock drift. The cast drops part seconds: with a limit of 10 minutes, 599.8 seconds gone
    // count as 599 and leave 1, and at 600 the raid is over.
    const int left = minutes * 60 - static_cast<int>((TimeManager::Now() - running->PlunderStartTime).TotalSeconds());
    if (left >= 1) {
      onUpdateTxt(Txt_LeftPlunderTime, UIFeaturePlunder::GetPlunderCoolDownTimeStr(left));
      return;
    }
    // Set before anything is sent, since OnUpdate comes back here and would otherwise send the
    // give-up again on each update.
    HaveGiveUp = true;
    // A fight still going on is ended first. In rounds one and two the raid is then given up
    // below; in the third the method returns, and no give-up is sent on top of the fight's own
    // report.
    if (BattleManager::Instance().IsFighting) {
      if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().EndMazeBattle();
      // The last round's own report ends the raid.
      if (running->PlunderRoundIndex > 2) return;
    }
    GiveUpRaid(running->plunderTargetId);
  }

  bool HaveGiveUp = false;
};

// One panel serves both outcomes: OnStart hides both halves and then shows the one that fits. The
// result worked out there is kept, because the buttons later use it to choose the next panel and
// to tell whether there is a list to animate.
class UIBinderResultInPlunder final : public UIBinder {
 public:
  enum Slot {
    Con_SuccessRound = 1,
    Txt_SuccessRoundScore = 2,
    Txt_SuccessRoundGetAWardTxt = 3,
    Lst_SuccessRoundItems = 4,
    Btn_SuccessRoundMakeSure = 5,
    Btn_SuccessRoundGiveUp = 6,
    Txt_SuccessRoundNextRoundAward = 7,
    Con_FailedRound = 8,
    Txt_FailedRoundScore = 9,
    Txt_FailedRoundDes = 10,
    Btn_FailedRoundMakeSure = 11,
    Btn_FailedRoundGiveUp = 12,
    Txt_FailedRoundNextRoundAward = 13,
    Txt_TotalCount = 14,
  };
  enum Event {
    SuccessRoundSkip_ResultInPlunder = 1,
    SuccessRoundMakeSure_ResultInPlunder = 2,
    SuccessRoundGiveUp_ResultInPlunder = 3,
    FailedRoundSkip_ResultInPlunder = 4,
    FailedRoundMakeSure_ResultInPlunder = 5,
    FailedRoundGiveUp_ResultInPlunder = 6,
  };

  void OnStart() override {
    SetMazeControl(false);
    target = Target();
    if (!target) return;
    // Both halves are hidden before the record is looked up, so a missing record leaves neither a
    // win nor a loss on show.
    onUpdateState_ShowOrHide(Con_SuccessRound, false);
    onUpdateState_ShowOrHide(Con_FailedRound, false);
    resultinfo = RaidRecord(target);
    if (!resultinfo) return;
    result = UIFeaturePlunder::getPlunderRoundResult(*resultinfo, *target);
    // The last round ends the maze's fight, whose own boxes come back where the round's box stands; this dialog
    // shows the score, and the settlement closes the box.
    if (result.RoundIndex >= MazeGameRob::kLastRound) UIHub::HidePanel(UIPanelType::CurrentPlunderSmallInfo);
    if (result.Success) {
      ShowsuccessState();
      AudioManager::Instance().PlayUISE(kWonSound);
    } else {
      ShowFailedState();
      AudioManager::Instance().PlayUISE(kLostSound);
    }
  }

  void OnEnd() override { GiveControlBack(); }

  void ShowsuccessState() {
    onUpdateState_ShowOrHide(Con_SuccessRound, true);
    onUpdateTxt(Txt_SuccessRoundScore, result.score);
    onUpdateTxt(Txt_SuccessRoundGetAWardTxt, kWonAwards);
    ShowWayOn(Btn_SuccessRoundMakeSure, Btn_SuccessRoundGiveUp, Txt_SuccessRoundNextRoundAward);
    // A copy, so cutting it to the cells on show leaves the full awards in result untouched.
    std::vector<Ref<Item>> awards = result.Awards;
    const int count = static_cast<int>(awards.size());
    // The count is taken before the cut and is what the text tells. Eight awards show five cells
    // and the number 8; exactly five show all their cells and an empty text, which also clears
    // words left from before.
    if (count >= kSmallLoot) {
      awards.resize(kRoundShown);
      onUpdateTxt(Txt_TotalCount, Replace(Message(Messages::kMoreItems), "%num%", ToText(count)));
    } else {
      onUpdateTxt(Txt_TotalCount, "");
    }
    onUpdateLst(Lst_SuccessRoundItems, awards);
  }

  void ShowFailedState() {
    onUpdateState_ShowOrHide(Con_FailedRound, true);
    onUpdateTxt(Txt_FailedRoundScore, result.score);
    onUpdateTxt(Txt_FailedRoundDes, kLostWords);
    ShowWayOn(Btn_FailedRoundMakeSure, Btn_FailedRoundGiveUp, Txt_FailedRoundNextRoundAward);
  }

  void onBtnCloseToNextRound() {
    // The next panel is loaded before this one closes, because GiveControlBack looks for it to
    // decide whether steering stays off.
    UIHub::LoadUI(result.RoundIndex >= MazeGameRob::kLastRound ? UIPanelType::PlunderSettlement
                                                               : UIPanelType::StartPlunder);
    CloseRound();
  }

  void onBtnToGiveUp() {
    // The answer comes after this method has returned, so the lambda carries its own reference to
    // the panel instead of a bare this. Giving up loads no next panel here; the round's panel just
    // closes.
    Ask(Messages::kGiveUpRaid, [self = RefTo(this)] {
      if (!self->target) return;
      GiveUpRaid(self->target->id);
      self->CloseRound();
    });
  }

  /// The back key goes on, as the round's button does: the raid would otherwise wait for its time to run out.
  void OnBtnClose() override { onBtnCloseToNextRound(); }

  void CloseRound() {
    // The award list is filled on a win alone, so a loss has no cells to update.
    if (result.Success) UpdateAnimationInter(*this, Lst_SuccessRoundItems);
    Close();
    // OnEnd makes the same call. Running it twice does no harm, since it sets steering on or
    // leaves it alone by the same test.
    GiveControlBack();
  }

  void OnBtnSkip() const { SkipAnima(*this, Lst_SuccessRoundItems, result.Success); }

  Ref<rob_target_info> target;
  Ref<rob_result_info> resultinfo;
  UIFeaturePlunder::PlunderResult result;

 private:
  // Labels the buttons of whichever half is on show, the caller passing that half's slots. After
  // the last round there is nothing to give up and no next award, so both are hidden and the
  // remaining button takes the words for ending the raid.
  void ShowWayOn(int makeSure, int giveUp, int nextAward) {
    const bool last = result.RoundIndex >= MazeGameRob::kLastRound;
    onUpdateState_ShowOrHide(giveUp, !last);
    onUpdateState_ShowOrHide(nextAward, !last);
    if (last) {
      onUpdateName(makeSure, kEndRaid);
      return;
    }
    onUpdateTxt(nextAward, Replace(Message(kNextAward), "%num%", ToText(result.nextRoundAwardCount)));
    onUpdateName(giveUp, kEndRaid);
    // The words for going on follow kEndRaid by round: round 1 gives 10127 and round 2 gives
    // 10128. Round 3 would run into kWonAwards at 10129, but the branch above has already returned
    // for it. Renumbering these messages must keep them in a row.
    onUpdateName(makeSure, MessageId{static_cast<int>(kEndRaid) + result.RoundIndex});
  }
};

// Judges the raid as a whole, where one star is enough for a win. Won() and OnStart must keep the
// same limit, or the buttons would treat the panel as the half that is not shown.
class UIBinderPlunderSettlement final : public UIBinder {
 public:
  enum Slot {
    Con_SuccessPlunder = 1,
    Txt_SuccessPlunderGetAwardTxt = 2,
    Btn_SuccessPlunderMakeSure = 3,
    Lst_SuccessPlunderAwards = 4,
    Img_SuccessPlunderStar1 = 5,
    Img_SuccessPlunderStar2 = 6,
    Img_SuccessPlunderStar3 = 7,
    Con_FailedPlunder = 8,
    Txt_FailedPlunderTxt1 = 9,
    Txt_FailedPlunderTxt2 = 10,
    Txt_FailedPlunderTxt3 = 11,
    Btn_FailedPlunderMakeSure = 12,
    Txt_TotalCount = 13,
    Lst_SuccessPlunderAwards_Small = 14,
  };
  enum Event {
    SuccessPlunderSkip_PlunderSettlement = 1,
    SuccessPlunderMakeSure_PlunderSettlement = 2,
    FailedPlunderSkip_PlunderSettlement = 3,
    FailedPlunderMakeSure_PlunderSettlement = 4,
  };

  void OnStart() override {
    SetMazeControl(false);
    target = Target();
    if (!target) return;
    onUpdateState_ShowOrHide(Con_SuccessPlunder, false);
    onUpdateState_ShowOrHide(Con_FailedPlunder, false);
    resultinfo = RaidRecord(target);
    if (!resultinfo) return;
    if (resultinfo->star < 1) {
      ShowFailedState();
      AudioManager::Instance().PlayUISE(kRaidFailedSound);
    } else {
      ShowSuccessState();
      AudioManager::Instance().PlayUISE(kRaidWonSound);
    }
  }

  void OnEnd() override {
    // Steering comes back without the check that GiveControlBack makes, as the raid is over and no
    // further raid panel follows from here.
    SetMazeControl(true);
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // Until the defence lesson is done, closing the settlement is what prompts it: the guide is
    // told of the panel first and then gets its event.
    if (!guide || GuideState::HasCompleted(kDefenceLesson)) return;
    guide->CheckEnterPanel(UIPanelType::ItemMazeCurrent);
    guide->TriggerEvt("Guide_MazeDefensive");
  }

  // Run by both outcomes before they draw. It closes the small panel, which the last round merely
  // hid, and removes the running entry, so that the raid does not outlive its settlement.
  void CloseOtherUI() {
    UIHub::CloseUI(UIPanelType::CurrentPlunderSmallInfo);
    UINotifyMgr::Broadcast(Events::ShowLeftActivityInBattleMain, true);
    UIHub::CloseUI(UIPanelType::StartPlunder);
    UIHub::CloseUI(UIPanelType::PlunderPet);
    TD::obj.Remove(PlunderKeys::kRunning);
  }

  void ShowSuccessState() {
    CloseOtherUI();
    onUpdateState_ShowOrHide(Con_SuccessPlunder, true);
    // Both lists start hidden, as the number of items decides further down which one is shown.
    onUpdateState_ShowOrHide(Lst_SuccessPlunderAwards, false);
    onUpdateState_ShowOrHide(Lst_SuccessPlunderAwards_Small, false);
    onUpdateTxt(Txt_SuccessPlunderGetAwardTxt, kTakeHome);
    // One image for each round that can be won. With two stars the first two show and the third is
    // hidden. The loop runs to kLastRound, so a higher last round would need more images in this
    // array.
    const int stars[] = {Img_SuccessPlunderStar1, Img_SuccessPlunderStar2, Img_SuccessPlunderStar3};
    for (int star = 0; star < MazeGameRob::kLastRound; ++star)
      onUpdateState_ShowOrHide(stars[star], resultinfo->star > star);
    onUpdateName(Btn_SuccessPlunderMakeSure, Messages::kConfirm);
    std::vector<Ref<Item>> loot = UIFeaturePlunder::GetCurrentPlunderAllAwards(*resultinfo);
    const int count = static_cast<int>(loot.size());
    onUpdateTxt(Txt_TotalCount,
                count > kLargeShown ? Replace(Message(Messages::kMoreItems), "%num%", ToText(count)) : "");
    // Up to 5 items go to the small list and 6 to 10 fill the large one whole. Beyond that the
    // large list is cut to ten: 12 items show ten cells, with the 12 told in the text.
    if (count < kSmallLoot) {
      onUpdateState_ShowOrHide(Lst_SuccessPlunderAwards_Small, true);
      onUpdateLst(Lst_SuccessPlunderAwards_Small, loot);
      return;
    }
    if (count > kLargeShown) loot.resize(kLargeShown);
    onUpdateState_ShowOrHide(Lst_SuccessPlunderAwards, true);
    onUpdateLst(Lst_SuccessPlunderAwards, loot);
  }

  void ShowFailedState() {
    CloseOtherUI();
    onUpdateState_ShowOrHide(Con_FailedPlunder, true);
    onUpdateTxt(Txt_FailedPlunderTxt1, kFailed1);
    onUpdateTxt(Txt_FailedPlunderTxt2, kFailed2);
    onUpdateTxt(Txt_FailedPlunderTxt3, kFailed3);
    onUpdateName(Btn_FailedPlunderMakeSure, Messages::kConfirm);
  }

  void OnBtnClose() override {
    if (Won()) UpdateAnimationInter(*this, Lst_SuccessPlunderAwards);
    // The battle screen's maze menu and its top and bottom bars are called back here, so closing
    // the panel by some other path than this method does not restore them.
    UINotifyMgr::Broadcast(Events::ShowOrHideMazeMenuInBattleMain, true);
    UINotifyMgr::Broadcast(Events::ShowTopAndBottomInBattleMain);
    Close();
    SetMazeControl(true);
  }

  void OnBtnSkip() const { SkipAnima(*this, Lst_SuccessPlunderAwards, Won()); }

  Ref<rob_target_info> target;
  Ref<rob_result_info> resultinfo;

 private:
  // Also false without a record, which lets the skip and close buttons work on a panel whose
  // OnStart returned early.
  bool Won() const { return resultinfo && resultinfo->star >= 1; }
};

}  // namespace

void RegisterResultInPlunder(UIHandler& handlers) {
  using Round = UIBinderResultInPlunder;
  using Settlement = UIBinderPlunderSettlement;
  handlers.Panel<UIBinderCurrentPlunderSmallInfo>(UIPanelType::CurrentPlunderSmallInfo);
  // The events of the won and the lost half lead to the same methods, which tell the outcomes
  // apart by the stored result.
  handlers.Panel<Round>(UIPanelType::ResultInPlunder)
      .On(Round::SuccessRoundSkip_ResultInPlunder, &Round::OnBtnSkip)
      .On(Round::SuccessRoundMakeSure_ResultInPlunder, &Round::onBtnCloseToNextRound)
      .On(Round::SuccessRoundGiveUp_ResultInPlunder, &Round::onBtnToGiveUp)
      .On(Round::FailedRoundSkip_ResultInPlunder, &Round::OnBtnSkip)
      .On(Round::FailedRoundMakeSure_ResultInPlunder, &Round::onBtnCloseToNextRound)
      .On(Round::FailedRoundGiveUp_ResultInPlunder, &Round::onBtnToGiveUp);
  handlers.Panel<Settlement>(UIPanelType::PlunderSettlement)
      .On(Settlement::SuccessPlunderSkip_PlunderSettlement, &Settlement::OnBtnSkip)
      .On(Settlement::SuccessPlunderMakeSure_PlunderSettlement, &Settlement::OnBtnClose)
      .On(Settlement::FailedPlunderSkip_PlunderSettlement, &Settlement::OnBtnSkip)
      .On(Settlement::FailedPlunderMakeSure_PlunderSettlement, &Settlement::OnBtnClose);
}

}  // namespace tavu

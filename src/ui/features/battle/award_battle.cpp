/*
 * Shows the award panel after a fight and decides how it closes. OnStart takes the first income it
 * finds in TD::obj, fills the matching block, and starts a five-second countdown for the kinds
 * that close by themselves. A boss's award also pauses the game mode, and OnEnd resumes it. While
 * such an award is open, a sight check hides the panel whenever the battle is out of view; hiding
 * stores the time left and showing starts the timer again from it. The countdown is thus either
 * held in countdown_ or running towards closeTime_.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/common/lookups.h"
#include "shell/time_manager.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

enum Slot {
  Obj_Small = 1,
  Lst_Small = 2,
  Btn_Confirm = 3,
  Obj_Arena = 4,
  Img_ArenaLevel = 5,
  Txt_ArenaLevel = 6,
  Bar_ArenaScore = 7,
  Txt_ArenaScore = 8,
  Txt_ArenaTitle = 9,
  Txt_ArenaAddScore = 10,
  Txt_ArenaAddCoins = 11,
  Img_ArenaCoin = 12,
  Btn_ArenaConfirm = 13,
  Obj_ArenaCoins = 14,
  Obj_ArenaNoCoins = 15,
  Txt_ArenaTitleNoCoins = 16,
  Txt_ArenaAddScoreNoCoins = 17,
  Txt_MazeLevel = 18,
  Lst_MazeRoom = 19,
  Lst_MazeLevelUp = 20,
  Obj_Maze = 21,
  Obj_Large = 22,
  Lst_Large = 23,
  Txt_More = 24,
  Btn_LargeConfirm = 25,
  Txt_Countdown = 26,
  Txt_LargeCountdown = 27,
  Btn_BackToArena = 28
};
enum Event {
  Close_AwardBattle = 1,
  NextBattle_AwardBattle = 2,
  MakeSure_AwardBattle = 3,
  SkipAnim_AwardBattle = 4,
  Confirm_AwardBattle = 5,
  MoreMakeSure_AwardBattle = 6,
  MoreSkipAnim_AwardBattle = 7,
  BackToArena_AwardBattle = 8
};

constexpr MessageId kBackToArena{10518};
constexpr MessageId kArenaTitle{4144};
constexpr MessageId kArenaAddScore{4145};
constexpr MessageId kMazeMonsterLevel{3402};
constexpr int kCoolDownSeconds = 5;
// Sets how soon a hidden award can come back, since this timer is what looks for the fight while
// the panel is hidden.
constexpr std::uint32_t kSightCheckMs = 100;
constexpr int kArenaSound = 700302;

/// Shows what a fight has brought. A boss's award holds the campaign until it closes.
class UIBinderAwardBattle : public UIBinder {
 public:
  void OnStart() override {
    // Shown and not counting is the state that AutoClose and KeepInSight start from, so it is set
    // before an income is handled.
    outOfSight_ = false;
    countdown_.reset();
    closeTime_.reset();
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    onUpdateName(Btn_LargeConfirm, Messages::kConfirm);
    onUpdateName(Btn_ArenaConfirm, Messages::kConfirm);
    onUpdateName(Btn_BackToArena, kBackToArena);
    // All blocks start hidden and the branches below show what they need, so two kinds of award
    // never overlap.
    for (const Slot block : {Obj_Small, Obj_Arena, Obj_Maze, Obj_Large}) onUpdateState_ShowOrHide(block, false);
    int sound = UISound::kReward;
    // The order of the branches is the priority. Take removes what it returns, so the same income
    // is not shown again, and incomes further down stay stored.
    if (const auto bag = TD::obj.Take<Inventory>(kBossFightIncomeKey)) {
      pausedMode_ = GameRoot::CurrentGameMode();
      // The mode is kept so that OnEnd resumes this very one, even if the current mode has changed
      // by then.
      if (pausedMode_) pausedMode_->GamePause();
      ShowRewards(*bag);
      AutoClose();
      // A boss may fall while the player is in a page or a dialog: its award then waits out of sight, its countdown
      // held, and shows only while the fight is in view. A hidden panel has no frames of its own.
      TimeWatcher::Instance().AddWatcher(SightTimer(), kSightCheckMs, true,
                                         WhileAlive(this, &UIBinderAwardBattle::KeepInSight), true);
    } else if (const auto bag = TD::obj.Take<Inventory>(kFightIncomeKey)) {
      ShowRewards(*bag);
      AutoClose();
    } else if (const auto bag = TD::obj.Take<Inventory>(kFightIncome1Key)) {
      // This award waits for the player: it hides the countdown lines and never calls AutoClose.
      for (const Slot line : {Txt_Countdown, Txt_LargeCountdown}) onUpdateState_ShowOrHide(line, false);
      ShowRewards(*bag);
    } else if (const auto bag = TD::obj.Take<Inventory>("TempBag_INCOME_FightFailed")) {
      // A lost fight's award closes by itself only when it needed the large layout.
      if (ShowRewards(*bag) > kSmallLayoutItems) AutoClose();
    } else if (TD::obj.Contains(kArenaChallengeKey)) {
      ShowArenaResult();
      // The key is only a flag here; the rewards lie under another key, which ShowArenaResult
      // takes itself.
      TD::obj.Remove(kArenaChallengeKey);
      sound = kArenaSound;
    } else if (const auto bag = TD::obj.Take<Inventory>("TempBag_Maze_Monster_LevelUp")) {
      ShowMazeLevelUp(*bag);
    }
    // The victory music has just begun, and is fanfare enough.
    if (!TD::val.Take<bool>(kLevelCompleteMusicKey)) AudioManager::Instance().PlayUISE(sound);
  }

  // While visible, a boss's award is checked on each update, and the timer covers the time when it
  // is hidden.
  void OnUpdate() override {
    if (pausedMode_) KeepInSight();
    WriteCountdown();
  }

  void OnBtnClose() override {
    if (const auto list = GetComponent<UIList>(Lst_Small)) list->UpdateAnimationInterval();
    Close();
  }

  // Skips the opening animations of the panel and of the small list, if they exist; it closes
  // nothing.
  void OnBtnSkip() {
    if (const auto animator = Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
    if (const auto list = GetComponent<UIList>(Lst_Small)) list->SkipItemsAnimation(UIStateType::Open);
  }

  void BackToArean() {
    UIFeatureCommon::JumpTo(UIEnum_JumpType::Arena, 0, true);
    Close();
  }

  // Both timers go first, so none outlives the panel. Only a boss's award goes on past the check
  // of the mode.
  void OnEnd() override {
    TimeWatcher::Instance().RemoveWatcher(SightTimer());
    TimeWatcher::Instance().RemoveWatcher(CloseTimer());
    // The field is emptied before the mode is called, so whatever those calls set off finds no
    // paused mode here and cannot resume it twice.
    const Handle<GameModeBase> mode = std::exchange(pausedMode_, {});
    if (!mode) return;
    // The game runs again before the mode is told that the award has ended.
    mode->GameResume();
    mode->TriggerOnBossAwardEnd();
  }

 private:
  // The panel's own id is part of both names, so panels open together do not remove each other's
  // timers.
  std::string SightTimer() const { return "AwardBattleInSight" + ToText(insID); }
  std::string CloseTimer() const { return "AutoCloseAwardBattle" + ToText(insID); }

  void KeepInSight() {
    // The two flags are opposites, so they are equal only when the view has just changed. Shown
    // and in view is true against false, and nothing happens; once the view is lost it is false
    // against false, and the panel hides.
    if (const bool inView = BattleInView(insID); inView == outOfSight_) {
      outOfSight_ = !inView;
      if (inView) {
        UIHub::ShowPanel(insID);
        // An award without a countdown only shows again; one with a countdown goes on with what
        // was left.
        if (countdown_) RunCountdown();
      } else {
        UIHub::HidePanel(insID);
        HoldCountdown();
      }
    }
  }

  /// Gives the number of entries.
  int ShowRewards(const Inventory& bag) {
    std::vector<Ref<Item>> items = UIFeatureCommon::GetTempBagItemList(bag);
    // Counted before the list is cut, so both the message and the result give the full number and
    // not the number shown.
    const int count = static_cast<int>(items.size());
    const bool small = count <= kSmallLayoutItems;
    onUpdateState_ShowOrHide(Obj_Small, small);
    onUpdateState_ShowOrHide(Obj_Large, !small);
    onUpdateState_ShowOrHide(Txt_More, count > kLargeLayoutItems);
    if (count > kLargeLayoutItems) {
      // Reached only when there are more items than the limit, so this shortens the list and never
      // pads it with empty entries.
      items.resize(kLargeLayoutItems);
      onUpdateTxt(Txt_More, Replace(DataParserHelper::getMessage(Messages::kMoreItems), "%num%", ToText(count)));
    }
    onUpdateLst(small ? Lst_Small : Lst_Large, items);
    return count;
  }

  /// The ladder standing after the win, and what the win brought.
  void ShowArenaResult() {
    onUpdateState_ShowOrHide(Obj_Arena, true);
    // The arena block is already visible, so without a bag it stays as the layout has it.
    const auto bag = TD::obj.Take<Inventory>("TempBag_InFightArena_InArena");
    if (!bag) return;
    const Ref<character_challenge_info>& challenge = DataStorage::Instance().my_character_challenge_info;
    // Missing challenge data counts as level 0 and score 0.
    const int level = challenge ? challenge->ladder_level : 0;
    const int score = challenge ? challenge->ladder_score : 0;
    onUpdateImg(Img_ArenaLevel, UIFeatureArena::GetArenaLevelGroupIcon(level));
    onUpdateTxt(Txt_ArenaLevel, UIFeatureArena::GetArenaLevelGroup(level));
    const int needed = UIFeatureArena::GetArenaUpCurrentLevelNeedScore(level);
    int scoreGained = 0;
    int coinsGained = 0;
    // The standing comes from storage, while the gains come from the bag. A bag without one of the
    // two leaves that gain at 0.
    for (const Ref<Item>& item : bag->Items()) {
      if (item->Id == ENUM_CONDITION_ARENA_LADDER_SCORE) scoreGained = item->Stack;
      if (item->Id == ENUM_CONDITION_ARENA_MONEY) coinsGained = item->Stack;
    }
    onUpdateProgress(Bar_ArenaScore, score, needed);
    onUpdateTxt(Txt_ArenaScore, ToText(score) + "/" + ToText(needed));
    const std::string added = Replace(DataParserHelper::getMessage(kArenaAddScore), "%num%", ToText(scoreGained));
    for (const Slot title : {Txt_ArenaTitle, Txt_ArenaTitleNoCoins}) onUpdateTxt(title, kArenaTitle);
    // Both versions of the block are filled, and the coins alone decide which is seen. A gain of
    // 15 score and no coins shows the same score line in the version without coins.
    for (const Slot line : {Txt_ArenaAddScore, Txt_ArenaAddScoreNoCoins}) onUpdateTxt(line, added);
    onUpdateImg(Img_ArenaCoin, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_ARENA_MONEY));
    // The figure runs straight into the medals' name, with no space between: the line's set form.
    onUpdateTxt(Txt_ArenaAddCoins, ToText(coinsGained) + UIFeatureCommon::GetItemName(ENUM_CONDITION_ARENA_MONEY));
    onUpdateState_ShowOrHide(Obj_ArenaCoins, coinsGained != 0);
    onUpdateState_ShowOrHide(Obj_ArenaNoCoins, coinsGained == 0);
  }

  /// The maze's monsters have grown stronger: what that brought, with the award of the room just cleared.
  void ShowMazeLevelUp(const Inventory& bag) {
    onUpdateState_ShowOrHide(Obj_Maze, true);
    onUpdateLst(Lst_MazeLevelUp, UIFeatureCommon::GetTempBagItemList(bag));
    onUpdateLst(Lst_MazeRoom, TD::obj.Value<std::vector<Ref<Item>>>(kMazeMonsterAwardKey));
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    onUpdateTxt(Txt_MazeLevel, Replace(DataParserHelper::getMessage(kMazeMonsterLevel), "%num%",
                                       ToText(maze ? maze->monster_level : 0)));
  }

  void AutoClose() {
    countdown_ = TimeSpan::FromSeconds(kCoolDownSeconds);
    // Out of sight the time is only stored, and KeepInSight starts it when the panel shows.
    if (!outOfSight_) RunCountdown();
  }

  void RunCountdown() {
    // At least one millisecond is kept, because a countdown held just after its end is negative
    // and must not be turned into an unsigned number. A fresh one gives 5000; one held after three
    // seconds gives 2000.
    const auto left = static_cast<std::uint32_t>(std::max(countdown_->TotalMilliseconds(), 1.0));
    closeTime_ = TimeManager::Now().AddMilliseconds(left);
    TimeWatcher::Instance().AddWatcher(CloseTimer(), left, false, WhileAlive(this, &UIBinderAwardBattle::OnBtnClose),
                                       true);
    // The lines stay hidden, taking no room, in an award that waits for the player.
    for (const Slot line : {Txt_Countdown, Txt_LargeCountdown}) onUpdateState_ShowOrHide(line, true);
  }

  void WriteCountdown() {
    // Without an end time no countdown is running, and the texts are left alone.
    if (!closeTime_) return;
    // The end may pass just before the timer fires, so the figure is kept from falling below 0.
    const int seconds = std::max((*closeTime_ - TimeManager::Now()).Seconds(), 0);
    const std::string text = Replace(DataParserHelper::getMessage(Messages::kClosingIn), "%num%", ToText(seconds));
    for (const Slot line : {Txt_Countdown, Txt_LargeCountdown}) onUpdateTxt(line, text);
  }

  /// What is left of the countdown waits until the award shows again.
  void HoldCountdown() {
    if (!closeTime_) return;
    // The rest is worked out before the end time is cleared, and the timer is removed so that the
    // award cannot close while hidden.
    countdown_ = *closeTime_ - TimeManager::Now();
    closeTime_.reset();
    TimeWatcher::Instance().RemoveWatcher(CloseTimer());
  }

  // Set only for a boss's award, so it also tells OnUpdate and OnEnd which kind is open.
  Handle<GameModeBase> pausedMode_;
  bool outOfSight_ = false;
  /// Set once the award closes by itself: what is left to run while it is held hidden.
  std::optional<TimeSpan> countdown_;
  /// While the countdown runs.
  std::optional<DateTime> closeTime_;
};

}  // namespace

// Five of the events simply close the panel, and both skip events share one method, as the small
// and the large layout have buttons of their own.
void RegisterAwardBattle(UIHandler& handlers) {
  handlers.Panel<UIBinderAwardBattle>(UIPanelType::AwardBattle)
      .OnClose(Close_AwardBattle)
      .OnClose(NextBattle_AwardBattle)
      .OnClose(MakeSure_AwardBattle)
      .OnClose(Confirm_AwardBattle)
      .OnClose(MoreMakeSure_AwardBattle)
      .On(SkipAnim_AwardBattle, &UIBinderAwardBattle::OnBtnSkip)
      .On(MoreSkipAnim_AwardBattle, &UIBinderAwardBattle::OnBtnSkip)
      .On(BackToArena_AwardBattle, &UIBinderAwardBattle::BackToArean);
}

}  // namespace tavu

/*
 * Ties the battle panel to the rest of the game: button and tab ids, and the game's events, are
 * paired with the `UIBinderBattleMain` methods that answer them. RegisterBattleMain first sets the
 * hooks that belong to no single open panel, then fills one registration for the panel type. The
 * hooks look up the open binders each time they run, while the registered handlers are given the
 * binder to work on. Several listeners on one event are added in the order in which their work
 * depends on each other.
 */
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/modes/battle_results.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/mode_views.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "ui/events.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using Binder = UIBinderBattleMain;

// The ids that `On` pairs with a handler below; an id added here needs its own `On` line. They are
// numbered apart from the panel's `Slot` values: 4 is the cutscene's event here, but the boss
// button's object in `Slot`.
enum Event {
  FightBoss_BattleMain = 2,
  Cutscene_BattleMain = 4,
  Show_ShortChat_BattleMain = 5,
  SelectTab_BattleMain = 6,
  Hide_ShortChat_BattleMain = 7,
  Expand_ShortChat_BattleMain = 8,
  ShowLockInfo_BattleMain = 9,
  ShowStageBuffDetail_BattleMain = 10,
  // From here four ids share their names with binder methods, so in the chain the bare name is the
  // id and the `Binder::` one is the method.
  OnClickShop = 20,
  OnClickMail = 21,
  OnClickRMBShop = 22,
  OnClickActivity = 23,
  SwitchSpeed_BattleMain = 24,
  Juese_BattleMain = 25,
  Bag_BattleMain = 26,
  Logout_BattleMain = 27
};

// The income has a page of its own, so the binder goes unused; in simulate mode no page is loaded.
void ShowOffineLineInCome(Binder&) {
  if (!UIFeatureCommon::SimulateMode) UIHub::LoadUI(UIPanelType::OffLineAward);
}

// Nothing is drawn here: the damage is left in `TD::val` for whatever reads that key.
void SaveWorldBossDamage(Binder&, int damage) { TD::val.Set(kWorldBossDamageKey, damage); }

// A cutscene that begins by itself covers the battle, chat and all.
void HideAllChat() {
  // This clears `chatWanted_`, so the end of a lesson doesn't bring the chat back by itself;
  // ShowConChatInBattleMain, listened for below, does.
  for (const Ref<Binder>& panel : UIHub::GetBinders<Binder>(UIPanelType::BattleMain)) panel->ShowOrHideAllChat(false);
}

}  // namespace

void RegisterBattleMain(UIHandler& handlers) {
  RegisterSkyTowerGuide();
  // The route ignores its number: a jump of this type always leads to the battle page of the main
  // menu.
  UIFeatureCommon::AddJumpRoute(UIEnum_JumpType::BattleMain,
                                [](int) { return UIFeatureCommon::JumpRoute{.page = UIEnum_MainMenu::Battle}; });
  // The hook is assigned, so registering again replaces it. It captures no binder, which could
  // close before the guide calls it, and does nothing while no battle panel is open.
  GuideHooks::Instance().challengeGuide = [] {
    for (const auto& battle : UIHub::GetBinders<Binder>(UIPanelType::BattleMain)) battle->DoChallengeGuide();
  };
  // The signal belongs to a singleton and may already hold this handler; without the check, a
  // second registration would add it again and each cutscene would hide the chat twice.
  if (Signal<>& cutscene = ModeViews::Instance().OnHideBattleChat; !cutscene.Contains(nullptr, HideAllChat)) {
    cutscene.Add(HideAllChat);
  }
  PanelRegistration<Binder> panel = handlers.Panel<Binder>(UIPanelType::BattleMain);
  // The maze menu adds its handlers to this same registration, passed by reference, before the
  // chain below adds the rest.
  ListenMazeMenu(handlers, panel);
  // A method may answer both a button and an event, as Show_ShortChat does, so it can't assume
  // that a tap started it. SelectTab also runs when code moves the tab group: UpdateChatMode sets
  // the group, which reports the choice as a tap would.
  panel.On(FightBoss_BattleMain, &Binder::OnClickFightBoss)
      .On(Cutscene_BattleMain, &Binder::OnClickCutscene)
      .On(Show_ShortChat_BattleMain, &Binder::Show_ShortChat)
      .On(SelectTab_BattleMain, &Binder::SelectTab)
      .On(Hide_ShortChat_BattleMain, &Binder::Hide_ShortChat)
      .On(Expand_ShortChat_BattleMain, &Binder::Expand_ShortChat)
      .On(ShowLockInfo_BattleMain, &Binder::ShowLockInfo)
      .On(ShowStageBuffDetail_BattleMain, &Binder::ShowStageBuffDetail)
      .On(SwitchSpeed_BattleMain, &Binder::SwitchGameSpeed)
      .On(OnClickShop, &Binder::OnClickShop)
      .On(OnClickMail, &Binder::OnClickMail)
      .On(OnClickRMBShop, &Binder::OnClickRMBShop)
      .On(OnClickActivity, &Binder::OnClickActivity)
      .On(Juese_BattleMain, &Binder::OpenJueSe)
      .On(Bag_BattleMain, &Binder::OpenBag)
      .On(Logout_BattleMain, &Binder::Logout)
      .Listen(Events::GameInit, &Binder::UpdateGameSpeedUI)
      // Every panel learns its stage before the power guide is judged and the menus are laid out.
      .Listen(Events::GameLevelStart, &Binder::UpdateStageInfo)
      .Listen(Events::GameLevelStart, UIFeatureCommon::TriggerUpPowerGuide)
      .Listen(Events::GameSingleplayStart, UIFeatureCommon::TriggerUpPowerGuide)
      .Listen(Events::GameLevelStart, &Binder::ShowSinglePlayMenu)
      .Listen(Events::GameSingleplayStart, &Binder::ShowSinglePlayMenu)
      .Listen(Events::GameBattleBegin, &Binder::OnBattleBeginCallback)
      .Listen(Events::GameChallengeBoss, &Binder::OnChallengeBoss)
      .Listen(Events::GameGameOver, &Binder::OnGameOverCallback)
      .Listen(Events::GameOfflineResult, ShowOffineLineInCome)
      .Listen(Events::GamePvpArenaEnd, &Binder::showArenaAward)
      .Listen(Events::GameWorldBossEnd, SaveWorldBossDamage)
      .Listen(Events::GameSetNextMode, &Binder::ShowNextStageNotify)
      .Listen(Events::GameCurrentGameModeChange, &Binder::HideNextStageNotify)
      .Listen(Events::GameUpdateKillMonster, &Binder::UpdateStageBuff)
      .Listen(Events::StorageMyCharacterInfo, &Binder::UpdateStageBuff)
      .OnSuccess(Events::ServerStageBuffActive, &Binder::UpdateStageBuffCalllBackFlag)
      .Listen(Events::ShowBuffOrDeBuffDetailInBattleMain, &Binder::ShowBuffOrDeBuffDetail)
      .OnSuccess(Events::ServerUpdateSkillSlot, &Binder::ServerUpdateSkillSlots)
      .OnSuccess(Events::ServerReborn, &Binder::ServerUpdateSkillSlots)
      .Listen(Events::GamePlayerInitSkillbag, &Binder::UpdateMapSkills)
      .Listen(Events::GameSkillPrepareBegin, &Binder::AddSkillPrepare)
      .Listen(Events::GameSkillPrepareEnd, &Binder::RemoveSkillPrepare)
      .Listen(Events::GameBattleTimeStart, [](Binder& panel) { panel.ShowOrHideNotifyTime(true); })
      .Listen(Events::GameBattleTimeOver, [](Binder& panel) { panel.ShowOrHideNotifyTime(false); })
      .Listen(Events::ShowShortChatMenuInBattleMain, &Binder::Show_ShortChat)
      .Listen(Events::UpdateChatsChatMain, &Binder::UpdateChats)
      .Listen(Events::StorageMyFriendsInfoArr, &Binder::UpdateChats)
      .Listen(Events::ChangeChatModeChatMain, &Binder::UpdateChatMode)
      .Listen(Events::ShowConChatInBattleMain, [](Binder& panel) { panel.ShowOrHideAllChat(true); })
      .Listen(Events::QuickHideInBattleMain, &Binder::QuickHide)
      .Listen(Events::EnterMazeInBattleMain, &Binder::EnterMaze)
      // The mode enters at once on a floor already held, as one that came with the sign-in, and asks for nothing.
      .Listen(Events::GameEnterMaze,
              [](Binder& panel) {
                // EnterMaze puts the campaign's menus away but leaves the maze menu as it is; that
                // one appears with GameMazeEnterRoom. Of the two entry events listened for here,
                // this one also builds the small map.
                panel.EnterMaze();
                panel.InitSmallMazeMap();
              })
      .Listen(Events::LeaveMazeInBattleMain, &Binder::ToPVE)
      .Listen(Events::GameExitMaze, &Binder::ToPVE)
      .Listen(Events::GameMazeEnterRoom, [](Binder& panel) { panel.ShowOrHideMazeMenu(true); })
      .Listen(Events::StartMazeGuideInBattleMain, &Binder::StartMazeGuide)
      .Listen(Events::GameMazeNotEnoughStamina, &Binder::ShowStrengthNotEnough);
}

}  // namespace tavu

#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/modes/battle_results.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/mode_views.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using Binder = UIBinderBattleMain;

enum Event {
  FightBoss = 2,
  Cutscene = 4,
  ShowChat = 5,
  SelectChatTab = 6,
  HideChat = 7,
  ExpandChat = 8,
  ShowGuildChatLock = 9,
  ShowStageBuffDetail = 10,
  Shop = 20,
  Mail = 21,
  RMBShop = 22,
  Activity = 23,
  SwitchSpeed = 24,
  Juese = 25,
  Bag = 26,
  Logout = 27
};

void ShowOffineLineInCome(Binder&) {
  if (!UIFeatureCommon::SimulateMode) UIHub::LoadUI(UIPanelType::OffLineAward);
}

void SaveWorldBossDamage(Binder&, int damage) { TD::val.Set("WorldBossDiamage", damage); }

// A cutscene that begins by itself covers the battle, chat and all.
void HideAllChat() {
  for (const Ref<Binder>& panel : UIHub::GetBinders<Binder>(UIPanelType::BattleMain)) panel->ShowOrHideAllChat(false);
}

}  // namespace

void RegisterBattleMain(UIHandler& handlers) {
  RegisterSkyTowerGuide();
  UIFeatureCommon::AddJumpRoute(UIEnum_JumpType::BattleMain,
                                [](int) { return UIFeatureCommon::JumpRoute{.page = UIEnum_MainMenu::Battle}; });
  RegisterBattleChatCell(handlers);
  GuideHooks::Instance().challengeGuide = [] {
    for (const auto& battle : UIHub::GetBinders<Binder>(UIPanelType::BattleMain)) battle->DoChallengeGuide();
  };
  if (Signal<>& cutscene = ModeViews::Instance().OnHideBattleChat; !cutscene.Contains(nullptr, HideAllChat)) {
    cutscene.Add(HideAllChat);
  }
  PanelRegistration<Binder> panel = handlers.Panel<Binder>(UIPanelType::BattleMain);
  ListenMazeMenu(handlers, panel);
  panel.On(FightBoss, &Binder::OnClickFightBoss)
      .On(Cutscene, &Binder::OnClickCutscene)
      .On(ShowChat, &Binder::Show_ShortChat)
      .On(SelectChatTab, &Binder::SelectTab)
      .On(HideChat, &Binder::Hide_ShortChat)
      .On(ExpandChat, &Binder::Expand_ShortChat)
      .On(ShowGuildChatLock, &Binder::ShowLockInfo)
      .On(ShowStageBuffDetail, [] { UIHub::LoadUI(UIPanelType::StageBuffDetail); })
      .On(SwitchSpeed, &Binder::SwitchGameSpeed)
      .On(Shop, &Binder::OnClickShop)
      .On(Mail, &Binder::OnClickMail)
      .On(RMBShop, &Binder::OnClickRMBShop)
      .On(Activity, &Binder::OnClickActivity)
      .On(Juese, &Binder::OpenJueSe)
      .On(Bag, &Binder::OpenBag)
      .On(Logout, &Binder::Logout)
      .Listen("game_init", &Binder::UpdateGameSpeedUI)
      // Every panel learns its stage before the power guide is judged and the menus are laid out.
      .Listen("game_level_start", &Binder::UpdateStageInfo)
      .Listen({"game_level_start", "game_singleplay_start"}, UIFeatureCommon::TriggerUpPowerGuide)
      .Listen({"game_level_start", "game_singleplay_start"}, &Binder::ShowSinglePlayMenu)
      .Listen("game_battle_begin", &Binder::OnBattleBeginCallback)
      .Listen("game_challenge_boss", &Binder::OnChallengeBoss)
      .Listen("game_game_over", &Binder::OnGameOverCallback)
      .Listen("game_offline_result", ShowOffineLineInCome)
      .Listen("game_pvp_arena_end", &Binder::showArenaAward)
      .Listen("game_world_boss_end", SaveWorldBossDamage)
      .Listen("game_set_next_mode", &Binder::ShowNextStageNotify)
      .Listen("game_current_game_mode_change", &Binder::HideNextStageNotify)
      .Listen({"game_update_kill_monster", "Storage_my_character_info"}, &Binder::UpdateStageBuff)
      .OnSuccess("Server_StageBuffActive", &Binder::UpdateStageBuffCalllBackFlag)
      .Listen("ShowBuffOrDeBuffDetail_InBattleMain", &Binder::ShowBuffOrDeBuffDetail)
      .OnSuccess("Server_UpdateSkillSlot", &Binder::ServerUpdateSkillSlots)
      .OnSuccess("Server_Reborn", &Binder::ServerUpdateSkillSlots)
      .Listen("game_player_init_skillbag", &Binder::UpdateMapSkills)
      .Listen("game_skill_prepare_begin", &Binder::AddSkillPrepare)
      .Listen("game_skill_prepare_end", &Binder::RemoveSkillPrepare)
      .Listen("game_battle_time_start", [](Binder& panel) { panel.ShowOrHideNotifyTime(true); })
      .Listen("game_battle_time_over", [](Binder& panel) { panel.ShowOrHideNotifyTime(false); })
      .Listen("Show_ShortChatMenu_InBattleMain", &Binder::Show_ShortChat)
      .Listen({"UpdateChats_ChatMain", "Storage_my_friends_info_arr"}, &Binder::UpdateChats)
      .Listen("ChangeChatMode_ChatMain", &Binder::UpdateChatMode)
      .Listen("ShowConChat_InBattleMain", [](Binder& panel) { panel.ShowOrHideAllChat(true); })
      .Listen("QuickHide_InBattleMain", &Binder::QuickHide)
      .Listen({"EnterMaze_InBattleMain", "game_enter_maze"}, &Binder::EnterMaze)
      .Listen({"LeaveMaze_InBattleMain", "game_exit_maze"}, &Binder::ToPVE)
      .Listen("game_maze_enter_room", [](Binder& panel) { panel.ShowOrHideMazeMenu(true); })
      .Listen("StartMazeGuide_InBattleMain", &Binder::StartMazeGuide)
      .Listen("game_maze_not_enough_stamina", &Binder::ShowStrengthNotEnough);
}

}  // namespace tavu

/*
 * Carries the interface from login to the lobby and back. Entering loads the town model, turns on
 * the floating tips and subscribes to the game events behind the award and stat popups; leaving
 * drops the subscriptions, destroys the town and hands the interface to the login scene. The
 * `hasEnter_` flag pairs the two, so that listeners are added once and removed once per stay. The
 * tip dictionary may wait for a leaderboard reply, whose row count has to be stored before the
 * dictionary is built.
 */
#include "ui/features/lobby/lobby_scene.h"

#include "data/wire/leader_board.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/events.h"
#include "game/modes/battle_results.h"
#include "game/player/items/inventory.h"
#include "game/rules/common/lookups.h"
#include "game/tips/tip_conditions.h"
#include "game/tips/tips_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/field_player.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/lobby/stat_change_tips.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/modules/module_camera.h"

namespace tavu {
namespace {

constexpr MessageId kBagExpanded{4370};
// How many rows of the worship ladder are requested, counted from row 0.
constexpr int kWorshipped = 3;
constexpr int kSkillLessonStage = 2;

void NotifySuccBagExpand(int errorCode) {
  if (errorCode == 0) ShowTip(kBagExpanded);
}

void ShowStatChanges(const CharacterStatsChangeArg&) { UIFeatureCommon::ShowPushedAttributeChanges(); }

void CreateTips() { TipsManager::Instance().CreateTipsDict(); }

// Switching off also clears the notices already queued, so that none is left over for the login
// panels. The change tip's flag is set first, because the notice board may not exist.
void EnableTips(bool enable) {
  UIHudText_ValsChangeTip::Instance().isEnable = enable;
  const auto notices = UIHudText_CacheTwo::Instance();
  if (!notices) return;
  notices->SetEnable(enable);
  if (!enable) notices->ClearAll();
}

}  // namespace

UIScene_Lobby& UIScene_Lobby::Instance() {
  [[clang::no_destroy]] static UIScene_Lobby scene;  // Panels still close as the program ends.
  return scene;
}

void UIScene_Lobby::OnEnter() {
  UIScene::current = this;
  // A repeated call only makes this scene current again; going further would load a second town
  // and subscribe a second time.
  if (std::exchange(hasEnter_, true)) return;
  EnableTips(true);
  uiMainTown_ = Module_Asset::LoadModel("MainTown");
  PrepareTips();
  SetDefaultAutoSkillBtn();
  if (const auto cameras = Module_Camera::Instance()) {
    cameras->SetLobbyBattleCamera(CameraManager::Instance().MainCamera()->mainCamera);
  }
  // The figures the player now sees, which the first change is told against.
  UIFeatureCommon::SaveShownCharacterAttribute();
  // Subscribed last, so that a stat change finds the figures saved just above to compare with.
  HandleNotify(true);
}

void UIScene_Lobby::OnExit() {
  // Only the unsubscribing depends on the flag; the steps after it run on each call.
  if (std::exchange(hasEnter_, false)) HandleNotify(false);
  if (uiMainTown_) uiMainTown_->Destroy();
  EnableTips(false);
  // The login panels become the defaults before the broadcast, while `UIScene::current` still
  // names the lobby until the listeners have run.
  UIScene::UpdateDefaultPanels(static_cast<int>(GameState::LobbyToLogin),
                               {UIPanelType::LoginBg, LoginHooks::Instance().firstPanel()});
  NotifyMgr::Broadcast(Events::UISceneEnter, GameState::LobbyToLogin);
  UIScene::current = &LoginHooks::Instance().scene();
}

void UIScene_Lobby::PrepareTips() {
  // The worship dots depend on how many champions there are.
  if (!UIFeatureCommon::CheckMoBaiIsUnLocked()) return CreateTips();
  // OnLeaderBoard counts whatever the dictionary holds, so rows of an earlier request must go
  // first.
  DataStorage::Instance().dict_lb_ladder_info.Clear();
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardWorshipLadder, 0, kWorshipped);
  // Both callbacks end in CreateTips, so the dictionary is built whichever one runs; only
  // OnLeaderBoard stores a count before it.
  ProtocolManager::SetHttpCallback(this, &UIScene_Lobby::OnLeaderBoard, CreateTips);
}

void UIScene_Lobby::OnLeaderBoard() {
  TD::val.Set(kArenaTopNumKey, DataStorage::Instance().dict_lb_ladder_info.Count());
  CreateTips();
}

// One list serves both directions, so that an event added here is also removed on exit.
void UIScene_Lobby::HandleNotify(bool isAdd) {
  using NotifyMgr::SetListening;
  SetListening(isAdd, Events::ServerBagExpand, NotifySuccBagExpand);
  SetListening(isAdd, Events::GamePlayerLevelup, UIFeatureChara::CompareOldProps_LvUp);
  SetListening(isAdd, Events::GameObtainItems, UIFeatureCommon::ShowAward);
  SetListening(isAdd, Events::GamePlayerPetChange, UIFeatureChara::CompareOldPet_LvUp);
  SetListening(isAdd, Events::GamePlayerStatsChange, ShowStatChanges);
  SetListening(isAdd, Events::GameBattleEnd, UIFeatureCommon::UpdateFightStageIdFlag);
  SetListening(isAdd, Events::GameLevelCompleteShowEnd, UIFeatureCommon::ShowBattleCompleteAward);
}

bool UIScene_Lobby::IsMainMenuDefaultPanel(UIPanelType panelType) const {
  using enum UIPanelType;
  return panelType == MajorMain || panelType == BagMain || panelType == CharaMain || panelType == PetMain;
}

void UIScene_Lobby::ToggleBattleCamera(bool isActive) {
  CameraManager::Instance().SetActive(isActive, true);
  AudioManager::Instance().SetBattleSoundEffectOnOff(isActive);
  AudioManager::Instance().SwitchBGMType(isActive ? BGMTypeEnum::BATTLE_BGM : BGMTypeEnum::MAINTOWN_BGM);
}

void UIScene_Lobby::CheckGuide4EquipSkill() const {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Handle<GameEntry> entry = GameEntry::Instance();
  if (!guide || !entry || !entry->isLevelHasStart || !bottomUIHasOpen) return;
  const auto stage =
      PrototypeStorage::Instance().dict_stage_config.Get(DataStorage::Instance().my_character_info->stage);
  // With `reborn` 0 and `progress` 2 the lesson is triggered; a stage without a config row
  // triggers nothing.
  if (stage && stage->reborn == 0 && stage->progress == kSkillLessonStage)
    guide->TriggerEvt("Guide_MainMenu_Chara4Skill");
}

bool UIScene_Lobby::CheckTheFirstChara() {
  const DataStorage& store = DataStorage::Instance();
  const std::vector<int> ids = store.dict_character_info.Keys();
  // The lowest id counts as the first character: of 7, 9 and 12 only 7 gives true. The empty test
  // must come first, since `min` needs at least one element.
  return !ids.empty() && store.my_character_info->id == std::ranges::min(ids);
}

bool UIScene_Lobby::CheckShowSkipAllGuideDlg() {
  if (CheckTheFirstChara()) return false;
  if (const auto guide = Module_Guide::Instance()) guide->CheckSkipAllGuide();
  // True even when there is no guide to ask; the result tells only that this is not the first
  // character.
  return true;
}

void UIScene_Lobby::SetDefaultAutoSkillBtn() {
  const Ref<AI_Normal> ai = NormalAIOf(PlayerInBattle());
  if (!ai) return;
  ai->SetAutoCastSkill(Feature_Settings::GetSetting_SkillAuto());
  // Read back from the AI, so that the stored setting matches what the AI really holds. Without an
  // AI the setting stays untouched.
  Feature_Settings::SetSetting_SkillAuto(ai->AutoCastSkill());
}

}  // namespace tavu

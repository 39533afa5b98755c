/*
 * Ties the interface to the engine's life cycle: starting hooks up the notifications, brings up
 * the interface's logic and picks the first scene; each frame advances that logic, and quitting
 * undoes the start. Input is governed by one flag, set by the notification that disables the
 * interface, and other requests to switch input yield to it. Leaving the lobby empties the modules
 * and the temporary store before the sign-out is announced. A restart releases the game first and
 * then takes that same way out.
 */
#include "ui/features/lobby/game_entry.h"

#include "data/temp_data.h"
#include "engine/core/reflect.h"
#include "engine/gui/events.h"
#include "engine/scene/singleton.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/player/system_unlock_manager.h"
#include "net/http_manager.h"
#include "shell/notify_mgr.h"
#include "ui/events.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/common/root/ui_logic.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/ui_asset.h"
#include "ui/modules/cutscene/module_cutscene.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/module_bubble.h"
#include "ui/modules/module_camera.h"

namespace tavu {
namespace {

void SwitchInput(bool on) { UIAsset::EnsureRoot().GetComponent<gui::EventSystem>()->SetEnabled(on); }

}  // namespace

TAVU_REFLECT(GameEntry, Component, originState, isShowSplashByUI, splashUIShowTime);

Handle<GameEntry> GameEntry::Instance() { return Singleton<GameEntry>::Registered(); }

void GameEntry::OnCreated() { Singleton<GameEntry>::Register(*this); }

// The scene is chosen before the broadcast, so listeners to UISceneEnter find it in place. States
// other than login and lobby leave the current scene alone but are still announced.
void GameEntry::OnStarted() {
  running_ = true;
  HandleNotify(true);
  Feature_Settings::Init();
  UILogic::Instance().OnStart();
  if (originState == GameState::Login || originState == GameState::LobbyToLogin) {
    // The login must have filled in its hook by now, since calling an empty std::function throws.
    UIScene::current = &LoginHooks::Instance().scene();
  } else if (originState == GameState::Lobby) {
    UIScene::current = &UIScene_Lobby::Instance();
  }
  NotifyMgr::Broadcast(Events::UISceneEnter, originState);
}

void GameEntry::Update() { UILogic::Instance().OnUpdate(); }

void GameEntry::OnQuit() {
  // Clears the flag and tests its old value in one step, so a second quit, or one without a start,
  // does nothing.
  if (!std::exchange(running_, false)) return;
  HandleNotify(false);
  UILogic::Instance().OnEnd();
}

// One list serves adding and removing, so a listener added here is also taken off again on
// quitting.
void GameEntry::HandleNotify(bool isAdd) {
  NotifyMgr::SetListening(isAdd, Events::GameDisableUi, this, &GameEntry::DisableUIEvts);
  NotifyMgr::SetListening(isAdd, Events::GameLevelStart, this, &GameEntry::MarkLevelStart);
  NotifyMgr::SetListening(isAdd, Events::GameBattlePreEnd, this, &GameEntry::MarkBattleEnd);
}

// Records the hold as well as switching the input, and that record is what SetUIEvtEnable obeys.
void GameEntry::DisableUIEvts(bool isdisable) {
  isUIEvtEnable_ = !isdisable;
  SwitchInput(isUIEvtEnable_);
}

void GameEntry::SetUIEvtEnable(bool isEnable) {
  // While the hold lasts, a request is dropped and not remembered: after a disable,
  // SetUIEvtEnable(true) changes nothing, and lifting the hold turns input on whatever was asked
  // meanwhile.
  if (isUIEvtEnable_) SwitchInput(isEnable);
}

void GameEntry::ExitGameState(GameState state) {
  if (state != GameState::Lobby) return;
  // Each module may be absent, so each is reset just if it exists.
  if (const auto bubbles = Module_Bubble::Instance()) bubbles->ClearAll();
  if (const auto cutscene = Module_Cutscene::Instance()) cutscene->OnReset();
  if (const auto guide = Module_Guide::Instance()) guide->OnReset();
  if (const auto camera = Module_Camera::Instance()) camera->ResetDefault();
  SystemUnlockManager::Clear();
  TD::Clear();
  UIScene_Lobby::Instance().OnExit();
  HttpManager::Instance().ForgetRequestsSoFar();
  NotifyMgr::Broadcast(Events::UISignOut);
  // The battle that had switched the input off will never switch it on again.
  if (const Handle<GameEntry> entry = Instance()) entry->DisableUIEvts(false);
}

void GameManager::Restart() {
  if (const Handle<GameRoot> root = GameRoot::Existing()) root->Release();
  // Passes Lobby whatever the present state is, because ExitGameState ignores any other value.
  GameEntry::ExitGameState(GameState::Lobby);
}

}  // namespace tavu

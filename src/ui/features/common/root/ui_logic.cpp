/*
 * Ties the UI features to the game's events and lifetime. The constructor lists the panels for
 * each scene, `HandleBasicEvent` connects or disconnects the listeners, and the start, update and
 * end methods drive the markers and the named pieces of work.
 */
#include "ui/features/common/root/ui_logic.h"

#include <algorithm>

#include "data/events.h"
#include "game/events.h"
#include "shell/events.h"
#include "shell/level_loader.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/loading.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/framework/panel.h"

namespace tavu {

UILogic& UILogic::Instance() {
  static auto& instance = *new UILogic;  // Never freed: it is ended as the program quits.
  return instance;
}

UILogic::UILogic() {
  using enum UIPanelType;
  const auto opens = [this](GameState scene, std::vector<UIPanelType> panels) {
    sceneDefaultPanels[static_cast<int>(scene)] = std::move(panels);
  };
  // The login state opens the splash panel, while going back from the lobby to login opens the
  // login panels directly.
  opens(GameState::Login, {SplashMain});
  opens(GameState::Lobby, {CommonTop, CommonBottom, BattleMain});
  opens(GameState::LobbyToLogin, {LoginBg, Login});
  opens(GameState::Intro, {IntroMain});
  opens(GameState::Test, {Test});
}

// One list serves both directions, so a listener added here is also removed by the same line.
void UILogic::HandleBasicEvent(bool isAdd) {
  using NotifyMgr::SetListening;
  UILogicBase::HandleBasicEvent(isAdd);
  SetListening(isAdd, Events::GameServerResourceUpdate, UIFeatureLoading::LoadingServerResource);
  SetListening(isAdd, Events::GameServerResourceComplete, UIFeatureLoading::CompleteServerResource);
  SetListening(isAdd, Events::GameMapLoading, UIFeatureLoading::LoadMap);
  SetListening(isAdd, Events::DownLoadAssetBundleFromServerComplete, UIFeatureLoading::DownloadAssetBundleComplete);
  SetListening(isAdd, Events::DownLoadAssetBundleFromServerProgress,
               UIFeatureLoading::PrintDownloadAssetBundleProgress);
  SetListening(isAdd, Events::StorageErrorCode, UIFeatureCommon::ShowErrorCode);
  SetListening(isAdd, Events::ModuleInputKeyEscape, UIHub::CommonBack);

  LevelLoader& loader = LevelLoader::Instance();
  if (isAdd) {
    loader.OnLoading.Add(this, [](const LevelLoadProgressEventArgs& args) {
      UIFeatureLoading::OnLoadLevelProgressCallback(args.Progress);
    });
    loader.OnLoadComplete.Add(this, [](const LevelLoadEventArgs&) { UIFeatureLoading::OnLoadLevelCompleteCallback(); });
  } else {
    // The handlers above are lambdas and can't be named again, so they are removed by their owner,
    // `this`.
    loader.OnLoading.RemoveAll(this);
    loader.OnLoadComplete.RemoveAll(this);
  }
}

void UILogic::StartUIFeatures() {
  UIFeatureNew::Instance().OnStart();
  UIFeatureUnlock::OnStart();
}

// A known name has its work replaced in its old place; a new name goes to the end, so work runs in
// the order in which names first came.
void UILogic::SetFrameWork(std::string_view name, std::function<void()> work) {
  const auto named = std::ranges::find(frameWork_, name, &std::pair<std::string, std::function<void()>>::first);
  if (named != frameWork_.end()) {
    named->second = std::move(work);
  } else {
    frameWork_.emplace_back(name, std::move(work));
  }
}

void UILogic::UpdateUIFeatures() {
  // Work must not add a new name from inside this loop, because that would change the list being
  // walked. Each entry must hold a callable, as calling an empty `std::function` throws.
  for (const auto& [name, work] : frameWork_) work();
}

void UILogic::EndUIFeatures() {
  UIFeatureNew::Instance().OnEnd();
  UIFeatureUnlock::OnEnd();
}

}  // namespace tavu

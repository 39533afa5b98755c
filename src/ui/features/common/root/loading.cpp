/*
 * Opens, fills and closes the loading screen as load events come in. The first progress report
 * sets up the panel and `ProgSimulator`; later ones only raise the simulator's limit, and the
 * simulator calls back to draw the bar. Completion clears `loadingStarted` and tells the
 * simulator, whose completion callback, `Finish`, closes the screen and leads on to login or the
 * lobby. On a start-up load the panel itself also begins the prototype loading, once its intro has
 * played.
 */
#include "ui/features/common/root/loading.h"

#include "data/data_manager.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/core/text.h"
#include "game/account/system_statistic.h"
#include "net/platform_manager.h"
#include "protocol/config_sync.h"
#include "protocol/events.h"
#include "ui/events.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/prog_simulator.h"

namespace tavu {
namespace {

using enum UIEnum_LoadingTyp;

enum Slot {
  Txt_Desc = 1,
  Bar_Progress = 2,
  Con_AfterIntro = 5,
  Con_Visual = 8,
  Skeleton_Intro = 9,
  Skeleton_Decoration = 12,
  Con_Decoration = 13,
  Con_Title = 14,
  Con_Motto = 15,
  Con_Intro = 16,
  Con_Map = 17,
  Con_StartUp = 18,
  Con_HealthAdvice = 20,
};
enum Track { kIntroTrack = 1, kIdleTrack = 2 };

constexpr MessageId kDownloading{4833};
constexpr MessageId kDownloaded{4834};
constexpr float kStartUpStep = 0.02f;
constexpr float kMapStep = 0.1f;

class UIBinderLoading : public UIBinder {
 public:
  void OnAwake() override { SetProg(0); }

  void OnStart() override {
    InitWithType();
    // The version record chooses the client's presentation, so nothing is shown before it has come.
    awaitsVersion_ = !DataStorage::Instance().my_version_info;
    SetVisual(!awaitsVersion_);
    if (PlatformManager::Instance().DisData().languageType != NqLanguageType::CHS) {
      onUpdateState(Con_HealthAdvice, UIStateType::Hide);
    }
  }

  // Only the first record after a wait shows the screen. Later ones must change nothing, because
  // `SetVisual(true)` would put the bar back to 0.
  void InitByVersion() {
    if (std::exchange(awaitsVersion_, false)) SetVisual(true);
  }

  void SetType(UIEnum_LoadingTyp type) { type_ = type; }
  void SetDesc(const std::string& desc) const { onUpdateTxt(Txt_Desc, desc); }

  // Takes a fraction: 0.256 is drawn as 26 of 100, and 1 as a full bar. A value above 1 is
  // ignored, so the bar keeps its last position.
  void SetProg(float progress) const {
    if (progress > 1) return;
    onUpdateProgress(Bar_Progress, RoundToInt(progress * 100), 100);
    SystemStatistic::SetLoadingTime();
  }

  void SetVisual(bool show) const {
    if (show) SetProg(0);
    onUpdateState_ShowOrHide(Con_Visual, show);
  }

 private:
  void InitWithType() {
    SetDesc("Loading...");
    onUpdateState_ShowOrHide(Con_StartUp, type_ == FromServer);
    if (type_ == FromServer) {
      PlayIntro();
    } else {
      ShowMapDecoration();
    }
  }

  void PlayIntro() {
    if (const auto skeleton = GetComponent<SkeletonGraphic>(Skeleton_Intro)) {
      skeleton->SetAnimation(kIntroTrack, "loading1_in", false);
      skeleton->OnComplete.Add(this, &UIBinderLoading::OnTrackComplete);
    }
    // The part after the intro stays hidden until `OnTrackComplete` sees the intro track end.
    onUpdateState(Con_AfterIntro, UIStateType::Hide);
  }

  // Only the intro's end counts. The looping idle animation runs on track 2, so its own
  // completions are turned away by the track check.
  void OnTrackComplete(int track) {
    const auto skeleton = GetComponent<SkeletonGraphic>(Skeleton_Intro);
    if (track != kIntroTrack || !skeleton) return;
    skeleton->SetAnimation(kIdleTrack, "loading1_idle", true);
    // The prototypes are initialised once for each panel, even if the intro track completes again.
    if (std::exchange(started_, true)) return;
    DataManager::initPrototype(true);
    onUpdateState(Con_AfterIntro, UIStateType::Show);
  }

  // A map load has no intro: both skeletons are stopped, the start-up parts are hidden and the map
  // part is shown instead.
  void ShowMapDecoration() const {
    for (const Slot slot : {Skeleton_Intro, Skeleton_Decoration}) {
      if (const auto skeleton = GetComponent<SkeletonGraphic>(slot)) skeleton->ClearTracks();
    }
    for (const Slot slot : {Con_Intro, Con_Decoration, Con_Motto, Con_Title}) onUpdateState(slot, UIStateType::Hide);
    onUpdateState(Con_Map, UIStateType::Show);
  }

  UIEnum_LoadingTyp type_ = FromServer;
  bool started_ = false;
  bool awaitsVersion_ = false;
};

// True from the first progress report until the load completes or is cancelled. While it is true,
// further reports don't set the screen up again.
bool loadingStarted = false;

Ref<UIBinderLoading> OpenScreen() { return UIHub::GetFirstBinder<UIBinderLoading>(UIPanelType::Loading); }

void CloseScreen() {
  if (const auto screen = OpenScreen()) screen->SetVisual(false);
  UIHub::CloseUI(UIPanelType::Loading);
}

// `type` is the one captured when the load began. The screen is closed first, before the login
// check or the lobby's scene event can bring up what follows.
void Finish(UIEnum_LoadingTyp type) {
  CloseScreen();
  if (type == FromServer) {
    LoginHooks::Instance().checkToLogin();
  } else {
    UINotifyMgr::Broadcast(Events::UISceneEnter, static_cast<int>(GameState::Lobby));
  }
}

/// A screen that is running keeps its type.
void UpdateLoading(UIEnum_LoadingTyp type, float progress) {
  ProgSimulator& simulator = ProgSimulator::Instance();
  // A map report that comes during a start-up load skips this block, so the start-up step and the
  // start-up `Finish` stay in force.
  if (!std::exchange(loadingStarted, true)) {
    Ref<UIBinderLoading> screen = OpenScreen();
    if (!screen) screen = UIHub::LoadUI<UIBinderLoading>(UIPanelType::Loading);
    if (!screen) return;
    screen->SetVisual(true);
    screen->SetType(type);
    // The start-up step is a fifth of the map's: from 0 to 1 it takes 50 steps of 0.02, against 10
    // of 0.1.
    simulator.SetIntervalAdd(type == FromServer ? kStartUpStep : kMapStep);
    simulator.SetCompleteCallback([type] { Finish(type); });
    simulator.SetStart([screen](float shown) { screen->SetProg(shown); });
  }
  // The real progress is only the limit for the bar. What is drawn is the simulator's own value,
  // passed to the start callback as `shown`.
  simulator.SetMax(progress);
}

void CompleteResource() {
  // Cleared before the simulator is told, so that `isLoadingStart` is already false when `Finish`
  // runs and a new load can set itself up.
  loadingStarted = false;
  ProgSimulator::Instance().SetRealComplete();
}

void Describe(const std::string& desc) {
  if (const auto screen = OpenScreen()) screen->SetDesc(desc);
}

}  // namespace

namespace UIFeatureLoading {

bool isLoadingStart() { return loadingStarted; }

void LoadingServerResource(float progress) { UpdateLoading(FromServer, progress); }

void CompleteServerResource() { CompleteResource(); }

void LoadingMapResource(float progress) { UpdateLoading(FromClient, progress); }

void CompleteMapResource() { CompleteResource(); }

void CancelLoading() {
  loadingStarted = false;
  ProgSimulator::Instance().SetEnd();
  CloseScreen();
}

// A start counts as progress 0, which is enough to open the screen; false completes the load.
void LoadMap(bool isShow) { isShow ? LoadingMapResource(0) : CompleteMapResource(); }

void OnLoadLevelProgressCallback(float progress) {
  if (!UIScene_Lobby::Instance().hasEnter()) LoadingMapResource(progress);
}

void OnLoadLevelCompleteCallback() {
  if (!UIScene_Lobby::Instance().hasEnter()) CompleteMapResource();
}

// Takes a fraction and prints a percentage, so 0.42 puts 42 into the message. Without an open
// screen the text is dropped.
void PrintDownloadAssetBundleProgress(float progress) {
  Describe(FormatText(DataParserHelper::getMessage(kDownloading), FormatNumber(progress * 100, "#")));
}

void DownloadAssetBundleComplete(bool ok) {
  // After a failed download the last progress text stays.
  if (ok) Describe(DataParserHelper::getMessage(kDownloaded));
}

}  // namespace UIFeatureLoading

void RegisterLoading(UIHandler& handlers) {
  handlers.Panel<UIBinderLoading>(UIPanelType::Loading)
      .OnSuccess(Events::ServerGetPrototypeEntry, &UIBinderLoading::InitByVersion);
}

}  // namespace tavu

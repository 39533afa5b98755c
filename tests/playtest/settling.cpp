#include "tests/playtest/settling.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/animation/clip_player.h"
#include "engine/gui/image.h"
#include "engine/gui/scroll_view.h"
#include "engine/render/particle_system.h"
#include "engine/scene/singleton.h"
#include "engine/scene/world.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/camera/game_scene_manager.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "net/http_manager.h"
#include "net/protocol_manager.h"
#include "shell/fade_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/screen_reader.h"
#include "ui/features/battle/controls/banners.h"
#include "ui/features/common/cells/cells.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/module_travel.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_anim_clone_and_move.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu::playtest {
namespace {

/// Below this a list's glide no longer shows, in screen units a second.
constexpr float kStillSpeed = 1;
/// The notice board's queue after a level that opens many systems at once takes over a minute.
constexpr float kSettlingSeconds = 90;

template <class T>
std::string FirstNamed(std::string_view what, bool (*moving)(const T&)) {
  for (const Handle<T>& part : World::FindComponents<T>()) {
    if (moving(*part)) return fmt::format(" {} {}", what, part->Object().Name());
  }
  return {};
}

/// The clip has played through once: the end of a clip that plays once, or of a looping one's first round, which
/// would otherwise hold the screen unsettled for ever.
bool PlayedThrough(const ClipState& clip) {
  return !clip.enabled || (clip.speed < 0 ? clip.time <= 0 : clip.time >= clip.Length());
}

/// A state clip plays, or one of the state's clips is still to play: a list's later items pop in their turn after
/// their state's own time is up.
bool ClipOwed(const UIStateAnimator& animator) {
  if (animator.isPlaying()) return true;
  for (const UIStateObj& state : animator.uiStatesObj) {
    for (const UIObjAnim& clip : state.objAnimList) {
      // A hidden item's clip waits for nothing that shows.
      if (!clip.obj || !clip.anim || !clip.obj->ActiveInHierarchy()) continue;
      if (clip.hasStartTime) return true;
      const Handle<ClipPlayer> player = clip.obj->GetComponent<ClipPlayer>();
      const ClipState* played = player ? player->State(clip.anim->name) : nullptr;
      if (played && !PlayedThrough(*played)) return true;
    }
  }
  return false;
}

/// The game view's cover fades, or stays up between two levels or two maze rooms until the next has begun. A cover
/// held under a paused game (a boss's award that came late) waits for the player, not for time.
bool GameViewCovered() {
  const Handle<FadeManager> fades = Singleton<FadeManager>::Registered();
  const Handle<gui::Image> cover = fades && fades->FaderGame ? fades->FaderGame->fadeImage : Handle<gui::Image>();
  const float opacity = cover ? cover->GetColor().a : 0;
  if (opacity <= 0) return false;
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  return opacity < 1 || !mode || !mode->GamePaused();
}

/// A level's opening until its banner comes, and its end from the last blow's show until the fade: the screen is still
/// a moment before either, so a shot or a tap just then would come before them. A paused game (a boss's award) holds
/// them for the player. The last look of a run doesn't wait for them: nothing moves yet.
std::string ModeBetweenShows() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  if (!mode || mode->GamePaused()) return {};
  if (mode->HasJob(GameModeJobType::LevelStartJob)) return " the level's opening";
  for (const GameModeJobType end :
       {GameModeJobType::LevelCompleteShowJob, GameModeJobType::EndBattleFinishJob, GameModeJobType::GameEndJob}) {
    if (mode->HasJob(end)) return " the level's end";
  }
  return {};
}

/// Waits for the screen to come to rest, as a player does before looking.
void WaitSettled(Driver& driver, const Step& step) {
  const float seconds = step.Number(0, kSettlingSeconds);
  for (float waited = 0; true; waited += Driver::kFrameSeconds) {
    const std::string moving = StillMoving() + ModeBetweenShows() + PassingNotices();
    if (moving.empty()) return;
    if (waited >= seconds) throw std::runtime_error(fmt::format("after {} s still moving:{}", seconds, moving));
    driver.RunFrames();
  }
}

}  // namespace

std::string BusyLink() {
  std::string busy = HttpManager::Instance().IsBusy() ? " a request" : "";
  for (const BlockType block : {BlockType::Counted, BlockType::UI, BlockType::Logic, BlockType::Graphic}) {
    if (const int count = ProtocolManager::blockOverlapCount(block)) {
      busy += fmt::format(" {} blocks of type {}", count, static_cast<int>(block));
    }
  }
  if (!ShownViews(UIPanelType::Waiting).empty()) busy += " the waiting indicator";
  return busy;
}

std::string StillMoving() {
  std::string moving = BusyLink();
  if (!ShownViews(UIPanelType::Loading).empty()) moving += " the loading screen";
  for (const Handle<UIHolder>& view : ShownViews()) {
    if (view->animState() != UIStateType::None) moving += fmt::format(" the {} panel", EnumName(view->typeID));
  }
  for (const Handle<UIHolder>& view : FadingViews()) {
    moving += fmt::format(" the {} panel fading", EnumName(view->typeID));
  }
  if (GameViewCovered()) moving += " the game view's cover";
  if (const auto scene = World::FindComponent<GameSceneManager>(); scene && scene->UpdateFog) moving += " the fog";
  if (const auto cameras = World::FindComponent<CameraManager>(); cameras && cameras->UpdateLightPos) {
    moving += " the light";
  }
  for (const Handle<Module_Travel>& travel : World::FindComponents<Module_Travel>()) {
    const auto clouds = travel->Object().GetComponentsInChildren<ParticleSystem>();
    if (std::ranges::any_of(clouds, [](const Handle<ParticleSystem>& cloud) { return cloud->IsPlaying(); })) {
      moving += " the travel's clouds";
    }
  }
  moving += FirstNamed<UIStateAnimator>("the clip of", ClipOwed);
  moving += FirstNamed<gui::ScrollView>("the list", [](const gui::ScrollView& list) {
    return !list.IsDragging() && Length(list.Velocity()) > kStillSpeed;
  });
  // A shown list that builds its items over frames would be shot half-filled.
  moving += FirstNamed<UIList>("the list still building",
                               [](const UIList& list) { return list.IsBuilding() && list.IsActiveAndEnabled(); });
  moving +=
      FirstNamed<UIAnimCloneAndMove>("items flying to", [](const UIAnimCloneAndMove& bag) { return bag.Moving(); });
  // A stage's name slides in, stands and slides out over its show, which starts each fight; a boss's banner grows in
  // and fades as the boss comes.
  moving += FirstNamed<StageFlagNew>("the banner", [](const StageFlagNew& banner) { return banner.Showing(); });
  moving += FirstNamed<BossFlag>("the boss's banner", [](const BossFlag& banner) { return banner.Showing(); });
  // The top bar counts a new gold or diamond amount up in steps: a look before the last reads a figure in between.
  if (UIFeatureBag::CurrencyRolling()) moving += " the top bar's figure counting";
  return moving;
}

std::string PassingNotices() {
  std::string notices;
  for (const UIPanelType tip : {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange}) {
    if (!ShownViews(tip).empty()) notices += fmt::format(" the tip {}", EnumName(tip));
  }
  for (const Handle<HudNotifyer>& line : World::FindComponents<HudNotifyer>()) {
    if (!line->isComplete() && line->go && line->go->Object().ActiveInHierarchy()) {
      notices += fmt::format(" the board's line \"{}\"", line->msg());
    }
  }
  return notices;
}

void AddSettlingCommands(CommandTable& commands) { commands.Add("wait-settled [SECONDS]", WaitSettled); }

}  // namespace tavu::playtest

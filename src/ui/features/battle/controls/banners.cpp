/*
 * Runs three banners: the stage name or arena count-down, the campaign's animated flag, and the
 * boss's banner. StageFlagNew works as a chain of timed steps, from ShowStageBegin through Begin
 * and SlideOut to Hide, and can hold the name back while its stand is hidden. The other two
 * restart an animator from coroutines when their mode signals a stage or a boss. StageFlagNew and
 * BossFlag register themselves as the current singleton when their show begins.
 */
#include "ui/features/battle/controls/banners.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/scene/singleton.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/battle/battle_support.h"
#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/widgets/ui_anim_player.h"

namespace tavu {
namespace {

using DataParserHelper::getMessage;

constexpr MessageId kStageNumber{4901};
constexpr MessageId kBossArrives{4902};
constexpr MessageId kMazeFloor{10469};
constexpr float kBossFlagDelay = 0.5f;
constexpr float kResultFlagDelay = 2;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeSpeed = 40;

// Without a player manager or a current stage, the general battle message stands in for the
// numbered name.
std::string CampaignStageName() {
  const Ref<PlayerManager>& player = PlayerManager::Instance();
  const Ref<Stage> stage = player ? player->StageMgr().CurrentStage() : nullptr;
  return stage ? Replace(getMessage(kStageNumber), "%num%", ToText(stage->DisplayLevel))
               : getMessage(Messages::kToBattle);
}

std::string MazeFloorName() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  const auto map = maze ? PrototypeStorage::Instance().dict_maze_map_config.Get(maze->current_maze) : nullptr;
  return map ? Replace(getMessage(kMazeFloor), "%num%", ToText(map->level)) : getMessage(Messages::kToBattle);
}

bool IsArena(GameModeType mode) { return mode == GameModeType::PVPArena || mode == GameModeType::LadderArena; }

}  // namespace

TAVU_REFLECT(StageFlagNew, Component, container, countDonwContainer, stand, StageText, backgroundImage, conAnimIn,
             conAnimOut, mazeAnimIn, mazeAnimOut, animOutTime, flagDurationNormal, flagDurationArena,
             flagDurationSkyTower, flagDurationMaze);
TAVU_REFLECT(StageFlag, Component, StageText, flagImage);
TAVU_REFLECT(BossFlag, Component, gameObj, delayShow, soundDelay, soundEvent);

void StageFlagNew::OnCreated() {
  // The object's id makes the timer names its own, so two banners alive together don't cancel or
  // replace each other's steps.
  const std::string hashcode = ToText(Object().Id());
  showTimeW_ = "battle_stage_flagShow" + hashcode;
  hideTimeW_ = "battle_stage_flagHide" + hashcode;
  Hide();
}

void StageFlagNew::OnStarted() {
  NotifyMgr::AddListener(Events::GameStageShowBegin, this, &StageFlagNew::ShowStageBegin);
  UINotifyMgr::Register(this, &StageFlagNew::GiveWay, Events::UILoadUIPanel);
}

float StageFlagNew::DurationFor(GameModeType typ) const {
  if (IsArena(typ)) return flagDurationArena;
  if (typ == GameModeType::Singleplay) return flagDurationNormal;
  if (typ == GameModeType::SkyTower) return flagDurationSkyTower;
  // A mode that isn't listed keeps the duration of the show before it, or the initial 2 seconds if
  // there was none.
  return typ == GameModeType::MazeAdventure ? flagDurationMaze : flagDuration_;
}

void StageFlagNew::ShowStageBegin(GameModeType typ) {
  // The key is removed before the mode is compared, so it goes even when this banner then ignores
  // the event.
  if (typ == GameModeType::MazeAdventure) TD::val.Remove(kEnterRoomStageKey);
  if (typ != GameRoot::CurrentModeType()) return;

  // The one showing, of the battle screens made.
  Singleton<StageFlagNew>::Register(*this);
  isPvpArena = IsArena(typ);
  stageName = typ == GameModeType::Singleplay      ? CampaignStageName()
              : typ == GameModeType::MazeAdventure ? MazeFloorName()
                                                   : getMessage(Messages::kToBattle);
  SetShown(container, !isPvpArena);
  SetShown(countDonwContainer, isPvpArena);
  if (backgroundImage) backgroundImage->SetColor(Color::White());
  if (StageText) StageText->SetText(stageName);
  flagDuration_ = DurationFor(typ);
  // The way out is part of the show, so it may not be longer than the whole; otherwise the wait
  // before SlideOut would be negative. With a duration of 2 and a way out of 0.5, the name slides
  // out after 1.5 seconds and is hidden 0.5 later.
  animOutTime = std::min(animOutTime, flagDuration_);

  // Both maze clips must be set, or the maze uses the common pair, so the way in and the way out
  // always match.
  maze_ = typ == GameModeType::MazeAdventure && mazeAnimIn && mazeAnimOut;
  // A stage can begin while the last name still shows. Its timers must go first, or they would
  // slide out or hide the new name too early.
  TimeWatcher::Instance().RemoveWatcher(showTimeW_);
  TimeWatcher::Instance().RemoveWatcher(hideTimeW_);
  // The arenas' count-down keeps time with the fight, and can't wait.
  held_ = !isPvpArena && Covered();
  if (held_) {
    SetShown(container, false);
    return;
  }
  Begin();
}

// Without a stand nothing counts as covered. Only the stand's own switch is read, not that of its
// parents.
bool StageFlagNew::Covered() const { return stand && !stand->ActiveSelf(); }

void StageFlagNew::Update() {
  if (!held_ || Covered()) return;
  // Cleared before Begin, so the following frames don't start the show again.
  held_ = false;
  SetShown(container, true);
  Begin();
}

// The arenas pass through here as well, with the container hidden: the same two timers end in
// Hide, which takes their count-down off the screen.
void StageFlagNew::Begin() {
  Slide(maze_ ? mazeAnimIn : conAnimIn, "event:/ui/show_level");
  After(showTimeW_, flagDuration_ - animOutTime, &StageFlagNew::SlideOut);
}

bool StageFlagNew::Showing() const {
  const auto shown = [](const Handle<SceneObject>& object) { return object && object->ActiveInHierarchy(); };
  return shown(container) || shown(countDonwContainer);
}

void StageFlagNew::After(const std::string& timer, float seconds, void (StageFlagNew::*step)()) {
  // The fraction is cut off, so 0.0004 seconds becomes 0 and the step runs at once, inside this
  // call.
  const int milliseconds = TruncateToInt(seconds * 1000);
  // The timers refuse a delay of 0; left unstarted, the step would never come and the banner would stay for good.
  if (milliseconds <= 0) return (this->*step)();
  TimeWatcher::Instance().AddWatcher(timer, milliseconds, false, WhileAlive(this, [this, step] { (this->*step)(); }),
                                     true);
}

void StageFlagNew::Slide(const Ref<AnimationClip>& clip, std::string_view sound) {
  if (!container) return;
  UIAnimPlayer::Play(container, clip);
  // The sound depends on a main camera being there; the clip plays either way.
  if (Camera::Main()) AudioManager::Instance().PlaySE(sound);
}

void StageFlagNew::SlideOut() {
  Slide(maze_ ? mazeAnimOut : conAnimOut, "event:/ui/show_level_end");
  After(hideTimeW_, animOutTime, &StageFlagNew::Hide);
}

/// A dialog that opens while the name shows (the maze's offer after a new floor) would stand over it for its last
/// moment: the name gives way at once.
void StageFlagNew::GiveWay(UIPanelType opened) {
  // The container's own switch is off during an arena count-down and while a name is held back, so
  // neither is cut short here. A held name keeps waiting for its stand.
  if (!container || !container->ActiveSelf() || !UICatalogue::CheckPanelIsDialog(opened)) return;
  // Both timers are stopped because either may be pending: the first while the name stands, the
  // second while it slides out.
  TimeWatcher::Instance().RemoveWatcher(showTimeW_);
  TimeWatcher::Instance().RemoveWatcher(hideTimeW_);
  SetShown(container, false);
}

void StageFlagNew::Hide() {
  // A name still waiting is given up too; otherwise Update would bring it back once the stand
  // reappears.
  held_ = false;
  SetShown(container, false);
  SetShown(countDonwContainer, false);
}

void StageFlag::OnCreated() { animator_ = GetComponent<Animator>(); }

void StageFlag::OnStarted() {
  // References set in the template win; the search only fills the gaps.
  if (!StageText) StageText = GetComponentInChildren<gui::Text>();
  if (!flagImage) flagImage = GetComponent<gui::Image>();
  GameModeSingleplay::Instance().OnStageShowBegin.Add(this, &StageFlag::OnStageShowBeginCallback);
}

void StageFlag::SetText(const std::string& text) {
  if (StageText) StageText->SetText(text);
}

// A template may carry the flag without its image or its animator: the rest of the show still runs.
Handle<Animator> StageFlag::Restart(bool isFightBoss) {
  if (flagImage) {
    flagImage->SetEnabled(true);
    flagImage->GetTransform().SetLocalScale(Vec3(1));
  }
  if (!animator_) return nullptr;
  animator_->SetEnabled(true);
  animator_->Rebind();
  // Set after Rebind, so that the restarted animator chooses its path by this show's value and not
  // by the last one's.
  animator_->SetBool("IsFightBoss", isFightBoss);
  return animator_;
}

void StageFlag::OnStageShowBeginCallback() {
  SetText(CampaignStageName());
  if (const Handle<Animator> animator = Restart(false)) animator->SetFloat("speed", 1);
}

void StageFlag::OnFightBossCallback() { Job::Make(FightBossShowJob()); }

Routine StageFlag::FightBossShowJob() {
  // The object is switched on before the wait, but the text changes after it, so the earlier text
  // stays for the first half second.
  Object().SetActive(true);
  co_await WaitSeconds(kBossFlagDelay);
  SetText(getMessage(kBossArrives));
  Restart(true);
}

// Only the animation is restarted; the text stays as it was last set.
Routine StageFlag::ShowPVPResultJob() {
  co_await WaitSeconds(kResultFlagDelay);
  Restart(false);
}

void StageFlag::OnShakeCameraTiming() {
  CameraManager::Instance().ShakeCamera(SHAKEMODE::PERLIN_SHAKE, kShakeSeconds, kShakeSpeed, 1);
}

void BossFlag::OnCreated() {
  // The animator is looked up once, before the banner is hidden. Without gameObj it stays empty,
  // and the show then runs without animation.
  if (gameObj) animator_ = gameObj->GetComponent<Animator>();
  SetShown(gameObj, false);
  // Modes are made on demand, so each is joined as it starts.
  GameRoot::Instance().OnCurrentGameModeStart.Add(this, &BossFlag::FollowMode);
  // Covers a mode that was already running when the banner was made, whose start signal has
  // passed.
  FollowMode();
}

void BossFlag::FollowMode() {
  const GameModeType type = GameRoot::CurrentModeType();
  // The check also guards the next line, which uses the current mode without testing it.
  if (type != GameModeType::Singleplay && type != GameModeType::GuildRaid) return;
  Signal<>& onFightBoss = GameRoot::CurrentGameMode()->OnFightBoss;
  // The same mode object may start more than once; without this, one boss could start the banner's
  // sequence several times.
  onFightBoss.RemoveAll(this);
  onFightBoss.Add(this, &BossFlag::OnFightBossCallback);
}

void BossFlag::OnFightBossCallback() {
  Singleton<BossFlag>::Register(*this);
  // Shown before the sequence starts, since Showing first asks whether the object is active and
  // has to be true during the opening wait too.
  SetShown(gameObj, true);
  show_ = Job::Make(FightBossShowJob());
}

bool BossFlag::Showing() const {
  // With the default delays the job lasts 0.5 + 0.6 = 1.1 seconds. A clip still running after that
  // keeps the answer true through its normalized time, which reaches 1 at its end.
  if (!gameObj || !gameObj->ActiveInHierarchy()) return false;
  // The banner stays up after its clip, which leaves it clear: only the wait and the clip itself show anything.
  return show_ || (animator_ && animator_->CurrentState().normalized_time < 1);
}

Routine BossFlag::FightBossShowJob() {
  co_await WaitSeconds(delayShow);
  // A banner without its animator still sounds.
  if (animator_) {
    animator_->Rebind();
    animator_->SetTrigger("Play");
  }
  co_await WaitSeconds(soundDelay);
  // The sound's delay counts from the start of the clip, not from the boss's arrival.
  if (BattleManager::Instance().ShowOfflineResult) AudioManager::Instance().PlaySE(soundEvent);
}

}  // namespace tavu

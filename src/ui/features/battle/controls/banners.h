// What announces a stage and its boss on the battle screen.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavu {

class Animator;
class Job;
struct AnimationClip;
enum class GameModeType;
enum class UIPanelType;

namespace gui {
class Image;
class Text;
}  // namespace gui

/// Slides the stage's name in and out as any mode begins a stage; the arenas get a count-down instead.
class StageFlagNew final : public Component {
  TAVU_REFLECTED(StageFlagNew);

  void ShowStageBegin(GameModeType typ);
  /// The name or the count-down is on the screen, from its way in to the end of its way out.
  bool Showing() const;

  Handle<SceneObject> container, countDonwContainer;
  /// Optional: what holds the banners, which the window's corner tag hides while a window dims the screen, until it
  /// has faded out. A stage's name waits for it to stand again: begun under the window, half of it rose above the
  /// window's top and its ribbon stacked on the window's own.
  Handle<SceneObject> stand;
  Handle<gui::Text> StageText;
  /// Optional.
  Handle<gui::Image> backgroundImage;
  Ref<AnimationClip> conAnimIn, conAnimOut;
  /// Optional: the maze's own way in and out, lower, under the maze menu that stands lower than the stage card.
  Ref<AnimationClip> mazeAnimIn, mazeAnimOut;
  /// Seconds. The way out is part of the duration.
  float animOutTime = 0;
  float flagDurationNormal = 2;
  float flagDurationArena = 4;
  float flagDurationSkyTower = 3;
  float flagDurationMaze = 2;
  /// The current show is the arenas' count-down.
  bool isPvpArena = false;
  /// The text of the current show.
  std::string stageName;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override { Hide(); }
  void Update() override;
  /// A dimming window hides the banners' stand.
  bool Covered() const;
  /// Slides the name in, and out after its time.
  void Begin();
  float DurationFor(GameModeType typ) const;
  void After(const std::string& timer, float seconds, void (StageFlagNew::*step)());
  void Slide(const Ref<AnimationClip>& clip, std::string_view sound);
  void SlideOut();
  void Hide();
  void GiveWay(UIPanelType opened);

  float flagDuration_ = 2;
  /// The current show is the maze's.
  bool maze_ = false;
  /// The name waits for the stand to be uncovered.
  bool held_ = false;
  std::string showTimeW_, hideTimeW_;
};

/// The campaign's flag that an animator drives, with the float "speed" and the bool "IsFightBoss".
class StageFlag final : public Component {
  TAVU_REFLECTED(StageFlag);

  void OnFightBossCallback();
  Routine FightBossShowJob();
  Routine ShowPVPResultJob();
  void OnShakeCameraTiming();

  Handle<gui::Text> StageText;
  Handle<gui::Image> flagImage;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnStageShowBeginCallback();
  void SetText(const std::string& text);
  /// The animator, empty when the flag has none.
  Handle<Animator> Restart(bool isFightBoss);

  Handle<Animator> animator_;
};

/// The boss's banner in the campaign and in guild raids. Its animator has the trigger "Play".
class BossFlag final : public Component {
  TAVU_REFLECTED(BossFlag);

  void OnFightBossCallback();
  /// From the boss's arrival to the end of the banner's clip.
  bool Showing() const;

  Handle<SceneObject> gameObj;
  float delayShow = 0.5f;
  float soundDelay = 0.6f;
  std::string soundEvent = "event:/ui/ui_fight_boss";

 private:
  void OnCreated() override;
  void FollowMode();
  Routine FightBossShowJob();

  Handle<Animator> animator_;
  /// Empty once the sequence is over.
  Handle<Job> show_;
};

}  // namespace tavu

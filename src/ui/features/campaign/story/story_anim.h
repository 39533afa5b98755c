#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_graphic.h"
#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"

namespace tavu {

/// The stories of a chapter, and its replay (story part "9" of its animation names).
TAVU_ENUM(UIStoryStateType, None, Finish1, Finish2, Finish3, Finish4, Finish5, Finish6, Finish7, Finish8, Replay);

/// Timed steps on a story picture's skeleton. Each owner has at most one pending step of each name, so a new show
/// drops a pending show and a new hide a pending hide, and either can be cancelled by name, also once its time has come
/// while it still waits for its frame.
namespace StorySkeleton {

/// From the setup pose, with every track cleared.
void Play(SkeletonGraphic& graphic, std::string_view animName, bool loop);
/// Shows the piece with `animName` after `delay` seconds, then loops `nextAnim` from `showDuration` later.
void SetAnimation4StoryShow(SkeletonGraphic& graphic, int trackIndex, std::string animName, bool loop, float delay,
                            std::string nextAnim, float showDuration);
/// Plays `animName` after `delay` seconds on a piece that is showing, and switches it off `showDuration` later.
void SetAnimation4StoryShow4Hide(SkeletonGraphic& graphic, int trackIndex, std::string animName, bool loop, float delay,
                                 float showDuration);
/// Drops a pending show and puts `animName` on track 0 as it is.
void SetAnimation4StoryStop(SkeletonGraphic& graphic, int trackIndex, std::string_view animName, bool loop);
void OnClear(const SkeletonGraphic& graphic);
void OnClear4Hide(const SkeletonGraphic& graphic);
void OnClearAll(const SkeletonGraphic& graphic);

/// Seconds as the timer's milliseconds: truncated, never negative.
std::uint32_t Milliseconds(float seconds);
/// A number that names the owner's timers for as long as it lives.
int NextHashCode();

}  // namespace StorySkeleton

/// "qbrt{chapter}_{id}_{suffix}".
std::string StoryAnimName(int chapterID, std::string_view id, std::string_view suffix);

/// One piece of a chapter's picture.
struct UIStoryStateObjAnim {
  TAVU_REFLECTED_STRUCT(UIStoryStateObjAnim);

  /// Empty without `obj` or a skeleton on it.
  Handle<SkeletonGraphic> skeletonAnim() const;

  std::string animID;
  Handle<SceneObject> obj;
};

/// One story of a chapter: the pieces it brings in, those it takes away, and its own show.
struct UIStoryStateObjNew2 {
  TAVU_REFLECTED_STRUCT(UIStoryStateObjNew2);

  void OnInit(int chapter, float delay, float interval, float showSeconds, std::string idle, std::string show,
              std::string hide);
  void SetShowObjsActive(bool active) const;
  void SetActive4ShowAnim() const { SetShowObjsActive(true); }
  void SetActive4ReplayAnim() const { SetShowObjsActive(false); }
  void SetActive4Replay();
  void SetHideObjInActive() const;
  void SetAnimation4StoryInActive4HideObjs() const { SetHideObjInActive(); }
  void SetAnimation4StoryIdle() const;
  /// New pieces play their show, leaving ones their hide.
  void SetAnimation4StoryShow() const;
  /// The whole story after `delay` seconds, idling `skeletonAnim_Show` later.
  void SetAnimation4StoryShow(float delay);
  void SetAnimation4StoryStop();
  void OnClear();

  std::string NameOf(const UIStoryStateObjAnim& piece, std::string_view suffix) const;
  int HashCode();

  UIStoryStateType animType = UIStoryStateType::None;
  std::vector<UIStoryStateObjAnim> showNews;
  std::vector<UIStoryStateObjAnim> hideOlds;
  std::string anim_Idle, anim_Show, anim_Hide;
  float delay4Anim = 0, interval4Anim = 0, skeletonAnim_Show = 0;
  int chapterID = 0;
  /// Taken at the first timer; 0 until then.
  int hashcode = 0;
};

/// One show-then-idle sequence on one skeleton, made in code. Its pending steps keep it alive.
class UIStoryStateAnim : public std::enable_shared_from_this<UIStoryStateAnim> {
 public:
  /// Starts the show at once; made through `Make` so that its steps can hold it.
  static Ref<UIStoryStateAnim> Make(Handle<SkeletonGraphic> anim, float delay, std::string cur, std::string next,
                                    float skeletonAnim_Show);
  void SetAnimation4StoryShow(float delay, std::string cur, float skeletonAnim_Show, std::string next);
  void ReShow(float delay, std::string cur, float duration_cur, std::string next);
  void OnClear() const;

  int hashcode = StorySkeleton::NextHashCode();
  Handle<SkeletonGraphic> anim;
};

}  // namespace tavu

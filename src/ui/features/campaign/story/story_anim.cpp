/*
 * Runs the timed show, idle and hide animations of a chapter's story pictures on their skeletons.
 * Each phase is a step with a timer name made of a prefix and its owner's number, and a show step
 * arms the following idle or switch-off step only when it runs itself. A shared table of armed
 * steps decides whether a step whose timer has fired may still act, so cancelling has to clear
 * both the table and the timer. The functions on a graphic use its object's id as the number,
 * while a story state or a single sequence takes a negative one. Starting a show or hide again
 * clears the pending steps first, because a name still pending refuses a new step.
 */
#include "ui/features/campaign/story/story_anim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "shell/time_watcher.h"

namespace tavu {

TAVU_REFLECT(UIStoryStateObjAnim, void, animID, obj);
// Only these fields are reflected. The timings, suffixes and chapter come from `OnInit`, and the
// timer number from `HashCode`.
TAVU_REFLECT(UIStoryStateObjNew2, void, animType, showNews, hideOlds);

namespace {

// The owner's number follows these prefixes without a separator. The names still stay apart, since
// no prefix followed by a number spells another prefix followed by a number.
constexpr std::string_view kDelayShow = "SetAnimation4Story_Delay";
constexpr std::string_view kShow = "SetAnimation4Story";
constexpr std::string_view kDelayHide = "SetAnimation4Story_Delay4Hide";
constexpr std::string_view kHide = "SetAnimation4Story4Hide";
constexpr std::string_view kDestroyed =
    "====== tesmaran ===> this gameobject has been destroyed!!! but still access it!!!";
constexpr std::string_view kNoObject = "====== tesmaran ===> TimeWatcher msg 'SetAnimation4Story_Delay' still exist!!!";

std::string TimerName(std::string_view prefix, int hash) { return std::string(prefix) + ToText(hash); }

/// Each armed step by its timer's name. The timer lets a step go when its time comes, and the step then waits for its
/// frame, maybe behind others; a cancel meanwhile must still stop it, or it reaches for a picture whose panel closed.
std::map<std::string, std::uint64_t, std::less<>>& Armed() {
  static std::map<std::string, std::uint64_t, std::less<>> armed;
  return armed;
}

void CancelTimer(std::string_view prefix, int hash) {
  const std::string name = TimerName(prefix, hash);
  // The two removals are independent: a step whose timer has already fired may be gone from the
  // watcher but still be armed here, waiting for its frame. Erasing the entry is what stops that
  // one.
  if (const auto found = Armed().find(name); found != Armed().end()) Armed().erase(found);
  if (TimeWatcher::Instance().ContainKey(name)) TimeWatcher::Instance().RemoveWatcher(name);
}

/// A show, idle or hide step that comes to no time runs at the next frame: the timer refuses 0 ms, and the piece
/// would then never appear or settle.
void AddStep(const std::string& name, float seconds, TimeWatcher::Callback step) {
  // The serial tells two steps of the same name apart. If one has fired and is cancelled while it
  // waits, and a new one is armed under its name, the old one finds a different serial and does
  // nothing.
  static std::uint64_t lastStep = 0;
  const std::uint64_t serial = ++lastStep;
  TimeWatcher& watcher = TimeWatcher::Instance();
  // A name still pending refuses the new step, which then arms nothing.
  const bool taken = watcher.ContainKey(name);
  // The floor follows the time scale, rounded up: a scale of 2.5 gives at least 3 ms, and a scale
  // of 1 or less gives 1 ms.
  const auto least = static_cast<std::uint32_t>(std::ceil(std::max(1.0F, Time::Scale())));
  watcher.AddWatcher(
      name, std::max(StorySkeleton::Milliseconds(seconds), least), false,
      [name, serial, step = std::move(step)] {
        // Cancelled since it fired, or followed by a newer step of its name.
        const auto found = Armed().find(name);
        if (found == Armed().end() || found->second != serial) return;
        // The entry goes before the step runs, so that a step arming its own name again keeps the
        // new entry.
        Armed().erase(found);
        step();
      },
      true);
  // Armed only if this call put the name into the watcher. When the name was pending before, the
  // table keeps the older serial and the older step still runs.
  if (!taken && watcher.ContainKey(name)) Armed()[name] = serial;
}

/// The checks of a delayed step on a graphic that may have gone meanwhile.
bool StillThere(const Handle<SkeletonGraphic>& graphic) {
  // An empty handle and an object in the middle of being destroyed are told apart only by the
  // message; either way the step must not touch the graphic.
  if (!graphic) {
    LogWarning(kDestroyed);
    return false;
  }
  if (graphic->Object().IsBeingDestroyed()) {
    LogWarning(kNoObject);
    return false;
  }
  return true;
}

int HashOf(const SkeletonGraphic& graphic) { return graphic.Object().Id(); }

}  // namespace

namespace StorySkeleton {

std::uint32_t Milliseconds(float seconds) {
  // Truncation drops parts of a millisecond: 0.25 s gives 250, and 0.0005 s gives 0. The sign is
  // checked before the cast, because converting a negative float to an unsigned type is undefined.
  const float milliseconds = std::trunc(seconds * 1000);
  return milliseconds <= 0 ? 0 : static_cast<std::uint32_t>(milliseconds);
}

int NextHashCode() {
  // Below 0, apart from the objects' ids that name the graphics' timers.
  static int next = 0;
  // The first owner gets -1, the next -2. As 0 is not handed out, `UIStoryStateObjNew2` can use it
  // for "no number yet".
  return --next;
}

void Play(SkeletonGraphic& graphic, std::string_view animName, bool loop) {
  // Without an animation state nothing is touched, not even the pose.
  if (!graphic.HasAnimationState()) return;
  graphic.SetToSetupPose();
  graphic.ClearTracks();
  graphic.SetAnimation(0, animName, loop);
}

void SetAnimation4StoryShow(SkeletonGraphic& graphic, int trackIndex, std::string animName, bool loop, float delay,
                            std::string nextAnim, float showDuration) {
  // Both show steps go, the waiting one and the following idle. Otherwise `AddStep` would refuse
  // the new show, or the old idle would cut into it.
  OnClear(graphic);
  const int hash = HashOf(graphic);
  // The steps outlive this call, so they hold a handle they can test and not the reference.
  const Handle<SkeletonGraphic> held(&graphic);
  AddStep(TimerName(kDelayShow, hash), delay, [=] {
    if (!StillThere(held)) return;
    // Switched on before the animation state is checked, so a piece without one still appears, but
    // plays nothing and gets no idle step.
    held->Object().SetActive(true);
    if (!held->HasAnimationState()) return;
    held->ClearTracks();
    held->SetAnimation(trackIndex, animName, loop);
    held->SetToSetupPose();
    // The duration counts from the moment the show runs. With a delay of 0.5 s and a duration of
    // 1.2 s, the idle is due about 1.7 s after the call.
    AddStep(TimerName(kShow, hash), showDuration, [=] {
      if (held) held->SetAnimation(0, nextAnim, true);
    });
  });
}

void SetAnimation4StoryShow4Hide(SkeletonGraphic& graphic, int trackIndex, std::string animName, bool loop, float delay,
                                 float showDuration) {
  // Hides have timer names of their own, so this leaves a pending show of the same graphic alone.
  // A piece that one story brings in and a later one takes away needs both pending together.
  OnClear4Hide(graphic);
  const int hash = HashOf(graphic);
  const Handle<SkeletonGraphic> held(&graphic);
  AddStep(TimerName(kDelayHide, hash), delay, [=] {
    // An inactive piece stays unseen: the hide doesn't switch it on.
    if (!StillThere(held) || !held->HasAnimationState()) return;
    held->ClearTracks();
    held->SetAnimation(trackIndex, animName, loop);
    held->SetToSetupPose();
    AddStep(TimerName(kHide, hash), showDuration, [=] {
      if (held && !held->Object().IsBeingDestroyed()) held->Object().SetActive(false);
    });
  });
}

void SetAnimation4StoryStop(SkeletonGraphic& graphic, int /*trackIndex*/, std::string_view animName, bool loop) {
  // A pending hide stays armed. The animation is then set without the pose reset and track
  // clearing that `Play` does.
  OnClear(graphic);
  if (graphic.HasAnimationState()) graphic.SetAnimation(0, animName, loop);
}

void OnClear(const SkeletonGraphic& graphic) {
  CancelTimer(kDelayShow, HashOf(graphic));
  CancelTimer(kShow, HashOf(graphic));
}

void OnClear4Hide(const SkeletonGraphic& graphic) {
  CancelTimer(kDelayHide, HashOf(graphic));
  CancelTimer(kHide, HashOf(graphic));
}

void OnClearAll(const SkeletonGraphic& graphic) {
  OnClear(graphic);
  OnClear4Hide(graphic);
}

}  // namespace StorySkeleton

std::string StoryAnimName(int chapterID, std::string_view id, std::string_view suffix) {
  // Chapter 3, id "2" and suffix "idle" give "qbrt3_2_idle".
  return "qbrt" + ToText(chapterID) + "_" + std::string(id) + "_" + std::string(suffix);
}

Handle<SkeletonGraphic> UIStoryStateObjAnim::skeletonAnim() const {
  return obj ? obj->GetComponent<SkeletonGraphic>() : nullptr;
}

void UIStoryStateObjNew2::OnInit(int chapter, float delay, float interval, float showSeconds, std::string idle,
                                 std::string show, std::string hide) {
  // The chapter and suffixes must be set before anything plays, since `NameOf` builds the
  // animation names from them. The timer number is left alone, so steps armed before a repeated
  // call can still be cancelled.
  chapterID = chapter;
  delay4Anim = delay;
  interval4Anim = interval;
  skeletonAnim_Show = showSeconds;
  anim_Idle = std::move(idle);
  anim_Show = std::move(show);
  anim_Hide = std::move(hide);
}

void UIStoryStateObjNew2::SetShowObjsActive(bool active) const {
  for (const UIStoryStateObjAnim& piece : showNews) {
    if (piece.obj) piece.obj->SetActive(active);
  }
}

void UIStoryStateObjNew2::SetActive4Replay() {
  // The pending show is cancelled first, or it would switch the pieces back on after they were
  // hidden.
  OnClear();
  SetActive4ReplayAnim();
}

void UIStoryStateObjNew2::SetHideObjInActive() const {
  for (const UIStoryStateObjAnim& piece : hideOlds) {
    if (piece.obj) piece.obj->SetActive(false);
  }
}

std::string UIStoryStateObjNew2::NameOf(const UIStoryStateObjAnim& piece, std::string_view suffix) const {
  return StoryAnimName(chapterID, piece.animID, suffix);
}

void UIStoryStateObjNew2::SetAnimation4StoryIdle() const {
  for (const UIStoryStateObjAnim& piece : showNews) {
    if (const auto graphic = piece.skeletonAnim()) StorySkeleton::Play(*graphic, NameOf(piece, anim_Idle), true);
  }
}

void UIStoryStateObjNew2::SetAnimation4StoryShow() const {
  for (const UIStoryStateObjAnim& piece : showNews) {
    if (const auto graphic = piece.skeletonAnim()) StorySkeleton::Play(*graphic, NameOf(piece, anim_Show), false);
  }
  // The leaving pieces stay active while their hide plays; the idle step of the delayed show
  // switches them off.
  for (const UIStoryStateObjAnim& piece : hideOlds) {
    if (const auto graphic = piece.skeletonAnim()) StorySkeleton::Play(*graphic, NameOf(piece, anim_Hide), false);
  }
}

void UIStoryStateObjNew2::SetAnimation4StoryShow(float delay) {
  // One pair of timers serves the whole story, so this drops an earlier run of all its pieces
  // together.
  OnClear();
  const int hash = HashCode();
  // The steps hold their own copy, so that they run even once the chapter's list is emptied.
  AddStep(TimerName(kDelayShow, hash), delay, [state = *this, hash] {
    state.SetActive4ShowAnim();
    state.SetAnimation4StoryShow();
    AddStep(TimerName(kShow, hash), state.skeletonAnim_Show, [state] {
      // Runs `skeletonAnim_Show` seconds after the show began: the new pieces start looping and
      // only now do the old ones disappear.
      state.SetAnimation4StoryIdle();
      state.SetAnimation4StoryInActive4HideObjs();
    });
  });
}

void UIStoryStateObjNew2::SetAnimation4StoryStop() {
  // Cancelling also drops the step that would switch off the leaving pieces; only the new pieces
  // are touched here.
  OnClear();
  SetAnimation4StoryIdle();
}

void UIStoryStateObjNew2::OnClear() {
  CancelTimer(kDelayShow, HashCode());
  CancelTimer(kShow, HashCode());
}

int UIStoryStateObjNew2::HashCode() {
  // A copy made before the first call takes a number of its own, while one made afterwards shares
  // the timers of its source.
  if (hashcode == 0) hashcode = StorySkeleton::NextHashCode();
  return hashcode;
}

Ref<UIStoryStateAnim> UIStoryStateAnim::Make(Handle<SkeletonGraphic> anim, float delay, std::string cur,
                                             std::string next, float skeletonAnim_Show) {
  Ref<UIStoryStateAnim> made = MakeRef<UIStoryStateAnim>();
  made->anim = anim;
  made->SetAnimation4StoryShow(delay, std::move(cur), skeletonAnim_Show, std::move(next));
  return made;
}

void UIStoryStateAnim::SetAnimation4StoryShow(float delay, std::string cur, float skeletonAnim_Show, std::string next) {
  // Its steps hold it; only `OnClear` and `ReShow` cancel them.
  const Ref<UIStoryStateAnim> self = RefTo(this);
  // While an earlier delay step is pending, this one is refused and the earlier show runs on, so a
  // restart has to go through `ReShow`, which clears first.
  AddStep(TimerName(kDelayShow, hashcode), delay, [self, cur, skeletonAnim_Show, next] {
    if (!self->anim || self->anim->Object().IsBeingDestroyed()) return;
    if (!self->anim->Object().ActiveSelf()) self->anim->Object().SetActive(true);
    StorySkeleton::Play(*self->anim, cur, false);
    AddStep(TimerName(kShow, self->hashcode), skeletonAnim_Show, [self, next] {
      if (self->anim) StorySkeleton::Play(*self->anim, next, true);
    });
  });
}

void UIStoryStateAnim::ReShow(float delay, std::string cur, float duration_cur, std::string next) {
  if (!anim) return;
  OnClear();
  // Hidden until the delay has passed; the show step switches the object on again.
  anim->Object().SetActive(false);
  SetAnimation4StoryShow(delay, std::move(cur), duration_cur, std::move(next));
}

void UIStoryStateAnim::OnClear() const {
  CancelTimer(kDelayShow, hashcode);
  CancelTimer(kShow, hashcode);
}

}  // namespace tavu

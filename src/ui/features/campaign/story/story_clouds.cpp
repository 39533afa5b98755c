/*
 * Shows the picture of a campaign chapter and animates its stories as they are finished. A host
 * loads each chapter's picture once, keeps it, and forwards updates, replays and stops to the
 * manager found on the current one, so `Init` has to come before them. An update gives a manager
 * two counts: stories up to the server's count are put in their finished state at once, and those
 * between it and the client's count play their shows one after another, with a timer that calls
 * the completion callback. The four managers differ in how a picture is built: one skeleton per
 * story, story states with one timer pair each, story states timed piece by piece, or a single
 * skeleton for the whole chapter. `OnEnd` cancels pending steps and timers, which would otherwise
 * outlast the view.
 */
#include "ui/features/campaign/story/story_clouds.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/module_asset.h"

namespace tavu {

TAVU_REFLECT(UIStoryChapterCloudsMgr, Component, root);
TAVU_REFLECT(UIStoryChapterMgrBase, Component, interval4Anim, delay4Anim, skeletonAnim_Show);
TAVU_REFLECT(UIStoryCharpterCloudMgr, UIStoryChapterMgrBase, clouds);
TAVU_REFLECT(UIStoryCharpterCloudMgrNew1, UIStoryChapterMgrBase, clouds, animEnd_Idle, animEnd_Show, animEnd_Hide);
TAVU_REFLECT(UIStoryCharpterCloudMgrNew2, UIStoryChapterMgrBase, clouds, animEnd_Idle, animEnd_Show, animEnd_Hide);
TAVU_REFLECT(UIStoryCharpterCloudMgrNew3, UIStoryChapterMgrBase, animatorGo, skeletonAnim_Idle, all4Anim, animEnd_Idle,
             animEnd_Show);

namespace {

constexpr std::string_view kPicturePrefix = "UI_ChapterPuzzle";
constexpr std::string_view kCompletionPrefix = "HACKToAutoPlayChapterSharePic";
constexpr std::string_view kNoClouds = "======= tesmaran ===> no clouds for story chapter !!!";
constexpr std::string_view kImpossible =
    "====== tesmaran ===> clientCompleteStorysCount < serverCompleteStorysCount : is impossible!!!";
constexpr std::string_view kNoSkeleton = "====== tesmaran ===> no skeleton animation for story {} {}";
constexpr std::string_view kNoAnimator = "======= tesmaran ===> no anims game object for cur chapter !!!";
constexpr std::string_view kReplayStory = "9";

/// The stories from the first to `count`, as far as the template lists them.
int Bounded(int count, std::size_t listed) { return std::min(count, static_cast<int>(listed)); }

}  // namespace

// The host.

void UIStoryChapterCloudsMgr::Init(int idx) {
  // 0 means no chapter has been shown yet. The previous picture is stopped and switched off but
  // stays in `clouds_`, so turning back to it loads nothing.
  if (chapterID_ != 0) {
    if (const Handle<SceneObject> shown = Picture(chapterID_)) {
      if (cloudMgr_) cloudMgr_->StopAll();
      shown->SetActive(false);
    }
  }
  // The index counts from 0 and chapters from 1: index 0 shows "UI_ChapterPuzzle1".
  chapterID_ = idx + 1;
  CheckLoadChapter(chapterID_);
  // Cleared before the lookup, so that a chapter without a picture doesn't keep driving the
  // previous chapter's manager.
  cloudMgr_ = nullptr;
  if (const Handle<SceneObject> picture = Picture(chapterID_)) {
    picture->SetActive(true);
    cloudMgr_ = picture->GetComponent<IStoryChapterMgr>();
  }
}

void UIStoryChapterCloudsMgr::CheckLoadChapter(int chapter) {
  // Only loaded pictures are recorded. A missing template is therefore looked up, and warned of,
  // again at each `Init` of that chapter.
  if (clouds_.contains(chapter)) return;
  const std::string name = std::string(kPicturePrefix) + ToText(chapter);
  // A chapter without a picture shows none; the cell works without it.
  if (!Module_Asset::GetTemplateRef(name)) {
    LogWarning("No picture {} for the story chapter", name);
    return;
  }
  const Handle<SceneObject> picture = Module_Asset::LoadTemplate(name, root ? root : Handle<SceneObject>(&Object()));
  if (!picture) return;
  // Scale and anchored position are set here, so the picture sits at its anchors in full size
  // whatever values the template carries.
  picture->GetTransform().SetLocalScale({1, 1, 1});
  if (const auto rect = picture->GetComponent<gui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  clouds_[chapter] = picture;
}

Handle<SceneObject> UIStoryChapterCloudsMgr::Picture(int chapter) const {
  const auto found = clouds_.find(chapter);
  return found == clouds_.end() ? nullptr : found->second;
}

void UIStoryChapterCloudsMgr::OnUpdate(int curServerFinish, int curClientFinish, int max,
                                       std::function<void()> callback) {
  // Without a manager the callback is dropped and not called, so a caller can't count on it for a
  // chapter that has no picture.
  if (cloudMgr_) cloudMgr_->OnUpdate(curServerFinish, curClientFinish, max, chapterID_, std::move(callback));
}

void UIStoryChapterCloudsMgr::PlayMovie() {
  if (cloudMgr_) cloudMgr_->ReplayAllAnims();
}

void UIStoryChapterCloudsMgr::StopAll() {
  if (cloudMgr_) cloudMgr_->StopAll();
}

void UIStoryChapterCloudsMgr::OnEnd() {
  // A chapter turned away from goes with the view too, and may still have steps pending: a hide, which its stop
  // leaves to run.
  for (const auto& [chapter, picture] : clouds_) {
    if (const Handle<IStoryChapterMgr> manager = picture ? picture->GetComponent<IStoryChapterMgr>() : nullptr) {
      manager->OnEnd();
    }
  }
  // Back to the state before the first `Init`: with 0 the next one has no previous picture to
  // stop, and with the map emptied it loads afresh.
  cloudMgr_ = nullptr;
  chapterID_ = 0;
  // The pictures stay under the root, with the cell's view.
  clouds_.clear();
}

// What the first three managers share.

void UIStoryChapterMgrBase::OnCreated() { timeWatcherNotify = std::string(kCompletionPrefix) + ToText(Object().Id()); }

void UIStoryChapterMgrBase::Remember(int chapter, int max, std::function<void()> callback) {
  // Animation names are built from the chapter, and replay and stop take their range from the
  // maximum, so this has to run before either count is applied.
  chapterID = chapter;
  maxCount = max;
  onCompletePlayedAnims = std::move(callback);
}

void UIStoryChapterMgrBase::OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                                     std::function<void()> callback) {
  Remember(chapter, max, std::move(callback));
  if (max > 0) {
    // The server part settles the finished stories and switches off what the later ones bring in.
    // The client part then arms the shows for the stories in between.
    UpdateServerRecordStory(curServerFinish);
    UpdateClientRecordStory(cutClientFinish, curServerFinish);
  }
  // With equal counts there is nothing to play: this update starts no timer and the callback is
  // only kept.
  if (curServerFinish == cutClientFinish) return;
  const float seconds =
      skeletonAnim_Show + delay4Anim + static_cast<float>(cutClientFinish - curServerFinish - 1) * interval4Anim;
  // Each story finished after the last count starts this timer: a normal step, so it is traced, not warned of.
  if (logsCompletionTime_) LogInfo("========================== t: {}", seconds);
  StartCompletion(seconds);
}

void UIStoryChapterMgrBase::CancelCompletion() const {
  if (TimeWatcher::Instance().ContainKey(timeWatcherNotify)) TimeWatcher::Instance().RemoveWatcher(timeWatcherNotify);
}

void UIStoryChapterMgrBase::StartCompletion(float seconds) {
  // Only the latest update's timer counts; a running one is replaced, not added to.
  CancelCompletion();
  TimeWatcher::Instance().AddWatcher(timeWatcherNotify, StorySkeleton::Milliseconds(seconds), false,
                                     WhileAlive(this, &UIStoryChapterMgrBase::OnCompletion));
}

void UIStoryChapterMgrBase::OnCompletion() {
  // Removed before the callback, which may start a new completion under the same name; removing
  // afterwards would take that one away.
  TimeWatcher::Instance().RemoveWatcher(timeWatcherNotify);
  if (onCompletePlayedAnims) onCompletePlayedAnims();
}

// One picture per story.

void UIStoryCharpterCloudMgr::OnCreated() {
  if (clouds.empty()) LogWarning(kNoClouds);
  // The base part must still run: it builds the completion timer's name from this object's id,
  // which keeps the timers of different pictures apart.
  UIStoryChapterMgrBase::OnCreated();
}

std::string UIStoryCharpterCloudMgr::Name(int story, std::string_view suffix) const {
  // `story` counts from 1, while the list counts from 0, so callers pass `index + 1`.
  return StoryAnimName(chapterID, ToText(story), suffix);
}

void UIStoryCharpterCloudMgr::UpdateServerRecordStory(int server) {
  // The whole list is walked, so the pictures past the count are switched off as well. With a
  // count of 2, the first two loop the idles of stories 1 and 2 and the rest go dark; with 0, all
  // do.
  for (int index = 0; index < std::ssize(clouds); ++index) {
    const Handle<SceneObject>& picture = clouds[index];
    if (!picture) continue;
    picture->SetActive(index < server);
    if (index >= server) continue;
    if (const auto graphic = picture->GetComponent<SkeletonGraphic>(); graphic && graphic->HasAnimationState()) {
      graphic->SetAnimation(0, Name(index + 1, "idle"), true);
    }
  }
}

void UIStoryCharpterCloudMgr::ShowStory(int index, float delay) {
  // The index isn't checked here; callers keep it in range through `Bounded`.
  const Handle<SceneObject>& picture = clouds[index];
  if (!picture) return;
  skeletonAnim = picture->GetComponent<SkeletonGraphic>();
  if (!skeletonAnim) {
    LogError(kNoSkeleton, index + 1, Object().Name());
    // With no skeleton there is nothing to time, so the picture appears at once and doesn't wait
    // for the delay.
    picture->SetActive(true);
    return;
  }
  StorySkeleton::SetAnimation4StoryShow(*skeletonAnim, 0, Name(index + 1, "show"), false, delay,
                                        Name(index + 1, "idle"), skeletonAnim_Show);
}

void UIStoryCharpterCloudMgr::UpdateClientRecordStory(int client, int server) {
  if (client < server) {
    LogError(kImpossible);
    return;
  }
  for (int index = server; index < Bounded(client, clouds.size()); ++index) {
    // The wait grows with the story's place in the chapter, not with its place among the new ones.
    // With a delay of 0.5 s, an interval of 0.3 s and counts 2 and 4, indexes 2 and 3 start after
    // 1.4 s and 1.7 s.
    ShowStory(index, delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgr::ReplayAllAnims() {
  // Pending shows are dropped first, then each picture is hidden until its own step switches it
  // on. The replay covers the whole chapter up to `maxCount`, whatever has been finished, and
  // starts no completion timer.
  StopAll();
  if (maxCount < 1) return;
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    if (clouds[index]) clouds[index]->SetActive(false);
    ShowStory(index, delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgr::StopAll() {
  if (maxCount < 1) return;
  // Puts the pictures on their idle without switching them on, so one still waiting for its show
  // stays hidden. The completion timer runs on; `OnEnd` or a new start cancels it.
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    const Handle<SceneObject>& picture = clouds[index];
    if (!picture) continue;
    skeletonAnim = picture->GetComponent<SkeletonGraphic>();
    if (!skeletonAnim) {
      LogError(kNoSkeleton, index + 1, Object().Name());
      picture->SetActive(true);
      continue;
    }
    StorySkeleton::SetAnimation4StoryStop(*skeletonAnim, 0, Name(index + 1, "idle"), true);
  }
}

// The cell's view goes with the panel, and the pictures with it: their pending steps end here.
void UIStoryCharpterCloudMgr::OnEnd() {
  CancelCompletion();
  for (const Handle<SceneObject>& picture : clouds) {
    if (const auto graphic = picture ? picture->GetComponent<SkeletonGraphic>() : nullptr) {
      StorySkeleton::OnClearAll(*graphic);
    }
  }
}

// Story states, each running its own show.

void UIStoryCharpterCloudMgrNew1::OnCreated() {
  if (clouds.empty()) LogWarning(kNoClouds);
  UIStoryChapterMgrBase::OnCreated();
}

void UIStoryCharpterCloudMgrNew1::OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                                           std::function<void()> callback) {
  for (UIStoryStateObjNew2& story : clouds) {
    // The states need the chapter and suffixes before the base update, which already plays idles
    // by name.
    story.OnInit(chapter, delay4Anim, interval4Anim, skeletonAnim_Show, animEnd_Idle, animEnd_Show, animEnd_Hide);
  }
  UIStoryChapterMgrBase::OnUpdate(curServerFinish, cutClientFinish, max, chapter, std::move(callback));
}

void UIStoryCharpterCloudMgrNew1::UpdateServerRecordStory(int server) {
  // Story order matters: a piece brought in by story 1 and taken away by story 2 is switched on in
  // the first round and off in the second, so with a count of 2 it ends hidden.
  for (int index = 0; index < std::ssize(clouds); ++index) {
    UIStoryStateObjNew2& story = clouds[index];
    if (index < server) {
      story.SetShowObjsActive(true);
      story.SetAnimation4StoryIdle();
      story.SetHideObjInActive();
    } else {
      // Only what the unfinished story would bring in is hidden. The pieces it would take away
      // stay as the earlier stories left them.
      story.SetShowObjsActive(false);
    }
  }
}

void UIStoryCharpterCloudMgrNew1::UpdateClientRecordStory(int client, int server) {
  if (client < server) {
    LogError(kImpossible);
    return;
  }
  for (int index = server; index < Bounded(client, clouds.size()); ++index) {
    clouds[index].SetAnimation4StoryShow(delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgrNew1::ReplayAllAnims() {
  if (maxCount < 1) return;
  const int count = Bounded(maxCount, clouds.size());
  // Pending shows are cancelled and the new pieces hidden for all stories, then each story is
  // armed with its own delay.
  for (int index = 0; index < count; ++index) clouds[index].SetActive4Replay();
  for (int index = 0; index < count; ++index) {
    clouds[index].SetAnimation4StoryShow(delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgrNew1::StopAll() {
  // A maximum of 0 or less gives a bound the index never gets below, so nothing is touched.
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) clouds[index].SetAnimation4StoryStop();
}

void UIStoryCharpterCloudMgrNew1::OnEnd() {
  CancelCompletion();
  // The timers must be cancelled before the list is cleared: their steps hold copies of the states
  // and would run on without it, and the numbers that name them would be lost.
  for (UIStoryStateObjNew2& story : clouds) story.OnClear();
  clouds.clear();
}

// Story states timed piece by piece.

void UIStoryCharpterCloudMgrNew2::OnCreated() {
  if (clouds.empty()) LogWarning(kNoClouds);
  UIStoryChapterMgrBase::OnCreated();
}

void UIStoryCharpterCloudMgrNew2::UpdateServerRecordStory(int server) {
  for (int index = 0; index < std::ssize(clouds); ++index) {
    const UIStoryStateObjNew2& story = clouds[index];
    for (const UIStoryStateObjAnim& piece : story.showNews) {
      if (!piece.obj) continue;
      // Here each piece is switched and animated by itself, and a piece without a skeleton still
      // follows the count.
      piece.obj->SetActive(index < server);
      const auto graphic = piece.skeletonAnim();
      if (index < server && graphic && graphic->HasAnimationState()) {
        graphic->SetAnimation(0, StoryAnimName(chapterID, piece.animID, animEnd_Idle), true);
      }
    }
    // An unfinished story hasn't taken its old pieces away yet, so they are left alone.
    if (index >= server) continue;
    for (const UIStoryStateObjAnim& piece : story.hideOlds) {
      if (piece.obj) piece.obj->SetActive(false);
    }
  }
}

void UIStoryCharpterCloudMgrNew2::ShowStory(int index, float delay) {
  // Each piece has timers of its own, named by its object. If two stories bring in the same piece,
  // the later call replaces the earlier one's pending show.
  for (const UIStoryStateObjAnim& piece : clouds[index].showNews) {
    const auto graphic = piece.skeletonAnim();
    if (!graphic) continue;
    // These members hold the names of the last piece handled; the steps keep their own copies, so
    // overwriting them in the next round does no harm.
    animName = StoryAnimName(chapterID, piece.animID, animEnd_Show);
    nextAnim = StoryAnimName(chapterID, piece.animID, animEnd_Idle);
    StorySkeleton::SetAnimation4StoryShow(*graphic, 0, animName, false, delay, nextAnim, skeletonAnim_Show);
  }
  for (const UIStoryStateObjAnim& piece : clouds[index].hideOlds) {
    const auto graphic = piece.skeletonAnim();
    if (!graphic) continue;
    animName = StoryAnimName(chapterID, piece.animID, animEnd_Hide);
    // The hide has the same delay as the show above, so the exchange starts together. It may be
    // pending beside that piece's own show from an earlier story, under a different timer name.
    StorySkeleton::SetAnimation4StoryShow4Hide(*graphic, 0, animName, false, delay, skeletonAnim_Show);
  }
}

void UIStoryCharpterCloudMgrNew2::UpdateClientRecordStory(int client, int server) {
  // The client's count may run ahead of the server's but not fall behind it. If it does, no show
  // is armed.
  if (client < server) {
    LogError(kImpossible);
    return;
  }
  for (int index = server; index < Bounded(client, clouds.size()); ++index) {
    ShowStory(index, delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgrNew2::ReSetAll() {
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    for (const UIStoryStateObjAnim& piece : clouds[index].showNews) {
      // Clears hides too: one left from before could switch a piece off in the middle of the
      // replay.
      if (const auto graphic = piece.skeletonAnim()) StorySkeleton::OnClearAll(*graphic);
      if (piece.obj) piece.obj->SetActive(false);
    }
  }
}

void UIStoryCharpterCloudMgrNew2::ReplayAllAnims() {
  // Resetting comes first, since it cancels the very timers that `ShowStory` arms below.
  ReSetAll();
  if (maxCount <= 0) return;
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    ShowStory(index, delay4Anim + static_cast<float>(index + 1) * interval4Anim);
  }
}

void UIStoryCharpterCloudMgrNew2::StopAll() {
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    for (const UIStoryStateObjAnim& piece : clouds[index].showNews) {
      if (const auto graphic = piece.skeletonAnim()) {
        // Drops the piece's pending show but not its hide. The loop below switches the leaving
        // pieces off directly, without waiting for that step.
        StorySkeleton::SetAnimation4StoryStop(*graphic, 0, StoryAnimName(chapterID, piece.animID, animEnd_Idle), true);
      }
    }
    for (const UIStoryStateObjAnim& piece : clouds[index].hideOlds) {
      if (piece.obj) piece.obj->SetActive(false);
    }
  }
}

void UIStoryCharpterCloudMgrNew2::OnEnd() {
  CancelCompletion();
  // A piece that a later story takes away has its hide pending too, and goes with the view.
  for (const UIStoryStateObjNew2& story : clouds) {
    // Has to come before the pieces are destroyed below, because the skeleton is looked up through
    // the piece's object.
    for (const UIStoryStateObjAnim& piece : story.hideOlds) {
      if (const auto graphic = piece.skeletonAnim()) StorySkeleton::OnClearAll(*graphic);
    }
  }
  for (int index = 0; index < Bounded(maxCount, clouds.size()); ++index) {
    for (const UIStoryStateObjAnim& piece : clouds[index].showNews) {
      if (const auto graphic = piece.skeletonAnim()) StorySkeleton::OnClearAll(*graphic);
      // The steps are cancelled before the object goes. This manager destroys the pieces its
      // stories brought in, where the other managers only stop their animations.
      if (piece.obj) piece.obj->Destroy();
    }
  }
  clouds.clear();
}

// One skeleton for the whole chapter.

Handle<SkeletonGraphic> UIStoryCharpterCloudMgrNew3::animator() {
  if (!animatorGo) {
    LogError(kNoAnimator);
    return animator_;
  }
  // Looked up once and kept; while the lookup finds nothing, the next call tries again.
  if (!animator_) animator_ = animatorGo->GetComponent<SkeletonGraphic>();
  return animator_;
}

void UIStoryCharpterCloudMgrNew3::OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                                           std::function<void()> callback) {
  // Comes before the early returns, so that even an update with unchanged counts replaces the
  // chapter and callback.
  Remember(chapter, max, std::move(callback));
  if (max < 1) return;
  // Repeating the same counts must not restart a show that is already running. `OnEnd` sets both
  // to -1, so the first update after it gets through even with counts of 0.
  if (cutClientFinish == clientCompleteStorysCount && curServerFinish == serverCount) return;
  // Without the picture's skeleton there is nothing to show.
  if (!animatorGo) {
    LogError(kNoAnimator);
    return;
  }
  // Stored only once the picture is known to be there; otherwise a later update with the same
  // counts would be skipped as already shown.
  clientCompleteStorysCount = cutClientFinish;
  serverCount = curServerFinish;
  UpdateExistingRecordStory(curServerFinish);
  if (curServerFinish == cutClientFinish) return;
  UpdateClientRecordStory(cutClientFinish, curServerFinish);
  // Ends one idle after the last show. With a delay of 0.5 s, interval 0.3 s, show 2 s, idle 1 s
  // and counts 1 and 3, story 2 starts at 0.5 s and story 3 at 1.8 s; its show ends at 3.8 s and
  // the timer fires at 4.8 s.
  StartCompletion(skeletonAnim_Idle + skeletonAnim_Show + delay4Anim +
                  static_cast<float>(cutClientFinish - curServerFinish - 1) * (interval4Anim + skeletonAnim_Idle));
}

void UIStoryCharpterCloudMgrNew3::UpdateExistingRecordStory(int server) {
  // One skeleton carries the whole picture, so only the latest finished story's idle is played: a
  // count of 3 plays story 3's. With 0 there is none to play.
  if (server < 1) return;
  if (!animatorGo->ActiveSelf()) animatorGo->SetActive(true);
  if (const auto graphic = animator()) {
    StorySkeleton::Play(*graphic, StoryAnimName(chapterID, ToText(server), animEnd_Idle), true);
  }
}

void UIStoryCharpterCloudMgrNew3::UpdateClientRecordStory(int client, int server) {
  if (client < server) {
    LogError("====== tesmaran ===> clientCompleteStorysCount:{} < serverCompleteStorysCount{} : is impossible!!!",
             client, server);
    return;
  }
  if (client == server) return;
  if (!animatorGo->ActiveSelf()) animatorGo->SetActive(true);
  isStartPlay = false;
  for (int after = 0; server + after + 1 <= client; ++after) {
    const int story = server + after + 1;
    isStartPlay = true;
    showAnim = StoryAnimName(chapterID, ToText(story), animEnd_Show);
    idleAnim = StoryAnimName(chapterID, ToText(story), animEnd_Idle);
    // The wait counts from the first new story, which needs only `delay4Anim`. Each later one also
    // leaves room for the interval and an idle.
    const float delay = delay4Anim + static_cast<float>(after) * (interval4Anim + skeletonAnim_Idle);
    const auto key = static_cast<UIStoryStateType>(story);
    if (const auto found = anims.find(key); found != anims.end()) {
      found->second->ReShow(delay, showAnim, skeletonAnim_Show, idleAnim);
    }
    anims[key] = UIStoryStateAnim::Make(animator(), delay, showAnim, idleAnim, skeletonAnim_Show);
  }
  // Sent once for the whole run, not per story. The flag stays set so that `OnCompletion` can send
  // the matching `false`.
  if (isStartPlay) UINotifyMgr::Broadcast(Events::UIMapStoryPlayingAnim, true);
}

void UIStoryCharpterCloudMgrNew3::OnCompletion() {
  TimeWatcher::Instance().RemoveWatcher(timeWatcherNotify);
  if (isStartPlay) {
    // Cleared before the broadcast, so `false` goes out once per run, and listeners hear it before
    // the callback is called.
    isStartPlay = false;
    UINotifyMgr::Broadcast(Events::UIMapStoryPlayingAnim, false);
  }
  if (onCompletePlayedAnims) onCompletePlayedAnims();
}

void UIStoryCharpterCloudMgrNew3::ReplayAllAnims() {
  showAnim = StoryAnimName(chapterID, kReplayStory, animEnd_Show);
  idleAnim = StoryAnimName(chapterID, kReplayStory, animEnd_Idle);
  if (const auto found = anims.find(UIStoryStateType::Replay); found != anims.end()) {
    // Erasing the entry alone wouldn't stop an earlier replay, because its pending steps hold the
    // sequence.
    found->second->OnClear();
    anims.erase(found);
  }
  // One animation replays the whole chapter, so a single sequence is enough, and `all4Anim` takes
  // the place of the single story's show time before the idle.
  anims[UIStoryStateType::Replay] = UIStoryStateAnim::Make(animator(), delay4Anim, showAnim, idleAnim, all4Anim);
}

void UIStoryCharpterCloudMgrNew3::StopAll() {
  if (chapterID == -1) return;
  // The whole chapter's idle is right only when all is finished on both sides, such as a maximum,
  // server and client count of 7. In any other state the skeleton is left as it is.
  if (maxCount != serverCount || serverCount != clientCompleteStorysCount) return;
  if (const auto graphic = animator()) {
    StorySkeleton::Play(*graphic, StoryAnimName(chapterID, kReplayStory, animEnd_Idle), true);
  }
}

void UIStoryCharpterCloudMgrNew3::OnEnd() {
  CancelCompletion();
  // Cancelled before the map lets go of the sequences, since their steps would keep them alive and
  // playing.
  for (const auto& [story, anim] : anims) anim->OnClear();
  anims.clear();
  // -1 and not 0, because 0 is a real count; it also tells `StopAll` that no chapter is set.
  chapterID = clientCompleteStorysCount = serverCount = -1;
}

void RegisterStoryPictures() {
  RegisterTypes<UIStoryChapterCloudsMgr, UIStoryCharpterCloudMgr, UIStoryCharpterCloudMgrNew1,
                UIStoryCharpterCloudMgrNew2, UIStoryCharpterCloudMgrNew3>();
}

}  // namespace tavu

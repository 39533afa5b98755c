#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/features/campaign/story/story_anim.h"

namespace tavu {

/// What a chapter picture's story manager does with the two counts of the chapter's stories: those the server has
/// recorded show at rest, those reached since come in one after another, and `callback` runs once after them.
class IStoryChapterMgr {
 public:
  virtual ~IStoryChapterMgr() = default;
  virtual void OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapterID,
                        std::function<void()> callback) = 0;
  virtual void ReplayAllAnims() = 0;
  virtual void StopAll() = 0;
  virtual void OnEnd() = 0;
};

/// Loads each chapter's picture once under `root`, shows the current one and hands its manager the counts.
class UIStoryChapterCloudsMgr final : public Component {
  TAVU_REFLECTED(UIStoryChapterCloudsMgr);

  void Init(int idx);
  void CheckLoadChapter(int chapter);
  void OnUpdate(int curServerFinish, int curClientFinish, int max, std::function<void()> callback);
  void PlayMovie();
  void StopAll();
  void OnEnd();
  int chapterID() const { return chapterID_; }
  /// The chapter picture loaded for that chapter; empty when none is.
  Handle<SceneObject> Picture(int chapter) const;

  Handle<SceneObject> root;

 private:
  std::map<int, Handle<SceneObject>> clouds_;
  Handle<IStoryChapterMgr> cloudMgr_;
  int chapterID_ = 0;
};

/// What the first three managers share: the timing and the completion timer.
class UIStoryChapterMgrBase : public Component, public IStoryChapterMgr {
  TAVU_REFLECTED(UIStoryChapterMgrBase);

  float interval4Anim = 0.5F;
  float delay4Anim = 0;
  float skeletonAnim_Show = 0.5F;

  std::string timeWatcherNotify;
  int chapterID = -1;
  int maxCount = 0;
  std::function<void()> onCompletePlayedAnims;

  /// The recorded stories at rest, the newer ones coming in, then the completion timer.
  void OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                std::function<void()> callback) override;
  virtual void UpdateServerRecordStory(int /*server*/) {}
  virtual void UpdateClientRecordStory(int /*client*/, int /*server*/) {}

 protected:
  void OnCreated() override;
  void OnDestroyed() override { maxCount = 0; }
  void Remember(int chapter, int max, std::function<void()> callback);
  void CancelCompletion() const;
  /// Calls back once after so many seconds; a time of 0 or less is refused by the timer and calls nothing.
  void StartCompletion(float seconds);
  virtual void OnCompletion();

  bool logsCompletionTime_ = false;
};

/// One picture per story, each with its skeleton.
class UIStoryCharpterCloudMgr final : public UIStoryChapterMgrBase {
  TAVU_REFLECTED(UIStoryCharpterCloudMgr);

  void ReplayAllAnims() override;
  void StopAll() override;
  void OnEnd() override;
  void UpdateServerRecordStory(int server) override;
  void UpdateClientRecordStory(int client, int server) override;

  std::vector<Handle<SceneObject>> clouds;
  Handle<SkeletonGraphic> skeletonAnim;

 protected:
  void OnCreated() override;

 private:
  std::string Name(int story, std::string_view suffix) const;
  void ShowStory(int index, float delay);
};

/// Stories that bring pieces in and take others away, each story running its own show.
class UIStoryCharpterCloudMgrNew1 final : public UIStoryChapterMgrBase {
  TAVU_REFLECTED(UIStoryCharpterCloudMgrNew1);

  UIStoryCharpterCloudMgrNew1() { logsCompletionTime_ = true; }

  void OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                std::function<void()> callback) override;
  void ReplayAllAnims() override;
  void StopAll() override;
  void OnEnd() override;
  void UpdateServerRecordStory(int server) override;
  void UpdateClientRecordStory(int client, int server) override;

  std::vector<UIStoryStateObjNew2> clouds;
  std::string animEnd_Idle = "idle", animEnd_Show = "show", animEnd_Hide = "hide";

 protected:
  void OnCreated() override;
};

/// The same stories, timed piece by piece on the skeletons; the pieces go with the cell.
class UIStoryCharpterCloudMgrNew2 final : public UIStoryChapterMgrBase {
  TAVU_REFLECTED(UIStoryCharpterCloudMgrNew2);

  UIStoryCharpterCloudMgrNew2() { logsCompletionTime_ = true; }

  void ReplayAllAnims() override;
  void StopAll() override;
  void OnEnd() override;
  void ReSetAll();
  void UpdateServerRecordStory(int server) override;
  void UpdateClientRecordStory(int client, int server) override;

  std::vector<UIStoryStateObjNew2> clouds;
  std::string animEnd_Idle = "idle", animEnd_Show = "show", animEnd_Hide = "hide";
  std::string animName, nextAnim;

 protected:
  void OnCreated() override;

 private:
  void ShowStory(int index, float delay);
};

/// One skeleton for the whole chapter: a show and an idle per story, and a replay pair numbered 9.
class UIStoryCharpterCloudMgrNew3 final : public UIStoryChapterMgrBase {
  TAVU_REFLECTED(UIStoryCharpterCloudMgrNew3);

  UIStoryCharpterCloudMgrNew3() { delay4Anim = 0.1F; }

  void OnUpdate(int curServerFinish, int cutClientFinish, int max, int chapter,
                std::function<void()> callback) override;
  void ReplayAllAnims() override;
  void StopAll() override;
  void OnEnd() override;
  void UpdateExistingRecordStory(int server);
  void UpdateClientRecordStory(int client, int server) override;
  Handle<SkeletonGraphic> animator();

  Handle<SceneObject> animatorGo;
  float skeletonAnim_Idle = 1.03F;
  float all4Anim = 20;
  std::string animEnd_Idle = "idle", animEnd_Show = "show";

  int clientCompleteStorysCount = -1;
  int serverCount = -1;
  std::map<UIStoryStateType, Ref<UIStoryStateAnim>> anims;
  std::string showAnim, idleAnim;
  bool isStartPlay = false;

 protected:
  void OnCompletion() override;

 private:
  Handle<SkeletonGraphic> animator_;
};

}  // namespace tavu

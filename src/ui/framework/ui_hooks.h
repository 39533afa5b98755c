#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "ui/framework/panel_catalogue.h"

namespace tavu {

class IModelCamera;
class SceneObject;

/// Shows system notices one after another.
class INoticeQueue {
 public:
  virtual ~INoticeQueue() = default;

  virtual void Setinfo(Handle<SceneObject> panel, const std::string& des, float time) = 0;
  virtual void OnUpdate() = 0;
  virtual void OnEnd() = 0;
};

/// What the framework needs of the modules built on it. Each module sets its own in its `Register…()`; one left unset
/// counts as absent.
struct UIHooks {
  static UIHooks& Get();

  /// A guide plays or is about to; some pop-ups are then handed to `addDelayShowUI`.
  std::function<bool()> checkIsGuiding;
  std::function<void(UIPanelType)> addDelayShowUI;
  /// Either one blocks the back key.
  std::function<bool()> isGuidePlaying;
  std::function<bool()> isCutscenePlaying;
  /// Buttons then log their clicks, for the recording, and hand them to `recordClick` with their panel's instance.
  std::function<bool()> isAutomationRecording;
  std::function<void(int insID, const std::string& button)> recordClick;
  Ref<INoticeQueue> noticeQueue;
  std::function<Handle<IModelCamera>(int modelID)> createModelCamera;

  /// Raised in every frame of the UI logic, for list clipping.
  Signal<> onUpdate;
  /// A template, sprite or slot that code asked for is missing. No error to the player, but play tests want to know.
  Signal<const std::string&> onMissingContent;
};

}  // namespace tavu

#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

enum class UIPanelType;

/// What the panels tell and ask the tutorial. They all work without one.
class Module_Guide : public Component {
 public:
  /// Empty if there is none.
  static Handle<Module_Guide> Instance() { return Singleton<Module_Guide>::Registered(); }

  virtual bool isPlaying() const = 0;
  /// The running group; 0 for none.
  virtual int curGroupId() const = 0;
  virtual bool CheckHasComplete(int groupId) const = 0;
  virtual int GetGuideNoLimitPanelCanGuideCount() const = 0;
  /// Whether no panel is in the way of a guide that needs none.
  virtual bool CheckCommonBottomCanClick() const = 0;

  virtual void RegistCondition4Guide() = 0;
  virtual void CheckEnterPanel(UIPanelType panel) = 0;
  virtual bool TriggerEvt(std::string_view eventName) = 0;
  virtual void StartGuide() = 0;
  virtual void CheckSkipAllGuide() = 0;
  virtual bool GoNext() = 0;
  /// Only if the current step points at that button.
  virtual bool GoNext(std::string_view panelName, std::string_view buttonName) = 0;
  /// Moves the town's camera to the building that the current step points at.
  virtual void SetMajoryCamPos() = 0;
  /// Opens the pop-ups that waited for a guide to end.
  virtual void ShowDelayShowUI() = 0;
  virtual void HideAllGuideUI() = 0;
  virtual void OnReset() = 0;
};

}  // namespace tavu

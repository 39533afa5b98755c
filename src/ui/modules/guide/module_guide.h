#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

/// The tutorial.
class Module_Guide : public Component {
 public:
  /// Empty if there is none.
  static Handle<Module_Guide> Instance() { return Singleton<Module_Guide>::Registered(); }

  bool isPlaying() const;
  /// The running group; 0 for none.
  int curGroupId() const;
  bool CheckHasComplete(int groupId) const;
  int GetGuideNoLimitPanelCanGuideCount() const;

  void RegistCondition4Guide();
  bool TriggerEvt(std::string_view eventName);
  void CheckSkipAllGuide();
  bool GoNext();
  /// Only if the current step points at that button.
  bool GoNext(std::string_view panelName, std::string_view buttonName);
  void HideAllGuideUI();
  void OnReset();
};

}  // namespace tavu

#pragma once

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

/// Plays the story's dialogues.
class Module_Cutscene : public Component {
 public:
  /// Empty if there is none.
  static Handle<Module_Cutscene> Instance() { return Singleton<Module_Cutscene>::Registered(); }

  virtual void OnReset() = 0;
};

}  // namespace tavu

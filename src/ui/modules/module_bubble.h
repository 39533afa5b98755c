#pragma once

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

/// Speech bubbles over the characters.
class Module_Bubble : public Component {
 public:
  /// Empty if there is none.
  static Handle<Module_Bubble> Instance() { return Singleton<Module_Bubble>::Registered(); }

  virtual void SetEnable(bool enable) = 0;
  virtual void ClearAll() = 0;

  /// In seconds.
  float delayToFadeout = 1;
  float fadeoutAnimTime = 0.5f;
};

}  // namespace tavu

#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/scene/component.h"

namespace tavu {

struct AnimationClip;

/// A row of the test panel's lists.
struct TestItem {
  std::string name;
  int id = 0;
};

/// Plays its first clip on its object while the automation runner plays a task, and stops it when playing stops.
class UITestAnims : public Component {
  TAVU_REFLECTED(UITestAnims);

  std::vector<Ref<AnimationClip>> anims;
  bool IsPlaying = false;

 private:
  void Update() override;
};

/// Opens the model test panel when its scene starts.
class Entry_Test3DModel : public Component {
  TAVU_REFLECTED(Entry_Test3DModel);

 protected:
  void OnStarted() override;
};

}  // namespace tavu

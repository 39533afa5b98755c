#pragma once

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace tavu {

class Prefab;
struct AssetFile;

/// On the root of an animated model; offers its clips to an animator or clip player.
class ModelClips : public Component, public IClipSource {
  TAVU_REFLECTED(ModelClips);

  const ClipSet& Clips() const override { return clips; }

  ClipSet clips;

 protected:
  void OnCloned(const Component& source, const CloneMap& clones) override;
};

/// Makes a prefab of a glTF 2.0 file: a root named after the file, and under it an object for each node. Throws a
/// `ContentError` that names the file and the faulty entry.
Ref<Prefab> LoadModel(const AssetFile& file);

}  // namespace tavu

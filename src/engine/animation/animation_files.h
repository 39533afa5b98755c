#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct AnimationClip;
struct AssetFile;
struct ClipSet;
struct StateGraph;

// Readers of the formats in docs/animation.md. They throw `ContentError`.
Ref<StateGraph> ReadStateGraph(const AssetFile& file);
Ref<AnimationClip> ReadClip(const AssetFile& file);
Ref<ClipSet> ReadClipSet(const AssetFile& file);

}  // namespace tavu

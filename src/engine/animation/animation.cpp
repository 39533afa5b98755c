/*
 * Hooks animation into the engine: registers the component types, ties the XML readers to their
 * asset folders, and advances the components in the frame's animation phase.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_files.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/state_graph.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/component_set.h"
#include "engine/scene/world.h"

namespace tavu {
namespace {

template <class T>
void AdvanceAll() {
  ComponentSet<T>::WalkCopy([](const Handle<T>& each) {
    // An earlier component's `Advance` may have destroyed or disabled this one, so its state is
    // tested right before its own turn.
    if (!each || !each->IsActiveAndEnabled() || each->Object().IsBeingDestroyed()) return;
    Guarded(T::StaticType().Name(), [&] { each->Advance(Time::Delta()); });
  });
}

}  // namespace

void RegisterAnimation() {
  RegisterTypes<Animator, ClipPlayer, SkeletonGraphic>();
  Assets::RegisterLoader<StateGraph>({"graphs/*.xml"}, ReadStateGraph);
  Assets::RegisterLoader<AnimationClip>({"clips/*.xml"}, ReadClip);
  Assets::RegisterLoader<ClipSet>({"clipsets/*.xml"}, ReadClipSet);
  // Within a frame, the animators advance first, then the clip players, then the skeleton
  // graphics.
  World::AddHook(FramePhase::Animation, [] {
    AdvanceAll<Animator>();
    AdvanceAll<ClipPlayer>();
    AdvanceAll<SkeletonGraphic>();
  });
}

}  // namespace tavu

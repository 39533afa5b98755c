/*
 * Flies scene objects to an icon at a steady speed. A mover makes itself the current one for its
 * target when it starts; the Play functions and the trigger look it up there and hand it their
 * item.
 */
#include "ui/widgets/ui_anim_clone_and_move.h"

#include <utility>

#include "engine/animation/clip_player.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace tavu {
namespace {

/// A handle empties itself with its mover, so one that was replaced leaves its successor alone.
Handle<UIAnimCloneAndMove>& CurrentMover(MOVE_TARGET target) {
  static Handle<UIAnimCloneAndMove> bag, maze_bag;
  return target == MOVE_TARGET::TO_BAG ? bag : maze_bag;
}

void HandOver(MOVE_TARGET target, Handle<SceneObject> item) {
  if (const auto mover = CurrentMover(target)) mover->AddItem(item);
}

}  // namespace

TAVU_REFLECT(UIAnimCloneAndMove, Component, speed, target);

void UIAnimCloneAndMove::OnStarted() { CurrentMover(target) = this; }

void UIAnimCloneAndMove::Update() {
  const float step = speed * Time::Delta();
  const Vec3 goal = GetTransform().Position();
  // The list is emptied first and refilled with the items still under way, so adding to it can't
  // upset the loop.
  for (const Handle<SceneObject>& item : std::exchange(in_flight_, {})) {
    const Vec3 way = item ? goal - item->GetTransform().Position() : Vec3(0);
    // An item within one step counts as arrived, which avoids overshooting and normalising a zero
    // vector. One that no longer exists takes the same path.
    if (item && Length(way) > step) {
      item->GetTransform().Translate(Normalized(way) * step);
      in_flight_.push_back(item);
      continue;
    }
    Destroy(item);
    if (const auto player = GetComponent<ClipPlayer>(); player && player->clip) player->Play(player->clip->name);
  }
}

void UIAnimMoveBag::Play(Handle<SceneObject> item) { HandOver(MOVE_TARGET::TO_BAG, item); }

void UIAnimMoveMazeBag::Play(Handle<SceneObject> item) { HandOver(MOVE_TARGET::TO_MAZE_BAG, item); }

TAVU_REFLECT(UIAnimMoveTrigger, Component, trigger, target);

void UIAnimMoveTrigger::Update() {
  if (trigger) HandOver(target, &Object());
}

}  // namespace tavu

/*
 * Plays, reverses, freezes and stops animation clips on scene objects. The clip calls first make
 * sure that the object has a ClipPlayer, then work on the clip's state, which is found by name.
 * Several of them end by having UIAnimLegacyForGraphic collect the object's graphics, whose alpha
 * it then rounds down in each late update. UIObjAnim builds on these calls to hold the first frame
 * for a delay before it plays.
 */
#include "ui/widgets/ui_anim_player.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/graphic.h"
#include "ui/framework/ui_types.h"

namespace tavu {
namespace {

// Cancels the game's time scale: at 0.5 the speed is 2. A scale of 0 gives 1 instead of a division
// by zero.
float RealTimeSpeed() { return Time::Scale() == 0 ? 1 : 1 / Time::Scale(); }

/// Empty if the object or the clip is missing.
Handle<ClipPlayer> MakeSureAnimClipExist(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  if (!clip) UILogWarning("Don't forget to add on a animation clip.");
  if (!clip || !object) return {};
  Handle<ClipPlayer> player = object->GetComponent<ClipPlayer>();
  if (!player) {
    player = object->AddComponent<ClipPlayer>();
    player->play_automatically = false;
    player->AddClip(clip);
  }
  // A player that was there before may not hold the clip yet, so callers must still look up its
  // state.
  return player;
}

// The lookup goes by name alone, so another clip of the same name would be taken for this one.
ClipState& StateOf(ClipPlayer& player, const Ref<AnimationClip>& clip) {
  ClipState* state = player.State(clip->name);
  return state ? *state : player.AddClip(clip);
}

void SynAlpha4Graphic(SceneObject& object) {
  if (!object.GetComponentInChildren<gui::Graphic>()) return;
  object.GetOrAddComponent<UIAnimLegacyForGraphic>()->CheckAlphaAnimation(object, true);
}

void PlayAnim(ClipPlayer& player, const Ref<AnimationClip>& clip) {
  if (ClipState* state = player.State(clip->name)) {
    state->speed = RealTimeSpeed();
  } else {
    player.AddClip(clip);
  }
  player.Play(clip->name);
  SynAlpha4Graphic(player.Object());
}

void ShowFrame(ClipPlayer& player, const Ref<AnimationClip>& clip, float time) {
  ClipState& state = StateOf(player, clip);
  state.time = time;
  // The state is switched on at full weight just for the one Sample; Stop then keeps the clip from
  // running on from that pose.
  state.enabled = true;
  state.weight = 1;
  player.Sample();
  player.Stop(clip->name);
  SynAlpha4Graphic(player.Object());
}

}  // namespace

void UIAnimPlayer::Play(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  if (const auto player = MakeSureAnimClipExist(object, clip)) PlayAnim(*player, clip);
}

void UIAnimPlayer::Play(Handle<SceneObject> object, std::string_view state) {
  const Handle<Animator> animator = object ? object->GetComponent<Animator>() : nullptr;
  if (!animator) return;
  animator->speed = RealTimeSpeed();
  animator->Play(state);
}

void UIAnimPlayer::PlayAutoAnim(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  const auto player = MakeSureAnimClipExist(object, clip);
  if (!player) return;
  player->clip = clip;
  player->play_automatically = true;
  PlayAnim(*player, clip);
}

void UIAnimPlayer::RevertPlayAnim(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  const auto player = MakeSureAnimClipExist(object, clip);
  if (!player) return;
  ClipState& state = StateOf(*player, clip);
  // Runs from the end back to the start. The state keeps this speed afterwards, but PlayAnim sets
  // its own before it plays forwards again.
  state.speed = -1;
  state.time = clip->length;
  player->Play(clip->name);
}

void UIAnimPlayer::Stop(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  const auto player = MakeSureAnimClipExist(object, clip);
  if (!player) return;
  player->Stop(clip->name);
  // A player was found, so the object can't be empty here.
  SynAlpha4Graphic(*object);
}

void UIAnimPlayer::StopAtFirstFrame(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  if (const auto player = MakeSureAnimClipExist(object, clip)) ShowFrame(*player, clip, 0);
}

void UIAnimPlayer::StopAtLastFrame(Handle<SceneObject> object, const Ref<AnimationClip>& clip) {
  if (const auto player = MakeSureAnimClipExist(object, clip)) ShowFrame(*player, clip, clip->length);
}

void UIAnimPlayer::SetAnimClipSpeed(Handle<SceneObject> object, std::string_view clip_name, float speed) {
  const Handle<ClipPlayer> player = object ? object->GetComponent<ClipPlayer>() : nullptr;
  // Call this after Play, which sets the speed anew. An unknown object or clip name changes
  // nothing.
  if (ClipState* state = player ? player->State(clip_name) : nullptr) state->speed = speed;
}

void UIAnimLegacyForGraphic::CheckAlphaAnimation(const SceneObject& object, bool isCheck) {
  // Graphics added to the object later are left out until the next call.
  if (object.GetComponent<ClipPlayer>()) graphics_ = object.GetComponentsInChildren<gui::Graphic>();
  is_start_check_ = isCheck;
}

void UIAnimLegacyForGraphic::LateUpdate() {
  // Without the slack, a hundredth that a float holds slightly low would lose another in every frame.
  constexpr float kSlack = 0.001f;
  if (!is_start_check_) return;
  for (const Handle<gui::Graphic>& graphic : graphics_) {
    // An alpha of 0.567 becomes 0.56 and stays there.
    if (graphic && graphic->GetColor().a < 1) graphic->SetAlpha(std::floor(graphic->GetColor().a * 100 + kSlack) / 100);
  }
}

TAVU_REFLECT(UIObjAnim, void, obj, delay, anim);

void UIObjAnim::Play() {
  // A second call during the delay doesn't restart it.
  if (hasStartTime) return;
  UIAnimPlayer::StopAtFirstFrame(obj, anim);
  hasStartTime = true;
  timeGo = 0;
}

void UIObjAnim::OnUpdate() {
  if (!hasStartTime) return;
  timeGo += Time::Delta();
  // Even with no delay the clip starts in the next OnUpdate, not within Play.
  if (timeGo < delay + delayAdd) return;
  hasStartTime = false;
  UIAnimPlayer::Play(obj, anim);
}

void UIObjAnim::Stop() {
  // Cancels a start that is still waiting, which would otherwise replay the clip after the jump to
  // its last frame.
  hasStartTime = false;
  UIAnimPlayer::StopAtLastFrame(obj, anim);
}

}  // namespace tavu

/*
 * Turns sampled clip values into writes on scene objects, through one slot for each animated
 * property of an object. Mix binds a clip to its slots on first sight, then blends its samples
 * over what the slots hold; Apply writes the marked slots and clears the marks, so that the next
 * Mix starts from the rest values again. Slots and bindings are only ever appended, which keeps
 * slot indices valid for the pose's life. The free functions at the end find a model's clips and
 * deliver timed events.
 */
#include "engine/animation/pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/animation/state_hook.h"
#include "engine/core/log.h"
#include "engine/gui/graphic.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/component.h"

namespace tavu {
namespace {

// An empty target means the root itself. The search through the tree is only the fallback, so a
// match by FindChild wins over a namesake elsewhere.
Handle<SceneObject> FindTarget(SceneObject& root, std::string_view target) {
  if (target.empty()) return &root;
  const Handle<SceneObject> child = root.FindChild(target);
  return child ? child : root.FindInTree(target);
}

/// The component that holds the property. False if the object lacks one that it needs.
bool FindHolder(SceneObject& object, ClipProperty property, Handle<Component>& holder) {
  switch (property) {
    case ClipProperty::AnchoredPosition:
    case ClipProperty::Size:
      holder = object.GetComponent<gui::RectTransform>();
      break;
    case ClipProperty::Color:
    case ClipProperty::Alpha:
      holder = object.GetComponent<gui::Graphic>();
      break;
    case ClipProperty::GroupAlpha:
      // Added when absent, so this case doesn't depend on how the object was authored, unlike the
      // two above.
      holder = object.GetOrAddComponent<gui::CanvasGroup>();
      break;
    default:
      // The transform's properties and Active need no component: the holder stays empty, and that
      // counts as success.
      return true;
  }
  return static_cast<bool>(holder);
}

// The cast is unchecked. It relies on FindHolder having picked the component for the same
// property, so a new property must be given the same type there, in Read and in Write.
template <class T>
T& As(const Handle<Component>& component) {
  return static_cast<T&>(*component);
}

}  // namespace

// Widens every property to four floats. Missing components of vectors become 0, while a single
// number such as an alpha fills all four, of which Write uses x.
Vec4 Pose::Slot::Read() const {
  const Transform& transform = object->GetTransform();
  switch (property) {
    case ClipProperty::Position:
      return {transform.LocalPosition(), 0};
    case ClipProperty::Rotation: {
      const Quat rotation = transform.LocalRotation();
      return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    case ClipProperty::Scale:
      return {transform.LocalScale(), 0};
    case ClipProperty::Angles:
      return {transform.LocalEulerAngles(), 0};
    case ClipProperty::AnchoredPosition:
      return {As<gui::RectTransform>(component).AnchoredPosition(), 0, 0};
    case ClipProperty::Size:
      return {As<gui::RectTransform>(component).SizeDelta(), 0, 0};
    case ClipProperty::Color: {
      const Color color = As<gui::Graphic>(component).GetColor();
      return {color.r, color.g, color.b, color.a};
    }
    case ClipProperty::Alpha:
      return Vec4(As<gui::Graphic>(component).GetColor().a);
    case ClipProperty::GroupAlpha:
      return Vec4(As<gui::CanvasGroup>(component).Alpha());
    case ClipProperty::Active:
      return Vec4(object->ActiveSelf() ? 1 : 0);
  }
  return Vec4(0);
}

void Pose::Slot::Write() const {
  // A default lifetime marks a slot that never had a component, which is fine for transform
  // properties. A component that was there and has since died stops the write.
  if (!object || (component.GetLifetime() != Lifetime{} && !component)) return;
  Transform& transform = object->GetTransform();
  switch (property) {
    case ClipProperty::Position:
      return transform.SetLocalPosition(Vec3(value));
    case ClipProperty::Rotation:
      // The constructor takes w first, while the slot keeps x, y, z, w as Read stored them.
      return transform.SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
    case ClipProperty::Scale:
      return transform.SetLocalScale(Vec3(value));
    case ClipProperty::Angles:
      return transform.SetLocalEulerAngles(Vec3(value));
    case ClipProperty::AnchoredPosition:
      return As<gui::RectTransform>(component).SetAnchoredPosition(Vec2(value));
    case ClipProperty::Size:
      return As<gui::RectTransform>(component).SetSizeDelta(Vec2(value));
    case ClipProperty::Color:
      return As<gui::Graphic>(component).SetColor({value.x, value.y, value.z, value.w});
    case ClipProperty::Alpha: {
      auto& graphic = As<gui::Graphic>(component);
      // Takes the other channels from the graphic as it is now, so a Color slot written earlier in
      // the same Apply keeps its effect.
      return graphic.SetColor(graphic.GetColor().WithAlpha(value.x));
    }
    case ClipProperty::GroupAlpha:
      return As<gui::CanvasGroup>(component).SetAlpha(value.x);
    case ClipProperty::Active:
      // A blended value needs a threshold: 0.5 activates the object, 0.49 deactivates it.
      return object->SetActive(value.x >= 0.5f);
  }
}

bool Pose::Slot::IsInPlace() const {
  // Equal, and to the bit: a zero of the other sign or a NaN is written again.
  return has_written && value == written && std::memcmp(&value, &written, sizeof(value)) == 0 &&
         Transform::Edits(edit_entry) == edits;
}

// Clips that animate the same property of the same object share a slot, which is what lets one
// blend over another. Gives -1 where the target or its component is missing, and Mix skips that
// channel.
int Pose::SlotFor(SceneObject& root, const ClipChannel& channel) {
  Slot slot{FindTarget(root, channel.target), {}, channel.property};
  if (!slot.object) return -1;
  const auto known = std::ranges::find_if(
      slots_, [&](const Slot& other) { return other.object == slot.object && other.property == slot.property; });
  if (known != slots_.end()) return static_cast<int>(known - slots_.begin());

  if (!FindHolder(*slot.object, slot.property, slot.component)) return -1;
  // The rest value is read here, before the pose has written to this slot. Held starts equal to
  // it, so an Apply below full weight with no earlier Hold fades from rest.
  slot.rest = slot.held = slot.value = slot.Read();
  // A rotation or scale that is there already is left alone by its setter; a position may have a driver.
  if (slot.property == ClipProperty::Rotation || slot.property == ClipProperty::Angles ||
      slot.property == ClipProperty::Scale) {
    slot.edit_entry = slot.object->GetTransform().EditEntry();
  }
  slots_.push_back(slot);
  return static_cast<int>(slots_.size()) - 1;
}

// The root matters only the first time that a clip is seen; later calls reuse the binding,
// including its -1 entries. The reference is good until the next Bind, which may move the vector's
// contents.
const Pose::Binding& Pose::Bind(SceneObject& root, const Ref<const AnimationClip>& clip) {
  const auto known = std::ranges::find(bindings_, clip, &Binding::clip);
  if (known != bindings_.end()) return *known;
  Binding binding{clip, {}};
  binding.slots.reserve(clip->channels.size());
  // One entry for each channel, even a missing one, since Mix uses the same index for both lists.
  for (const ClipChannel& channel : clip->channels) binding.slots.push_back(SlotFor(root, channel));
  return bindings_.emplace_back(std::move(binding));
}

void Pose::Mix(SceneObject& root, const Ref<const AnimationClip>& clip, float time, float weight) {
  const Binding& binding = Bind(root, clip);
  for (size_t i = 0; i < binding.slots.size(); ++i) {
    if (binding.slots[i] < 0) continue;
    Slot& slot = slots_[binding.slots[i]];
    const Vec4 sample = clip->channels[i].Sample(time);
    // The first clip of a mix blends from rest, later ones from the result so far. With weights 1
    // and then 0.25, the first clip replaces everything and the second moves the value by 0.25
    // towards its own sample.
    slot.value = weight >= 1 ? sample : BlendValues(slot.property, slot.mixed ? slot.value : slot.rest, sample, weight);
    slot.mixed = true;
  }
}

// Marks every slot, so the next Apply also resets properties that the latest clips didn't touch.
void Pose::MixRest() {
  for (Slot& slot : slots_) {
    slot.value = slot.rest;
    slot.mixed = true;
  }
}

void Pose::Apply(float weight) {
  // By index and on a copy: activating an object runs callbacks, which may play further clips.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // The mark is cleared before the write, so a callback that mixes and applies again starts its
    // own mix.
    if (!std::exchange(slot.mixed, false)) continue;
    // Weight 0 gives the held pose, 1 the new mix. The blend is stored back in the slot, so a Hold
    // in the middle of a fade keeps the pose as it was then.
    if (weight < 1) slot.value = BlendValues(slot.property, slot.held, slot.value, weight);
    // Most of a body's bones hold still in most clips: the check spares reading their transforms.
    if (slot.edit_entry != 0 && slot.IsInPlace()) continue;
    Slot(slot).Write();
    // Looked up again because a callback during the write may have added slots and moved the
    // vector, leaving the earlier reference dangling.
    if (Slot& written = slots_[i]; written.edit_entry != 0) {
      written.has_written = true;
      written.written = written.value;
      written.edits = Transform::Edits(written.edit_entry);
    }
  }
}

void Pose::Hold() {
  for (Slot& slot : slots_) slot.held = slot.value;
}

// Sources on inactive objects count too. The caller doesn't own the result.
const ClipSet* ModelClips(const SceneObject& object) {
  const Handle<IClipSource> source = object.GetComponentInChildren<IClipSource>(Inactive::Include);
  return source ? &source->Clips() : nullptr;
}

void SendAnimationEvents(SceneObject& object, const std::vector<ClipEvent>& events, float from, float to,
                         float period) {
  for (const ClipEvent& event : events) {
    // Each ceil counts the recurrences before that moment, so a rise means that one was passed.
    // For an event at 0.25 with period 1, the step from 1 to 1.25 compares 1 with 1 and sends
    // nothing; the step from 1.25 to 1.5 compares 2 with 1 and sends it. A step over several
    // periods still sends it once.
    const bool passed = period > 0 ? std::ceil((to - event.time) / period) > std::ceil((from - event.time) / period)
                                   : from <= event.time && event.time < to;
    if (!passed) continue;
    for (const auto& receiver : object.GetComponents<IAnimationEventReceiver>()) {
      // Checked just before the call, since an earlier receiver's handler may have destroyed this
      // one.
      if (receiver) Guarded(event.name, [&] { receiver->OnAnimationEvent(event.name); });
    }
  }
}

}  // namespace tavu

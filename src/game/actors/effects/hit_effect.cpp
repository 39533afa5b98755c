/*
 * Tints the model's materials for a moment on each hit. The first hit records their colours and
 * later ones reuse the record; each flash is a job that sets the tint, waits and restores. A
 * change of equipment or a release ends the job, restores the colours and empties the record.
 */
#include "game/actors/effects/hit_effect.h"

#include "engine/core/text.h"
#include "engine/render/renderer.h"
#include "game/actors/actor.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/character.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/skills/damage.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr int kHitSound = 600201;

bool IsShadow(const MeshRenderer& renderer) { return Contains(renderer.Object().Name(), "shadow"); }

}  // namespace

void HitEffect::Init(Handle<Actor> actorOwner) {
  if (!actorOwner) return;
  // Has to come before actor_ is overwritten, since it unsubscribes from the former actor.
  Release();
  actor_ = actorOwner;
  if (actor_->Chara()) actor_->Chara()->equipmentAttacher().OnEquipModelChange.Add(this, &HitEffect::OnModelChanged);
}

void HitEffect::PlayHitEffect(const Ref<Damage>& damage) {
  // Recorded only while the list is empty: during a flash the materials hold the tint, which would
  // be taken for their own colour.
  if (changeMaterials_.empty()) {
    changeMaterials_ = ChangeMaterial::RecordAll(Object());
    std::erase_if(changeMaterials_, [](const auto& entry) { return IsShadow(*entry.renderer); });
  }
  // An older flash left running would restore the colours in the middle of the new one.
  Job::Kill(changeColorJob_);
  changeColorJob_ = Job::Make(Flash(damage->GetHitColor()));
  if (!damage->SourceBuff && damage->DamageType != SkillDamageType::Heal) {
    AudioManager::Instance().PlayUniversalEventByEnum(kHitSound, GetTransform().Position());
  }
}

Routine HitEffect::Flash(Color hitColor) {
  for (const ChangeMaterial& entry : changeMaterials_) {
    if (!entry.renderer) continue;
    // Each part keeps its own alpha: with `alpha` alone a translucent part would come back opaque after a hit.
    entry.renderer->material.color = hitColor.WithAlpha(entry.originColor.a * alpha);
  }
  co_await WaitSeconds(playDuration);
  RestoreColors(alpha);
}

void HitEffect::RestoreColors(float withAlpha) {
  for (const ChangeMaterial& entry : changeMaterials_) {
    // Starting from the recorded colour keeps the factor from piling up: an opacity of 0.8 and a
    // factor of 0.5 give 0.4 after each hit.
    entry.Restore();
    if (entry.renderer) entry.renderer->material.color.a *= withAlpha;
  }
}

void HitEffect::OnModelChanged() {
  Job::Kill(changeColorJob_);
  RestoreColors(1);
  changeMaterials_.clear();
}

void HitEffect::Release() {
  if (const Ref<Character> chara = actor_ ? actor_->Chara() : nullptr; chara && !chara->Recycling()) {
    chara->equipmentAttacher().OnEquipModelChange.RemoveAll(this);
  }
  actor_.Reset();
  Job::Kill(changeColorJob_);
  RestoreColors(alpha);
  changeMaterials_.clear();
}

// The flash uses this component's members after its wait, so it mustn't outlive it.
void HitEffect::OnDestroyed() { Job::Kill(changeColorJob_); }

}  // namespace tavu

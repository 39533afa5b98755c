/*
 * Records the materials under its object at the start, then checks the player's distance on each
 * fixed step. Inside `distance` it writes an alpha in proportion; on the first step outside it
 * restores the records once, guided by `isTransparent_`.
 */
#include "game/actors/effects/transparent_effect.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/renderer.h"
#include "game/actors/local_player.h"

namespace tavu {
namespace {

constexpr float kSameAlphaWithin = 0.0001f;

}  // namespace

TAVU_REFLECT(TransparentEffect, Component, distance);

void TransparentEffect::OnStarted() { changeMaterials_ = ChangeMaterial::RecordAll(Object()); }

void TransparentEffect::FixedUpdate() {
  const Handle<MeshRenderer> first = changeMaterials_.empty() ? nullptr : changeMaterials_.front().renderer;
  // The first renderer stands for all: while it is gone or not visible, nothing is faded or
  // restored.
  if (!first || !first->IsVisible()) return;
  const Handle<SceneObject> player = LocalPlayerObject();
  if (!player) return;
  const float playerDistance = Distance(player->GetTransform().Position(), GetTransform().Position());
  if (playerDistance < distance) {
    DoTransparent(playerDistance);
  } else if (isTransparent_) {
    Restore();
  }
}

void TransparentEffect::DoTransparent(float playerDistance) {
  isTransparent_ = true;
  // A player 0.5 away with a `distance` of 2 gives an alpha of 0.25.
  const float wanted = playerDistance / distance;
  for (const ChangeMaterial& entry : changeMaterials_) {
    if (!entry.renderer) continue;
    float& alpha = entry.renderer->material.color.a;
    // While the player stands still, the first live entry already matches and the pass ends there.
    if (std::abs(alpha - wanted) < kSameAlphaWithin) break;
    alpha = wanted;
  }
}

void TransparentEffect::Restore() {
  isTransparent_ = false;
  for (const ChangeMaterial& entry : changeMaterials_) entry.Restore();
}

}  // namespace tavu

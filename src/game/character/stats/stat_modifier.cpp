#include "game/character/stats/stat_modifier.h"

#include "game/character/stats/actor_stat.h"

namespace tavu {

Ref<StatModifier> StatModifier::CreateInstance(StatModifierType type, float value, StatModifierSource source) {
  if (type <= StatModifierType::None || type >= StatModifierType::Max) return nullptr;
  // A buff keeps its modifier even after a cleanse has recycled it, and must not end up holding another's bonus.
  const long ownHolders = PoolManager::DebugObjectPool ? 2 : 1;  // The pool's list of objects in use is one.
  Ref<StatModifier> modifier;
  do {
    modifier = ObjectPool<StatModifier>::Instance().GetObjectFromPool();
  } while (modifier.Shared().use_count() > ownHolders);

  modifier->type_ = type;
  modifier->value_ = value;
  modifier->Stacks = true;
  modifier->Source = source;
  return modifier;
}

void StatModifier::SetValue(float value) {
  if (value == value_) return;
  value_ = value;
  for (const auto& holder : std::vector(holders_)) {
    if (holder) holder->UpdateModifiers();
  }
}

void StatModifier::Recycle() {
  if (type_ == StatModifierType::None) return;
  type_ = StatModifierType::None;
  value_ = 0;
  Source = StatModifierSource::None;
  holders_.clear();
  ExpireHandles();
  Dispose();
}

}  // namespace tavu

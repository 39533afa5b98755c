/*
 * Rates a character by area: Score turns the bonuses from the area's modifier sources into power,
 * and StandardScore looks up what the table sets for the same area and level. EvaluationManager
 * hands out a small module that holds just the area and a handle to the character, so a kept
 * module follows later changes. The scores are read through that handle, so it must point to a
 * character when they are called.
 */
#include "game/character/evaluation.h"

#include "data/prototype_storage.h"
#include "game/character/character.h"
#include "game/character/entity_level.h"
#include "game/character/stats/character_stats.h"

namespace tavu {

using enum ENUM_ATTRIB_MODULE;

float EvaluationModule::Score() const {
  using Source = StatModifierSource;
  switch (ModuleType) {
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_BP:
      return static_cast<float>(ParentChara->Power());
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_EQUIP:
      return GetScore(Source::Equipment) + GetScore(Source::EquipmentSet) + GetScore(Source::EquipmentSlot);
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_JEWEL:
      return GetScore(Source::Jewel);
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_CONSTELLATION:
      return GetScore(Source::Constellation);
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_PET:
      return GetScore(Source::Pet) + GetScore(Source::PetSpecial);
    case ENUM_ATTRIB_MODULE_ATTRIB_MODULE_WING:
      return GetScore(Source::ElfPet);
    default:
      return 0;
  }
}

float EvaluationModule::GetScore(StatModifierSource source) const {
  const CharacterStats& stats = ParentChara->Stats();
  float score = 0;
  for (const Ref<ActorAttribute>& stat : stats.Stats()) {
    // A stat with a flat bonus of 50 and a PowerValue of 2 adds 100.
    score += stats.GetModifiedValue(stat->StatType, StatModifierType::StatModifierBaseAdd, source) * stat->PowerValue;
  }
  return score;
}

float EvaluationModule::StandardScore() const {
  const int level = ParentChara->Level().Level();
  const auto match = PrototypeStorage::Instance().dict_attrib_score_config.Find(
      [&](const attrib_score_config& row) { return row.module == static_cast<int>(ModuleType) && row.level == level; });
  return match ? static_cast<float>(match->score) : 0;
}

std::optional<EvaluationModule> EvaluationManager::GetModule(int moduleType) const {
  const auto type = static_cast<ENUM_ATTRIB_MODULE>(moduleType);
  // The number is checked after the cast, which is well defined for any int here. The level lies
  // inside the range, so it is turned away separately.
  const bool isKnown = type >= ENUM_ATTRIB_MODULE_ATTRIB_MODULE_BP && type <= ENUM_ATTRIB_MODULE_ATTRIB_MODULE_WING;
  if (!isKnown || type == ENUM_ATTRIB_MODULE_ATTRIB_MODULE_LEVEL) return std::nullopt;
  return EvaluationModule{type, ParentChara};
}

}  // namespace tavu

#pragma once

#include <string>

#include "engine/core/ref.h"

namespace tavu {

class Character;
class Damage;
class Equipment;
class Skill;

struct CharacterEventArgs {
  Ref<Character> Chara;
};

/// The record goes back to its pool after the event; copy what is needed later.
struct DamageEventArgs {
  Ref<Damage> damage;
  Ref<Character> DamageTarget;
};

struct SkillCastEventArgs {
  Ref<Skill> skill;
};

struct EquipmentEventArgs {
  Ref<Equipment> equipment;
};

struct AIChangeEventArgs {
  std::string AIName;
};

}  // namespace tavu

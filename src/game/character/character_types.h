#pragma once

#include "data/conditions/stat_types.h"
#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(CharacterType, None, Player, Monster, Pet, FightPet, ElfPet, Friend, Npc, Props, Icon);

TAVU_ENUM(CharacterClassType, None, Warrior, Mage, Assassin, Monster = 100, Pet, TradeNpc, Portal, Chest, Altar, Item);

/// The side that a character fights on.
TAVU_ENUM(Alignment, None, Player, Monster);

TAVU_ENUM(ENUM_RACE, None, ENUM_RACE_DEMON, ENUM_RACE_DRAGON, ENUM_RACE_PLANTS, ENUM_RACE_ANIMAL, ENUM_RACE_UNDEAD,
          ENUM_RACE_HUMAN, ENUM_RACE_ELEMENTS);

/// A character shows the highest kind of model that it has.
TAVU_ENUM(CharacterModelType, None, Default, Dress, Buff, Debug);

TAVU_ENUM(CharacterStateType, None, Stun, Invincible, Taunt, Silence, ImmuneControl, MindContorl, Revive, NoTarget);

TAVU_ENUM(EquipmentSlotType, None, Weapon, Head, Torso, Legs, Feets, Finger, Neck, Wings, Tail = 11, Aura, Shifting);

/// Which number of a vital is meant.
TAVU_ENUM(ActorStatValueType, None, MaxValue, CurrentValue, Ratio);

/// The feature that owns a modifier, and so removes it.
TAVU_ENUM(StatModifierSource, None, Stats, Equipment, Buff, EquipmentSlot, EquipmentSet, Jewel, Pet, PetSpecial,
          PetStar, ElfPet, StarFormation, Constellation, Profession, PetQuality, PotionEffect, EquipmentSlotStar,
          EmblemStar, EmblemGrade, Stamp, AwakenPet, AwakenPetSelf);

}  // namespace tavu

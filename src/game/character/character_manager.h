#pragma once

#include "engine/core/ref.h"

namespace tavu {

class Character;
class ElfPet;
class FightPet;
class IconCharacter;
class Monster;
class Npc;
class Pet;
class Player;
class Props;
struct monster_config;
struct pet_info;

/// Makes every character, from the pool of its kind. The result is set up but inactive and has no body yet; it is empty
/// if a record, a row or a template is missing.
namespace CharacterManager {

/// From the stored records of that character id.
Ref<Player> CreatePlayer(int playerUID);
/// A `statId` above 0 takes the stats from that other template.
Ref<Monster> CreateMonster(int id, int statId = 0);
Ref<Monster> CreateBoss(int bossId);

/// `id` is that of a `pet_config` row.
Ref<Pet> CreatePet(const Ref<Character>& master, int id);
Ref<FightPet> CreateFightPet(const Ref<pet_info>& info);
/// With the master's record of that pet if there is one. Master 0 is the player on the field.
Ref<FightPet> CreateFightPet(int id, int masterId);
Ref<ElfPet> CreateElfPet(const Ref<Character>& master, int templateId);

/// `id` is that of a `monster_config` row.
Ref<Npc> CreateNpc(int id);
Ref<Props> CreateProps(int templateId);
Ref<IconCharacter> CreateIconCharacter(int templateId);
Ref<IconCharacter> CreateIconCharacter(const monster_config& config);

}  // namespace CharacterManager
}  // namespace tavu

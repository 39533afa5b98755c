#pragma once

#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/player/items/item_quality.h"

namespace tavu {

class Buff;
struct pet_awaken_upgrade_config;
struct pet_battle_buff_config;
struct pet_battle_skill_config;
struct pet_config;
struct pet_info;
struct pet_special_config;
struct pet_star_upgrade_config;

TAVU_ENUM(PetPositionType, None, Front, Back);

/// What a pet merely stores. Recycling puts all of it back as it is here.
struct PetFields {
  /// The id of its `pet_config` row.
  int PetId = 0;
  /// The `monster_config` row that gives its model.
  int MonsterId = 0;
  /// The friend's, for a pet that is lent.
  int OwnerUID = 0;
  Ref<pet_config> PrototypeData;
  /// Empty for a pet that is built from the configuration alone.
  Ref<pet_info> PetInfo;
  Ref<CharacterAsset> MonsterTemplateAsset;
  PetConfig petConfig;
  PetPositionType PosType = PetPositionType::None;
  ItemQuality Quality;

  /// The id of its `pet_star_upgrade_config` row; 0 for no star.
  int StarLevel = 0;
  int StarBig = 0;
  int StarSmall = 0;
  int AwakeLevel = 0;

  /// What it lends its owner from a slot.
  AttribData MainAttribute;
  /// At most one special and its level, which becomes a buff on the owner.
  std::vector<id_and_num> BattleBuffs;
  /// Up to two passive buffs and their levels.
  std::vector<id_and_num> SelfBuffs;
};

/// The companion that follows its master and takes no damage.
class Pet : public Character, public PetFields {
 public:
  /// Added to the power of the level in what a pet lends and is worth.
  static constexpr float kGrowthHeadStart = 5;

  // Each is the first such row, or empty.
  static Ref<pet_special_config> GetPetSpecialConfig(int specialId, int level);
  static Ref<pet_battle_buff_config> GetPetSelfBuffConfig(int buffId, int level);
  static Ref<pet_battle_skill_config> GetBattleSkillConfig(int skillId, int level);
  /// The owner's buff from a special; may be empty.
  static Ref<Buff> CreateSpecialBuff(int specialId, int level);
  static void SetPetBattleSkillParams(Skill& skill, int level);

  Pet() { UID = GetAutoIncreasedID(); }

  CharacterType CharaType() const override { return CharacterType::Pet; }
  bool CanbeAttacked() const override { return false; }

  Ref<pet_star_upgrade_config> GetPetStarUpgradeConfig() const;
  Ref<pet_awaken_upgrade_config> GetPetAwakenConfig() const;
  int AwakeBigStar() const { return awakeBigStar_; }
  /// A change shows on its body.
  void SetAwakeBigStar(int stars);

  void UpdateByPrototype(int petId);
  void UpdateByPrototype(const Ref<pet_config>& row);
  void UpdateByStorage(const Ref<pet_info>& info);
  /// Recomputes what follows from its level, stars and awakening.
  void InitPet();
  /// Recomputes the main attribute and the star level.
  void UpdateLevel();
  void UpdateAttackSpeed();
  void UpdateAwaken();
  void UpdatePetStats();
  /// Learns the row's three battle skills.
  void UpdateSkills(const pet_config& row);
  /// Takes their levels from the record, and equips those that its star has unlocked.
  void UpdateSkills(const pet_info& info);
  void UpdateSkillsByLevel(const pet_info& info);
  void UpdateBuffs(const pet_info& info);
  /// Puts `SelfBuffs` on.
  void AddPetBuffs();

  void ActiveAwakenEffect(bool show);
  void ActivePetAura();

  void InitWithAsset(const Ref<CharacterAsset>& asset, int statId) override;
  void ApplyDamage(const Ref<Damage>& /*damage*/) override {}
  bool Die(const Ref<Damage>& damage, bool instantRemove) override;
  void CopyFrom(Character& chara) override;
  void SetLayerByAlignment() override;
  void TeleportIn() override;
  void InitConversation() override;
  void Recycle() override;

 protected:
  Ref<CharacterStats> CreateStats() override;

 private:
  int awakeBigStar_ = 0;
  Handle<SceneObject> aura_;
  Handle<SceneObject> awakenEffect_;
};

/// A pet that fights as a combatant.
class FightPet final : public Pet {
 public:
  CharacterType CharaType() const override { return CharacterType::FightPet; }
  bool CanbeAttacked() const override { return true; }
  void ApplyDamage(const Ref<Damage>& damage) override { Character::ApplyDamage(damage); }
};

/// The small companion that comes with a wing.
class ElfPet final : public Pet {
 public:
  CharacterType CharaType() const override { return CharacterType::ElfPet; }

 private:
  Ref<CharacterStats> CreateStats() override { return Character::CreateStats(); }
};

}  // namespace tavu

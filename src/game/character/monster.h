#pragma once

#include <string_view>

#include "game/character/character.h"

namespace tavu {

struct boss_config;
struct monster_config;

/// An ordinary monster, a summon with a life time, or a boss.
class Monster final : public Character {
 public:
  static constexpr std::string_view MonsterDefaultDeathEffectName = "Fx_Skill_siwang_05";

  Monster() { UID = GetAutoIncreasedID(); }

  CharacterType CharaType() const override { return CharacterType::Monster; }
  bool IsBoss() const { return BossId > 0; }

  float Life() const { return lifeTime_; }
  /// It dies that many seconds from now. 0 or less changes nothing.
  void SetLife(float seconds);
  /// Starts, or restarts, the count towards the boss's fury.
  void BossBattleBegin();
  void PlayDieParticle();

  void InitWithAsset(const Ref<CharacterAsset>& asset, int statId) override;
  void Active() override;
  void Deactive() override;
  void UpdateHealthBar() override;
  void ApplyDamage(const Ref<Damage>& damage) override;
  bool Die(const Ref<Damage>& damage, bool instantRemove) override;
  void InitConversation() override;
  void Recycle() override;

  int MonsterId = 0;
  /// The id of its `boss_config` row; 0 for any other monster.
  int BossId = 0;
  int LootExp = 0;
  int LootGold = 0;
  Ref<monster_config> monsterConfig;
  Ref<boss_config> bossConfig;

 private:
  Routine LifeJob();
  Routine FuryJob();
  Routine RemoveJob();

  float lifeTime_ = 0;
  Handle<Job> lifeJob_;
  Handle<Job> furyJob_;
  Handle<Job> removeJob_;
};

}  // namespace tavu

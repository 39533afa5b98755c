/*
 * Checks the life of a character: damage and shields, death, recovery, revival, states, limited
 * life and reuse from the pool. Each test starts with a monster of 100 health and a move speed of
 * 4, acts on it directly, and steps time where an effect is delayed. Death is the centre of it:
 * one deadly hit leads through the listeners, the summons and the bus notice to a later removal,
 * unless a Revive state steps in.
 */
#include "game/character/character.h"

#include "game/character/bystanders.h"
#include "game/character/character_states.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/skills/damage.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using enum ActorStatType;
using State = CharacterStateType;
using testing::ElementsAre;

class CharacterLife : public testing::Test {
 protected:
  // Returns the state itself so that a test can set the share of health to revive with.
  Ref<ReviveState> GiveRevival() { return chara_->CharaStates().AddState(State::Revive, nullptr).As<ReviveState>(); }
  float HealthNow() { return CurrentHealth(*chara_); }

  // Must stay above chara_, because members are initialised in the order they are declared and
  // chara_ is made from it.
  Ref<CharacterAsset> asset_ =
      AddTemplate(9001, R"([{"StatType": "Health", "BaseValue": 100}, {"StatType": "MoveSpeed", "BaseValue": 4}])");
  Ref<Monster> chara_ = MakeCharacter<Monster>(asset_);
};

// Each case starts at 90 health. A hit of 50 on a shield of 30 uses up the shield and passes on
// 20, leaving 70. A heal of 40 skips the shield and stops at the maximum of 100, and a negative
// hit changes neither shield nor health.
TEST_F(CharacterLife, ShieldsAbsorbHitsButNotHeals) {
  const struct {
    SkillDamageType type;
    float shield, value, shieldLeft, valueLeft, healthLeft;
  } cases[] = {
      {SkillDamageType::Physical, 30, 50, 0, 20, 70},
      {SkillDamageType::Fire, 80, 50, 30, 0, 90},
      {SkillDamageType::Heal, 30, 40, 30, 40, 100},
      {SkillDamageType::Physical, 30, -5, 30, -5, 90},
  };
  for (const auto& test : cases) {
    const Ref<ActorVital> shield = chara_->Stats().GetVital(Shield);
    shield->SetBaseValue(test.shield);
    // The base value sets how much the shield can hold; its current value has to be filled
    // separately.
    shield->SetToMax();
    chara_->Stats().GetVital(Health)->SetCurrentValue(90);
    const auto damage = MakeRef<Damage>();
    damage->DamageType = test.type;
    damage->DamageValue = test.value;
    chara_->ApplyDamage(damage);
    EXPECT_EQ(shield->CurrentValue(), test.shieldLeft);
    EXPECT_EQ(chara_->LastApplyDamage->DamageValue, test.valueLeft);
    EXPECT_EQ(HealthNow(), test.healthLeft);
  }
}

// Fixes the order of the death: the summon dies before the master's own OnCharacterDie runs, and
// removal follows only after a delay.
TEST_F(CharacterLife, DiesOnceWithItsSummonsAndIsRemovedAfterTheDelay) {
  const auto summon = MakeCharacter<Props>(asset_);
  summon->SetMaster(chara_);
  std::vector<std::string> events;
  chara_->OnTakeDamage.Add([&] { events.push_back("hurt"); });
  chara_->OnTargetDead.Add([&] { events.push_back("killed"); });
  chara_->OnCharacterDie.Add([&] {
    events.push_back("died");
    // Calls Die again from within the death, which must neither recurse nor send a second notice.
    chara_->Die(nullptr, false);
  });
  NotifyMgr::AddListener(Events::GameCharacterDie, [&](const CharacterEventArgs& death) {
    events.push_back(death.Chara == summon ? "summon's notice" : "notice");
  });

  Hit(*chara_, 100);
  // A hit on the dead is ignored, so "hurt" appears just once.
  Hit(*chara_, 100);
  EXPECT_THAT(events, ElementsAre("hurt", "killed", "notice", "summon's notice", "died"));
  EXPECT_TRUE(chara_->IsRealDead && chara_->IsKilled && !chara_->IsDeleted);
  // The summon is dead but not marked as killed, as no hit struck it.
  EXPECT_TRUE(summon->IsDead() && !summon->IsKilled && !summon->IsDeleted);
  StepSeconds(0.2f);
  EXPECT_TRUE(chara_->IsDeleted && summon->IsDeleted);
}

// Recovery runs at full health over the given time: 100 in 2 seconds is 50 a second, so 10 health
// becomes 60 after one. A hit stops it for good, and so does death, until Recover is called again.
TEST_F(CharacterLife, RecoversUntilHitOrDead) {
  Hit(*chara_, 90);
  chara_->Recover(2);
  StepSeconds(1);
  EXPECT_NEAR(HealthNow(), 60, 2);
  Hit(*chara_, 30);
  StepSeconds(2);
  EXPECT_NEAR(HealthNow(), 30, 2);
  chara_->Recover(2);
  StepSeconds(2.2f);
  EXPECT_EQ(HealthNow(), 100);

  chara_->Recover(2);
  chara_->Die(nullptr, true);
  StepSeconds(3);
  EXPECT_EQ(HealthNow(), 0);
}

// While a revival is pending, Die returns false and IsDead is true but IsRealDead is not. The
// state is used up by reviving, so the next Die is final.
TEST_F(CharacterLife, RevivesOnce) {
  GiveRevival()->ReviveHealthRate = 0.4f;
  chara_->CharaStates().AddState(State::Stun, nullptr);
  EXPECT_FALSE(chara_->Die(nullptr, false));
  // Clearing the states in the meantime drops the stun but must not cancel the revival, which
  // comes between 1 and 1.3 seconds with 0.4 of 100 health.
  chara_->CharaStates().Clear();
  EXPECT_FALSE(chara_->CharaStates().HasState(State::Stun));
  StepSeconds(1);
  EXPECT_TRUE(chara_->IsDead() && !chara_->IsRealDead);
  StepSeconds(0.3f);
  EXPECT_EQ(HealthNow(), 40);
  EXPECT_TRUE(chara_->CharaStates().States().empty());
  EXPECT_TRUE(chara_->Die(nullptr, false));
}

TEST_F(CharacterLife, StatesOverlapAndImmunityEndsSlows) {
  CharacterStateCollection& states = chara_->CharaStates();
  int ended = 0;
  NotifyMgr::AddListener(Events::GameCharacterRemoveState, [&](const Ref<CharacterState>&) { ++ended; });
  const auto first = states.AddState(State::Stun, nullptr);
  for (int i = 0; i < 2; ++i) states.AddState(State::Stun, nullptr);
  EXPECT_FALSE(states.AddState(State::None, nullptr));
  // With false, one of the three overlapping stuns ends, the oldest, and the character stays
  // stunned; with true the remaining two end together.
  states.RemoveState(State::Stun, false);
  EXPECT_TRUE(!first->Running() && states.HasState(State::Stun));
  states.RemoveState(State::Stun, true);
  EXPECT_EQ(ended, 3);

  chara_->AddAttributes("(17,1)", StatModifierSource::Buff, false, false);
  chara_->Stats().AddModifier(
      MoveSpeed, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, -3, StatModifierSource::Buff),
      true);
  // 4 + 1 - 3 = 2. Immunity then takes away the slow of 3 but leaves the bonus of 1, which makes
  // 5.
  EXPECT_EQ(chara_->Stats().GetValue(MoveSpeed), 2);
  states.AddState(State::ImmuneControl, nullptr);
  EXPECT_EQ(chara_->Stats().GetValue(MoveSpeed), 5);
}

TEST_F(CharacterLife, ASummonDiesWhenItsTimeIsUp) {
  chara_->SetLife(1);
  // A life of 0 does not lift the limit set before it: the summon still dies about a second after
  // the first call.
  chara_->SetLife(0);
  StepSeconds(0.9f);
  EXPECT_FALSE(chara_->IsDead());
  StepSeconds(0.3f);
  EXPECT_TRUE(chara_->IsDead());
}

// Changes as much as it can on a character, recycles it, and compares its next life with that of a
// newly made one.
TEST_F(CharacterLife, ComesBackFromThePoolAsGoodAsNew) {
  const auto master = MakeCharacter<Props>(asset_);
  int hits = 0;
  chara_->OnTakeDamage.Add([&] { ++hits; });
  chara_->SetMaster(master);
  chara_->SetActorAlignment(Alignment::Player);
  chara_->SetPrefabName(CharacterModelType::Buff, "Frog");
  chara_->SetRebirthLevel(1);
  chara_->Level().SetLevel(9);
  chara_->Stats().SetCharacterLevel(9);
  chara_->ScaleSize = 3;
  chara_->BossId = 7;
  chara_->SetLife(2);
  GiveRevival()->ReviveHealthRate = 0.1f;
  Hit(*chara_, 75);
  chara_->AddAttributes("(1,100)", StatModifierSource::Buff, false, false);
  chara_->Stats().UpdateAllStatModifiers();
  Hit(*chara_, 1000);
  chara_->Recycle();
  // The second call must do nothing. If the object entered the pool twice, both characters made
  // below would be the same one, which ASSERT_NE catches.
  chara_->Recycle();
  chara_->Die(nullptr, false);

  ASSERT_EQ(MakeCharacter<Monster>(asset_), chara_);
  const auto fresh = MakeCharacter<Monster>(asset_);
  ASSERT_NE(fresh, chara_);
  // The old master's death must not reach the reused character, and 3 seconds also outlast the old
  // life limit of 2 and the old revival.
  master->Die(nullptr, true);
  StepSeconds(3);
  const auto describe = [](Monster& monster) {
    Hit(monster, 10);
    monster.Stats().GetVital(Health)->SetStatBaseValue(200);
    return std::tuple(CurrentHealth(monster), monster.Stats().CharacterLevel(), monster.Level().Level(),
                      monster.RebirthLevel(), monster.ActorAlignment(), monster.ScaleSize, monster.BossId,
                      monster.GetPrefabName(), monster.CharaStates().States().size(), monster.IsKilled,
                      monster.IsDeleted);
  };
  EXPECT_EQ(describe(*chara_), describe(*fresh));
  // The hit leaves 90 of 100, and doubling the maximum keeps that share: 180 of 200.
  EXPECT_EQ(HealthNow(), 180);
  // The two hits of the first life. The hit in describe is not counted, as the listener went with
  // that life.
  EXPECT_EQ(hits, 2);
}

// Without a template a character is still made, but it has no health and counts as dead.
TEST_F(CharacterLife, AMissingTemplateIsLogged) {
  const ExpectedError missing("Character data not found!");
  EXPECT_TRUE(MakeCharacter<Props>(nullptr)->IsDead());
}

}  // namespace
}  // namespace tavu

/*
 * Gives characters buffs written as short JSON behaviours, then lets time pass, announces hits or
 * changes stats, and compares the stats, states or lost health with figures worked out by hand.
 * Many tests also stop the buff and check that its effect goes with it, or outlives it where it
 * should. Others load the game's content and run through the configured buffs, or use its monsters
 * for summons and transforms. A stopped buff lives on until the following frames recycle it, so
 * some tests step a little before they look again.
 */
#include "data/prototype_storage.h"
#include "engine/gui/sprite.h"
#include "game/actors/effects/particle_handler.h"
#include "game/ai/ai_base.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "tests/game/buffs/buff_fixture.h"

namespace tavu {
namespace {

using BuffBehaviours = BuffFixture;
using enum CharacterStateType;

TEST_F(BuffBehaviours, AStatBonusFollowsHealthOrTime) {
  const Handle<Buff> linked = Give(hero, AttackBonus(R"("ModifyValue": 100, "LinkType": "Stats", "LinkValue": 0.5,
      "SubLinkType": "Health", "StatValueType": "Ratio", "ValueExtend": "OneMinus", "UpdateWithStat": true)"));
  SetCurrent(*hero, ActorStatType::Health, 40);
  // At 40 of 100 health the ratio is 0.4 and OneMinus makes it 0.6. Times 0.5 and 100 that adds
  // 30.
  EXPECT_FLOAT_EQ(Attack(), 130);
  linked->StopBuff(false);
  SetCurrent(*hero, ActorStatType::Health, 20);
  // Health changes again after the stop, so a buff that still followed it would show here as 140.
  EXPECT_EQ(Attack(), 100);

  Give(hero,
       AttackBonus(R"("ModifyValue": 5, "LinkType": "Time", "LinkValue": 2, "LinkTimeInterval": 1, "LinkTimeMax": 3)"));
  // Each second adds 5 * 2 = 10, up to three times. The steps of 1.1 seconds keep the readings
  // clear of the moment at which the bonus grows.
  for (const float expected : {100, 110, 120, 130, 130}) {
    EXPECT_EQ(Attack(), expected);
    StepSeconds(1.1f);
  }
}

TEST_F(BuffBehaviours, AStatMayFollowItself) {
  Give(hero,
       AttackBonus(R"("ModifyValue": 0.5, "LinkType": "Stats", "SubLinkType": "AttackPower", "UpdateWithStat": true)"));
  // Half of the 100 without the bonus, not of the raised value, or the bonus would feed on itself
  // with each update.
  EXPECT_EQ(Attack(), 150);
  hero->SetStat(ActorStatType::AttackPower, 200);
  EXPECT_EQ(Attack(), 300);
}

TEST_F(BuffBehaviours, ANormalAttackBonusLastsForThatAttack) {
  Give(hero, AttackBonus(R"("ModifyValue": 10, "Timing": "NormalAttack")"));
  const int listeners = hero->OnEndCastSkill.Count();
  for (const auto& [type, attack] : {std::pair("NormalAttck", 110), {"CastSkill", 100}, {"NormalAttck", 110}}) {
    hero->SetCurrentSkill(Make(Author("", "", type)));
    EXPECT_EQ(Attack(), attack);
    hero->SetCurrentSkill(nullptr);
    EXPECT_EQ(Attack(), 100);
  }
  // After two normal attacks there is one listener more than before and not two, so the buff does
  // not subscribe anew with every attack.
  EXPECT_EQ(hero->OnEndCastSkill.Count(), listeners + 1);
}

TEST_F(BuffBehaviours, APetBonusFollowsThePetsOfAPlayer) {
  const Ref<Player> player = MakeCharacter<Player>(AddTemplate(9001, R"([{"StatType": "Health", "BaseValue": 100}])"));
  player->Recover(0);
  const Ref<Pet> pet = player->PetMgr().PetSlots().at(0)->pet = MakeRef<Pet>();
  pet->MainAttribute = {ActorStatType::Health, 40};
  const Handle<Buff> buff = Give(player, R"({"$type": "ModifyPetAttrBehaviour", "ModifyValue": 0.5, "Interval": 0.1})");
  // The behaviour performs several times in this span, yet the bonus of 40 * 0.5 = 20 and the
  // subscription to pet updates must each be there once.
  StepSeconds(0.5f);
  EXPECT_EQ(player->Stats().GetValue(ActorStatType::Health), 120);
  EXPECT_EQ(player->PetMgr().OnServerPetUpdate.Count(), 1);
  pet->MainAttribute.statValue = 60;
  player->PetMgr().TriggerOnServerPetUpdate();
  EXPECT_EQ(player->Stats().GetValue(ActorStatType::Health), 130);
  buff->StopBuff(false);
  // An update after the stop must not bring the bonus back.
  player->PetMgr().TriggerOnServerPetUpdate();
  EXPECT_EQ(player->Stats().GetValue(ActorStatType::Health), 100);
}

TEST_F(BuffBehaviours, EveryStateThatTheyAddedEndsWithTheBuff) {
  // The text is put in right after "$type":, so it brings its own quotes and, for Silence, a
  // second field.
  const std::pair<std::string, CharacterStateType> cases[] = {
      {R"("StunBehaviour")", Stun}, {R"("CharacterStateBehaviour", "CharaState": "Silence")", Silence}};
  for (const auto& [kind, state] : cases) {
    // This buff adds its state again every 0.2 seconds of its one second, while the other one adds
    // it on a hit. After 1.2 seconds the first has ended and must have taken all of its own along,
    // which leaves the one state of the other.
    Give(foe, fmt::format(R"({{"$type": {}, "Interval": 0.2}})", kind), R"("Duration": 1,)");
    const Handle<Buff> other = Give(foe, fmt::format(R"({{"$type": {}, "Timing": "BeHit"}})", kind));
    Announce(nullptr, foe, SkillResultType::Hit);
    StepSeconds(1.2f);
    EXPECT_EQ(foe->CharaStates().States().size(), 1u);
    other->StopBuff(false);
    EXPECT_FALSE(foe->CharaStates().HasState(state));
    // An ended buff still listens until it is recycled.
    Announce(nullptr, foe, SkillResultType::Hit);
    StepFrames(2);
    EXPECT_FALSE(foe->CharaStates().HasState(state));
  }
}

TEST_F(BuffBehaviours, TheImmuneAreNeitherStunnedNorSlowed) {
  foe->CharaStates().AddState(ImmuneControl, nullptr);
  const Handle<Buff> buff = Give(foe, R"({"$type": "StunBehaviour"}, {"$type": "ModifyStatBehaviour",
      "StatType": "MoveSpeed", "ModifyStatMethod": "StatModifierTotalPercent", "ModifyValue": -0.3})");
  // The buff is on and still counts as a control debuff; it is just the stun and the slowing that
  // immunity keeps away.
  EXPECT_TRUE(buff->IsControlDebuff());
  EXPECT_FALSE(foe->CharaStates().HasState(Stun));
  EXPECT_EQ(foe->Stats().GetValue(ActorStatType::MoveSpeed), Extra::kSpeed);
}

TEST_F(BuffBehaviours, APendingRevivalOutlivesItsBuff) {
  const Handle<Buff> buff =
      Give(foe, R"({"$type": "CharacterStateBehaviour", "CharaState": "Revive", "StateValue": 0.4})");
  Hit(*foe, 1000);
  // Stopped while foe lies dead and waits. The revival must still come, with 0.4 of 100 health.
  buff->StopBuff(false);
  ASSERT_TRUE(StepUntil([&] { return !foe->IsDead(); }));
  EXPECT_EQ(CurrentHealth(*foe), 40);
}

TEST_F(BuffBehaviours, DamageIsSavedOnceHoweverOftenTheyPerform) {
  const Handle<Buff> buff = Give(foe, R"({"$type": "SaveValueBehaviour", "SaveType": "DamageTaken", "Interval": 0.1})");
  StepSeconds(0.5f);
  Hit(*foe, 12.9f);
  buff->StopBuff(false);
  Hit(*foe, 5);
  // The behaviour has performed several times before the hit, but 12.9 is saved once and loses its
  // fraction. The 5 that follows the stop is not added.
  EXPECT_EQ(buff->SavedValue(), 12);
}

TEST_F(BuffBehaviours, DamageTicksAndIsChangedBeforeItLands) {
  // One tick takes 11 and the buff lasts 3.5 seconds. TimeInterval ticks after 1, 2 and 3 seconds
  // and gives 33, while Interval also ticks at the start and gives 44. With Timing set to
  // Beginning there is a single tick, even beside a TimeInterval. The guards turn 11 into 16.5,
  // which lands as 16, or cap it at 0.05 of 100 health, which is 5.
  const struct {
    const char *timing, *guard;
    float lost;
  } cases[] = {{R"("Timing": "Beginning")", "", 11},
               {R"("TimeInterval": 1)", "", 33},
               {R"("Interval": 1)", "", 44},
               {R"("Timing": "Beginning", "TimeInterval": 1)", "", 11},
               {R"("Timing": "Ending")", R"(, "ApplyType": "Multiply", "LinkValue": 1.5)", 16},
               {R"("Timing": "Ending")", R"(, "ApplyType": "LimitToMaxHealthRate", "LinkValue": 0.05)", 5}};
  for (const auto& c : cases) {
    foe->Recover(0);
    const Handle<Buff> guard = Give(
        foe, fmt::format(R"({{"$type": "ModifyApplyDamageBehaviour", "Timing": "BeforeBeApplyDamage"{}}})", c.guard));
    Give(foe,
         fmt::format(R"({{"$type": "DamageBehaviour", {}, "SkillDamage": {{"DamageType": "Fire", "BaseValue": 11}}}})",
                     c.timing),
         R"("Duration": 3.5,)");
    // Longer than the buff's 3.5 seconds, so that damage on Ending has landed too.
    StepSeconds(5);
    EXPECT_EQ(Lost(foe), c.lost) << c.timing << c.guard;
    guard->StopBuff(false);
  }
}

TEST_F(BuffBehaviours, AnAuraHitsTheFarthestEnemiesInReach) {
  const Ref<Extra> far = Spawn({4, 0, 0}), middle = Spawn({-3, 0, 0}), outside = Spawn({9, 0, 0});
  // Three behaviours work in a chain: the strike sets off the sphere check, and what that finds
  // becomes the Result that the damage goes to.
  Give(hero, R"({"$type": "StrikeBehaviour", "TimeInterval": 1},
      {"$type": "SphereCheckBehaviour", "Timing": "Striking", "Radius": 4, "SkillAlignment": "Hostile", "TargetMax": 2,
       "SortType": "Distance", "TargetSortOrder": "Descend"},
      {"$type": "DamageBehaviour", "Timing": "Hitting", "TargetType": "Result",
       "SkillDamage": {"DamageType": "Fire", "BaseValue": 10}})");
  StepSeconds(2.5f);
  // Two strikes of 10 fall in 2.5 seconds. Within the radius of 4 the farthest two are far and
  // middle, so foe, though nearer, is spared, and outside is out of reach.
  EXPECT_THAT((std::vector{Lost(far), Lost(middle), Lost(foe), Lost(outside), Lost(hero)}),
              testing::ElementsAre(20, 20, 0, 0, 0));
}

TEST_F(BuffBehaviours, ThornsDoNotAnswerThorns) {
  const int thorns = DefineBuff(R"({"$type": "DamageBehaviour", "Timing": "BeHit", "TargetType": "DamageSource",
      "SkillDamage": {"DamageType": "Earth", "LinkType": "Damage", "LinkValue": 0.5}})");
  hero->Buffs().AddBuff(thorns);
  foe->Buffs().AddBuff(thorns);
  Announce(Make(Author("")), foe, SkillResultType::Hit, 20);
  // Half of the announced 20 comes back to hero. Were hero's own thorns to answer that 10, foe
  // would lose 5. The announcement itself takes no health.
  EXPECT_EQ(Lost(hero), 10);
  EXPECT_EQ(Lost(foe), 0);
}

TEST_F(BuffBehaviours, ACleanseTakesTheLatestDebuffs) {
  for (const char* timing : {"Beginning", "Ending"}) {
    std::vector<Handle<Buff>> debuffs;
    for (int i = 0; i < 3; ++i) debuffs.push_back(Give(hero, "", R"("BuffType": "Debuff",)"));
    Give(hero,
         fmt::format(R"({{"$type": "RemoveBuffBehaviour", "Timing": "{}", "RemoveBuffType": "Debuff",
                                "RemoveCount": 2}})",
                     timing),
         R"("Duration": 0.5,)");
    StepSeconds(1);
    // Two of the three go, the newest first, so the oldest stays. The one left from the first
    // round is older still and does not disturb the second.
    EXPECT_TRUE(debuffs[0] && !debuffs[1] && !debuffs[2]) << timing;
  }
}

TEST_F(BuffBehaviours, LastingEffectsEndOnEveryTarget) {
  const Handle<Buff> buff = Give(hero, R"({"$type": "SphereCheckBehaviour", "Radius": 4},
      {"$type": "PlayEffectBehaviour", "TargetType": "Result", "ParticleName": "Fx_Buff_Burn", "BindToParent": true})");
  // One effect for each of the two targets that the sphere check found; stopping the buff must end
  // both and not just the last one played.
  EXPECT_EQ(ParticleHandler::ParticleList().size(), 2u);
  buff->StopBuff(true);
  EXPECT_TRUE(ParticleHandler::ParticleList().empty());
}

TEST_F(BuffBehaviours, EveryConfiguredBuffRunsAndLeavesNoTrace) {
  LoadGameContent();
  const Ref<Character> wolf = ActorManager::Instance().CreateMonster(107, false, Alignment::Monster)->Chara();
  wolf->Buffs().Init();
  const std::string model = wolf->CurrentPrefabName;
  const auto stats = [&] {
    using enum ActorStatType;
    std::vector<float> values;
    for (const auto type : {Health, AttackPower, ArmorClass, MoveSpeed, Shield})
      values.push_back(wolf->Stats().GetValue(type));
    return values;
  };
  // The measure for every row: each buff in turn has to give back exactly these values, so a trace
  // of one would also show up in the rows after it.
  const std::vector<float> before = stats();
  for (const Ref<buff_config>& row : PrototypeStorage::Instance().dict_buff_config) {
    SCOPED_TRACE(row->name);
    EXPECT_TRUE(gui::FindSprite(row->icon));
    const Handle<Buff> buff = Give(wolf, row->id);
    ASSERT_TRUE(buff);
    buff->PreloadAssets();
    // Long enough for a behaviour that ticks once a second to have run.
    StepSeconds(1.1f);
    wolf->Buffs().ClearAllBuff();
    StepFrames(2);
    // Makes up for health lost to the buff, so the next one starts with a wolf in full health.
    wolf->Recover(0);
    EXPECT_EQ(stats(), before);
    EXPECT_TRUE(wolf->CharaStates().States().empty());
    EXPECT_EQ(wolf->CurrentPrefabName, model);
  }
}

// A step without a parameter row keeps the buff as authored, so the wings' panel would tell less than the buff does.
TEST_F(BuffBehaviours, EveryWingsBuffRaisesItsStatByTheShareItsStepShows) {
  LoadGameContent();
  using enum ActorStatType;
  constexpr ActorStatType kRaised[] = {AttackPower, Health, ArmorClass};
  for (const ActorStatType type : kRaised) hero->SetStat(type, 100);
  for (const Ref<wing_config>& row : PrototypeStorage::Instance().dict_wing_config) {
    if (row->id % 1000 == 0 || row->buff_id <= 0) continue;
    SCOPED_TRACE(row->id);
    const Ref<Buff> buff = SkillManager::CreateBuff(row->buff_id);
    ASSERT_TRUE(buff);
    buff->SetupParamsByLevel(row->buff_level);
    ASSERT_TRUE(hero->Buffs().AddBuff(buff));
    // Adds up the rise of all three stats, so the row need not say which one it raises. From a
    // base of 100 a rise of 5 is 5 percent, and stof reads the leading number of the text and
    // ignores what follows it.
    float raised = 0;
    for (const ActorStatType type : kRaised) raised += hero->Stats().GetValue(type) - 100;
    EXPECT_NEAR(raised, std::stof(row->buff_level_delta), 0.001f) << row->buff_level_delta;
    hero->Buffs().ClearAllBuff();
    StepFrames(2);
  }
}

TEST_F(BuffBehaviours, ASummonTakesItsMastersSideAndLevel) {
  LoadGameContent();
  hero->Level().SetLevel(30);
  // The buff is stopped at once, and the summon has to be there all the same.
  Give(hero, R"({"$type": "BuffSummonActor", "MonsterId": 107, "MonsterLevel": 2, "Radius": 2})")->StopBuff(false);
  const Ref<Character> summon = ActorManager::Instance().Monsters().back();
  EXPECT_EQ(summon->Master(), hero);
  EXPECT_EQ(summon->ActorAlignment(), Alignment::Player);
  // MonsterLevel is counted on top of the master's level: 30 + 2.
  EXPECT_EQ(summon->Level().Level(), 32);
}

TEST_F(BuffBehaviours, OnlyAConstantCooldownEndsWithItsBuff) {
  for (const auto& [type, stays] : {std::pair("Constant", false), {"CountDown", true}}) {
    const int id =
        DefineBuff(fmt::format(R"({{"$type": "BuffCoolDownBehaviour", "CDPerformType": "{}", "Seconds": 10}})", type),
                   R"("Duration": 3,)");
    Give(hero, id);
    EXPECT_TRUE(hero->CoolDowns().GetCoolDown(CoolDownType::Buff, id));
    // The buff is over after 3 seconds but the cooldown's 10 are not, so what is left depends on
    // the type alone.
    StepSeconds(3.5f);
    EXPECT_EQ(!!hero->CoolDowns().GetCoolDown(CoolDownType::Buff, id), stays) << type;
  }
}

TEST_F(BuffBehaviours, APoisonWhoseCasterLeftBeforeItsFirstTickStillHurts) {
  Give(foe,
       R"({"$type": "DamageBehaviour", "TimeInterval": 1, "SkillDamage": {"DamageType": "Fire", "BaseValue": 10}})");
  // The caster goes before the first tick at one second, so the buff has had no earlier tick from
  // which to know its strength.
  hero->Recycle();
  StepSeconds(1.5f);
  EXPECT_EQ(Lost(foe), 10);
}

TEST_F(BuffBehaviours, AfterATransformTheAIRunsUnlessItsOwnerIsStunned) {
  LoadGameContent();
  const Ref<Character> wolf = ActorManager::Instance().CreateMonster(107, false, Alignment::Monster)->Chara();
  const std::string model = wolf->CurrentPrefabName;
  // The stunned round comes last because nothing takes the stun off the wolf again.
  for (const bool stunned : {false, true}) {
    const Handle<Buff> buff = Give(wolf, R"({"$type": "TransformBehaviour", "ModelName": "Actor_Slime"})");
    EXPECT_EQ(wolf->CurrentPrefabName, "Actor_Slime");
    // The stun arrives during the transform. Ending the buff brings back the model and sets the AI
    // going again, and that must not override the stun.
    if (stunned) wolf->CharaStates().AddState(Stun, hero);
    buff->StopBuff(false);
    EXPECT_EQ(wolf->CurrentPrefabName, model);
    EXPECT_EQ(wolf->AI()->IsActive(), !stunned);
  }
}

}  // namespace
}  // namespace tavu

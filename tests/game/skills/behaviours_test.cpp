/*
 * Casts skills written as JSON, steps simulated time and reads the outcome from the characters,
 * the scene pool, the cooldowns and the buffs. Behaviours are tied together by timings: a cast
 * raises "Beginning", an animation or timing node raises further ones, and a check or projectile
 * supplies the targets for "Hitting". The blows built by Strike show through lost health which
 * timings were reached, and how often. The Cast that takes only text puts a one-second animation
 * in front, so a test's own behaviours start at index 1 and the cast is over after a step of 1.2
 * seconds.
 */
#include "engine/audio/audio.h"
#include "engine/scene/scenes.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/effects/particle_handler.h"
#include "game/buffs/buff_container.h"
#include "game/buffs/buff_database.h"
#include "game/character/entity_level.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/cool_down.h"
#include "game/skills/damage.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "tests/game/skills/behaviour_fixture.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"

namespace tavu {
namespace {

using testing::ElementsAre;

class SkillBehaviours : public BehaviourFixture {
 protected:
  // Writes one blow as JSON. The fields in `more` land before SkillDamage, so each of them has to
  // end with a comma. Tests give blows different values, so that a total tells which of them
  // landed.
  static std::string Strike(std::string_view timing, int value, std::string_view more = "") {
    return fmt::format(R"({{"$type": "DamageMainAndSplash", "Timing": "{}", {}
                            "SkillDamage": {{"DamageType": "Physical", "BaseValue": {}}}}})",
                       timing, more, value);
  }
  // The pool also holds objects that wait for their next use, so only the active ones are
  // returned.
  static std::vector<Handle<SceneObject>> InUse(std::string_view prefab) {
    std::vector<Handle<SceneObject>> objects;
    for (const Handle<PooledObject>& pooled : ScenePool::GetPooledObjects(prefab)) {
      if (pooled->IsActive()) objects.push_back(&pooled->Object());
    }
    return objects;
  }

  static constexpr std::string_view kAtTarget = R"("TargetType": "Single",)";
};

TEST_F(SkillBehaviours, AnAnimationStrikesOnTimeAndHoldsTheCastOpen) {
  Cast(Author(R"({"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 1.2, "IsTriggerNextTiming": true,
                  "NextTimingType": "Striking", "NextTimingDelay": 0.3, "NextTimingInterval": 0.2, "NextTimingCount": 3},)" +
              Strike("Striking", 1, kAtTarget)),
       foe);
  // The blows fall at 0.3, 0.5 and 0.7 seconds and the samples at 0.2, 0.4, 0.6, 0.8 and 1.0, so
  // no blow shares its moment with a sample.
  std::vector<float> lost;
  for (int i = 0; i < 5; ++i) {
    StepSeconds(0.2f);
    lost.push_back(Lost(foe));
  }
  EXPECT_THAT(lost, ElementsAre(0, 1, 2, 3, 3));
  // At 1.0 seconds all blows are done, but the animation of 1.2 still holds the skill; at 1.3 it
  // has let go.
  EXPECT_TRUE(hero->CurrentSkill());
  StepSeconds(0.3f);
  EXPECT_FALSE(hero->CurrentSkill());
}

TEST_F(SkillBehaviours, ANormalAttackFollowsAttackSpeedAndBreaksOffAtADeadTarget) {
  hero->SetStat(ActorStatType::AttackSpeed, 0.5f);
  const int attack = Author(R"({"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 0.6,
                                "IsTriggerNextTiming": true, "NextTimingType": "Striking", "NextTimingDelay": 0.3})",
                            "", "NormalAttck");
  // Half an attack a second makes one attack last 2 seconds, which replaces the authored 0.6.
  EXPECT_EQ(Cast(attack, foe)->SkillBehaviours()[0].As<PlayAnimBehaviour>()->AnimLength, 2);
  Hit(*foe, 100);
  // After 0.4 seconds the 2 second animation is far from its end, so the cast is over because the
  // foe died.
  StepSeconds(0.4f);
  EXPECT_FALSE(hero->CurrentSkill());
}

TEST_F(SkillBehaviours, EachCastPlaysTheNextStepOfACombo) {
  // Each step deals its own id as damage, which makes the running total show the order of the
  // steps.
  const auto step = [](int id, int next) {
    return fmt::format(R"({{"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 0.2, "IsCombo": true,
                            "ComboId": {}, "NextComboId": {}, "ComboTime": 1, "SubBehaviours": [{}]}})",
                       id, next, Strike("Beginning", id, kAtTarget));
  };
  const int attack = Author(step(1, 2) + "," + step(2, 3) + "," + step(3, 0), "", "NormalAttck");
  std::vector<float> lost;
  for (int i = 0; i < 4; ++i) {
    Cast(attack, foe);
    // Long enough for the 0.2 second step to finish, and short enough to stay within the ComboTime
    // of 1 second.
    StepSeconds(0.3f);
    lost.push_back(Lost(foe));
  }
  // Steps 1, 2 and 3 add up to 1, 3 and 6. The third names 0 as its successor, so the fourth cast
  // starts over with 1 and makes 7.
  EXPECT_THAT(lost, ElementsAre(1, 3, 6, 7));
}

TEST_F(SkillBehaviours, ASingSucceedsOnlyIfItRunsItsLength) {
  std::string heard;
  for (const std::string name : {"begin_sing", "sing_success", "end_sing"}) {
    // The name is captured by value, because the loop's string is gone by the time the message
    // arrives.
    Messenger::AddListener<SkillBehaviourArgs>("game_chara_" + name, [&heard, name] { heard += name + " "; });
  }
  const int sing = Author(R"({"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimType": "Sing",
                              "AnimationName": "Sing", "AnimLength": 1},)" +
                          Strike("SingSuccess", 5, kAtTarget));
  Cast(sing, foe)->StopCast();
  // The step goes beyond the sing's full second, so a success that came late in spite of the stop
  // would be heard.
  StepSeconds(1.2f);
  // Taking the text out also empties it, so the second cast is judged on its own messages.
  EXPECT_EQ(std::exchange(heard, ""), "begin_sing end_sing ");
  EXPECT_FALSE(hero->OwnerActor->ActorAnimator()->GetBool("Sing"));
  Cast(sing, foe);
  StepSeconds(1.2f);
  EXPECT_EQ(heard, "begin_sing sing_success end_sing ");
  // A single 5 in total shows that the stopped sing dealt nothing.
  EXPECT_EQ(Lost(foe), 5);
}

TEST_F(SkillBehaviours, ATimingNodeRaisesItsTimingAndDelayedBehavioursRepeat) {
  Cast(
      R"({"$type": "SkillBehaviourTiming", "Timing": "Beginning", "IsTriggerNextTiming": true, "NextTimingType": "Custom",
           "NextTimingName": "tick", "NextTimingCount": 2, "NextTimingInterval": 0.1},)" +
      Strike("Custom", 10, R"("TargetType": "Single", "TimingName": "tick",)") + "," +
      Strike("Custom", 50, R"("TargetType": "Single", "TimingName": "tock",)") + "," +
      Strike("Beginning", 1, R"("TargetType": "Single", "TimeDelay": 0.1, "PerformCount": 3,)"));
  StepSeconds(1);
  // Two ticks of 10 and three delayed blows of 1 make 23. The blow that waits for "tock" is never
  // called; its 50 would stand out.
  EXPECT_EQ(Lost(foe), 23);
}

TEST_F(SkillBehaviours, ChecksChooseTargetsAndTheCastTargetComesFirst) {
  // The expected numbers below are positions in this list: 0 is the hero, 1 the foe, 3 stands
  // behind the hero and 4 is beyond the radius of 5.
  const CharacterList all{hero, foe, Spawn({1.5f, 0, 0.5f}), Spawn({0, 0, -3}), Spawn({0, 0, 15})};
  // At 90 degrees the cast target 3 falls out as well, being behind the hero. Sorted by distance,
  // 2 comes before 1, as it stands about 1.58 away and the foe 2. With PosTarget the radius is
  // measured around the cast target, and the hero is left out by ExcludeSelf.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {R"("SkillAlignment": "Hostile")", {3, 1, 2}},
      {R"("SkillAlignment": "Hostile", "CheckAngle": 90)", {1}},
      {R"("SkillAlignment": "Hostile", "TargetMax": 1)", {1}},
      {R"("SkillAlignment": "Hostile", "ExcludeMainTarget": true, "SortType": "Distance", "TargetSortOrder": "Ascend")",
       {2, 1}},
      {R"("SkillAlignment": "Friendly")", {0}},
      {R"("ExcludeSelf": true, "CheckPosType": "PosTarget", "CheckAngle": 360)", {3, 2, 1}},
  };
  // Casts at the character behind the hero, not at the foe, and turns the targets of the first
  // result into positions in the list.
  const auto find = [&](std::string_view kind, std::string_view fields) {
    const Ref<Skill> skill = Cast(
        Author(fmt::format(R"({{"$type": "{}", "Timing": "Beginning", "CheckRadius": 5, {}}})", kind, fields)), all[3]);
    std::vector<int> found;
    for (const SkillResultTarget& hit : skill->SkillResults.at(0)->Targets) {
      found.push_back(static_cast<int>(std::ranges::find(all, hit.Target) - all.begin()));
    }
    return found;
  };
  for (const auto& [fields, expected] : cases) {
    const std::vector<int> found = find("SingleTargetAndSplashCheck", fields);
    // Only the first place is fixed; the others may come in any order.
    EXPECT_EQ(found.at(0), expected[0]) << fields;
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected)) << fields;
  }
  // A TargetMax of 0 sets no limit.
  EXPECT_THAT(find("SphereCheck", R"("TargetMax": 0)"), ElementsAre(1, 2, 3));
}

TEST_F(SkillBehaviours, OthersTakeATruncatedShareOfTheHit) {
  const Ref<Extra> other = Spawn({1, 0, 1});
  const std::string check =
      R"({"$type": "SingleTargetAndSplashCheck", "Timing": "Beginning", "SkillAlignment": "Hostile", "CheckRadius": 3},)";
  // The second blow finds the result handled.
  Cast(Author(check + Strike("Hitting", 75, R"("SplashPercent": 0.5,)") + "," + Strike("Hitting", 9)), other);
  // The main target takes the full 75 and the foe half of it, 37.5, cut to 37. Had the blow of 9
  // landed too, the main target would stand at 84.
  EXPECT_EQ(std::pair(Lost(other), Lost(foe)), std::pair(75.0f, 37.0f));
  Cast(Author(check + Strike("Hitting", 5)), other);
  // Without a SplashPercent the others take nothing: the foe stays at 37 while the main target
  // goes from 75 to 80.
  EXPECT_EQ(std::pair(Lost(other), Lost(foe)), std::pair(80.0f, 37.0f));
}

TEST_F(SkillBehaviours, EveryTargetOfALinkedDamageScalesTheSameInput) {
  const Ref<Extra> other = Spawn({1, 0, 1});
  Cast(Strike("Beginning", 40, R"("TargetType": "Single", "TimeDelay": 0.1,)") + R"(,
       {"$type": "DamageMainAndSplash", "Timing": "Beginning", "TargetType": "Potential", "TimeDelay": 0.3,
        "SkillDamage": {"DamageType": "Physical", "LinkType": "Damage", "LinkValue": 0.5}})");
  StepSeconds(0.5f);
  // The first blow deals 40 to the foe, and the linked one then half of that, 20, to each target.
  // If the halved value were fed into the next target, one of them would take only 10.
  EXPECT_EQ(std::pair(Lost(foe), Lost(other)), std::pair(60.0f, 20.0f));
}

TEST_F(SkillBehaviours, AProjectilePiercesEnemiesOrEndsAtTheFirst) {
  const CharacterList line{Spawn({0, 0, 4}, Alignment::Player), Spawn({0, 0, 6}), Spawn({0, 0, 7.2f})};
  // Fires without a target and waits until the skill is back in its pool, so the projectile's work
  // is done when the losses are read. They are totals over both shots, in the order foe, ally,
  // then the two enemies behind.
  const auto shoot = [&](bool destroyOnHit) {
    const Ref<Skill> skill =
        Cast(Author(fmt::format(R"({{"$type": "SpawnProjectile", "Timing": "Beginning", "MoveSpeed": 12,
        "ProjectileLife": 1, "ProjectileRadius": 1.5, "DestroyOnHit": {}}},)",
                                destroyOnHit) +
                    Strike("Hitting", 10)),
             nullptr);
    EXPECT_TRUE(StepUntil([&] { return skill->IsInPool(); }, 2));
    return std::vector{Lost(foe), Lost(line[0]), Lost(line[1]), Lost(line[2])};
  };
  EXPECT_THAT(shoot(false), ElementsAre(10, 0, 10, 10));
  // Two are within reach at once, and the second meets only the fading projectile.
  foe->SetPosition({0.6f, 0, 6});
  line[1]->SetPosition({-0.6f, 0, 6});
  const std::vector<float> lost = shoot(true);
  // The first shot cost the three enemies 10 each, 30 in all. The second may add only one blow of
  // 10, whichever of the two side by side it meets, hence a sum and not a value for each.
  EXPECT_EQ(lost[0] + lost[2] + lost[3], 40);
}

TEST_F(SkillBehaviours, AFanKeepsItsSkillUntilTheLastProjectileIsGone) {
  foe->SetPosition({0, 0, 4});
  const Ref<Skill> skill =
      Cast(Author(R"({"$type": "SpawnProjectile", "Timing": "Beginning", "Template": "Proj_Fireball",
      "SpawnCount": 3, "MoveSpeed": 2, "Accelerate": "0 0 100", "SpeedMax": 10, "DestroyOnHit": true, "SubBehaviours": [
        {"$type": "PlayParticleEffect", "Timing": "ProjectileHit", "ParticleName": "Fx_Blizzard", "PosType": "PosParent",
         "BindToObject": false}]})"),
           nullptr);
  StepSeconds(1);
  const auto flying = InUse("Proj_Fireball");
  // The middle projectile has hit the foe straight ahead and is gone, which leaves the outer two.
  ASSERT_EQ(flying.size(), 2u);
  // The speed climbs from 2 to its cap of 10 almost at once, so a second covers a little under 10
  // units. At 30 degrees to either side that is about 4.9 across and 8.5 ahead.
  EXPECT_THAT(Flattened(flying[0]->GetTransform().Position()), IsNear(Vec3(-4.9f, 0, 8.5f), 0.5f));
  EXPECT_THAT(Flattened(flying[1]->GetTransform().Position()), IsNear(Vec3(4.9f, 0, 8.5f), 0.5f));
  EXPECT_NEAR(InUse("Fx_Blizzard").at(0)->GetTransform().Position().x, 0, 0.01f);
  // Two projectiles are still under way, so the skill can't return to the pool yet.
  EXPECT_FALSE(skill->IsInPool());

  // The blow to the hero has to take the flying projectiles with it, and with them goes the last
  // hold on the skill.
  Hit(*hero, 100);
  StepSeconds(0.4f);
  EXPECT_TRUE(InUse("Proj_Fireball").empty());
  EXPECT_TRUE(skill->IsInPool());
}

TEST_F(SkillBehaviours, AnEffectIsPlacedAndScaledByItsCaster) {
  hero->OwnerActor->SizeScale = 2;
  Cast(R"({"$type": "PlayParticleEffect", "Timing": "Beginning", "ParticleName": "Fx_Heal", "PosType": "PosTarget",
           "PosSubType": "Bottom", "PosOffset": "1 0 0", "Scale": 0, "BindToObject": false},
          {"$type": "PlayParticleEffect", "Timing": "Beginning", "ParticleName": "Fx_Cast", "Scale": 1.5})");
  // Effects take a few frames to load, so they can't be looked up right after the cast.
  StepFrames(4);
  const Transform& free = InUse("Fx_Heal").at(0)->GetTransform();
  // The foe stands at z 2, and the offset of 1 along x is doubled by the caster's size.
  EXPECT_THAT(free.Position(), IsNear(Vec3(2, 0.05f, 2), 0.01f));
  // A Scale of 0 takes over the caster's size, 2, whereas the bound effect below keeps its own
  // 1.5.
  EXPECT_EQ(free.LocalScale(), Vec3(2));
  const Handle<SceneObject> bound = InUse("Fx_Cast").at(0);
  EXPECT_EQ(bound->Parent(), &hero->OwnerActor->Object());
  EXPECT_EQ(bound->GetTransform().LocalScale(), Vec3(1.5f));
}

TEST_F(SkillBehaviours, NoLoopingEffectOutlivesItsCast) {
  // A second enemy within the check's radius makes two hits, and so two effects to clear away.
  Spawn({1, 0, 1});
  const std::string onEveryHit = R"(
      {"$type": "SphereCheck", "Timing": "Beginning", "CheckRadius": 3},
      {"$type": "PlayParticleEffect", "Timing": "Hitting", "ParticleName": "Fx_Burning", "PosType": "PosHit"})";
  Cast(onEveryHit)->StopCast();  // Before the effect has loaded.
  StepFrames(5);
  EXPECT_TRUE(InUse("Fx_Burning").empty());
  Cast(onEveryHit);
  StepFrames(5);
  EXPECT_EQ(InUse("Fx_Burning").size(), 2u);
  // The animation ends after one second, and the looping effects have to go with it.
  StepSeconds(1.2f);
  EXPECT_TRUE(InUse("Fx_Burning").empty());
}

TEST_F(SkillBehaviours, EveryLibraryEffectLoads) {
  for (const char* gallery : {"SkillEffects1", "SkillEffects2", "SkillEffects3", "SkillEffects4"}) {
    EXPECT_TRUE(Scenes::Load(gallery));
  }
}

TEST_F(SkillBehaviours, ASoundPlaysAndAShakeFinishesWhenItEnds) {
  bool loaded = false;
  AudioManager::Instance().LoadAudio([&] { loaded = true; });
  CameraManager::Instance();
  // The audio loads over several frames, and the sound can be counted only once it is there.
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  const Ref<Skill> skill =
      Cast(R"({"$type": "PlaySoundEffectBehaviour", "Timing": "Beginning", "SoundEvent": "skill/fire"},
      {"$type": "CameraBehaviour", "Timing": "Beginning", "BehaviourType": "Shake", "Duration": 0.3})");
  EXPECT_EQ(Audio::PlayCount("event:/skill/fire"), 1);
  // Index 2 is the shake: the animation from the fixture is 0 and the sound is 1. The shake lasts
  // 0.3 seconds, so it is still open now and done after the step of 0.5.
  EXPECT_FALSE(skill->SkillBehaviours()[2]->IsComplete());
  StepSeconds(0.5f);
  EXPECT_TRUE(skill->SkillBehaviours()[2]->IsComplete());
}

TEST_F(SkillBehaviours, AKnockBackSparesTheImmuneAndABlinkLandsBehindTheEnemy) {
  const Ref<Extra> firm = Spawn({-2.5f, 0, 0});
  firm->CharaStates().AddState(CharacterStateType::ImmuneControl, nullptr);
  Cast(R"({"$type": "SphereCheck", "Timing": "Beginning", "CheckRadius": 3},
          {"$type": "MovementBehaviour", "Timing": "Hitting", "TargetType": "Result", "MoveType": "Backward",
           "MoveSpeed": 10, "Distance": 3})");
  StepSeconds(1.2f);
  // The foe is pushed 3 units from z 2 to z 5, which takes 0.3 seconds at speed 10.
  EXPECT_THAT(foe->Position(), IsNear(Vec3(0, 0, 5), 0.4f));
  EXPECT_THAT(firm->Position(), IsNear(Vec3(-2.5f, 0, 0), 0.01f));

  // The landing spot is one radius of each behind the enemy's back, so the two bodies touch but
  // don't overlap. It is worked out before the cast, from the immune enemy, who hasn't moved and
  // now stands nearer to the hero than the foe does.
  const Vec3 behind = firm->Position() - firm->Forward() * (firm->Radius() + hero->Radius());
  Cast(R"({"$type": "MovementBehaviour", "Timing": "Beginning", "TargetType": "Self", "MoveType": "TargetBack",
           "IsTeleport": true})",
       R"("CastRange": 9,)");
  StepFrames(2);
  EXPECT_THAT(hero->Position(), IsNear(behind, 0.3f));
}

TEST_F(SkillBehaviours, ASummonJoinsItsMasterForItsLife) {
  AddTemplate(9001, R"([{"StatType": "Health", "BaseValue": 50}])")->ModelName = "Actor_Wolf";
  AddTableRows("monster_config", R"([{"id": 9001, "template": 9001}])");
  hero->Level().SetLevel(4);
  Cast(
      R"({"$type": "SummonActor", "Timing": "Beginning", "MonsterId": 9001, "MonsterLevel": 2, "Radius": 2, "Life": 0.5,
           "SummonEffect": "Fx_Summon"})");
  const Ref<Character> summon = ActorManager::Instance().Monsters().at(2);
  EXPECT_EQ(summon->Master(), hero);
  EXPECT_EQ(summon->ActorAlignment(), Alignment::Player);
  // The summon's level is the master's 4 plus the authored 2.
  EXPECT_EQ(summon->Stats().CharacterLevel(), 6);
  EXPECT_THAT(summon->Position(), IsNear(hero->Position(), 3));
  // Its life of 0.5 seconds runs out within this step, and it dies.
  StepSeconds(1.2f);
  EXPECT_TRUE(summon->IsDead());

  // Has to exist before the cast that reports the error.
  const ExpectedError unknown("Spawn monster fail! Id=404");
  Cast(R"({"$type": "SummonActor", "Timing": "Beginning", "MonsterId": 404})");
}

TEST_F(SkillBehaviours, AFollowUpTakesTheSlotUntilItsWindowCloses) {
  // The follow-up is authored first, because the opener's JSON needs its id.
  const int next = Author(kAnimation, R"("BaseType": "NextSkill",)");
  const int opener = Author(fmt::format(R"({{"$type": "ActiveNextSkillBehaviour", "Timing": "Beginning",
                                             "NextSkillId": {}, "ActiveTime": 2, "CastCount": 1}})",
                                        next),
                            R"("CoolDown": 9,)");
  SkillManager& skills = hero->SkillMgr();
  skills.AddSkill(opener, 1);
  skills.EquipSkill(SkillCollectionType::PVESkillBag, opener, 1);
  EquipableSkillBag& bag = skills.activeEquipBag();
  // A clone is cast, so the skill in the slot stays as it was equipped.
  bag.GetSkillBySlot(1)->Clone()->Cast(hero, foe);
  StepSeconds(1);
  // The window of 2 seconds is still open after 1 and closed after 2.2, when the opener returns to
  // the slot.
  EXPECT_EQ(bag.GetSkillBySlot(1)->Id(), next);
  StepSeconds(1.2f);
  EXPECT_EQ(bag.GetSkillBySlot(1)->Id(), opener);
  EXPECT_TRUE(bag.GetSkillBySlot(1)->IsActive);
  // The opener's cooldown of 9 seconds is still running, although the skill is back in its slot
  // and active.
  EXPECT_TRUE(hero->CoolDowns().GetCoolDown(CoolDownType::Skill, opener));

  Cast(fmt::format(R"({{"$type": "ActiveSkillBehaviour", "Timing": "Beginning", "SkillId": {}, "IsDisable": true}})",
                   opener));
  EXPECT_FALSE(bag.GetSkillBySlot(1)->IsActive);
}

TEST_F(SkillBehaviours, CoolDownsAreStartedAndShortened) {
  CoolDownCollection& coolDowns = hero->CoolDowns();
  coolDowns.AddCoolDown(CoolDownType::Skill, 1, 10);
  coolDowns.AddCoolDown(CoolDownType::Skill, 2, 10);
  Cast(R"({"$type": "SkillCoolDownBehaviour", "Timing": "Beginning", "CDType": "SkillBehaviour", "Duration": 5},
          {"$type": "ChangeCoolDownBehaviour", "Timing": "Beginning", "TargetType": "Self", "TimeReduce": 1},
          {"$type": "ChangeCoolDownBehaviour", "Timing": "Beginning", "TargetType": "Self", "TimeReduce": 3,
           "CoolDownSkillId": 2})",
       R"("RelatedSkillId": 77,)");
  // The cooldown is filed under RelatedSkillId, not under the skill's own id. It keeps its full 5
  // seconds although a general cut ran after it, as that cut applies to the Skill type.
  EXPECT_FLOAT_EQ(coolDowns.GetCoolDown(CoolDownType::SkillBehaviour, 77)->TimeLeft(), 5);
  EXPECT_FLOAT_EQ(coolDowns.GetCoolDown(CoolDownType::Skill, 1)->TimeLeft(), 9);
  // Both cuts apply to skill 2, the general 1 and its own 3, so 10 becomes 6. Skill 1 loses only
  // the general one.
  EXPECT_FLOAT_EQ(coolDowns.GetCoolDown(CoolDownType::Skill, 2)->TimeLeft(), 6);
}

TEST_F(SkillBehaviours, EachTargetKeepsItsOwnStatModifierForTheCast) {
  const Ref<Extra> other = Spawn({1, 0, 1});
  Hit(*foe, 75);
  Hit(*other, 50);
  const Ref<Skill> skill =
      Cast(R"({"$type": "ModifySkillStatsBehaviour", "Timing": "Beginning", "TargetType": "Potential",
      "StatType": "MoveSpeed", "ModifyStatMethod": "StatModifierBaseAdd", "ModifyValue": 4, "LinkType": "Stats",
      "SubLinkType": "Health", "ValueExtend": "OneMinus"})");
  // Performs the behaviour a second time within the same cast; the bonuses below must not double.
  skill->SkillBehaviours()[1]->Perform();
  // The modifiers are brought up to date before the value is read, and the base speed is taken off
  // so that only the bonus remains.
  const auto bonus = [](const Ref<Extra>& chara) {
    chara->Stats().UpdateAllStatModifiers();
    return chara->Stats().GetValue(ActorStatType::MoveSpeed) - Extra::kSpeed;
  };
  // OneMinus turns health into the share that is lost: 0.75 of 4 is 3 for the foe, and 0.5 of 4 is
  // 2 for the other.
  EXPECT_EQ(std::pair(bonus(foe), bonus(other)), std::pair(3.0f, 2.0f));
  StepSeconds(1.2f);
  EXPECT_EQ(std::pair(bonus(foe), bonus(other)), std::pair(0.0f, 0.0f));
}

TEST_F(SkillBehaviours, ReportedDamageIsSavedOnceAndHealsAreNot) {
  const Ref<Skill> skill = Cast(R"({"$type": "SkillSaveValueBehaviour", "Timing": "Beginning"})");
  // The behaviour runs twice, and a damage reported once still counts once.
  skill->SkillBehaviours()[1]->Perform();
  const Ref<Damage> damage = Hit(*foe, 12.9f);
  skill->TriggerSkillMadeDamageEvent(damage, foe);
  // The same damage is reported again as a heal, which must leave the saved value alone.
  damage->DamageType = SkillDamageType::Heal;
  skill->TriggerSkillMadeDamageEvent(damage, foe);
  // The value is a whole number, so 12.9 is cut to 12.
  EXPECT_EQ(skill->SavedValue, 12);
}

TEST_F(SkillBehaviours, TheSkillsLevelTunesTheBuffsThatItAdds) {
  BuffDatabase::Instance().ReadRecords(
      R"([{"Id": 9901, "Duration": 9, "Parameters": [{"Id": 1, "ParamType": "Basic", "ParamName": "Duration"}]}])",
      "test");
  // At level 2 the scaler adds 2.75. It joins the buff's own 9 when no input is given, or the
  // input's value: 0.5 becomes 3.25, and an Int of 3 becomes 5.75, cut to 5. A Bool can't set a
  // duration, which stays at 9.
  const std::pair<std::string_view, float> cases[] = {
      {"", 11.75f},
      {R"({"ParamId": 1, "ParamType": "Int", "ValueInt": 3})", 5},
      {R"({"ParamId": 1, "ParamType": "Float", "ValueFloat": 0.5})", 3.25f},
      {R"({"ParamId": 1, "ParamType": "Bool"})", 9},
  };
  for (const auto& [input, duration] : cases) {
    // Each case gets a new target, so no buff from the case before can affect the duration.
    const Ref<Extra> target = Spawn({1, 0, 1});
    const Ref<Skill> skill = Make(Author(
        fmt::format(R"({{"$type": "AddBuffBehaviour", "Timing": "Beginning", {} "BuffId": 9901, "Params": [{}]}})",
                    kAtTarget, input),
        R"("LevelScalers": [{"$type": "SkillLevelScalerRatio", "PropType": "BuffParam", "ComponentId": 1, "Ratio": 2.75}],)"));
    // The level is set before the cast, which is why the skill is made and cast in two steps here.
    skill->SetLevel(2);
    skill->Cast(hero, target);
    EXPECT_EQ(target->Buffs().GetBuff(9901)->Duration, duration) << input;
  }
}

TEST_F(SkillBehaviours, BuffsAreAddedUnlessResistedOrUnknownAndDispelledOnceEach) {
  BuffDatabase::Instance().ReadRecords(R"([
      {"Id": 9901, "Duration": 9, "StackMax": 3, "BuffType": "Debuff", "SourceType": "SkillBuff"},
      {"Id": 9902, "Duration": 9, "BuffType": "Debuff", "SourceType": "PetBuff"}])",
                                       "test");
  // Returns the foe's stacks of buff 9901, whichever buff the behaviour names.
  const auto run = [&](std::string_view kind, std::string_view fields) {
    Cast(Author(fmt::format(R"({{"$type": "{}", "Timing": "Beginning", "TargetType": "Single", {}}})", kind, fields)),
         foe);
    return foe->Buffs().GetBuffStack(9901);
  };
  // The fixture's hit rate rules out resistance. At 0 a buff is resisted if it has CanResist,
  // while those without it still get through.
  hero->SetStat(ActorStatType::SkillHitRate, 0);
  run("AddBuffBehaviour", R"("BuffId": 9902)");
  EXPECT_EQ(run("AddBuffBehaviour", R"("BuffId": 9901, "CanResist": true)"), 0);
  EXPECT_EQ(run("AddBuffBehaviour", R"("BuffId": 9901, "BuffDuration": 3)"), 1);
  // BuffDuration overrides the 9 seconds of the buff's own record.
  EXPECT_EQ(foe->Buffs().GetBuff(9901)->Duration, 3);
  EXPECT_EQ(foe->Buffs().GetBuff(9901)->Caster(), hero);
  run("AddBuffBehaviour", R"("BuffId": 9901)");
  run("AddBuffBehaviour", R"("BuffId": 9901)");
  // Two more casts have raised the stacks to 3, and removing 2 by id leaves 1.
  EXPECT_EQ(run("SkillRemoveBuffBehaviour", R"("BuffId": 9901, "RemoveBuffType": "Debuff", "RemoveCount": 2)"), 1);
  // Without an id the debuff is chosen by type. The last stack of 9901 goes, while 9902, added
  // earlier and with another SourceType, stays.
  EXPECT_EQ(run("SkillRemoveBuffBehaviour", R"("RemoveBuffType": "Debuff", "RemoveCount": 1)"), 0);
  EXPECT_EQ(foe->Buffs().GetBuffStack(9902), 1);

  const int listed = foe->Buffs().Count();
  // An unknown id adds nothing to the foe's list.
  run("AddBuffBehaviour", R"("BuffId": 404)");
  EXPECT_EQ(foe->Buffs().Count(), listed);
}

}  // namespace
}  // namespace tavu

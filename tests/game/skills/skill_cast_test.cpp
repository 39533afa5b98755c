/*
 * Casts skills written as JSON and follows them through their timings, with probes that log their
 * names when they run. Learn gives the hero a template, and Cast runs a pooled copy of it, which
 * becomes the current skill unless refused, starts the cooldowns and returns to the pool when its
 * behaviours are done. Time moves through the step calls, so logs and cooldowns are read between
 * them, and TakeLog empties the log. Later tests cover follow-up skills that borrow a slot, hit
 * combos, animation chains and a controller that casts without a learned skill.
 */
#include "engine/scene/world.h"
#include "game/actors/character_movement.h"
#include "game/character/character_states.h"
#include "game/skills/combo.h"
#include "game/skills/skill_controller.h"
#include "game/skills/skill_database.h"
#include "shell/job.h"
#include "shell/scene_pool.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

using SkillCastTest = SkillTest;

// Makes a cast last one second with a strike at 0.4, so a step of 0.5 lands past the strike and a
// further 0.7 past the end.
constexpr std::string_view kSwing = R"({"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 1,
    "IsTriggerNextTiming": true, "NextTimingType": "Striking", "NextTimingDelay": 0.4})";

/// A swing of one second, followed by these behaviours.
std::string SwingAnd(std::string_view behaviours) {
  return fmt::format(R"("Behaviours": [{}, {}])", kSwing, behaviours);
}

// The probe is named after its timing, so the log reads as the order of timings. Doubled braces
// are how fmt writes a literal brace.
std::string ProbeOn(std::string_view timing) {
  return fmt::format(R"({{"$type": "Probe", "Name": "{0}", "Timing": "{0}"}})", timing);
}

std::string ProbesOn(std::initializer_list<std::string_view> timings) {
  std::string list;
  for (const std::string_view timing : timings) list += (list.empty() ? "" : ",") + ProbeOn(timing);
  return list;
}

TEST_F(SkillCastTest, RunsItsTimingsInOrderAndRecyclesItself) {
  // The probes are listed against their running order, so the log shows that timing and not
  // position decides. Active runs once the skill is learned, before a cast.
  const Ref<Skill> skill =
      Learn(9001, R"("CoolDown": 5,)" + SwingAnd(ProbesOn({"Ending", "Striking", "Beginning", "Active"})));
  EXPECT_EQ(Probe::TakeLog(), "Active");

  const Ref<Skill> cast = Cast(skill);
  EXPECT_EQ(Probe::TakeLog(), "Beginning");
  EXPECT_EQ(hero->CurrentSkill(), cast);
  EXPECT_FALSE(hero->AINaviAgent()->AgentEnabled());
  EXPECT_EQ(TimeLeft(CoolDownType::Skill, 9001), 5);
  EXPECT_EQ(TimeLeft(CoolDownType::SkillSlot, 1), 5);
  // The template is blocked while the cast and the cooldown it began last. The steps below add up
  // to 5.2 seconds, just past the 5.
  EXPECT_FALSE(skill->CheckConditions());

  StepSeconds(0.5f);
  EXPECT_EQ(Probe::TakeLog(), "Striking");
  StepSeconds(0.7f);
  EXPECT_EQ(Probe::TakeLog(), "Ending");
  EXPECT_FALSE(hero->CurrentSkill());
  EXPECT_TRUE(hero->AINaviAgent()->AgentEnabled());
  EXPECT_TRUE(cast->IsInPool());
  StepSeconds(4);
  EXPECT_TRUE(skill->CheckConditions());
}

TEST_F(SkillCastTest, ATemplateSurvivesItsActiveBehaviours) {
  const Ref<Skill> skill = Learn(9001, R"("Behaviours": [)" + ProbesOn({"Active", "Ending"}) + "]");
  StepFrames(3);
  EXPECT_EQ(Probe::TakeLog(), "Active");
  // A finished cast goes to the pool, but the learned template has to stay out of it after its
  // Active behaviours, as later casts are copied from it. Ending isn't raised for it either.
  EXPECT_FALSE(skill->IsInPool());
}

TEST_F(SkillCastTest, ARefusedCastLeavesNoTrace) {
  const Ref<Skill> running = Cast(Learn(9001, SwingAnd(ProbeOn("Ending"))));
  // Refused because another cast is running. The copy goes straight to the pool and its cooldown
  // of 5 doesn't start.
  EXPECT_TRUE(Cast(Learn(9002, R"("CoolDown": 5)", 2))->IsInPool());
  EXPECT_EQ(hero->CurrentSkill(), running);
  EXPECT_EQ(hero->CoolDowns().Count(), 0);
}

TEST_F(SkillCastTest, PassesRepeatButEndOnceAndStoppingEndsThemAll) {
  const Ref<Skill> skill = Learn(9001, R"("PerformCount": 3,)" + SwingAnd(ProbesOn({"Beginning", "Ending"})));
  Cast(skill);
  // Three passes of one second fit into 3.3, and Ending comes once, after the last.
  StepSeconds(3.3f);
  EXPECT_EQ(Probe::TakeLog(), "Beginning Beginning Beginning Ending");

  Cast(skill)->StopCast();
  EXPECT_FALSE(hero->CurrentSkill());
  // Long enough for the two passes that were cut off: a second Beginning in the log would mean
  // that one of them still ran.
  StepSeconds(2);
  EXPECT_EQ(Probe::TakeLog(), "Beginning Ending");

  // Passes with nothing to wait for don't hold the caster.
  Cast(Learn(9002, R"("PerformCount": 3)"));
  EXPECT_FALSE(hero->CurrentSkill());
}

TEST_F(SkillCastTest, AStunEndsItAFrameLaterAndSilenceSparesNormalAttacks) {
  const Ref<Skill> attack = Learn(9002, R"("Type": "NormalAttck")", 0);
  const Ref<Skill> skill = Learn(9001, SwingAnd(ProbeOn("Ending")));
  Cast(skill);
  hero->CharaStates().AddState(CharacterStateType::Stun, foe);
  // The stun takes effect on the next frame, so whatever runs earlier in this one still sees the
  // current skill.
  EXPECT_TRUE(hero->CurrentSkill());
  StepFrames();
  EXPECT_FALSE(hero->CurrentSkill());
  EXPECT_FALSE(attack->CheckConditions());

  hero->CharaStates().Clear();
  hero->CharaStates().AddState(CharacterStateType::Silence, foe);
  EXPECT_TRUE(attack->CheckConditions());
  EXPECT_FALSE(skill->CheckConditions());
}

TEST_F(SkillCastTest, ABehaviourThatNeverFinishesHoldsItForThirtySeconds) {
  const Ref<Skill> cast =
      Cast(Learn(9001, R"("Behaviours": [{"$type": "SkillBehaviourTiming", "Timing": "Beginning"}])"));
  // The behaviour reports no end, so just the time limit can free the caster. 29.5 and 30.5
  // seconds lie on either side of it.
  StepSeconds(29.5f);
  EXPECT_FALSE(cast->IsInPool());
  StepSeconds(1);
  EXPECT_TRUE(cast->IsInPool());
}

TEST_F(SkillCastTest, OnlyItsOwnHitsRaiseResultTimings) {
  const Ref<Skill> skill =
      Learn(9001, SwingAnd(ProbesOn({"ResultHit", "ResultMiss", "ResultDodge", "ResultParry", "ResultDead"})));
  const Ref<Skill> cast = Cast(skill);
  using enum SkillResultType;
  for (const auto& [type, log] : {std::pair{Hit, "ResultHit"},
                                  {Miss, "ResultMiss"},
                                  {Dodge, "ResultDodge"},
                                  {Parry, "ResultParry"},
                                  {Resist, ""}}) {
    Announce(cast, foe, type);
    EXPECT_EQ(Probe::TakeLog(), log);
  }
  // A result of the template raises no timing on the cast, since the two are separate skill
  // objects, yet the cast's lastSkillResult still takes it over.
  Announce(skill, foe, Hit, 77);
  EXPECT_EQ(Probe::TakeLog(), "");
  EXPECT_EQ(cast->lastSkillResult.Result->FinalDamage->DamageValue, 77);

  // With the target at zero health the same hit raises ResultDead as well, after ResultHit.
  SetCurrent(*foe, ActorStatType::Health, 0);
  Announce(cast, foe, Hit);
  EXPECT_EQ(Probe::TakeLog(), "ResultHit ResultDead");
}

TEST_F(SkillCastTest, CustomTimingsMatchByNameAndReachSubBehaviours) {
  // flat stands outside its parent and names it by ParentId 5. After 0.1 seconds the parent raises
  // the custom timing b, which reaches flat but not other, whose timing is a. nested runs along
  // with the parent that holds it.
  Cast(Learn(9001, SwingAnd(R"(
      {"$type": "Probe", "Name": "flat", "ParentId": 5, "Timing": "Custom", "TimingName": "b"},
      {"$type": "Probe", "Name": "other", "Timing": "Custom", "TimingName": "a"},
      {"$type": "Probe", "Name": "parent", "Id": 5, "Timing": "Beginning", "IsTriggerNextTiming": true,
       "NextTimingType": "Custom", "NextTimingName": "b", "NextTimingDelay": 0.1,
       "SubBehaviours": [{"$type": "Probe", "Name": "nested", "Timing": "Beginning"}]})")));
  StepSeconds(0.2f);
  EXPECT_EQ(Probe::TakeLog(), "parent nested flat");
}

TEST_F(SkillCastTest, ReachIncludesBothBodies) {
  const Ref<Skill> skill = Learn(9001, R"("CastTargetType": "Single")");
  EXPECT_FALSE(skill->CheckCastRange());
  skill->SetCastTarget(foe);
  foe->ScaleSize = 2;
  // The caster's radius counts once and the target's twice because of its ScaleSize of 2, which
  // makes three radii on top of the melee range.
  const float reach = Skill::MeleeRange + 3 * hero->AINaviAgent()->Radius();
  foe->SetPosition({0, 0, reach - 0.01f});
  EXPECT_TRUE(skill->CheckCastRange());
  foe->SetPosition({0, 0, reach + 0.01f});
  EXPECT_FALSE(skill->CheckCastRange());
  EXPECT_TRUE(skill->CheckAlignment(foe));
  EXPECT_FALSE(skill->CheckAlignment(hero));
}

// While the window is open the follow-up holds the slot and the opener's cooldown is held back.
// CastCount 2 keeps it open for two casts; the third closes it, gives the slot back and starts the
// opener's full 8 seconds.
TEST_F(SkillCastTest, AFollowUpTakesTheSlotUntilItsWindowCloses) {
  Define(9002, R"("BaseType": "NextSkill", "CoolDown": 1)");
  const Ref<Skill> opener = Learn(9001, R"("CoolDown": 8, "Behaviours": [
      {"$type": "ActiveNextSkillBehaviour", "Timing": "Beginning", "NextSkillId": 9002, "ActiveTime": 5, "CastCount": 2}])");
  const EquipableSkillBag& bag = hero->SkillMgr().activeEquipBag();

  Cast(opener);
  const Ref<Skill> followUp = bag.GetSkillBySlot(1);
  ASSERT_EQ(followUp->Id(), 9002);
  Cast(followUp);
  Cast(followUp);
  EXPECT_EQ(bag.GetSkillBySlot(1), followUp);
  EXPECT_EQ(TimeLeft(CoolDownType::Skill, 9001), 0);
  Cast(followUp);
  EXPECT_EQ(bag.GetSkillBySlot(1), opener);
  EXPECT_TRUE(opener->IsActive);
  EXPECT_EQ(TimeLeft(CoolDownType::Skill, 9001), 8);

  hero->CoolDowns().Clear();
  Cast(opener);
  StepSeconds(5.1f);
  EXPECT_EQ(bag.GetSkillBySlot(1), opener);
  // With no further cast the window runs out after 5 seconds and the cooldown starts only then, so
  // at 5.1 about 7.9 is left.
  EXPECT_NEAR(TimeLeft(CoolDownType::Skill, 9001), 7.9f, 0.1f);
}

TEST_F(SkillCastTest, AFollowUpHandsTheSlotBackWhicheverRunesWereEquipped) {
  const std::string_view opens = R"("CoolDown": 8, "Behaviours": [
      {"$type": "ActiveNextSkillBehaviour", "Timing": "Beginning", "NextSkillId": 9002, "ActiveTime": 1}])";
  Define(9001, opens);
  Define(9002, R"("BaseType": "NextSkill")");
  for (const int rune : {9101, 9102}) Define(rune, opens, SkillRuneDatabase::Instance());
  AddTableRows("rune_config", R"([{"id": 9101, "skillid": 9001}, {"id": 9102, "skillid": 9001}])");
  const EquipableSkillBag& bag = hero->SkillMgr().activeEquipBag();
  // The replies in the loop fill the bag through these handlers, so they are registered first.
  hero->SkillMgr().RegisterServerEvents();

  for (const auto& [rune, pvpRune] : {std::pair{9101, 9102}, {0, 9102}, {9101, 0}, {0, 0}}) {
    SCOPED_TRACE(fmt::format("runes {} and {}", rune, pvpRune));
    BindReply({{"character_info", R"({"id": 1})"},
               {"skill_info", fmt::format(R"([{{"character_id": 1, "skill_id": 9001, "skill_level": 1, "slot_id": 1,
                                                "rune_id": {}, "pvp_slot_id": 1, "pvp_rune_id": {}}}])",
                                          rune, pvpRune)}});
    // With a rune equipped, the slot's RuneSkill is what gets cast; a PvP rune alone leaves the
    // plain skill as opener. In each row the cooldown is kept under the skill's id, 9001.
    const Ref<Skill> opener = rune != 0 ? bag.GetSkillBySlot(1)->RuneSkill() : bag.GetSkillBySlot(1);
    Cast(opener);
    EXPECT_EQ(bag.GetSkillBySlot(1)->Id(), 9002);
    StepSeconds(1.1f);
    EXPECT_TRUE(opener->IsActive);
    EXPECT_GT(TimeLeft(CoolDownType::Skill, 9001), 7);
    // The next row casts the opener again and measures a new cooldown, so this one must be gone.
    hero->CoolDowns().Clear();
  }
}

TEST_F(SkillCastTest, AReopenedWindowCountsEachCastOnceAndARingOfFollowUpsCoolsDown) {
  const Ref<Skill> first = Learn(9001, R"("CoolDown": 3)", 1);
  const Ref<Skill> second = Learn(9002, R"("CoolDown": 4)", 2);
  second->ActiveNextSkill(5, 1);
  // Opening the window a second time must not make one cast count twice. With a count of 1 the
  // first cast leaves it open and the next one closes it.
  second->ActiveNextSkill(5, 1);
  Cast(second);
  EXPECT_TRUE(second->IsNextSkillWindowOpen());

  // Each becomes the other's parent, so following the parents from one leads back to it. Closing
  // the window still has to come to an end, and it starts the 3 seconds of 9001.
  first->ParentSkill = second;
  second->ParentSkill = first;
  Cast(second);
  EXPECT_FALSE(second->IsNextSkillWindowOpen());
  EXPECT_EQ(TimeLeft(CoolDownType::Skill, 9001), 3);
}

TEST_F(SkillCastTest, ACastStoppedAsItBeginsDoesNothing) {
  const Ref<Skill> cast =
      Learn(9001, R"("CoolDown": 3, "Behaviours": [{"$type": "Probe", "Name": "go", "Timing": "Beginning"}])")->Clone();
  // The listener must be on the copy before it is cast, which is why the test clones by hand.
  // Stopping at this point comes ahead of behaviours and cooldown, so neither leaves a trace.
  cast->OnBeginCast.Add([&] { cast->StopCast(); });
  cast->Cast(hero, foe);
  EXPECT_FALSE(hero->CurrentSkill());
  EXPECT_EQ(Probe::TakeLog(), "");
  EXPECT_EQ(hero->CoolDowns().Count(), 0);
  EXPECT_TRUE(StepUntil([&] { return cast->IsInPool(); }, 1));
}

TEST_F(SkillCastTest, TheDocumentedSampleHitsHarderWithItsLevelAndLeavesNothingBehind) {
  const Ref<Skill> skill = Learn(9001, R"("CastTargetType": "Single", "CoolDown": 6, "CastRange": 2,
      "Conditions": [{"$type": "SkillConditionCost", "CostType": "Mana", "CostValue": 20}],
      "Behaviours": [
        {"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimationName": "Skill1", "AnimLength": 0.8,
         "IsTriggerNextTiming": true, "NextTimingType": "Striking", "NextTimingDelay": 0.3},
        {"$type": "SingleTargetAndSplashCheck", "Timing": "Striking", "TargetType": "Single", "CheckRadius": 2,
         "SkillAlignment": "Hostile"},
        {"$type": "DamageMainAndSplash", "Id": 3, "Timing": "Hitting",
         "SkillDamage": {"DamageType": "Physical", "BaseValue": 40}}],
      "LevelScalers": [{"$type": "SkillLevelScalerRatio", "PropType": "DamageBaseValue", "ComponentId": 3, "Ratio": 8}],
      "Parameters": [{"Id": 1, "ParamType": "Behaviour", "ComponentId": 3, "ParamName": "SkillDamage.BaseValue"}])");
  EXPECT_EQ(skill->skillAsset->GetLevelupParam(3, 0), 56);
  hero->SetStat(ActorStatType::SkillHitRate, 1);
  // Taken before the casts, so the last check shows whether one of them left a job behind.
  const int jobs = JobManager::Instance().JobCount();
  const auto damageOfOneCast = [&] {
    foe->Recover(0);
    Cast(skill);
    // Outlasts the cooldown of 6, so the next cast isn't refused.
    StepSeconds(7);
    return 100 - CurrentHealth(*foe);
  };
  const float plain = damageOfOneCast();
  EXPECT_GT(plain, 0);
  skill->SetLevel(3);
  EXPECT_GT(damageOfOneCast(), plain);
  // Back at level 1 the parameter is the one difference from the plain cast. Parameter 1 points at
  // the base value of component 3 and lowers it from 40 to 10.
  skill->SetLevel(1);
  skill->SetParam(1, 10.0f);
  EXPECT_LT(damageOfOneCast(), plain);
  EXPECT_EQ(JobManager::Instance().JobCount(), jobs);
}

TEST_F(SkillCastTest, HitsInARowAreCountedUntilTwoSecondsPass) {
  const Ref<Skill> skill = Learn(9001);
  Combo& combo = hero->combo();
  int brokenAt = 0;
  // A combo that was released must count again.
  combo.Init(*hero);
  combo.Release();
  combo.Init(*hero);
  combo.OnComboBreak.Add([&](const ComboEventArgs& args) { brokenAt = args.ComboHit; });
  for (int i = 0; i < 3; ++i) {
    Announce(skill, foe, SkillResultType::Hit);
    StepSeconds(1.5f);
  }
  // None of these three counts or renews the time. The last real hit is 1.5 seconds old by now, so
  // another 0.6 passes the limit of two; had one of them renewed it, the combo would still stand
  // at 3.
  Announce(skill, foe, SkillResultType::Dodge);
  Announce(skill, foe, SkillResultType::Hit, 0);
  Announce(skill, foe, SkillResultType::Hit, 10, SkillDamageType::Heal);
  EXPECT_EQ(combo.ComboHit(), 3);
  StepSeconds(0.6f);
  EXPECT_EQ(combo.ComboHit(), 0);
  EXPECT_EQ(brokenAt, 3);
}

TEST_F(SkillCastTest, EachCastPlaysTheNextStepOfAChain) {
  const auto step = [](int id, int next) {
    return fmt::format(R"({{"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 0.2, "IsCombo": true,
        "ComboId": {}, "NextComboId": {}, "ComboTime": 1}})",
                       id, next);
  };
  // The steps are listed out of order, so the chain has to follow the ids from 1 to 2 to 3 and not
  // the positions.
  const Ref<Skill> skill =
      Learn(9001, fmt::format(R"("Behaviours": [{}, {}, {}])", step(2, 3), step(1, 2), step(3, 0)));
  std::vector<int> played;
  hero->skillCombo().OnCombo.Add([&](const SkillComboEventArgs& args) { played.push_back(args.ComboId); });
  // Each pause outlasts the animation of 0.2 seconds. Step 3 names 0 as its next, so the fourth
  // cast starts over at 1. The pause of 1.2 after it exceeds the ComboTime of 1, so the fifth
  // plays step 1 again and not 2.
  for (const float pause : {0.4f, 0.4f, 0.4f, 1.2f, 0.4f}) {
    Cast(skill);
    StepSeconds(pause);
  }
  EXPECT_THAT(played, testing::ElementsAre(1, 2, 3, 1, 1));
}

TEST_F(SkillCastTest, AControllerCastsStraightFromAnAssetAndGoesBackToItsPool) {
  Define(9001, R"("CoolDown": 5,)" + SwingAnd(ProbeOn("Beginning")));
  const Handle<SceneObject> original = SceneObject::CreateTemplate("Caster");
  original->AddComponent<SkillController>();
  // The asset has to be set on each controller taken, since recycling clears SkillData.
  const auto take = [&] {
    const Handle<SkillController> controller = ScenePool::GetPooledObject(original)->GetComponent<SkillController>();
    controller->SkillData = SkillDatabase::Instance().GetById(9001);
    return controller;
  };

  const Handle<SkillController> controller = take();
  int begun = 0;
  controller->OnBeginCast.Add([&] { ++begun; });
  hero->skillCombo().Checked = true;
  controller->Cast(hero, foe);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(controller->Caster, hero);
  EXPECT_EQ(hero->Movement()->Target.Get(), &foe->OwnerActor->Object());
  EXPECT_FALSE(hero->AINaviAgent()->AgentEnabled());
  EXPECT_FALSE(hero->skillCombo().Checked);
  EXPECT_FALSE(controller->IsFinished);
  // Neither a cast of the skill, nor its cost or cooldown.
  EXPECT_FALSE(hero->CurrentSkill());
  EXPECT_EQ(TimeLeft(CoolDownType::Skill, 9001), 0);
  // Time enough for a probe on Beginning to have run, so the empty log shows that the controller
  // doesn't play the asset's probe.
  StepSeconds(1);
  EXPECT_EQ(Probe::TakeLog(), "");
  controller->Recycle();
  EXPECT_FALSE(controller->SkillData || controller->Caster || controller->CastTarget);
  EXPECT_FALSE(controller->Object().ActiveSelf());
  // Recycling reports to the one manager, made for it on an object of its own; a second manager gives way.
  const Handle<SceneObject> managers = World::Find("SkillInstanceManager");
  ASSERT_TRUE(managers && managers->GetComponent<SkillInstanceManager>());
  const Handle<SceneObject> second = SceneObject::Create("Second");
  second->AddComponent<SkillInstanceManager>();
  StepFrames(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(&SkillInstanceManager::Instance().Object(), managers.Get());

  const Ref<Extra> fallen = Spawn({1, 0, 0}, Alignment::Player);
  fallen->Die(nullptr, false);
  const auto bodiless = MakeRef<Extra>(CharacterType::Monster);
  // A dead caster, with or without a target, and a target that was made but not spawned are
  // refused. The controller is recycled without raising OnBeginCast, so begun stays at 1. Naming
  // Ref<Extra> in the first pair fixes the element type, which lets nullptr stand in the second.
  for (const auto& [caster, target] : {std::pair{fallen, Ref<Extra>(foe)}, {fallen, nullptr}, {hero, bodiless}}) {
    const Handle<SkillController> refused = take();
    refused->OnBeginCast.Add([&] { ++begun; });
    refused->Cast(caster, target);
    EXPECT_FALSE(refused->Object().ActiveSelf());
    EXPECT_FALSE(refused->SkillData);
  }
  EXPECT_EQ(begun, 1);
}

}  // namespace
}  // namespace tavu

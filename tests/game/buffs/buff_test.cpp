/*
 * Runs buffs on a hero and a foe and checks how they stack, get refused, hear events, take their
 * settings and return to the pool. A test authors records as JSON, makes buffs through the fixture
 * or SkillManager, then steps time, announces hits or changes states, and reads back the attack or
 * the saved value that a counting behaviour raises. A buff's handle empties when that life of the
 * buff ends, even if the pooled object is used again. Record times and parameters are set before
 * AddBuff, because a Beginning behaviour acts during that call.
 */
#include "data/records/records.h"
#include "game/buffs/behaviours/presentation.h"
#include "game/events.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/game/buffs/buff_fixture.h"
#include "tests/support/game/recycled.h"

namespace tavu {
namespace {

using Buffs = BuffFixture;
// Margin in seconds for comparing the time left, as stepped time need not land exactly on the
// expected moment.
constexpr float kFrame = 0.05f;

// Gives the same buff once, then three more times a second later. The stack and the attack must
// agree: three running copies of a bonus of 10 make 130.
TEST_F(Buffs, StackAndRefreshByTheirRules) {
  const struct {
    bool unique;
    // StackMax 0 sets no limit, so all four gifts run; otherwise the stack stops at StackMax.
    int stackMax, running;
    // Seconds left on the first buff after the later gifts: 10 if they restarted its time, as they
    // do when IsUnique is true, or 9 if it ran on undisturbed.
    float firstTimeLeft;
  } cases[] = {{true, 1, 1, 10}, {true, 3, 3, 10}, {false, 3, 3, 9}, {true, 0, 4, 10}, {false, 0, 4, 9}};
  for (const auto& c : cases) {
    const std::string rules = fmt::format(R"("Duration": 10, "IsUnique": {}, "StackMax": {},)", c.unique, c.stackMax);
    SCOPED_TRACE(rules);
    const int id = DefineBuff(AttackBonus(), rules);
    const Handle<Buff> first = Give(hero, id);
    StepSeconds(1);
    for (int i = 0; i < 3; ++i) Give(hero, id);
    EXPECT_EQ(hero->Buffs().GetBuffStack(id), c.running);
    EXPECT_EQ(Attack(), 100 + 10 * c.running);
    EXPECT_NEAR(first->TimeLeft(), c.firstTimeLeft, kFrame);
    // The youngest copies were given, or the first refreshed, just now with 10 seconds to run, so
    // 10.1 seconds outlast them all and the bonus must be gone in full.
    StepSeconds(10.1f);
    EXPECT_EQ(hero->Buffs().Count(), 0);
    EXPECT_EQ(Attack(), 100);
  }
}

// A stopped buff no longer counts in the stack, but GetBuff still finds it until the container's
// next update. Code that looks a buff up by id can therefore meet one that has already ended.
TEST_F(Buffs, StayListedUntilTheFrameAfterTheirEnd) {
  std::string log;
  NotifyMgr::AddListener(Events::GameCharacterRemoveBuff, [&](const Ref<Buff>&) { log += "bus "; });
  hero->Buffs().OnRemoveBuff.Add([&] { log += "container"; });
  const int skillBuff = DefineBuff("", R"("SourceType": "SkillBuff",)");
  const Handle<Buff> cleared = Give(hero, skillBuff);
  // A PetBuff disregards its Duration: it is authored with 1 second and still runs after 2.
  const Handle<Buff> timeless = Give(hero, "", R"("SourceType": "PetBuff", "Duration": 1,)");
  hero->Buffs().ClearSkillBuffs();
  EXPECT_TRUE(hero->Buffs().GetBuff(skillBuff));
  EXPECT_EQ(hero->Buffs().GetBuffStack(skillBuff), 0);
  StepSeconds(2);
  EXPECT_FALSE(cleared);
  EXPECT_TRUE(timeless->IsRunning());
  // One removal gives one notice on the bus and then one from the container, in that order. A
  // second notice, or one for the pet buff, would lengthen the log.
  EXPECT_EQ(log, "bus container");
}

TEST_F(Buffs, AreRefusedByInvincibilityCooldownsConditionsAndDeath) {
  // The hero stays invincible for the rest of the test, so the gifts that succeed below also show
  // that a buff not marked as a debuff gets through.
  hero->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
  EXPECT_FALSE(Give(hero, "", R"("BuffType": "Debuff",)"));
  const int once = DefineBuff(R"({"$type": "BuffCoolDownBehaviour", "Seconds": 3})", R"("Duration": 1,)");
  EXPECT_TRUE(Give(hero, once));
  // After 2 seconds the buff of 1 second is over, yet the cooldown of 3 still refuses another. At
  // 3.2 seconds it is accepted again.
  StepSeconds(2);
  EXPECT_FALSE(Give(hero, once));
  StepSeconds(1.2f);
  // The condition table leans on this gift: its HasBuff row needs the buff still running and its
  // BuffCoolDown row needs the cooldown not yet over. Stepping time before the loop would change
  // both results.
  EXPECT_TRUE(Give(hero, once));

  SetCurrent(*hero, ActorStatType::Health, 25);
  const std::pair<std::string, bool> conditions[] = {
      {R"("BuffStatCondition", "StatType": "Health", "StatValueType": "Ratio", "Compare": "Less", "CompareValue": 0.3)",
       true},
      {R"("BuffStatCondition", "StatType": "Health", "Not": true)", true},
      {R"("BuffCharaStateCondition", "CharaState": "Stun")", false},
      {R"("BuffCharaStateCondition", "CharaState": "Stun", "TargetType": "BehaviourTarget")", true},
      {R"("BuffConditionRace", "Race": "ENUM_RACE_DRAGON")", false},
      {R"("BuffConditionStack", "Stack": 1, "Not": true)", false},
      {R"("BuffConditionTargetCheck", "CheckType": "IsPlayer")", false},
      {fmt::format(R"("BuffConditionHasBuff", "BuffId": {})", once), true},
      {fmt::format(R"("BuffCoolDown", "CoolDownId": {})", once), false},
  };
  for (const auto& [condition, holds] : conditions) {
    // The double negation turns the handle into a bool, so that a refused gift, which is an empty
    // handle, compares with the expected value.
    EXPECT_EQ(!!Give(hero, "", fmt::format(R"("Conditions": [{{"$type": {}}}],)", condition)), holds) << condition;
  }
  // The blow kills the foe, and a dead character refuses even a buff without conditions.
  Hit(*foe, 1000);
  EXPECT_FALSE(Give(foe, ""));
}

// Buffs with a start and an end from the server run by the synchronised clock instead of a
// Duration. The clock is set to noon, so each end time can be read as seconds after that.
TEST_F(Buffs, OfTheServerEndWhenItsRecordDoes) {
  StepSeconds(1);
  TimeManager::SyncServerTime("2030-01-01 12:00:00");
  const int id = DefineBuff(AttackBonus(), R"("BuffType": "System",)");
  const auto give = [&](std::string_view start, std::string_view end) {
    const Ref<Buff> buff = SkillManager::CreateBuff(id);
    // The times must be in place before AddBuff, which turns away a record that has already ended,
    // such as the one that ended at 11:59:00.
    buff->UpdateTimeLeft(start, end);
    hero->Buffs().AddBuff(buff);
  };
  give("2030-01-01 11:00:00", "2030-01-01 11:59:00");
  EXPECT_EQ(Attack(), 100);
  give("2030-01-01 11:59:50", "2030-01-01 12:00:02");
  StepSeconds(1);
  EXPECT_NEAR(hero->Buffs().GetBuff(id)->TimeLeft(), 1, kFrame);
  // A later record for the same id arrives at 12:00:01 and moves the end from second 2 to second
  // 4. At 3.9 seconds the bonus still counts, once, and at 4.3 it is gone.
  give("2030-01-01 11:59:52", "2030-01-01 12:00:04");
  StepSeconds(2.9f);
  EXPECT_EQ(Attack(), 110);
  StepSeconds(0.4f);
  EXPECT_EQ(Attack(), 100);
}

// The same counter sits on the caster and on the target, and both hear the same four results: a
// spell that hits, a normal attack that hits, one that is dodged, and a spell that heals.
TEST_F(Buffs, HearOnlyTheHitsThatConcernThem) {
  using enum SkillResultType;
  const Ref<Skill> spell = Make(Author(""));
  const Ref<Skill> swing = Make(Author("", "", "NormalAttck"));
  const struct {
    const char* timing;
    // DamageHit counts 2 because the heal is no damage, while BeHit counts 3 because the heal does
    // reach the target. ResultHit stays at 0 here, as these hits come from skills and not from the
    // buff itself.
    int byCaster, byTarget;
  } cases[] = {{"DamageHit", 2, 0}, {"SkillHit", 1, 0},     {"NormalAttackHit", 1, 0}, {"DamageDodge", 1, 0},
               {"BeHit", 0, 3},     {"BeSkillHit", 0, 2},   {"BeDodge", 0, 1},         {"ResultHit", 0, 0},
               {"BeParry", 0, 0},   {"BeCriticalHit", 0, 0}};
  for (const auto& c : cases) {
    const int id = DefineBuff(Counter(fmt::format(R"("Timing": "{}")", c.timing)));
    const Handle<Buff> onCaster = Give(hero, id), onTarget = Give(foe, id);
    Announce(spell, foe, Hit);
    Announce(swing, foe, Hit);
    Announce(swing, foe, Dodge);
    Announce(spell, foe, Hit, 10, SkillDamageType::Heal);
    EXPECT_EQ(onCaster->SavedValue(), c.byCaster) << c.timing;
    EXPECT_EQ(onTarget->SavedValue(), c.byTarget) << c.timing;
  }
}

// The foe carries all the listeners, while the hero is named as the source of the states and
// buffs. A listener with a TimingValue must count just the state or buff of that number.
TEST_F(Buffs, HearTheStatesBuffsAndDeathThatTheyName) {
  const int awaited = DefineBuff("");
  const auto listen = [&](std::string_view timing, int value) {
    return Give(foe, Counter(fmt::format(R"("Timing": "{}", "TimingValue": {})", timing, value)));
  };
  const int silence = static_cast<int>(CharacterStateType::Silence);
  const Handle<Buff> heard[] = {listen("BeAddState", silence), listen("RemoveState", silence),
                                listen("BeAddBuff", awaited), listen("BeDead", 0)};
  // These timings do not fire on the one who receives the state or buff, so their counters stay at
  // 0.
  const Handle<Buff> unheard[] = {listen("AddState", silence), listen("AddBuff", awaited)};
  // Taunt goes through the same steps as Silence; a listener that overlooked its TimingValue would
  // count 2.
  for (const CharacterStateType type : {CharacterStateType::Silence, CharacterStateType::Taunt}) {
    foe->CharaStates().AddState(type, hero);
    foe->CharaStates().RemoveState(type, true);
  }
  Give(foe, awaited);
  // Brings the BeDead listener its one event. The counters are read without another frame in
  // between, because a handle to a buff that has ended does not outlast the container's next
  // update.
  Hit(*foe, 1000);
  for (const Handle<Buff>& buff : heard) EXPECT_EQ(buff->SavedValue(), 1) << buff->Id();
  for (const Handle<Buff>& buff : unheard) EXPECT_EQ(buff->SavedValue(), 0) << buff->Id();
}

// Each buff runs for 3.5 seconds, and the expected number is how often its counters have acted by
// then. An Interval of 1 gives 4, at 0, 1, 2 and 3 seconds, and a Delay of 4 comes too late to
// act.
TEST_F(Buffs, DelayRepeatAndChainTheirBehaviours) {
  const std::string chained = R"("IsTriggerNextTiming": true, "NextTimingType": "Custom", "NextTimingName": "go")";
  // Joined to each tested behaviour. The second listener waits for another name, so a chain that
  // ignored TimingName would count double; the third makes strikes countable.
  const std::string listeners = Counter(R"("Timing": "Custom", "TimingName": "go")") + "," +
                                Counter(R"("Timing": "Custom", "TimingName": "other")") + "," +
                                Counter(R"("Timing": "Striking")");
  // Counts nothing itself, having no SaveType of PerformCount, so the total shows just what the
  // chain sets off. The brace stays open for each case to add its fields and close it.
  const std::string idle = R"({"$type": "SaveValueBehaviour", )" + chained;
  const std::pair<std::string, int> cases[] = {
      {Counter(R"("Delay": 2)"), 1},
      {Counter(R"("Delay": 4)"), 0},
      {Counter(R"("Interval": 1)"), 4},
      {Counter(R"("PerformRate": 0)"), 0},
      {Counter(R"("Timing": "Ending")"), 1},
      {R"({"$type": "StrikeBehaviour", "TimeInterval": 1})", 3},
      {R"({"$type": "StrikeBehaviour", "TimeInterval": 1, "Timing": "Beginning"})", 1},
      {idle + R"(, "Timing": "Beginning", "NextTimingTiming": "Beginning", "NextTimingCount": 3})", 3},
      {idle + R"(, "NextTimingTiming": "Ending"})", 1},
  };
  for (const auto& [behaviour, count] : cases) {
    // Minus one tells a buff that never ended from one that ended with a count of 0.
    int counted = -1;
    const Handle<Buff> buff = Give(hero, behaviour + "," + listeners, R"("Duration": 3.5,)");
    // The value is read at the end itself, since the buff is gone after the step. An Ending
    // behaviour is already included in it, because those act before OnBuffEnd.
    buff->OnBuffEnd.Add([&] { counted = buff->SavedValue(); });
    StepSeconds(4.5f);
    EXPECT_EQ(counted, count) << behaviour;
  }
}

// Follows one attack bonus through the ways of changing it: the level's row, an added amount, a
// patch, a copy, and the parameters of a buff that gives it.
TEST_F(Buffs, AreTunedByLevelsPatchesAndTheBuffsThatGiveThem) {
  const int inner = DefineBuff(AttackBonus(), R"("Duration": 9, "Parameters": [{"Id": 1, "ComponentId": 1},
      {"Id": 2, "ParamType": "Basic", "ParamName": "Duration"}, {"Id": 3, "ParamType": "Basic", "ParamId": 1}],)");
  AddTableRows("buff_parameter_config",
               fmt::format(R"([{{"id": 1, "buff_id": {}, "level": 2, "parameter1": 30, "parameter3": 2.7}}])", inner));
  const Ref<Buff> buff = SkillManager::CreateBuff(inner);
  // Level 2 sets parameter 1 to 30 and parameter 3 to 2.7. The latter lands in StackMax, a whole
  // number, as 2. The row has no parameter 2, so the authored Duration of 9 must survive instead
  // of becoming 0.
  buff->SetupParamsByLevel(2);
  EXPECT_EQ(buff->Duration, 9);
  EXPECT_EQ(buff->StackMax, 2);
  // Adds to the level's value instead of replacing it: 30 + 5 gives the 135 expected below.
  buff->AddParam(1, 5.0f);
  skill_patch_config patch;
  patch.component_type = 1;
  patch.field_name = "Duration";
  patch.value = 1;
  buff->ApplyPatch(patch);
  const Ref<Buff> copy = SkillManager::CreateBuff(inner);
  copy->CopyFrom(*buff);
  // The original goes back to the pool before the copy is used, so anything the copy still shared
  // with it would show up as a wrong attack.
  buff->Recycle();
  hero->Buffs().AddBuff(copy);
  EXPECT_EQ(Attack(), 135);
  // The patch cut the Duration from 9 to 1 and the copy took that over, so the bonus of 35 is gone
  // before the next part starts from 100.
  StepSeconds(1.1f);

  const Ref<Buff> outer = SkillManager::CreateBuff(
      DefineBuff(fmt::format(R"({{"$type": "AddNewBuffBehaviour", "NewBuffId": {}, "LinkToSelf": true,
                                  "Params": [{{"Id": 7, "ParamType": "Float", "ParamId": 1}}]}})",
                             inner),
                 R"("Duration": 1, "Parameters": [{"Id": 1, "ParamType": "Parameter", "ComponentId": 7}],)"));
  // The outer buff's parameter 1 feeds its node 7, which in turn sets parameter 1 of the buff it
  // gives. The 50 thus arrives as the inner attack bonus.
  outer->SetParam(1, 50.0f);
  hero->Buffs().AddBuff(outer);
  EXPECT_EQ(Attack(), 150);
  // The outer buff ends after 1 second, and LinkToSelf takes the inner one along although that has
  // 9 seconds of its own.
  StepSeconds(1.1f);
  EXPECT_EQ(Attack(), 100);
}

// Releases a container whose buff has a repeating check, a listener and a stored result, then
// takes the same object from the pool and looks for leftovers.
TEST_F(Buffs, LeaveNothingToTheirNextLifeOrAfterTheirOwner) {
  const int jobs = JobManager::Instance().JobCount();
  const Handle<Buff> first =
      Give(hero, R"({"$type": "SphereCheckBehaviour", "Radius": 5, "Interval": 1},)" + Counter(R"("Timing": "BeHit")"),
           R"("Duration": 9,)");
  // A plain pointer, because the handle empties on recycling and could not be compared afterwards.
  const Buff* object = first.Get();
  Announce(nullptr, hero, SkillResultType::Hit);
  // Makes sure there is a result to clear; without one the later check for emptiness would prove
  // nothing.
  ASSERT_FALSE(first->BehaviourResults.empty());
  hero->Buffs().Release();
  StepSeconds(1.1f);
  // One fewer than before the gift: the buff's repeating check has left no job, and one that was
  // running before the gift has ended too.
  EXPECT_EQ(JobManager::Instance().JobCount(), jobs - 1);
  EXPECT_TRUE(SkillCalculator::Instance().OnResult.Empty());

  const Handle<Buff> second = Give(foe, "");
  // The checks below mean something only if the pool handed out the very same object.
  ASSERT_EQ(second.Get(), object);
  EXPECT_TRUE(second->BehaviourResults.empty());
  EXPECT_FALSE(second->lastSkillResultCopy.Result);
  EXPECT_EQ(second->SavedValue(), 0);
}

// A faulty record is logged and skipped, and the configuration table is then laid over the
// authored records.
TEST_F(Buffs, DatabaseSkipsFaultyRecordsAndTakesTheConfiguration) {
  BuffDatabase& database = BuffDatabase::Instance();
  const ExpectedError kind("Nonsense"), node("missing node 4");
  EXPECT_FALSE(database.GetById(DefineBuff(R"({"$type": "Nonsense"})")));
  EXPECT_FALSE(database.GetById(DefineBuff("", R"("Parameters": [{"Id": 1, "ComponentId": 4}],)")));

  const int empty = DefineBuff("", R"("StackMax": 7,)");
  AddTableRows("buff_config", fmt::format(R"([{{"id": {}, "buff_type": 5, "last_time": 60}},
                                              {{"id": 77777, "buff_type": 2, "effect": "Fx_Hit"}}])",
                                          empty));
  // Run twice on purpose: the second pass must not add the effect to buff 77777 again, which the
  // check for exactly one behaviour would catch.
  database.UpdateByPrototype();
  database.UpdateByPrototype();
  // The authored buff without behaviours is missing from the list, yet it can still be fetched by
  // id, with its StackMax kept and its type taken from the table.
  EXPECT_THAT(database.Objects(), testing::Not(testing::Contains(database.GetById(empty))));
  EXPECT_EQ(database.GetById(empty)->StackMax, 7);
  EXPECT_EQ(database.GetById(empty)->buffType, BuffType::Maze);
  // This id has no authored record, so the buff and its one effect behaviour come from the table
  // row alone.
  const Recycled made = database.CreateBuffInstance(77777);
  EXPECT_EQ(made->buffType, BuffType::System);
  ASSERT_EQ(made->BuffBehaviours().size(), 1u);
  EXPECT_EQ(made->BuffBehaviours()[0].As<PlayEffectBehaviour>()->ParticleName, "Fx_Hit");
}

// A missing buff is treated by who gives it: a buff merely skips the gift, but a skill is left
// out, and so is a skill that opens the one left out. The opener is defined first, so the loss has
// to work its way back to it.
TEST_F(Buffs, DatabaseNamesAGiftOfAMissingBuffAndLeavesOutSkillsThatReferToWhatIsMissing) {
  constexpr int kMissing = 31337, kOpener = 9101, kFollowUp = 9102, kPlain = 9103;
  const int gift =
      DefineBuff(fmt::format(R"({{"$type": "AddNewBuffBehaviour", "NewBuffId": {}}})", kMissing), R"("Name": "Gift",)");
  Define(kOpener, fmt::format(R"("Name": "Opener", "Behaviours": [{{"$type": "ActiveNextSkillBehaviour",
                                 "NextSkillId": {}, "ActiveTime": 3}}])",
                              kFollowUp));
  Define(kFollowUp, fmt::format(R"("Name": "Follow-up", "Behaviours": [{{"$type": "PlayAnimBehaviour", "Id": 1}},
                                   {{"$type": "AddBuffBehaviour", "ParentId": 1, "BuffId": {}}}])",
                                kMissing));
  Define(kPlain, fmt::format(R"("Behaviours": [{{"$type": "AddBuffBehaviour", "BuffId": {}}}])", gift));
  // The expected errors must be declared before UpdateByPrototype, which is the call that logs
  // them.
  const ExpectedError errors[] = {
      ExpectedError(fmt::format("Buff {} (Gift) gives the missing buff {}, which it skips", gift, kMissing)),
      ExpectedError(
          fmt::format("Skill {} (Follow-up) gives the missing buff {}, and is left out", kFollowUp, kMissing)),
      ExpectedError(fmt::format("Skill {} (Opener) opens the missing skill {}, and is left out", kOpener, kFollowUp))};
  BuffDatabase::Instance().UpdateByPrototype();
  EXPECT_FALSE(SkillDatabase::Instance().GetById(kFollowUp));
  EXPECT_FALSE(SkillDatabase::Instance().GetById(kOpener));
  // Stays, because the buff it gives does exist; that this buff's own gift is missing does not
  // count against the skill.
  EXPECT_TRUE(SkillDatabase::Instance().GetById(kPlain));
  // A buff's gift of what is missing gives nothing when it runs; the buff itself stays.
  Give(hero, gift);
  EXPECT_EQ(hero->Buffs().Count(), 1);
}

// Recycles the owner from inside the buff's own callback, during AddBuff for Beginning and during
// StopBuff for Ending. Both calls must cope with the owner vanishing midway.
TEST_F(Buffs, GoWithAnOwnerThatTheirOwnStartOrEndRecycles) {
  int announced = 0;
  // Counts just the announcements of a buff without an owner, so the total must stay 0.
  NotifyMgr::AddListener(Events::GameCharacterAddBuff, [&](const Ref<Buff>& buff) { announced += !buff->Owner(); });
  for (const char* timing : {"Beginning", "Ending"}) {
    SCOPED_TRACE(timing);
    const Ref<Extra> owner = Spawn({3, 0, 0});
    const Ref<Buff> buff = SkillManager::CreateBuff(
        DefineBuff(Counter(fmt::format(R"("Timing": "{}")", timing)) + "," + Counter(R"("Timing": "BeHit")")));
    // The handle follows this one life of the buff and can empty while the Ref still holds the
    // object. The BeHit counter above gives the buff a listener that it has to take down.
    const Handle<Buff> life = buff.Get(), dependent = Give(hero, "");
    // The dependent sits on the hero, who is not recycled, so it can stop only through its master
    // buff.
    dependent->SetMasterBuff(life);
    buff->OnSavedValueChange.Add([&] { owner->Recycle(); });
    if (owner->Buffs().AddBuff(buff)) buff->StopBuff(false);
    EXPECT_FALSE(life);
    EXPECT_FALSE(dependent->IsRunning());
    EXPECT_TRUE(SkillCalculator::Instance().OnResult.Empty());
  }
  EXPECT_EQ(announced, 0);
}

// Here the conditions sit on the behaviour, so the buff is accepted and they are asked again at
// each of three hits: one fire spell and two normal attacks. With a saved value below 2 required,
// the counter acts at 0 and 1 and then blocks itself.
TEST_F(Buffs, ConditionsOfBehavioursGateEachHit) {
  const Ref<Skill> spell = Make(Author(""));
  const Ref<Skill> swing = Make(Author("", "", "NormalAttck"));
  const std::pair<const char*, int> cases[] = {
      {R"("DamageTypeCondition", "DamageType": "Fire")", 1},
      {R"("DamageTypeCondition", "DamageSourceType": "NormalAttck")", 2},
      {R"("DamageTypeCondition", "DamageSourceType": "Buff")", 0},
      {R"("BuffSaveValueCondition", "Compare": "Less", "CompareValue": 2)", 2},
      {R"("BuffConditionStack", "Stack": 1)", 3},
      {R"("BuffConditionStack", "Stack": 2)", 0},
      {R"("BuffCharaStateCondition", "CharaState": "Silence")", 0},
      {R"("BuffCharaStateCondition", "CharaState": "Silence", "TargetType": "ResultTarget")", 3},
  };
  // Silences the target alone, so the same state condition gives 0 when it looks at the buff's
  // owner and 3 when it looks at the target of the hit.
  foe->CharaStates().AddState(CharacterStateType::Silence, nullptr);
  for (const auto& [condition, count] : cases) {
    const Handle<Buff> buff =
        Give(hero, Counter(fmt::format(R"("Timing": "DamageHit", "Conditions": [{{"$type": {}}}])", condition)));
    Announce(spell, foe, SkillResultType::Hit, 10, SkillDamageType::Fire);
    Announce(swing, foe, SkillResultType::Hit);
    Announce(swing, foe, SkillResultType::Hit);
    EXPECT_EQ(buff->SavedValue(), count) << condition;
  }
}

// Parameter 1 is the damage and parameter 2 the value that the condition compares with. Parameter
// 3 does not exist, so the last case must still deal the authored 10, even after two buffs of the
// same id were tuned.
TEST_F(Buffs, TuningADamageOrAConditionChangesThatBuffAlone) {
  const int id =
      DefineBuff(R"({"$type": "DamageBehaviour", "Id": 1, "Timing": "Beginning",
      "SkillDamage": {"DamageType": "Fire", "BaseValue": 10},
      "Conditions": [{"$type": "BuffSaveValueCondition", "Id": 2, "Compare": "Equal"}]},)" +
                     Counter(R"("Timing": "ResultHit")"),
                 R"("StackMax": 0, "Parameters": [{"Id": 1, "ComponentId": 1, "ParamName": "SkillDamage.BaseValue"},
      {"Id": 2, "ParamType": "Condition", "ComponentId": 2}],)");
  const struct {
    int parameter;
    float lost;
  } cases[] = {{1, 25}, {2, 0}, {3, 10}};
  for (const auto& c : cases) {
    // Restores the health at once; otherwise Lost would add up over the cases and the last would
    // give 35.
    foe->Recover(0);
    const Ref<Buff> buff = SkillManager::CreateBuff(id);
    buff->SetCaster(hero);
    buff->SetParam(c.parameter, 25.0f);
    foe->Buffs().AddBuff(buff);
    EXPECT_EQ(Lost(foe), c.lost) << c.parameter;
    // The ResultHit counter hears the buff's own damage, so it is 1 if the damage was dealt and 0
    // if the condition held it back.
    EXPECT_EQ(buff->SavedValue(), c.lost > 0) << c.parameter;
  }
}

}  // namespace
}  // namespace tavu

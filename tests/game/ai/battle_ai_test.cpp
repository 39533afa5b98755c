/*
 * Puts a hero with a monster's AI near a foe and checks which target and skill it settles on. Some
 * tests call the search directly through Choose, without letting time pass, while others Start the
 * AI and step the game until it has chased, fought or been interrupted. The skills they teach note
 * their names as they end, so the Probe log gives the order of finished casts, and taking the log
 * empties it. Slot 0 holds the normal attack, and the skills under test go into the later slots.
 */
#include "engine/core/random.h"
#include "game/ai/ai_normal.h"
#include "game/character/character_states.h"
#include "game/skills/skill_condition.h"
#include "shell/game_debug.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

constexpr int kAttack = 9001;
constexpr int kSpecial = 9002;
constexpr int kOther = 9003;

/// Throws once when armed, as a faulty condition might, and holds otherwise.
class Tripwire final : public SkillCondition {
  TAVU_REFLECTED(Tripwire);

 public:
  static inline bool armed = false;

 protected:
  bool Holds() override {
    // The exchange disarms the flag before the throw, so the next search in the same test gets
    // past this condition.
    if (std::exchange(armed, false)) throw std::runtime_error("tripped");
    return true;
  }
};

TAVU_REFLECT(Tripwire, SkillCondition);

class BattleAITest : public SkillTest {
 protected:
  BattleAITest() {
    hero->SetStat(ActorStatType::SightRange, 20);
    Teach(kAttack, "attack", R"("Type": "NormalAttck", "CastRange": 2)", 0);
    hero->SetAI("AI_MonsterNormal");
    RegisterNodes<Tripwire>();
  }

  /// A skill that notes its name and takes half a second.
  Ref<Skill> Teach(int id, std::string_view name, std::string_view fields, int slot) {
    // The caller's fields come first and bring no trailing comma. The doubled braces are fmt's
    // escapes for single ones in the JSON.
    return Learn(id,
                 fmt::format(R"({}, "Behaviours": [{{"$type": "Probe", "Timing": "Ending", "Name": "{}"}},
        {{"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 0.5}}])",
                             fields, name),
                 slot);
  }

  // Looked up on each call instead of being kept, since a test may call SetAI again halfway
  // through.
  AI_Normal& AI() { return *hero->AI().As<AI_Normal>(); }
  void Start() {
    hero->AINaviAgent()->ResetAndStart();
    AI().Run();
  }
  /// The id of the skill that a search chooses, or 0.
  int Choose() {
    AI().SearchTargetAndSkill(nullptr);
    return AI().SkillToCast() ? AI().SkillToCast()->Id() : 0;
  }
};

TEST_F(BattleAITest, ChasesThenCastsItsSpecialSkillBeforeNormalAttacks) {
  Teach(kSpecial, "special", R"("CoolDown": 30, "CastRange": 2)", 1);
  foe->SetPosition({0, 0, 10});
  std::string events;
  AI().OnSeeEnemy.Add([&] { events += "see "; });
  AI().OnInBattle.Add([&] { events += "battle "; });
  Start();
  StepFrames(5);
  EXPECT_EQ(events, "see ");
  ASSERT_TRUE(StepUntil([&] { return AI().InBattle(); }));
  // The cast range of 2 counts between the edges of the two bodies, so their centres are 2 plus
  // both radii apart.
  EXPECT_NEAR(Distance(hero->Position(), foe->Position()), 2 + hero->Radius() + foe->Radius(), 0.4f);
  // At half a second a cast, three casts take 1.5 seconds and a fourth would end at 2 at the
  // earliest. The special skill's cooldown of 30 keeps it from coming twice.
  StepSeconds(1.9f);
  EXPECT_EQ(Probe::TakeLog(), "special attack attack");
  EXPECT_EQ(events, "see battle ");
  hero->Recycle();
}

TEST_F(BattleAITest, ChoosesTheNearestEnemyInSightAndOfEqualsTheEarlier) {
  const Ref<Extra> asNear = Spawn({0, 0, -2});
  const Ref<Extra> hidden = Spawn({1, 0, 0});
  // At a distance of 1 this one is the nearest of all, so the search has to pass it over for its
  // state alone.
  hidden->CharaStates().AddState(CharacterStateType::NoTarget, nullptr);
  EXPECT_EQ(Choose(), kAttack);
  EXPECT_EQ(AI().Target(), foe);
  foe->SetPosition({0, 0, 3});
  Choose();
  EXPECT_EQ(AI().Target(), asNear);
  // A target handed to the search wins over the nearest: foe stands at 3, asNear at 2.
  AI().SearchTargetAndSkill(foe);
  EXPECT_EQ(AI().Target(), foe);

  hero->SetStat(ActorStatType::SightRange, 0.5f);
  EXPECT_EQ(Choose(), 0);
}

// A search that breaks off must leave nothing that the next one counts: its lists point into what it found.
TEST_F(BattleAITest, ASearchThatBreaksOffLeavesNoFriendsOrEnemiesToTheNext) {
  Teach(kSpecial, "special", R"("Conditions": [{"$type": "Tripwire"}])", 1);
  Tripwire::armed = true;
  EXPECT_THROW(AI().SearchTargetAndSkill(nullptr), std::runtime_error);
  // Beyond the sight range of 20, so a target found now could come only from what the broken
  // search left.
  foe->SetPosition({0, 0, 30});
  EXPECT_EQ(Choose(), 0);
  EXPECT_FALSE(AI().Target());
}

TEST_F(BattleAITest, AutomaticCastingHasTwoSwitches) {
  Teach(kSpecial, "special", R"("CoolDown": 30)", 1);
  int changes = 0;
  AI().OnAutoCastSkillChange.Add([&] { ++changes; });
  AI().SetAutoCastSkill(true);
  EXPECT_EQ(Choose(), kSpecial);
  GameDebug::IsAutoAttack = false;
  EXPECT_EQ(Choose(), kAttack);
  GameDebug::IsAutoAttack = true;
  AI().SetAutoCastSkill(false);
  EXPECT_EQ(Choose(), kAttack);
  // Two calls but one event: casting was already automatic, so the first call changed nothing.
  EXPECT_EQ(changes, 1);
  hero->SkillMgr().SetDefaultSkill(nullptr);
  EXPECT_NE(Choose(), 0);
}

TEST_F(BattleAITest, FriendsComeFirstButATaunterBeforeThem) {
  Teach(kSpecial, "heal", R"("SkillAlignment": "Friendly", "CastRange": 9, "AIs": [
      {"$type": "SkillAIStat", "TargetType": "Potential", "StatType": "Health", "StatValueType": "Ratio", "Compare": "Min"}])",
        1);
  const Ref<Extra> ally = Spawn({3, 0, 0}, Alignment::Player);
  Hit(*ally, 50);
  EXPECT_EQ(Choose(), kSpecial);
  EXPECT_EQ(AI().Target(), ally);

  Start();
  hero->CharaStates().AddState(CharacterStateType::Taunt, foe);
  StepSeconds(2);
  EXPECT_EQ(AI().Target(), foe);
  EXPECT_EQ(Probe::TakeLog(), "");
}

TEST_F(BattleAITest, TheHighestSequenceSkillIsCastOnceItIsPrepared) {
  const auto hint = [](int priority) {
    return fmt::format(R"("CoolDown": 30, "CastRange": 2,
        "AIs": [{{"$type": "SkillAISequence", "Priority": {}, "PrepareTime": 2}}])",
                       priority);
  };
  const Ref<Skill> low = Teach(kSpecial, "low", hint(1), 1);
  const Ref<Skill> high = Teach(kOther, "high", hint(2), 2);
  Start();
  ASSERT_TRUE(StepUntil([&] { return AI().InBattle(); }));
  StepSeconds(1);
  EXPECT_EQ(AI().CurrentSeqSkill(), high);
  // One of the two seconds of PrepareTime has passed in battle, which leaves 1.
  EXPECT_NEAR(AI().SeqSkillCountDown(), 1, 0.1f);
  ASSERT_TRUE(StepUntil([&] { return AI().CurrentSeqSkill() == low; }, 2));
  // Long enough for the half second of the high skill's cast to end and be noted. Normal attacks
  // fill the time while it is prepared.
  StepSeconds(0.6f);
  EXPECT_THAT(Probe::TakeLog(), testing::EndsWith("attack attack high"));
  hero->Die(nullptr, false);
  EXPECT_FALSE(AI().CurrentSeqSkill());
}

TEST_F(BattleAITest, GoesOnFightingAfterAStunOrARewind) {
  Start();
  StepSeconds(1);
  hero->CharaStates().AddState(CharacterStateType::Stun, foe);
  StepFrames(3);
  // Drops what was noted before the stun took hold, so the next reading covers stunned time alone.
  Probe::TakeLog();
  StepSeconds(1);
  EXPECT_EQ(Probe::TakeLog(), "");
  hero->CharaStates().RemoveState(CharacterStateType::Stun, true);
  StepSeconds(1);
  EXPECT_EQ(Probe::TakeLog(), "attack");

  // Sets the same AI anew in the middle of the fight. Start is not called again, so the AI has to
  // take up the fight by itself.
  hero->SetAI("AI_MonsterNormal");
  StepSeconds(2);
  EXPECT_THAT(Probe::TakeLog(), testing::HasSubstr("attack attack"));
}

TEST_F(BattleAITest, APetReturnsToItsMasterAndRestsThere) {
  Random::Seed(1);
  const Ref<Extra> pet = Spawn({12, 0, 0}, Alignment::Player, CharacterType::Pet);
  pet->SetMaster(hero);
  pet->SetAI("AI_Pet");
  const Ref<AI_Pet> ai = pet->AI().As<AI_Pet>();
  ai->Run();
  ASSERT_TRUE(StepUntil([&] { return ai->IsResting(); }));
  EXPECT_LE(Distance(pet->Position(), hero->Position()), ai->ReturnDistance);
}

}  // namespace
}  // namespace tavu

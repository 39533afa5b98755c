/*
 * Checks the rules around a battle on a running campaign level: when a battle begins, what goes
 * into its report, how a boss's power is adjusted, how damage per second is worked out, and who is
 * credited by objectives and triggers. The fixture starts a level with spawning off, so the tests
 * make their own monsters and skills and raise the events by hand. Stage kinds and the power table
 * are changed in the shared PrototypeStorage, which the game code then reads. Where the server has
 * a part, the test calls AwaitReplies before it looks at counters or reports.
 */
#include <deque>

#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/stages/stage_objectives.h"
#include "game/modes/story/game_event_trigger.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/campaign.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/recycled.h"

namespace tavu {
namespace {

using testing::ElementsAre;

/// A started level on which no monsters come.
class Battles : public CampaignTest {
 protected:
  static constexpr int kActiveSkill = 1001;

  // Spawning is switched off before Play, since a level started first could already bring a wave.
  void SetUp() override {
    GameDebug::IsSpawnEnenmy = false;
    Play();
  }

  // The holder stays in the fixture, so the monster outlives the calling statement. A deque grows
  // at its end without moving its elements, so the earlier holders stay put however many are made.
  Ref<Character> MakeMonster(Alignment side) {
    const Ref<Character> monster = monsters_.emplace_back(CharacterManager::CreateMonster(101));
    monster->SetActorAlignment(side);
    return monster;
  }

  Ref<Skill> SkillOf(const Ref<Character>& caster) {
    const Ref<Skill> skill = skills_.emplace_back(SkillManager::CreateSkill(kActiveSkill));
    skill->SetCaster(caster);
    return skill;
  }

  /// Only the client takes the stage for another kind, so the server still records its reports.
  static void SetStageKind(StageKind kind) {
    PrototypeStorage::Instance().dict_stage_config.Get(kFirstStage)->type_enum = static_cast<int>(kind);
  }

 private:
  // Members are destroyed in reverse order, so the skills go before the monsters set as their
  // casters.
  std::deque<Recycled<Character>> monsters_;
  std::deque<Recycled<Skill>> skills_;
};

// The begun counter tells who gives leave. For SkyTower it is 1 as soon as BeginBattle returns;
// for Arena it stays at 1 until the reply is in and then becomes 2.
TEST_F(Battles, OnlyCampaignAndTowerBattlesBeginWithoutTheServer) {
  BattleManager& battles = BattleManager::Instance();
  int begun = 0;
  int refused = 0;
  battles.OnServerBeginBattle.Add([&] { ++begun; });
  battles.OnServerRefusedBattle.Add([&] { ++refused; });
  SetStageKind(StageKind::SkyTower);
  battles.BeginBattle(kFirstStage, true, nullptr);
  EXPECT_EQ(begun, 1);

  SetStageKind(StageKind::Arena);
  battles.BeginBattle(kFirstStage, true, nullptr);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(begun, 2);

  EXPECT_EQ(refused, 0);

  // A refused start doesn't begin.
  constexpr int kUnknownStage = 7;
  battles.BeginBattle(kUnknownStage, true, nullptr);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(begun, 2);
  EXPECT_EQ(refused, 1);
}

// All the sources are filled before the loop, so a wrong choice shows up as another kind's text:
// the raid's progress comes from TD, Prestige's from OpponentId and Elite's from ArgString.
TEST_F(Battles, TheExtraResultDependsOnTheKindOfStage) {
  BattleManager& battles = BattleManager::Instance();
  battles.OpponentId = 42;
  battles.ArgString = "quest";
  TD::obj.Set("GuildRaid_progress", std::string("0.50"));
  for (const auto& [kind, extra] : {std::pair{StageKind::GuildRaid, "0.50"},
                                    {StageKind::SkyTower, "isBoss"},
                                    {StageKind::Prestige, "42"},
                                    {StageKind::Elite, "quest"}}) {
    SetStageKind(kind);
    battles.EndBattle(kFirstStage, BattleResultType::Lose, true, nullptr);
    // The reply has to be in before back() is read, or it would give the previous kind's report,
    // or none at all the first time.
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Reports().back().extra_result, extra);
  }
}

// A row's delta is matched against the gap between boss and hero in percent of the boss's power.
// With 200 for the boss and 150 for the hero it is (200 - 150) / 200 * 100 = 25, and the offsets
// place both rows around that number.
TEST_F(Battles, PowerIsAdjustedByTheExactRowOfTheKindOrElseTheNearest) {
  const int buffId = PrototypeStorage::Instance().s_battle_setting->buff_for_lower_boss;
  // Row 1 has no effect and row 2 has one, so the buff tells which was chosen.
  const auto choosesSecond = [&](int firstOffset, int firstType, int secondOffset, int secondMaxPower) {
    // A new boss for each case, so a buff from an earlier case can't be counted.
    const Recycled<Monster> boss(CharacterManager::CreateBoss(kFirstStage));
    const float power = static_cast<float>(boss->Power());
    const int delta = RoundToInt((power - static_cast<float>(Hero().Power())) / power * 100);
    // The table is emptied first, because the rows of the case before would otherwise compete with
    // the new ones.
    PrototypeStorage::Instance().dict_battle_power_adjust_config = {};
    AddTableRows("battle_power_adjust_config",
                 fmt::format(R"([{{"id": 1, "delta": {}, "type": {}}},
                                 {{"id": 2, "delta": {}, "max_bp": {}, "buff_arg1": 0.5}}])",
                             delta + firstOffset, firstType, delta + secondOffset, secondMaxPower));
    Mode().AddBossBuff(*boss);
    return boss->Buffs().GetBuffStack(buffId) > 0;
  };
  EXPECT_TRUE(choosesSecond(0, 1, 0, 0)) << "an exact row for opponents gives way";
  EXPECT_FALSE(choosesSecond(0, 0, 0, 0)) << "the first exact row holds";
  // Row 1 is 5 away and row 2 is 4 away on the other side, so distance counts without its sign.
  EXPECT_TRUE(choosesSecond(5, 0, -4, 0)) << "the nearer";
  EXPECT_FALSE(choosesSecond(5, 0, -5, 0)) << "a tie keeps the earlier";
  // Row 2 is exact here and still loses to a row 5 away, because its max_bp of 1 is below the
  // boss's power. The 0 in the cases above sets no such limit.
  EXPECT_FALSE(choosesSecond(5, 0, 0, 1)) << "the boss is beyond the row's power";
}

// The hero's hits of 100 and 300 lie 4 seconds apart, which gives 400 / 4 = 100. Had the heal or
// the other caster's hit counted, both the sum and the time span would have grown. A single hit
// spans no time and gives 0 instead of a division by zero.
TEST_F(Battles, DamagePerSecondLeavesOutHealsAndOtherCasters) {
  BattleLog log;
  const auto record = [&](int caster, SkillDamageType type, std::string value, std::string_view time) {
    BattleActionLog& action = log.ResultLogs.emplace_back();
    action.Caster.Id = caster;
    action.Damage = {static_cast<int>(type), std::move(value)};
    action.Time = DateTime::Parse(fmt::format("2020-01-01 10:00:{}", time)).ToString();
  };
  record(Hero().UID, SkillDamageType::Physical, "100", "00");
  EXPECT_EQ(log.GetDPS(Hero()), 0);
  record(Hero().UID, SkillDamageType::None, "", "01");
  record(Hero().UID, SkillDamageType::Fire, "300", "04");
  record(Hero().UID, SkillDamageType::Heal, "900", "08");
  record(Hero().UID + 1, SkillDamageType::Physical, "900", "09");
  EXPECT_EQ(log.GetDPS(Hero()), 100);
}

// The kills come in this order: without a skill, by a monster's skill, then three by the player's
// side. Progress stops at the goal of 2, so the fifth kill neither raises it nor completes the
// objective again.
TEST_F(Battles, TheKillObjectiveCountsOnlyTheSkillsOfThePlayersSide) {
  const auto objective = MakeRef<StgObjKillMonster>(2);
  int completions = 0;
  objective->OnObjectiveComplete.Add([&] { ++completions; });
  std::vector<int> progress;
  const Ref<Skill> ours = SkillOf(MakeMonster(Alignment::Player));
  for (const Ref<Skill>& skill : {Ref<Skill>(), SkillOf(MakeMonster(Alignment::Monster)), ours, ours, ours}) {
    const auto damage = MakeRef<Damage>();
    damage->SourceSkill = skill;
    // The event is raised directly and the victim is a monster every time, so the caster of
    // SourceSkill alone decides whether a kill counts.
    ActorManager::Instance().OnCharacterKilled.Raise({damage, MakeMonster(Alignment::Monster)});
    progress.push_back(static_cast<int>(objective->Progress()));
  }
  EXPECT_THAT(progress, ElementsAre(0, 0, 1, 2, 2));
  EXPECT_EQ(completions, 1);
}

TEST_F(Battles, EachTriggerAnswersItsOwnEventWhileBound) {
  using enum GameEventTriggerType;
  using Kinds = std::vector<GameEventTriggerType>;
  const Ref<Character> me = MakeMonster(Alignment::Player);
  const Ref<Character> ally = MakeMonster(Alignment::Player);
  const Ref<Character> foe = MakeMonster(Alignment::Monster);
  Kinds fired;
  std::vector<Ref<GameEventTrigger>> triggers;
  for (const auto kind : {CharacterCastSkillTrigger, EnemyCastSkillTrigger, FriendCastSkillTrigger, FriendDieTrigger,
                          GameStartTrigger, LevelCompleteTrigger, BossFightStartTrigger, CharacterIdleTrigger}) {
    const Ref<GameEventTrigger> trigger = triggers.emplace_back(MakeRef<GameEventTrigger>(kind));
    trigger->Chara = me.Get();
    trigger->GameType = GameModeType::Singleplay;
    trigger->BindEvents();
    trigger->OnTrigger.Add([&fired, kind] { fired.push_back(kind); });
  }
  // A cast is announced twice, on the caster itself and to everyone, because triggers may listen
  // at either place. The expected list shows that one cast still fires a trigger once.
  const auto cast = [&](const Ref<Character>& caster) {
    caster->OnCastSkill.Raise({SkillOf(caster)});
    NotifyMgr::Broadcast(Events::GameCharacterCastSkill, SkillOf(caster));
  };
  const auto raiseAll = [&] {
    for (const Ref<Character>& each : {me, ally, foe}) cast(each);
    for (const Ref<Character>& each : {me, ally, foe})
      NotifyMgr::Broadcast(Events::GameCharacterDie, CharacterEventArgs{each});
    Mode().TriggerOnGameStart();
    Mode().TriggerOnBossAwardEnd();
    Mode().TriggerOnBossBattleBegin();
    // The exchange hands over what fired and leaves the list empty for the next round.
    return std::exchange(fired, {});
  };
  // My own cast isn't a friend's cast, and of the three deaths the ally's alone fires. The idle
  // trigger answers none of these events.
  EXPECT_THAT(raiseAll(), ElementsAre(CharacterCastSkillTrigger, FriendCastSkillTrigger, EnemyCastSkillTrigger,
                                      FriendDieTrigger, GameStartTrigger, LevelCompleteTrigger, BossFightStartTrigger));

  for (const auto& trigger : triggers) trigger->checkFightBoss = CheckFightBoss::Boss;
  EXPECT_THAT(raiseAll(), ElementsAre(EnemyCastSkillTrigger));

  // The check goes back to None before unbinding, so the silence that follows can come only from
  // UnbindEvents.
  for (const auto& trigger : triggers) {
    trigger->checkFightBoss = CheckFightBoss::None;
    trigger->UnbindEvents();
  }
  EXPECT_THAT(raiseAll(), testing::IsEmpty());

  // The last trigger is the idle one. It runs on Start and Stop even after unbinding, and two
  // starts followed by 4.5 seconds fire it once; after Stop, 5 more seconds add nothing.
  triggers.back()->Start();
  triggers.back()->Start();
  StepSeconds(4.5f);
  triggers.back()->Stop();
  StepSeconds(5);
  EXPECT_THAT(fired, ElementsAre(CharacterIdleTrigger));
  EXPECT_EQ(GameEventTrigger(LevelCutSceneTrigger).TriggerType(), GameStartTrigger);
}

}  // namespace
}  // namespace tavu

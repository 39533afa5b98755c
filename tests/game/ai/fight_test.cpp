// Whole fights between the sample game's characters, with nothing but their AIs.
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "engine/gui/sprite.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_renderer.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "game/ai/ai_normal.h"
#include "game/ai/uai_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/buffs/buff_database.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/modes/game_root.h"
#include "game/skills/behaviours/add_buff_behaviour.h"
#include "game/skills/behaviours/damage_main_and_splash.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

constexpr int kLevel = 20;
constexpr int kSkillsPerProfession = 6;
constexpr int kSlots = 3;
constexpr int kFirstMonster = 101;
constexpr int kMonsterKinds = 11;
constexpr int kFirstBoss = 201;
constexpr int kBossKinds = 6;
constexpr int kDummy = 99;
constexpr float kLongestFight = 180;
/// A cast with a behaviour that never finishes is recycled after half a minute.
constexpr float kSettleSeconds = 33;

// Sets up teams from the game's real content and writes every skill result into story, so that two
// fights can be compared as plain text. Fight is the whole round: set up, step until one side has
// fallen, release the actors, let leftovers settle and hand over the story. Other tests place
// single characters with AddHero and AddMonster and stop or start the AIs themselves.
class FightTest : public FieldTest, public Tracked {
 protected:
  FightTest() {
    LoadGameContent();
    SkillCalculator::Instance().OnResult.Add(this, [this](const SkillResultArgs& args) {
      const SkillResult& hit = *args.Result;
      // An entry reads skill>target:damage, so "1000>101:25 " is skill 1000 taking 25 from
      // character 101. A result without a skill or without final damage writes 0 in that place.
      story += fmt::format("{}>{}:{} ", hit.skill ? hit.skill->Id() : 0, hit.Target->Id(),
                           hit.FinalDamage ? hit.FinalDamage->DamageValue : 0);
    });
  }

  static void Enter(Character& chara, Vec3 position, int level) {
    chara.Level().SetLevel(level);
    chara.Stats().SetCharacterLevel(level);
    // Recover follows both level calls, so that the character is filled up to the values of its
    // new level and not to those it had before.
    chara.Recover(0);
    chara.SetPosition(position);
    chara.Movement()->LookTowardsInstant(Vec3(0, 0, 1));
  }

  /// A hero with three of its profession's skills from that one on, and with their first or second runes or none.
  Ref<Character> AddHero(int profession, int firstSkill, int rune, Vec3 position) {
    const Ref<Character> hero = actors.CreatePlayer(profession)->Chara();
    hero->SetActorAlignment(Alignment::Player);
    Enter(*hero, position, kLevel);
    hero->OwnerActor->ActiveModel(true);
    hero->SetAI("AI_MonsterNormal");
    SkillManager& skills = hero->SkillMgr();
    for (int slot = 1; slot <= kSlots; ++slot) {
      // The skills wrap round within the profession's six. Profession 2 with firstSkill 3 gets
      // 2004, 2005 and 2006, while firstSkill 5 would give 2006, 2001 and 2002. Rune 2 of skill
      // 2004 is 20042.
      const int id = profession * 1000 + (firstSkill + slot - 1) % kSkillsPerProfession + 1;
      skills.activeEquipBag().EquipSkill(skills.AddSkill(id, 1), slot);
      if (rune > 0) skills.activeEquipBag().EquipRune(slot, id * 10 + rune);
    }
    actors.SetPlayer(hero.As<Player>());
    return hero;
  }

  Ref<Character> AddMonster(int id, Vec3 position, Alignment side = Alignment::Monster, int level = kLevel) {
    const bool isBoss = id >= kFirstBoss && id < kFirstBoss + kBossKinds;
    const Ref<Character> monster = actors.CreateMonster(id, isBoss, side)->Chara();
    Enter(*monster, position, level);
    actors.AddMonster(monster);
    return monster;
  }

  bool Stands(Alignment side) const {
    // One living member is enough, and a side without characters does not stand.
    return std::ranges::any_of(actors.AllCharacters(), [side](const Ref<Character>& chara) {
      return chara->ActorAlignment() == side && !chara->IsDead();
    });
  }

  /// Eighteen seeds in a row use every skill, rune, monster and boss.
  void SetUpTeams(int seed) {
    // Seeding comes before the characters are made, so whatever is drawn at random while they are
    // created also belongs to the seed.
    Random::Seed(seed);
    // The seed is split into profession, half of the skills and rune, which makes 3 * 2 * 3 = 18
    // different heroes. Seed 4 gives profession 2, firstSkill 3 and no rune; seed 17 gives
    // profession 3, firstSkill 3 and rune 2.
    AddHero(seed % 3 + 1, seed / 3 % 2 * kSlots, seed / 6 % 3, {0, 0, -4});
    AddMonster(301 + seed % 8, {-2, 0, -5}, Alignment::Player);
    AddMonster(kFirstBoss + seed % kBossKinds, {0, 0, 5});
    AddMonster(kFirstMonster + seed % kMonsterKinds, {-3, 0, 3});
    // Four kinds further on, wrapping at eleven, so the two monsters always differ. Seed 8 brings
    // 109 and 102.
    AddMonster(kFirstMonster + (seed + 4) % kMonsterKinds, {3, 0, 3});
    actors.StartAllAI();
  }

  /// Returns the hits of the fight, and leaves the field empty.
  std::string Fight(int seed) {
    SetUpTeams(seed);
    // A fight that runs out of time is reported with its seed, but the clean-up below still takes
    // place.
    EXPECT_TRUE(StepUntil([&] { return !Stands(Alignment::Player) || !Stands(Alignment::Monster); }, kLongestFight))
        << "seed " << seed;
    actors.Release();
    StepSeconds(kSettleSeconds);
    // Taken after the settling time, so late hits of casts still under way count for this fight
    // and do not run into the next one's story.
    return std::exchange(story, {});
  }

  ActorManager& actors = ActorManager::Instance();
  std::string story;
};

TEST_F(FightTest, OneSeedGivesOneFight) {
  // Also after other fights: what they leave in the pools (bodies, casts, effects) must carry nothing over.
  constexpr int kSeeds = 18;
  // In this style the death test starts the test program afresh, so the fight inside EXPECT_EXIT
  // meets pools that no earlier fight has used.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string fresh;
  // The child process can hand back nothing but its output. The matcher therefore also copies that
  // output into fresh, and it refuses an empty one.
  const auto keep = testing::Truly([&](const std::string& output) { return !(fresh = output).empty(); });
  EXPECT_EXIT((std::cerr << Fight(4), std::_Exit(0)), testing::ExitedWithCode(0), keep);
  std::vector<std::string> first;
  for (int seed = 0; seed < kSeeds; ++seed) first.push_back(Fight(seed));
  // Other messages may come before the story in the child's error output, hence the comparison
  // with its end.
  EXPECT_THAT(fresh, testing::EndsWith(first[4]));
  // Without this, a story that ignored its seed would pass all the other checks.
  EXPECT_NE(first[5], first[4]);
  // Backwards from 17 to 0, so the fights meet pools left by other predecessors than in the first
  // round.
  for (int seed = kSeeds; seed-- > 0;) EXPECT_EQ(Fight(seed), first[seed]) << "seed " << seed;
}

/// TAVU_FIGHTS asks for a longer run, such as 200 under the sanitizers.
TEST_F(FightTest, FightsEndAndLeaveNothingBehind) {
  const char* asked = std::getenv("TAVU_FIGHTS");
  PoolManager::DebugObjectPool = true;
  const int jobs = JobManager::Instance().JobCount();
  const auto countListeners = [] {
    const SkillCalculator& calculator = SkillCalculator::Instance();
    return std::tuple(calculator.OnResult.Count(), calculator.OnBeforeApplyDamage.Count(), Messenger::ListenerCount());
  };
  // Taken before the first fight as the measure for all of them. The counts need not be zero,
  // since the fixture itself listens to OnResult.
  const auto listeners = countListeners();
  // Without the variable there are 18 fights, one full round of SetUpTeams. Text that is no number
  // becomes 0 and runs none.
  for (int seed = 0; seed < (asked ? std::atoi(asked) : 18); ++seed) {
    SCOPED_TRACE(seed);
    Fight(seed);
    ASSERT_THAT(actors.AllCharacters(), testing::IsEmpty());
    for (const Handle<Job>& job : JobManager::Instance().Jobs()) {
      // The count is compared once for every remaining job just to print their names when it is
      // off.
      EXPECT_EQ(JobManager::Instance().JobCount(), jobs) << job->Name();
    }
    EXPECT_EQ(countListeners(), listeners);
    for (const auto& [name, pool] : PoolManager::ObjectPools()) EXPECT_EQ(pool->UsingObjects().size(), 0u) << name;
    // Stops at the first seed that fails, since what it left behind would make the following seeds
    // fail too.
    if (HasFailure()) return;
  }
}

TEST_F(FightTest, EverySkillAndRuneHasAnIconAndDoesSomething) {
  const Ref<Character> hero = AddHero(1, 0, 0, {0, 0, 0});
  const Ref<Character> dummy = AddMonster(kDummy, {0, 0, 1.5f});
  hero->Active();
  actors.StopAllAI();
  const auto tryOut = [&](const Ref<Skill>& skill) {
    SCOPED_TRACE(skill->Id());
    EXPECT_TRUE(gui::FindSprite(skill->IconName));
    // Sorts the skill by what can be seen of it. One with a damage behaviour must produce a result
    // under its own id, one with just a buff must leave that buff on somebody, and any other must
    // merely finish its cast.
    const bool hits = static_cast<bool>(FindNode<DamageMainAndSplash>(skill->SkillBehaviours()));
    const auto addBuff = FindNode<AddBuffBehaviour>(skill->SkillBehaviours());
    const int buff = addBuff && !hits ? addBuff->BuffId : 0;
    // Both are cleared of buffs and put back in place, so that an effect of the skill tried before
    // cannot pass for one of this skill.
    hero->Buffs().ClearAllBuff();
    dummy->Buffs().ClearAllBuff();
    hero->SetPosition({0, 0, 0});
    dummy->SetPosition({0, 0, 1.5f});
    story.clear();
    const std::string mark = fmt::format("{}>", skill->Id());
    skill->SetLevel(1);
    skill->Cast(hero, skill->skillAlignment == SkillAlignment::Friendly ? hero : dummy);
    EXPECT_TRUE(StepUntil([&] { return !hero->CurrentSkill(); }, 3));
    // The damage may land after the cast is over, so it gets another second.
    if (hits) EXPECT_TRUE(StepUntil([&] { return story.find(mark) != std::string::npos; }, 1)) << story;
    if (buff != 0) EXPECT_TRUE(hero->Buffs().GetBuff(buff) || dummy->Buffs().GetBuff(buff));
  };
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const auto& row : tables.dict_skill_config) tryOut(SkillManager::CreateSkill(row->id));
  for (const auto& row : tables.dict_rune_config) tryOut(SkillManager::CreateRune(row->id));
}

TEST_F(FightTest, AHeroWalksRoundAnObstacleWithTheCameraAndKills) {
  constexpr float kObstacleRadius = 2;
  // The rock lies at the origin, right on the straight line from the hero at z = -9 to the slime
  // at z = 9.
  SceneObject::Create("Rock")->AddComponent<NavObstacle>()->radius = kObstacleRadius;
  const Ref<Character> hero = AddHero(1, 0, 0, {0, 0, -9});
  const Ref<Character> slime = AddMonster(kFirstMonster, {0, 0, 9}, Alignment::Monster, 1);
  CameraManager::Instance().Target = &hero->OwnerActor->Object();
  actors.StartAllAI();
  // This has to follow StartAllAI, which would otherwise set the slime going as well. The hero
  // must cover the whole way itself.
  slime->AI()->Stop();
  // With automatic casting off the hero keeps to its normal attack, 1000, which is what the story
  // must begin with.
  hero->AI().As<AI_Normal>()->SetAutoCastSkill(false);

  EXPECT_TRUE(StepUntil([&] {
    // It stands inside the condition so that it is checked all along the way and not just at the
    // end.
    EXPECT_GT(Length(hero->Position()), kObstacleRadius);
    return slime->IsDead();
  }));
  EXPECT_THAT(story, testing::StartsWith("1000>101"));
  StepSeconds(3);
  EXPECT_THAT(actors.Monsters(), testing::IsEmpty());
  CameraCharacter& rig = *CameraManager::Instance().MainCamera();
  // The point that the camera looks at: from the rig, along its view, as far as it keeps from its
  // target.
  const Vec3 focus = rig.GetTransform().Position() + rig.GetTransform().Forward() * rig.ToTargetDistance();
  EXPECT_THAT(focus, IsNear(hero->Position(), 1));
}

// The burn of a caster that has gone keeps the strength that the caster had as it went, but credits nobody.
TEST_F(FightTest, ABurnOutlastsItsCaster) {
  constexpr int kBurning = 205;
  constexpr int kPoisoned = 206;  // Its first tick comes a second after it is put on.
  constexpr int kMight = 101;
  // It gives a poison as it ends, after its caster has gone.
  BuffDatabase::Instance().ReadRecords(fmt::format(R"([{{"Id": 880001, "Duration": 0.6, "Behaviours": [
                                                       {{"$type": "AddNewBuffBehaviour", "Timing": "Ending",
                                                         "NewBuffId": {}}}]}}])",
                                                   kPoisoned),
                                       "fixture");
  // Makes the running game count as player against player, which brings PVPDamageAdd into the
  // damage.
  struct Duel final : GameModeBase {
    bool IsPVP() const override { return true; }
  };
  struct Case {
    const char* name;
    int buff;
    float casterStays;
    bool mightFirst = false;
    bool falls = false;
    bool inADuel = false;
    bool byAPet = false;
  };
  const Case cases[] = {
      {.name = "a burn, gone after some ticks", .buff = kBurning, .casterStays = 1.6f},
      {.name = "a poison, gone before its first tick", .buff = kPoisoned, .casterStays = 0.2f},
      {.name = "a burn, made mightier, fallen before the next tick",
       .buff = kBurning,
       .casterStays = 0.3f,
       .mightFirst = true,
       .falls = true},
      {.name = "a burn, made mightier, gone unfallen before the next tick",
       .buff = kBurning,
       .casterStays = 0.3f,
       .mightFirst = true},
      {.name = "a poison handed on after its caster has gone", .buff = 880001, .casterStays = 0.2f},
      {.name = "a duellist's poison, fallen before its first tick",
       .buff = kPoisoned,
       .casterStays = 0.2f,
       .falls = true,
       .inADuel = true},
      // A pet's damage is its master's, and a going pet loses its master first.
      {.name = "a pet's poison, gone before its first tick", .buff = kPoisoned, .casterStays = 0.2f, .byAPet = true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Handle<SceneObject> duel = SceneObject::Create();
    if (test.inADuel) GameRoot::Instance().SetCurrentGameMode(duel->AddComponent<Duel>());
    const Ref<Character> master = AddMonster(kFirstMonster, {-4, 0, 0}, Alignment::Player);
    const auto addCaster = [&](Vec3 position) -> Ref<Character> {
      if (!test.byAPet) return AddMonster(kFirstMonster, position, Alignment::Player);
      const Ref<Character> pet = Spawn(position, Alignment::Player, CharacterType::Pet);
      pet->SetMaster(master);
      return pet;
    };
    // One caster stays for a measure of what the burn should take.
    const Ref<Character> measured = AddMonster(kDummy, {0, 0, 2});
    const Ref<Character> dummy = AddMonster(kDummy, {2, 0, 2});
    const Ref<Character> stays = addCaster({-2, 0, 0});
    const Ref<Character> caster = addCaster({0, 0, 0});
    actors.StopAllAI();
    for (const auto& [who, whom] : {std::pair(stays, measured), std::pair(caster, dummy)}) {
      // Doubles every hit against a player.
      if (test.inADuel) who->Stats().CreateOrGetAttribute(ActorStatType::PVPDamageAdd)->SetStatBaseValue(1);
      const Ref<Buff> burn = SkillManager::CreateBuff(test.buff);
      // The caster is set before the buff is added, so it is already known when the buff's first
      // behaviours run.
      burn->SetCaster(who);
      ASSERT_TRUE(whom->Buffs().AddBuff(burn));
    }
    StepSeconds(0.1f);
    if (test.mightFirst) {
      // Might arrives when the damaging buff is already on. A strength kept from the moment of
      // putting it on would be too low beside that of stays, whose ticks include the might.
      for (const Ref<Character>& who : {stays, caster}) who->Buffs().AddBuff(SkillManager::CreateBuff(kMight));
    }
    StepSeconds(test.casterStays);
    if (test.falls) caster->Die(nullptr, true);
    actors.RemoveMonster(caster);
    StepFrames(2);
    if (!test.byAPet) {
      // The pool gives the departed caster's object to a foe of level 200. Were the buff still to
      // read its strength through that object, the loss would be far from the usual one. A pet
      // comes from Spawn instead, so this does not apply to it.
      ASSERT_EQ(AddMonster(kFirstMonster, {5, 0, 0}, Alignment::Monster, 200), caster) << "the object is reused";
    }
    actors.StopAllAI();
    int credited = 0;
    // The listener sits on the reused object, so it would notice damage credited to the newcomer.
    caster->OnMadeDamage.Add([&] { ++credited; });

    const float before[] = {CurrentHealth(*measured), CurrentHealth(*dummy)};
    StepSeconds(2);
    const float usual = before[0] - CurrentHealth(*measured);
    // Guards the comparison below, which two victims that lose nothing would also pass.
    ASSERT_GT(usual, 0);
    // An eighth is allowed for differences between single hits: if the usual loss is 400, anything
    // from 350 to 450 will do.
    EXPECT_NEAR(before[1] - CurrentHealth(*dummy), usual, usual / 8);
    EXPECT_EQ(credited, 0);
    for (const Ref<Character>& each : {measured, dummy, stays, caster, master}) actors.RemoveMonster(each);
    duel->Destroy();
    StepFrames(2);
  }
}

// A master that goes unfallen leaves its pet behind, and the pool hands the master's object to a foe.
TEST_F(FightTest, APetOutlastsItsMasterWithItsOwnStrength) {
  constexpr int kPoisoned = 206;
  constexpr float kOwnDamage = 400;
  const Ref<Character> master = AddMonster(kFirstMonster, {-4, 0, 0}, Alignment::Player);
  // A pet that never had a master is the measure.
  const Ref<Extra> alone = Spawn({-2, 0, 0}, Alignment::Player, CharacterType::Pet);
  const Ref<Extra> pet = Spawn({0, 0, 0}, Alignment::Player, CharacterType::Pet);
  pet->SetMaster(master);
  const Ref<Character> measured = AddMonster(kDummy, {0, 0, 2});
  const Ref<Character> dummy = AddMonster(kDummy, {2, 0, 2});
  // Both pets have the same strength of their own, so a difference between their victims can come
  // only from the master.
  for (const Ref<Extra>& each : {alone, pet}) each->SetStat(ActorStatType::DamagePerSecond, kOwnDamage);
  // Cast while the master is still there, so the pet's first reading holds the master's.
  using Pair = std::pair<Ref<Character>, Ref<Character>>;
  for (const auto& [who, whom] : {Pair(alone, measured), Pair(pet, dummy)}) {
    const Ref<Buff> poison = SkillManager::CreateBuff(kPoisoned);
    poison->SetCaster(who);
    ASSERT_TRUE(whom->Buffs().AddBuff(poison));
  }
  actors.RemoveMonster(master);
  StepFrames(2);
  // A pet that still read its master through the old object would now fight with the strength of a
  // foe of level 300.
  ASSERT_EQ(AddMonster(kFirstMonster, {5, 0, 0}, Alignment::Monster, 300), master) << "the object is reused";
  actors.StopAllAI();
  EXPECT_FALSE(pet->Master());

  const auto takes = [&](float seconds) {
    const float before[] = {CurrentHealth(*measured), CurrentHealth(*dummy)};
    StepSeconds(seconds);
    const float usual = before[0] - CurrentHealth(*measured);
    // A failure here leaves just the lambda, so the steps after the call still run.
    ASSERT_GT(usual, 0);
    EXPECT_NEAR(before[1] - CurrentHealth(*dummy), usual, usual / 8);
  };
  {
    SCOPED_TRACE("while the pet stays");
    takes(2.1f);
  }
  // Nor does the foe's fall take the pet with it.
  master->Die(nullptr, true);
  StepFrames(2);
  EXPECT_FALSE(pet->IsDead());
  {
    // Its poison goes on with what was kept of the pet, which no longer holds the gone master's.
    SCOPED_TRACE("once the pet has gone too");
    actors.RemoveMonster(pet);
    StepFrames(2);
    takes(2);
  }
  for (const Ref<Character>& each : {Ref<Character>(alone), measured, dummy, master}) actors.RemoveMonster(each);
  StepFrames(2);
}

TEST_F(FightTest, AnElfKeepsAtItsMastersSide) {
  const Ref<Character> hero = AddHero(2, 0, 0, {0, 0, 0});
  // A bare row that names nothing but a model is enough to call an elf; it need not be in the
  // tables.
  const auto wings = MakeRef<wing_config>();
  wings->editor_model_id = 501;
  actors.UpdateElfPets(hero.As<Player>(), wings);
  const Ref<Character> elf = actors.ElfPets().at(0);
  // The jump puts the hero more than 11 away, and the elf has six seconds to catch up.
  hero->SetPosition({8, 0, 8});
  StepSeconds(6);
  const Vec3 way = elf->Position() - hero->Position();
  // Height is left out, so the elf may float. It must neither stand inside the hero nor trail
  // behind.
  EXPECT_THAT(Length(Vec2(way.x, way.z)), testing::AllOf(testing::Gt(0.7f), testing::Lt(3)));

  const Handle<UAIManager> brain = elf->UAI();
  actors.RemoveElfPets();
  StepFrames(2);
  // The handle was taken while the elf was still there. Either the brain is gone with it, or it
  // must at least have stopped.
  EXPECT_FALSE(brain && brain->IsRunning());
}

/// Run it by hand to see the fights: it writes to the folder TAVU_SHOTS.
TEST_F(FightTest, DISABLED_Screenshots) {
  const char* folder = std::getenv("TAVU_SHOTS");
  ASSERT_TRUE(folder);
  Instantiate(LoadTemplate("Land_Meadow"), Vec3(0), Quat());
  for (int seed = 0; seed < 6; ++seed) {
    SetUpTeams(seed);
    // Set again for every seed, because SetUpTeams makes a new player each time.
    CameraManager::Instance().Target = &actors.player()->OwnerActor->Object();
    for (int shot = 0; shot < 6; ++shot) {
      // The pictures fall at 0.7, 1.85, 3.0 seconds and so on, up to 6.45.
      StepSeconds(shot == 0 ? 0.7f : 1.15f);
      SavePng(FrameRenderer::Offscreen().Capture(), fmt::format("{}/fight_{}_{}.png", folder, seed, shot));
    }
    actors.Release();
    StepSeconds(kSettleSeconds);
  }
}

}  // namespace
}  // namespace tavu

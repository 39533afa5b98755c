/*
 * Checks the registry of fighters and the questions asked of it: who stands in a sphere, who is
 * the closest target, how bodies push each other, where the battle's centre lies and where a place
 * is free. Tests spawn fighters at chosen points, change them, and ask again through the one
 * shared manager. Results are compared in order, which is the order of registration with the
 * player first. Removal, pushing and the camera's centre are worked out in a frame, so those tests
 * step frames before they look.
 */
#include "game/actors/camera/camera_manager.h"
#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/skills/skill.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ActorManagerTest : public FieldTest {
 protected:
  ActorManager& manager_ = ActorManager::Instance();
};

// Removal has two stages: the event goes out at once, while the list and the fighter itself wait
// for the next frame.
TEST_F(ActorManagerTest, ADeathIsRelayedOnceAndARemovedMonsterIsRecycledInTheNextFrame) {
  const auto dying = Spawn({0, 0, 0}), removed = Spawn({5, 0, 0});
  int deaths = 0, removals = 0;
  manager_.OnCharacterDie.Add([&] { ++deaths; });
  manager_.OnRemoveMonster.Add([&] { ++removals; });
  // Spawn has registered this monster already. Adding it again must neither list it twice nor
  // relay its death twice.
  manager_.AddMonster(dying);
  dying->Die(nullptr, true);
  manager_.RemoveMonster(removed);
  manager_.RemoveMonster(removed);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(removals, 1);

  // The removed monster is still listed until the frame is stepped, so the count is two here and
  // one below.
  EXPECT_EQ(manager_.Monsters().size(), 2u);
  StepFrames();
  EXPECT_THAT(manager_.Monsters(), ElementsAre(dying));
  EXPECT_TRUE(removed->Recycled());
}

// Runs the same scene for both ways of leaving. The summon has a summon of its own, so the end
// must pass down the whole chain, and another master's summon must be left alone.
TEST_F(ActorManagerTest, ASummonEndsWhenItsMasterLeavesStanding) {
  struct Case {
    const char* way;
    CharacterType kind;
    // The lambdas capture nothing and so convert to plain function pointers. Sending the pets away
    // needs no master, as it removes them all.
    void (*leave)(ActorManager&, const Ref<Character>& master);
  };
  for (const Case& c : {
           Case{"a monster removed", CharacterType::Monster,
                [](ActorManager& actors, const Ref<Character>& master) { actors.RemoveMonster(master); }},
           Case{"the pets sent away", CharacterType::Pet,
                [](ActorManager& actors, const Ref<Character>&) { actors.RemovePets(); }},
       }) {
    SCOPED_TRACE(c.way);
    const auto master = Spawn({0, 0, 0}, Alignment::Player, c.kind);
    // Spawn registers the master in the ordinary way, so it is taken out and put back as a pet for
    // RemovePets to reach it.
    if (c.kind == CharacterType::Pet) {
      manager_.RemoveCharacter(master);
      manager_.AddPet(master);
    }
    const auto summon = Spawn({1, 0, 0}, Alignment::Player), ofSummon = Spawn({2, 0, 0}, Alignment::Player);
    const auto other = Spawn({5, 0, 0}), othersSummon = Spawn({6, 0, 0});
    summon->SetMaster(master);
    ofSummon->SetMaster(summon);
    othersSummon->SetMaster(other);
    int deaths = 0;
    manager_.OnCharacterDie.Add([&] { ++deaths; });

    c.leave(manager_, master);
    StepFrames();
    EXPECT_TRUE(master->Recycled());
    EXPECT_TRUE(summon->IsDead() && ofSummon->IsDead());
    // The summon is dead without counting as killed.
    EXPECT_FALSE(summon->IsKilled);
    // The summon and its own summon die. The master is removed, which isn't a death.
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(othersSummon->IsDead());
    // The next case uses the same places, so the field is emptied first, with a frame for what
    // waits on one.
    manager_.Release();
    StepFrames();
  }
}

// The player comes first although the monster was registered earlier. Setting the same player
// again announces nothing, and setting null takes it off the list.
TEST_F(ActorManagerTest, ThePlayerIsListedFirstAndAnnouncedOnce) {
  const auto monster = Spawn({0, 0, 0});
  const auto player = MakeRef<Player>();
  int announcements = 0;
  manager_.OnPlayerInited.Add([&] { ++announcements; });
  manager_.SetPlayer(player);
  manager_.SetPlayer(player);
  EXPECT_THAT(manager_.AllCharacters(), ElementsAre(player, monster));
  manager_.SetPlayer(nullptr);
  EXPECT_THAT(manager_.AllCharacters(), ElementsAre(monster));
  EXPECT_EQ(announcements, 1);
}

TEST_F(ActorManagerTest, SphereQueriesDifferInWhomTheyCount) {
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  const auto near = Spawn({2, 0, 0}), edge = Spawn({0, 0, 3}), shielded = Spawn({-1, 0, 0}), dead = Spawn({0, 0, -1});
  // Just out of reach: the hero's query of radius 2 finds a body at 3 but not one at 3.1, because
  // it adds the radii of both bodies.
  Spawn({3.1f, 0, 0});
  shielded->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
  dead->Die(nullptr, true);

  // All are held at once, as by a skill that queries again while it walks its targets.
  const FoundCharacters centres = manager_.CheckSphereCharacter(Vec3(0), 2);
  const FoundCharacters enemies = manager_.CheckSphereCharacter(*hero, Vec3(0), 2, SkillAlignment::Hostile);
  const FoundCharacters living = manager_.CheckSphereCharacter(*hero, Vec3(0), 2);
  // Without a seeker only centres are measured and the limit counts as inside, so the one at
  // exactly 2 is found and the one at 3 isn't. Neither death nor invincibility matters.
  EXPECT_THAT(centres.ToList(), ElementsAre(hero, near, shielded, dead));
  // Asking for a side leaves out the invincible but keeps the dead. Without a side, as in the next
  // line, it is the other way round. The seeker is in neither.
  EXPECT_THAT(enemies.ToList(), ElementsAre(near, edge, dead));
  EXPECT_THAT(living.ToList(), ElementsAre(near, edge, shielded));
  // A seeker without a body finds nobody, even in a crowded sphere.
  EXPECT_THAT(manager_.CheckSphereCharacter(*MakeRef<Extra>(CharacterType::Monster), Vec3(0), 2).ToList(), IsEmpty());
}

// The queries keep what a body fixes from one to the next; each change must still be seen by the very next query.
TEST_F(ActorManagerTest, AQuerySeesEveryChangeSinceTheLastWhileAHeldResultKeepsWhatItFound) {
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  const auto walker = Spawn({1, 0, 0}), sleeper = Spawn({0, 0, 1}), victim = Spawn({-1, 0, 0});
  const auto grower = Spawn({0, 0, -3.2f}), mover = Spawn({0, 0, 2});
  const FoundCharacters before = manager_.CheckSphereCharacter(*hero, Vec3(0), 2);
  EXPECT_THAT(before.ToList(), ElementsAre(walker, sleeper, victim, mover));

  // Five different changes follow, and each alone must be noticed: a move, a body switched off, a
  // death, a new scale, and a new body at another place.
  walker->SetPosition({9, 0, 0});
  sleeper->OwnerActor->Object().SetActive(false);
  victim->Die(nullptr, true);
  grower->ScaleSize = 2;
  Instantiate(LoadTemplate("Actor_Goblin"), Vec3(9, 0, 9), Quat())->GetComponent<Actor>()->SetChara(mover);
  // At 3.2 the grower was out of reach with its usual size. Doubled, it is the only one left to
  // find.
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(grower));
  const auto newcomer = Spawn({1, 0, 1});
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(grower, newcomer));
  EXPECT_THAT(before.ToList(), ElementsAre(walker, sleeper, victim, mover));
  EXPECT_TRUE(before.OwnsBody(0));

  EXPECT_FALSE(manager_.IsSphereEmpty(*hero, Vec3(0), 2));
  EXPECT_TRUE(manager_.IsSphereEmpty(*hero, Vec3(5, 0, 5), 1));
  // Even a radius of 0 meets the walker, who now stands on that very point.
  EXPECT_FALSE(manager_.IsSphereEmpty(*hero, Vec3(9, 0, 0), 0));
  EXPECT_TRUE(manager_.IsSphereEmpty(*MakeRef<Extra>(CharacterType::Monster), Vec3(0), 2));
}

// What the copy keeps of a fighter must not outlive its recycling, its side, or its body, even where the registry
// reads the same place for place.
TEST_F(ActorManagerTest, AQuerySeesRecyclingSideChangesAndAFighterBackInItsPlace) {
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  const auto pooled = Spawn({1, 0, 0}), turncoat = Spawn({-1, 0, 0}), last = Spawn({0, 0, 1});
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2, SkillAlignment::Hostile).ToList(),
              ElementsAre(pooled, turncoat, last));
  manager_.RemoveMonster(pooled);
  // Recycles at once what would otherwise wait for the next frame, so the very next query is put
  // to the test.
  manager_.RecycleDeleted();
  // He leaves the hostile query but stays in the one that asks for no side.
  turncoat->SetActorAlignment(Alignment::Player);
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2, SkillAlignment::Hostile).ToList(), ElementsAre(last));
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(turncoat, last));

  // Taken out and put back, he has the same place in the list as before, so the order alone can't
  // tell the queries that anything happened.
  manager_.RemoveCharacter(last);
  manager_.AddMonster(last);
  // At 3.4 he is out of reach until his scale is doubled two lines below.
  last->SetPosition({0, 0, 3.4f});
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(turncoat));
  last->ScaleSize = 2;
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(turncoat, last));
  const auto fresh = Spawn({0.5f, 0, 0});
  EXPECT_THAT(manager_.CheckSphereCharacter(Vec3(0), 0.6f).ToList(), ElementsAre(hero, fresh));
  fresh->SetPosition({5, 0, 5});
  EXPECT_THAT(manager_.CheckSphereCharacter(Vec3(0), 0.6f).ToList(), ElementsAre(hero));
}

// Nothing tells the queries of a template's new radius: they read every radius again in the next frame.
TEST_F(ActorManagerTest, ABodyWidenedByItsTemplateIsFoundFromTheNextFrameOn) {
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  const float radius = hero->Radius();
  // The gap of 0.8 is more than the 0.5 by which one body grows and less than the 1 of both. He is
  // found only if the radii of both are read again, which the shared template makes grow together.
  const auto far = Spawn({0, 0, 2 + 2 * radius + 0.8f});
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), IsEmpty());
  hero->CharaAsset->Radius += 0.5f;
  StepFrames();
  EXPECT_THAT(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).ToList(), ElementsAre(far));
  // The template outlives this test, so its radius is put back for the others.
  hero->CharaAsset->Radius -= 0.5f;
}

// The queries fetch a few fighters ahead through what they last read of each body, which may have been freed since.
TEST_F(ActorManagerTest, AQueryAfterAFightersBodyIsDestroyedForGoodNeitherFindsNorTouchesIt) {
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  for (int i = 0; i < 6; ++i) Spawn({1, 0, 0});
  const auto bodiless = Spawn({0, 0, 1});
  EXPECT_EQ(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).size(), 7u);
  // Destroys the body only; the test still holds the fighter, who must then drop out of the seven
  // found.
  bodiless->OwnerActor->Object().Destroy();
  StepFrames(2);
  EXPECT_EQ(manager_.CheckSphereCharacter(*hero, Vec3(0), 2).size(), 6u);
}

// A fighter of no side counts as one of the monsters: hostile to the hero, friendly to the
// monster.
TEST_F(ActorManagerTest, MindControlChangesSidesButNotTheClosestTarget) {
  const auto hero = Spawn({9, 0, 0}, Alignment::Player), nobody = Spawn({0, 0, 15}, Alignment::None);
  const auto monster = Spawn({0, 0, 0}), fellow = Spawn({2, 0, 0});
  EXPECT_TRUE(ActorManager::CheckCharacterAlignment(*nobody, *hero, SkillAlignment::Hostile));
  EXPECT_FALSE(ActorManager::CheckCharacterAlignment(*nobody, *monster, SkillAlignment::Hostile));
  EXPECT_TRUE(ActorManager::CheckCharacterAlignment(*nobody, *monster, SkillAlignment::Friendly));
  EXPECT_FALSE(ActorManager::CheckCharacterAlignment(*monster, *fellow, SkillAlignment::Hostile));

  monster->CharaStates().AddState(CharacterStateType::MindContorl, hero);
  EXPECT_TRUE(ActorManager::CheckCharacterAlignment(*monster, *fellow, SkillAlignment::Hostile));
  // The fellow is hostile now and stands at 2, yet the hero at 9 is still chosen. This also shows
  // that a search without a skill isn't held to the 5 of an unset cast range.
  EXPECT_EQ(manager_.GetClosestTarget(*monster, nullptr), hero);
}

// The first and the second both stand 4 away from the seeker, so the one registered earlier wins.
// A range of exactly 4 finds neither. From the far one, the second is about 12.6 away and the
// first 16, which a range of 20 covers and the default of 5 doesn't.
TEST_F(ActorManagerTest, TheClosestTargetIsStrictlyInRangeAndTheFirstFoundOfEqualOnes) {
  const auto seeker = Spawn({0, 0, 0});
  const auto fellow = Spawn({1, 0, 0}), dead = Spawn({0, 0, 2}, Alignment::Player);
  const auto first = Spawn({0, 0, -4}, Alignment::Player);
  const auto second = Spawn({4, 0, 0}, Alignment::Player), far = Spawn({0, 0, 12}, Alignment::Player);
  dead->Die(nullptr, true);
  const auto skill = [](SkillAlignment alignment, float range) {
    const auto made = MakeRef<Skill>();
    made->skillAlignment = alignment;
    made->SetCastRange(range);
    return made;
  };
  struct Case {
    Ref<Character> seeker;
    Ref<Skill> skill;
    Ref<Character> closest;
  };
  // A cast range of 0 stands for 5; the dead and the seeker itself never count.
  const std::vector<Case> cases = {
      {seeker, nullptr, first},
      {seeker, skill(SkillAlignment::Hostile, 0), first},
      {seeker, skill(SkillAlignment::Hostile, 4), nullptr},
      {seeker, skill(SkillAlignment::Hostile, 3), nullptr},
      {seeker, skill(SkillAlignment::Friendly, 3), fellow},
      {seeker, skill(SkillAlignment::None, 3), fellow},
      {far, skill(SkillAlignment::Friendly, 0), nullptr},
      {far, skill(SkillAlignment::Friendly, 20), second},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(manager_.GetClosestTarget(*cases[i].seeker, cases[i].skill), cases[i].closest) << "case " << i;
  }
  // A side taken between two searches counts in the second, on either side, as does a body gone.
  fellow->SetActorAlignment(Alignment::Player);
  EXPECT_EQ(manager_.GetClosestTarget(*seeker, nullptr), fellow);
  EXPECT_EQ(manager_.GetClosestTarget(*fellow, nullptr), seeker);
  // The fellow was the only friend within 3. He has changed sides and the seeker doesn't count
  // itself, so nobody is left.
  EXPECT_EQ(manager_.GetClosestTarget(*seeker, skill(SkillAlignment::Friendly, 3)), nullptr);
  fellow->OwnerActor->Object().Destroy();
  StepFrames(2);
  EXPECT_EQ(manager_.GetClosestTarget(*seeker, nullptr), first);
}

TEST_F(ActorManagerTest, OverlappingMonstersDriftApartAndTheDeadPushNobody) {
  const auto left = Spawn({0, 0, 0}), right = Spawn({0.2f, 0, 0});
  // At 0.2 apart the push on the left one is 0.3 away from the other, which is what they lack to
  // the 0.5 where they come to rest.
  EXPECT_THAT(manager_.GetCollisionForce(*left, *right), IsNear(Vec3(-0.3f, 0, 0), 1e-5f));
  StepSeconds(4);
  EXPECT_NEAR(Distance(left->Position(), right->Position()), 0.5f, 0.01f);

  // Puts them back into an overlap, so that the missing push on the left one is due to the death
  // and not to distance.
  right->SetPosition(left->Position() + kRight * 0.2f);
  right->Die(nullptr, true);
  StepFrames();
  EXPECT_EQ(left->Movement()->PushForce, Vec3(0));
  // The dead one is still pushed by the living.
  EXPECT_GT(right->Movement()->PushForce.x, 0);
}

TEST_F(ActorManagerTest, TheBattleCentreLeansTowardsThePlayersSideWhileItIsFollowed) {
  Spawn({10, 0, 0}, Alignment::Player, CharacterType::Friend);
  Spawn({-10, 0, 0});
  Spawn({0, 0, 15}, Alignment::None, CharacterType::Props);
  const Handle<SceneObject> centre = manager_.GetBattleCameraTarget();
  StepFrames();
  EXPECT_EQ(centre->GetTransform().Position(), Vec3(0));
  // The centre is worked out only while the camera follows it, which is why it still stood at the
  // origin after the frame before.
  CameraManager::Instance().Target = centre;
  StepFrames();
  // Equal shares of 10 and -10 would give 0, so the 2 is the lean to the player's side. The prop
  // at 15 has no side and doesn't pull, as z stays 0.
  EXPECT_THAT(centre->GetTransform().Position(), IsNear(Vec3(2, 0, 0), 1e-4f));
}

TEST_F(ActorManagerTest, AnEmptyPositionIsOnTheGroundAndClearOfOthers) {
  const auto blocker = Spawn({19, 0, 0});
  // Asks fifty times, and each answer must keep clear of the blocker and inside the edge, though
  // 1.5 from 19 would reach 20.5.
  for (int i = 0; i < 50; ++i) {
    const Vec3 place = ActorManager::GetEmptyPosition(blocker->Position(), 1.5f);
    EXPECT_GT(Distance(place, blocker->Position()), 0.5f);
    EXPECT_LT(place.x, 19.8f);
  }
  // Far beyond that edge a place is still returned, within the distance asked for.
  EXPECT_THAT(ActorManager::GetEmptyPosition({100, 0, 0}, 3), IsNear(Vec3(100, 0, 0), 3));
}

}  // namespace
}  // namespace tavu

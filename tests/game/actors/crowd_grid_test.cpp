/*
 * Checks the crowd grid and the character queries and pushes built for crowds against plain scans
 * that ask every character in turn. The first test puts random moves and removals into a bare grid
 * and keeps its own table of places beside it. The query tests change real fighters one step at a
 * time and after each step compare the queries with the scan, in content and in order. The last
 * one compares the push that a frame stores with the sum over pairs. A rule changed in the manager
 * must be changed in the scan as well.
 */
#include "game/actors/crowd_grid.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "engine/core/time.h"
#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/skills/skill_types.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

using testing::ElementsAreArray;

TEST(CrowdGridTest, NearGivesEveryKeyWithinReachInOrderThroughMovesAndRemovals) {
  // Few keys for 3000 rounds: a key comes up about 50 times, so it is placed, moved, removed and
  // placed again.
  constexpr std::uint32_t kKeys = 60;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The fixed seed repeats the same draws, so a round named in a failure can be run again.
  std::mt19937 random(7);
  const auto coordinate = [&] { return std::uniform_real_distribution<float>(-30, 30)(random); };
  CrowdGrid grid;
  // The table to compare with: an empty entry means that the grid must not hold the key.
  std::vector<std::optional<Vec3>> places(kKeys);
  std::vector<std::uint32_t> near;
  for (int round = 0; round < 3000; ++round) {
    const std::uint32_t key = random() % kKeys;
    // One round in eight removes, one places a key far off or nowhere, and six make ordinary
    // moves. A removal can hit a key that isn't held, which must do no harm, and Place serves for
    // joining as well as for moving.
    switch (random() % 8) {
      case 0:
        grid.Remove(key);
        places[key].reset();
        break;
      case 1:
        // Far off, or nowhere at all: such keys are found only by a query that reaches them.
        places[key] = std::array{Vec3(1e9f, 0, -1e9f), Vec3(kNaN, 0, 0), Vec3(0, 0, kInfinity)}[random() % 3];
        grid.Place(key, *places[key]);
        break;
      default:
        // Mostly small steps, which stay in a cell or cross to the next.
        places[key] = places[key] && std::isfinite(places[key]->x) && random() % 2
                          ? *places[key] + Vec3(coordinate() / 10, 0, coordinate() / 10)
                          : Vec3(coordinate(), coordinate() / 10, coordinate());
        grid.Place(key, *places[key]);
    }
    const Vec3 center(coordinate(), 0, coordinate());
    // Runs from 0, where just a key on the very centre must be found, to 1e6, which takes in the
    // ordinary places but not those at 1e9.
    const float reach = std::array{0.0f, 0.5f, 3.9f, 4.0f, 14.5f, 60.0f, 1e6f}[random() % 7];
    grid.Near(center, reach, near);
    // Keys must come in rising order with none twice. The search for single keys below relies on
    // that order.
    EXPECT_TRUE(std::ranges::is_sorted(near) && std::ranges::adjacent_find(near) == near.end());
    bool coversAll = true;
    for (std::uint32_t each = 0; each < kKeys; ++each) {
      const bool held = places[each].has_value();
      EXPECT_EQ(grid.Holds(each), held);
      const bool listed = std::ranges::binary_search(near, each);
      // The answer may contain keys that are out of reach, but not keys that were removed. Whoever
      // uses it still has to measure the distance.
      if (listed) EXPECT_TRUE(held) << each;
      // For a key at a NaN or infinite place the comparison is false, so such a key may be listed
      // or left out.
      if (held && Distance(*places[each], center) <= reach) EXPECT_TRUE(listed) << each << " in round " << round;
      // Covering is judged on x and z in a square round the centre, and height plays no part. Keys
      // without a finite place are left out of it.
      if (held && std::isfinite(places[each]->x) && std::isfinite(places[each]->z)) {
        coversAll =
            coversAll && std::abs(places[each]->x - center.x) <= reach && std::abs(places[each]->z - center.z) <= reach;
      }
    }
    // Covering is a shortcut for walking every key: it may be answered no, never yes wrongly.
    if (grid.Covers(center, reach)) EXPECT_TRUE(coversAll || reach >= 1e6f) << round;
  }
  grid.Clear();
  // The list still holds the last round's keys here, so an empty result also shows that Near
  // replaces the contents instead of adding to them.
  grid.Near(Vec3(0), 1e6f, near);
  EXPECT_TRUE(near.empty());
}

/// What each query answers, found by asking every registered character in walk order.
class CrowdQueryTest : public FieldTest {
 protected:
  struct Ask {
    Vec3 position;
    float radius;
  };

  // Has to be asked before BodyPlace or Touches, which go through the body without a check.
  static bool Embodied(const Character& chara) { return static_cast<bool>(chara.OwnerActor); }
  static Vec3 BodyPlace(const Character& chara) { return chara.OwnerActor->Object().GetTransform().LocalPosition(); }

  // Keeps the order of the manager's list, so the comparisons below check the order of the answers
  // too. The body is tested before the condition is called, so a condition may use the target's
  // body freely.
  static CharacterList Scan(const std::function<bool(Character&)>& accepts) {
    CharacterList found;
    for (const Ref<Character>& chara : ActorManager::Instance().AllCharacters()) {
      if (chara->CanbeAttacked() && Embodied(*chara) && accepts(*chara)) found.push_back(chara);
    }
    return found;
  }
  static bool Touches(Character& seeker, Ask ask, Character& target) {
    // Both radii widen the reach: with a seeker of radius 0.5, an ask of 2 and a target of 0.5,
    // bodies touch up to a distance of 3. A switched-off body touches nothing.
    const float reach = seeker.Radius() + ask.radius;
    return target.OwnerActor->Object().ActiveSelf() &&
           Distance(BodyPlace(target), ask.position) <= reach + target.Radius();
  }

  /// Every query of every seeker at every ask, against the scan.
  void ExpectAgreement(const CharacterList& seekers, const std::vector<Ask>& asks, std::string_view step) {
    ActorManager& manager = ActorManager::Instance();
    for (const Ask& ask : asks) {
      SCOPED_TRACE(testing::Message() << step << " at " << ask.position.x << "," << ask.position.z << " within "
                                      << ask.radius);
      // The query without a seeker measures from centre to centre: radii don't count, and a
      // switched-off body is still found.
      EXPECT_THAT(manager.CheckSphereCharacter(ask.position, ask.radius).ToList(),
                  ElementsAreArray(Scan([&](auto& t) { return Distance(BodyPlace(t), ask.position) <= ask.radius; })));
      for (const Ref<Character>& seeker : seekers) {
        for (const SkillAlignment side : {SkillAlignment::Friendly, SkillAlignment::Hostile, SkillAlignment::Neutral}) {
          EXPECT_THAT(manager.CheckSphereCharacter(*seeker, ask.position, ask.radius, side).ToList(),
                      ElementsAreArray(Scan([&](Character& target) {
                        const bool shielded = target.CharaStates().HasState(CharacterStateType::Invincible);
                        // An invincible target is hidden from hostile and neutral queries but
                        // stays open to friendly ones.
                        return (side == SkillAlignment::Friendly || !shielded) && Touches(*seeker, ask, target) &&
                               ActorManager::CheckCharacterAlignment(*seeker, target, side);
                      })));
        }
        const CharacterList living = Scan([&](Character& target) {
          // A seeker without a body finds nobody, so for the bystander the list is empty and the
          // sphere counts as empty. Shields don't matter here, but the dead and the seeker itself
          // are left out.
          return Embodied(*seeker) && &target != seeker.Get() && !target.IsDead() && Touches(*seeker, ask, target);
        });
        EXPECT_THAT(manager.CheckSphereCharacter(*seeker, ask.position, ask.radius).ToList(), ElementsAreArray(living));
        EXPECT_EQ(manager.IsSphereEmpty(*seeker, ask.position, ask.radius), living.empty());
        // A sight finds the same apart by side, asked about its own side from the last back, and each twice.
        Sight sight = manager.SightOf(*seeker, ask.position, ask.radius);
        CharacterList others = sight.Others().ToList();
        CharacterList ownSide;
        // Tests i before lowering it, so the unsigned index goes down to 0 without wrapping and a
        // count of 0 skips the loop.
        for (std::size_t i = sight.NotedCount(); i-- > 0;) {
          EXPECT_EQ(sight.Noted(i)->ActorAlignment(), seeker->ActorAlignment());
          // The second question must get the same answer as the first, or the fighter would be
          // missing below. Going backwards, inserting at the front restores the walk order.
          if (sight.Sees(i) && sight.Sees(i)) ownSide.insert(ownSide.begin(), sight.Noted(i));
        }
        CharacterList apart;
        for (const Ref<Character>& each : living) {
          if (each->ActorAlignment() != seeker->ActorAlignment()) apart.push_back(each);
        }
        EXPECT_THAT(others, ElementsAreArray(apart));
        apart.clear();
        for (const Ref<Character>& each : living) {
          if (each->ActorAlignment() == seeker->ActorAlignment()) apart.push_back(each);
        }
        EXPECT_THAT(ownSide, ElementsAreArray(apart));
      }
    }
  }
};

// Spread over more cells than a query covers, so that the grid turns fighters away, and changed between queries
// with no frame in between, as fighters change in the middle of one.
TEST_F(CrowdQueryTest, QueriesAgreeWithAScanOfEveryFighterThroughMovesJoinsLeavesAndSideChanges) {
  ActorManager& manager = ActorManager::Instance();
  const auto hero = Spawn({0, 0, 0}, Alignment::Player);
  CharacterList crowd{hero};
  // A spiral that widens from 1 to 1 + 23 * 0.7 = 17.1 from the centre. The hero is at index 0, so
  // fighter i is found at crowd[i + 1].
  for (int i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(i) * 0.9f;
    crowd.push_back(Spawn({std::cos(angle) * (1.0f + i * 0.7f), 0, std::sin(angle) * (1.0f + i * 0.7f)},
                          i % 5 == 0 ? Alignment::Player : Alignment::Monster));
  }
  const auto pet = Spawn({2, 0, 2}, Alignment::Player, CharacterType::Pet);
  // Never spawned, so it asks its questions without having a body.
  const auto bystander = MakeRef<Extra>(CharacterType::Monster);
  const CharacterList seekers{hero, crowd[7], pet, bystander};
  const std::vector<Ask> asks{{{0, 0, 0}, 2},   {{3.9f, 0, -4.1f}, 0.6f}, {{8, 0, 8}, 5},
                              {{-12, 0, 3}, 1}, {{0, 0, 0}, 14},          {{17, 0, -17}, 0}};
  struct Step {
    const char* name;
    std::function<void()> apply;
  };
  // The steps build on each other and run in this order: a fighter must have been taken off before
  // it can come back, and the shared body must be shared before it walks. New fighters go to the
  // end of the crowd, which keeps the fixed indices valid.
  const Step steps[] = {
      {"as placed", [] {}},
      {"a walk across a cell's edge", [&] { crowd[3]->SetPosition(crowd[3]->Position() + Vec3(4.1f, 0, 0)); }},
      {"a teleport to the far side", [&] { crowd[11]->SetPosition({-15, 0, -15}); }},
      {"a walk onto a query's point", [&] { crowd[19]->SetPosition({3.9f, 0, -4.1f}); }},
      {"a join", [&] { crowd.push_back(Spawn({8, 0, 8})); }},
      {"a death", [&] { crowd[5]->Die(nullptr, true); }},
      {"a fighter taken off its list", [&] { manager.RemoveCharacter(crowd[6]); }},
      {"a recycling",
       [&] {
         manager.RemoveMonster(crowd[9]);
         manager.RecycleDeleted();
       }},
      {"a side change", [&] { crowd[12]->SetActorAlignment(Alignment::Player); }},
      {"a seeker's side change", [&] { crowd[7]->SetActorAlignment(Alignment::Player); }},
      {"a shield", [&] { crowd[2]->CharaStates().AddState(CharacterStateType::Invincible, nullptr); }},
      {"a body switched off", [&] { crowd[4]->OwnerActor->Object().SetActive(false); }},
      {"a body switched on", [&] { crowd[4]->OwnerActor->Object().SetActive(true); }},
      {"a new body far off",
       [&] {
         Instantiate(LoadTemplate("Actor_Goblin"), Vec3(-8, 0, 12), Quat())->GetComponent<Actor>()->SetChara(crowd[8]);
       }},
      {"the new body walking back", [&] { crowd[8]->SetPosition({1, 0, 1}); }},
      {"a body shared with another", [&] { crowd[15]->OwnerActor->SetChara(crowd[16]); }},
      {"the shared body walking", [&] { crowd[16]->SetPosition({-2, 0, -2}); }},
      {"a fighter back in its old place",
       [&] {
         manager.AddMonster(crowd[6]);
         crowd[6]->SetPosition({-3.9f, 0, 4.1f});
       }},
      {"a body released", [&] { crowd[13]->OwnerActor->Release(); }},
      {"a body destroyed", [&] { crowd[14]->OwnerActor->Object().Destroy(); }},
      {"the player joining", [&] { manager.SetPlayer(MakeRef<Player>()); }},
      {"a frame, which frees the destroyed body", [] { StepFrames(); }},
      {"a walk after the frame", [&] { crowd[17]->SetPosition({0.2f, 0, 0.2f}); }},
  };
  for (const Step& step : steps) {
    step.apply();
    ExpectAgreement(seekers, asks, step.name);
  }
}

TEST_F(CrowdQueryTest, PushesAgreeWithThoseOfEveryPair) {
  ActorManager& manager = ActorManager::Instance();
  CharacterList crowd;
  for (int i = 0; i < 40; ++i) {
    // Rows of seven, 0.35 apart with 0.45 between rows, so that neighbours crowd each other.
    crowd.push_back(Spawn({static_cast<float>(i % 7) * 0.35f - 5, 0, static_cast<float>(i / 7) * 0.45f}));
  }
  // The dead, the switched-off and the inactive fighter stay in the comparison: the frame must
  // treat them just as the pairwise force does.
  crowd[3]->Die(nullptr, true);
  crowd[8]->OwnerActor->Object().SetActive(false);
  crowd[9]->IsActive = false;
  // Frozen, so that the frame weighs the places that the pairs below read.
  Time::SetScale(0);
  StepFrames();
  Time::SetScale(1);
  for (const Ref<Character>& chara : crowd) {
    Vec3 push(0);
    // The comparison is exact, and float sums depend on their order, so the pushes are added in
    // the order of the manager's list.
    for (const Ref<Character>& other : manager.Monsters()) {
      if (other != chara) push += manager.GetCollisionForce(*chara, *other);
    }
    EXPECT_EQ(chara->Movement()->PushForce, push) << chara->Position().x << "," << chara->Position().z;
  }
}

}  // namespace
}  // namespace tavu

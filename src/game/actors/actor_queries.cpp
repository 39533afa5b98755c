// The actor manager's answers to who is where.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"

namespace tavu {
namespace {

// Answers who stands where, mostly from a cached copy of the registry. `Roster` keeps that copy,
// `PlaceBodies` reads bodies, sides and radii into `sightings_` and the grid, and one index, the
// place, names the same character in all of them. Sphere queries walk the grid or the lists by
// side and collect places in pooled lists, which hold on to the copy that they index.
// `PlaceBodies` must run before places are used, as a changed registry renumbers them.
// `CheckPositionIsEmpty` walks the live lists instead.
constexpr int kEmptyPositionTries = 30;
constexpr float kSmallestDiscRate = 0.7f;
constexpr float kElbowRoom = 0.5f;

constexpr float kUnlimitedRange = 10000;
constexpr float kDefaultCastRange = 5;

/// How many characters ahead a query starts fetching: each is a few chains of pointers long.
constexpr std::uint32_t kFetchAhead = 6;
constexpr int kCacheLine = 64;
/// The lines of a health stat that its value is worked out from.
constexpr int kHealthLines = 4;

}  // namespace

// Checked in two steps: the change count, then the lists entry by entry. A pet added and taken off
// again between two queries raises the count but leaves the lists equal, so the copy and
// everything placed from it stand.
const CharacterList& ActorManager::Roster() {
  if (roster_ && rosterChanges_ == listChanges_) return *roster_;
  rosterChanges_ = listChanges_;
  std::size_t place = 0;
  bool same = static_cast<bool>(roster_);
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& chara : list) {
      same = same && place < roster_->size() && (*roster_)[place] == chara;
      ++place;
    }
  }
  // The size is compared too: with the last of five gone, the four left all match, but `place` is
  // 4 and not 5.
  if (same && place == roster_->size()) return *roster_;
  // Results that nobody holds let go of the old copy, so that it can be copied again in place.
  for (const Ref<FoundList>& list : tempCharaList_) {
    if (list.Shared().use_count() == 1) list->roster = nullptr;
  }
  // A copy that a result still holds is left as it is and a new one begun, so that the result's
  // places keep naming the same characters.
  if (!roster_ || roster_.Shared().use_count() != 1) roster_ = MakeRef<CharacterList>();
  roster_->clear();
  roster_->reserve(place);
  // Must come before the sightings are cleared, as they hold the record of which transforms are
  // watched.
  UnwatchBodies();
  placed_ = false;
  sightings_.clear();
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& chara : list) {
      roster_->push_back(chara);
      sightings_.push_back({.chara = chara.Get(), .attackable = chara->CanbeAttacked()});
    }
  }
  return *roster_;
}

// There are three ways through: nothing to do, radii only when the same bodies enter a new frame,
// or a full placing once a body or side has changed or the registry was copied again. `Roster`
// goes first because `BodiesPlaced` doesn't look at list changes.
void ActorManager::PlaceBodies() {
  Roster();
  if (BodiesPlaced()) return;
  if (heard_ && placedBodyChanges_ == Actor::BodyChanges() && placedSideChanges_ == Character::SideChanges()) {
    // The same bodies on the same sides, whose moves have all been heard: only a radius may have changed.
    placedRadius_ = 0;
    for (Sighting& sighting : sightings_) {
      if (!sighting.body) continue;
      // `RadiusOf` raises `placedRadius_` only when it reads afresh, so without this the largest
      // radius would stay at 0.
      sighting.radiusRead = false;
      RadiusOf(sighting);
    }
    placed_ = true;
    return;
  }
  UnwatchBodies();
  placedRadius_ = 0;
  for (std::uint32_t place = 0; place < sightings_.size(); ++place) {
    Sighting& sighting = sightings_[place];
    Actor* actor = sighting.chara->OwnerActor.Get();
    sighting.body = actor;
    if (!actor) continue;
    SceneObject& object = actor->Object();
    Transform& transform = object.GetTransform();
    const std::uint32_t first = transform.WatchKey();
    if (transform.Watcher() == this && first < place && sightings_[first].watched.Get() == &object) {
      // Heard under the first key, which passes each move down the chain.
      sighting.sameBody = sightings_[first].sameBody;
      // Each newcomer goes in right behind the first: with places 2, 5 and 9 on one body, the
      // chain runs 2, 9, 5.
      sightings_[first].sameBody = place;
    } else {
      transform.SetWatcher(this, place);
    }
    sighting.watched = &object;
    sighting.object = &object;
    sighting.bodyChara = actor->Chara().Get();
    sighting.side = sighting.chara->ActorAlignment();
    sighting.position = transform.LocalPosition();
    sighting.radiusRead = false;
    grid_.Place(place, sighting.position);
    RadiusOf(sighting);
  }
  for (std::size_t side = 0; side < kSides; ++side) {
    sidePlaces_[side].clear();
    otherSidePlaces_[side].clear();
    sideTargets_[side].clear();
    otherSideTargets_[side].clear();
  }
  for (std::uint32_t place = 0; place < sightings_.size(); ++place) {
    const Sighting& sighting = sightings_[place];
    if (!sighting.attackable) continue;
    // For every side the character joins one list of the pair: on side 1 it goes into
    // `sideTargets_[1]` and into `otherSideTargets_` at 0 and 2. Places are pushed in rising
    // order, which keeps the walk order that ties depend on.
    for (std::size_t side = 0; side < kSides; ++side) {
      const bool same = static_cast<std::size_t>(sighting.side) == side;
      (same ? sideTargets_ : otherSideTargets_)[side].push_back(place);
      if (sighting.body) (same ? sidePlaces_ : otherSidePlaces_)[side].push_back(place);
    }
  }
  placedBodyChanges_ = Actor::BodyChanges();
  placedSideChanges_ = Character::SideChanges();
  placed_ = true;
  heard_ = true;
}

bool ActorManager::BodiesPlaced() const {
  return placed_ && placedBodyChanges_ == Actor::BodyChanges() && placedSideChanges_ == Character::SideChanges();
}

void ActorManager::UnwatchBodies() {
  for (Sighting& sighting : sightings_) {
    // Another watcher may have taken the transform since, so only this manager's own watch is
    // cleared.
    if (SceneObject* object = sighting.watched.Get(); object && object->GetTransform().Watcher() == this) {
      object->GetTransform().SetWatcher(nullptr);
    }
    sighting.watched = {};
    sighting.sameBody = kNoPlace;
    sighting.body = nullptr;
  }
  grid_.Clear();
  placed_ = false;
  heard_ = false;
}

void ActorManager::PositionChanged(std::uint32_t key, Vec3 position) {
  // `kNoPlace` is above every index in use, so the size test ends the chain and also turns away a
  // key out of range.
  for (std::uint32_t place = key; place < sightings_.size(); place = sightings_[place].sameBody) {
    sightings_[place].position = position;
    grid_.Place(place, position);
  }
}

float ActorManager::RadiusOf(Sighting& sighting) {
  const Character& chara = *sighting.chara;
  const CharacterAsset* asset = sighting.bodyChara ? sighting.bodyChara->CharaAsset.Get() : nullptr;
  if (!sighting.radiusRead || sighting.asset != asset || sighting.scaleSize != chara.ScaleSize) {
    sighting.radius = chara.Radius();
    sighting.asset = asset;
    sighting.scaleSize = chara.ScaleSize;
    sighting.radiusRead = true;
    // Between placings this only grows. After a body shrinks, the search bound is merely wider
    // than needed, as each test still uses the current radius.
    placedRadius_ = std::max(placedRadius_, sighting.radius);
  }
  return sighting.radius;
}

// Prefetches are hints: an outdated address costs a wasted fetch and changes no answer.
void ActorManager::FetchEarly(const Sighting& sighting) {
  __builtin_prefetch(&sighting.chara->ScaleSize);
  __builtin_prefetch(&sighting.chara->MasterHandle());
  if (sighting.bodyChara) __builtin_prefetch(&sighting.bodyChara->CharaAsset);
  if (sighting.object) __builtin_prefetch(sighting.object);
  if (sighting.healthLink) __builtin_prefetch(sighting.healthLink);
  if (const auto* health = static_cast<const char*>(sighting.health)) {
    for (int line = 0; line < kHealthLines; ++line) __builtin_prefetch(health + line * kCacheLine);
  }
}

bool ActorManager::IsDead(Sighting& sighting) {
  if (sighting.chara->IsDead()) return true;
  // Alive, so it has stats and asking for them makes none.
  if (!sighting.health) {
    const Ref<ActorAttribute>& health = sighting.chara->Stats().GetStat(ActorStatType::Health);
    sighting.healthLink = &health;
    sighting.health = health.Get();
  }
  return false;
}

// Between two placings no body changes hands and none goes, so what was read of each body then still holds, and its
// moves have been heard.
template <class Test, class Hit>
void ActorManager::WalkAttackable(Vec3 center, float reach, bool bodies, Test test, Hit hit) {
  PlaceBodies();
  // The bound must take in the centre of the largest body that could still touch: a reach of 4 and
  // a largest radius of 1.5 search 5.5.
  const float bound = bodies ? reach + placedRadius_ : reach;
  const auto visit = [&](std::uint32_t place) {
    Sighting& sighting = sightings_[place];
    return !(sighting.attackable && sighting.body && test(sighting) && !hit(place));
  };
  if (grid_.Covers(center, bound)) {
    for (std::uint32_t place = 0; place < sightings_.size(); ++place) {
      if (place + kFetchAhead < sightings_.size()) FetchEarly(sightings_[place + kFetchAhead]);
      if (!visit(place)) return;
    }
    return;
  }
  // Taken out while it is walked, in case a test or a hit asks again.
  std::vector<std::uint32_t> near = std::move(near_);
  grid_.Near(center, bound, near);
  for (std::size_t i = 0; i < near.size(); ++i) {
    if (i + kFetchAhead < near.size()) FetchEarly(sightings_[near[i + kFetchAhead]]);
    // A break rather than a return, so that the borrowed list is handed back and its storage used
    // again.
    if (!visit(near[i])) break;
  }
  near_ = std::move(near);
}

Ref<FoundList> ActorManager::FreeList() {
  // A count of 1 means that only the pool holds the list. The returned reference makes it 2, so a
  // second call before the first is let go gives a different list.
  const auto unheld =
      std::ranges::find_if(tempCharaList_, [](const Ref<FoundList>& list) { return list.Shared().use_count() == 1; });
  Ref<FoundList> free = unheld != tempCharaList_.end() ? *unheld : tempCharaList_.emplace_back(MakeRef<FoundList>());
  free->roster = nullptr;
  free->places.clear();
  free->ownBodies.clear();
  free->seen.clear();
  return free;
}

template <class Test>
FoundCharacters ActorManager::FindAttackable(Vec3 center, float reach, bool bodies, Test test) {
  Ref<FoundList> free = FreeList();
  FoundList& found = *free;
  WalkAttackable(center, reach, bodies, test, [&](std::uint32_t place) {
    found.places.push_back(place);
    found.ownBodies.push_back(sightings_[place].bodyChara == sightings_[place].chara);
    return true;
  });
  // Set after the walk, since placing the bodies may have replaced the copy that the places refer
  // to.
  found.roster = roster_;
  return FoundCharacters(std::move(free));
}

// `reach` is the seeker's radius plus the query's, summed once a query: a crowd asks it of every fighter.
bool ActorManager::BodyTouches(float reach, Vec3 position, Sighting& target) {
  if (!target.object->ActiveSelf()) return false;
  // Measured from body edge to body edge, the limit included: a seeker of radius 0.5 querying 3
  // touches a target of radius 1 at a distance of 4.5.
  return Distance(target.position, position) <= reach + RadiusOf(target);
}

FoundCharacters ActorManager::CheckSphereCharacter(Vec3 position, float radius) {
  return FindAttackable(position, radius, false,
                        [&](Sighting& target) { return Distance(target.position, position) <= radius; });
}

FoundCharacters ActorManager::CheckSphereCharacter(Character& chara, Vec3 position, float radius,
                                                   SkillAlignment alignment) {
  const float reach = chara.Radius() + radius;
  return FindAttackable(position, reach, true, [&](Sighting& target) {
    if (alignment != SkillAlignment::Friendly && target.chara->CharaStates().HasState(CharacterStateType::Invincible)) {
      return false;
    }
    return BodyTouches(reach, position, target) && CheckCharacterAlignment(chara, *target.chara, alignment);
  });
}

FoundCharacters ActorManager::CheckSphereCharacter(Character& chara, Vec3 position, float radius) {
  const bool embodied = static_cast<bool>(chara.OwnerActor);
  const float reach = chara.Radius() + radius;
  // `SightOf`, `SeesNoted` and `IsSphereEmpty` repeat this test and must keep agreeing with it. A
  // seeker without a body finds nobody.
  return FindAttackable(position, reach, true, [&](Sighting& target) {
    return embodied && target.chara != &chara && !IsDead(target) && BodyTouches(reach, position, target);
  });
}

// The seer's side is only noted, all of it: a sight tests each of them exactly when asked.
Sight ActorManager::SightOf(Character& chara, Vec3 position, float radius) {
  const bool embodied = static_cast<bool>(chara.OwnerActor);
  const float reach = chara.Radius() + radius;
  const Alignment side = chara.ActorAlignment();
  const auto sideIndex = static_cast<std::size_t>(side);
  PlaceBodies();
  Ref<FoundList> noted = FreeList();
  // Taken while the first is held, so that it is another.
  Ref<FoundList> found = FreeList();
  const auto visit = [&](std::uint32_t place) {
    Sighting& target = sightings_[place];
    if (target.chara == &chara || IsDead(target) || !BodyTouches(reach, position, target)) return;
    found->places.push_back(place);
    found->ownBodies.push_back(target.bodyChara == target.chara);
  };
  if (embodied && sideIndex < kSides) {
    // Copied without a test for life or distance, which `Sight::Sees` makes on demand. A side
    // beyond `kSides` has no list, and then both results stay empty.
    noted->places = sidePlaces_[sideIndex];
    const float bound = reach + placedRadius_;
    if (grid_.Covers(position, bound)) {
      const std::vector<std::uint32_t>& others = otherSidePlaces_[sideIndex];
      for (std::size_t i = 0; i < others.size(); ++i) {
        if (i + kFetchAhead < others.size()) FetchEarly(sightings_[others[i + kFetchAhead]]);
        visit(others[i]);
      }
    } else {
      std::vector<std::uint32_t> near = std::move(near_);
      grid_.Near(position, bound, near);
      for (const std::uint32_t place : near) {
        const Sighting& target = sightings_[place];
        // The grid knows nothing of sides or of who can be attacked, which the lists used in the
        // other branch have already sorted out.
        if (target.attackable && target.body && target.side != side) visit(place);
      }
      near_ = std::move(near);
    }
  }
  found->roster = roster_;
  noted->roster = roster_;
  noted->seen.assign(noted->places.size(), -1);
  return {FoundCharacters(std::move(found)), std::move(noted), chara, position, reach};
}

std::uint32_t ActorManager::PlaceNow(const FoundList& list, std::size_t index) {
  // While a result holds its copy, `Roster` doesn't refill that one in place, so equal pointers
  // mean that the places still name the same characters.
  if (BodiesPlaced() && list.roster.Get() == roster_.Get()) return list.places[index];
  PlaceBodies();
  const Character* chara = (*list.roster)[list.places[index]].Get();
  const auto at = std::ranges::find(sightings_, chara, &Sighting::chara);
  return at == sightings_.end() ? kNoPlace : static_cast<std::uint32_t>(at - sightings_.begin());
}

bool ActorManager::SeesNoted(const Character& seer, Vec3 position, float reach, std::uint32_t place) {
  if (place == kNoPlace) return false;
  Sighting& target = sightings_[place];
  // `attackable` and `body` are asked again because the place may come from a newer placing, in
  // which the character may have no body.
  return target.attackable && target.body && target.chara != &seer && !IsDead(target) &&
         BodyTouches(reach, position, target);
}

bool Sight::Sees(std::size_t index) {
  signed char& seen = noted_->seen[index];
  // An answer is kept once found, so only the first call pays for the test, and later moves or
  // deaths don't change it.
  if (seen < 0) {
    ActorManager& manager = ActorManager::Instance();
    seen = manager.SeesNoted(*seer_, position_, reach_, manager.PlaceNow(*noted_, index)) ? 1 : 0;
  }
  return seen > 0;
}

bool Sight::OwnsBody(std::size_t index) const {
  ActorManager& manager = ActorManager::Instance();
  const std::uint32_t place = manager.PlaceNow(*noted_, index);
  return place != ActorManager::kNoPlace && manager.sightings_[place].bodyChara == manager.sightings_[place].chara;
}

bool ActorManager::IsSphereEmpty(Character& chara, Vec3 position, float radius) {
  if (!chara.OwnerActor) return true;
  const float reach = chara.Radius() + radius;
  // The hit below assigns false and returns that same false, which stops the walk at the first
  // find.
  bool empty = true;
  WalkAttackable(
      position, reach, true,
      [&](Sighting& target) {
        return target.chara != &chara && !IsDead(target) && BodyTouches(reach, position, target);
      },
      [&](std::uint32_t) { return empty = false; });
  return empty;
}

bool ActorManager::CheckCharacterAlignment(Character& chara, const Character& target, SkillAlignment alignment) {
  const Ref<CharacterState> control = chara.CharaStates().GetState(CharacterStateType::MindContorl);
  // The controller's side replaces the character's own: a monster controlled by a player-side
  // character has monsters as its hostile targets.
  const Alignment side = (control && control->SourceChara ? *control->SourceChara : chara).ActorAlignment();
  switch (alignment) {
    case SkillAlignment::Friendly:
      return side == Alignment::None || side == target.ActorAlignment();
    case SkillAlignment::Hostile:
      // Every side but the player's, `None` included, has the player's as its enemy, and a target
      // of side `None` is hostile to nobody.
      return target.ActorAlignment() == (side == Alignment::Player ? Alignment::Monster : Alignment::Player);
    default:
      return true;
  }
}

bool ActorManager::CheckPositionIsEmpty(const Character& chara, Vec3 position, float checkRadius) const {
  // Height is ignored, so someone straight above or below the spot blocks it too.
  const auto takes = [&](Vec3 place) { return Length(Flattened(place - position)) < checkRadius; };
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& other : list) {
      if (other.Get() == &chara) continue;
      // An agent's destination counts like a position, so that two walkers don't settle on the
      // same spot.
      if (takes(other->Position()) || (other->OwnerActor && takes(other->AINaviAgent()->targetPos))) return false;
    }
  }
  return true;
}

Vec3 ActorManager::GetEmptyPosition(Vec3 position, float radius) {
  Vec3 candidate = position;
  for (int i = 0; i < kEmptyPositionTries; ++i) {
    // With a radius of 3, the disc's own radius falls between 2.1 and 3, and the point may land
    // anywhere inside it, near the centre too.
    const float disc = Random::Range(kSmallestDiscRate * radius, radius);
    const Vec2 offset = Random::InsideUnitCircle() * disc;
    candidate = position + Vec3(offset.x, 0, offset.y);
    const std::optional<Vec3> ground = Navigation::NearestPoint(candidate, Actor::kMeshReach);
    if (!ground) continue;
    candidate = *ground;
    if (Instance().CheckSphereCharacter(candidate, kElbowRoom).empty()) break;
  }
  return candidate;
}

Ref<Character> ActorManager::GetClosestTarget(const Character& chara, const Ref<Skill>& skill) {
  const SkillAlignment alignment = skill ? skill->skillAlignment : SkillAlignment::Hostile;
  // A skill without a positive cast range gets 5. `best` then shrinks with each closer target, and
  // as only a smaller distance wins, a target exactly at the limit is left out and a tie goes to
  // the earlier place.
  float best = kUnlimitedRange;
  if (skill) best = skill->CastRange() > 0 ? skill->CastRange() : kDefaultCastRange;

  std::uint32_t closest = kNoPlace;
  const Vec3 position = chara.Position();
  const auto weigh = [&](std::uint32_t place) {
    const Character& target = *sightings_[place].chara;
    if (&target == &chara || !target.OwnerActor) return;
    const float distance = Distance(target.Position(), position);
    if (distance >= best || target.IsDead()) return;
    best = distance;
    closest = place;
  };
  // A crowd asks this of every fighter, and most of it is on the wrong side: the sides, as placed, are as they are
  // now, and each list is in the registry's order.
  PlaceBodies();
  const auto side = static_cast<std::size_t>(chara.ActorAlignment());
  if (side < kSides && (alignment == SkillAlignment::Hostile || alignment == SkillAlignment::Friendly)) {
    // These lists also hold characters without bodies, which `weigh` skips by looking at the live
    // actor. Hostile here takes in every other side, `None` included.
    for (const std::uint32_t place : (alignment == SkillAlignment::Hostile ? otherSideTargets_ : sideTargets_)[side]) {
      weigh(place);
    }
  } else {
    for (std::uint32_t place = 0; place < sightings_.size(); ++place) {
      if (sightings_[place].attackable) weigh(place);
    }
  }
  return closest == kNoPlace ? nullptr : (*roster_)[closest];
}

}  // namespace tavu

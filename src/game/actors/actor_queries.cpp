// The actor manager's answers to who is where.
#include "engine/core/random.h"
#include "engine/navigation/navigation.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/skills/skill.h"

namespace tavu {
namespace {

constexpr int kEmptyPositionTries = 30;
constexpr float kSmallestDiscRate = 0.7f;
constexpr float kMeshReach = 10;
constexpr float kElbowRoom = 0.5f;

constexpr float kUnlimitedRange = 10000;
constexpr float kDefaultCastRange = 5;

/// `reach` is the seeker's radius plus the query's, summed once a query: a crowd asks it of every fighter.
bool BodyTouches(float reach, Vec3 position, const Character& target) {
  return target.OwnerActor->Object().ActiveSelf() && Distance(target.Position(), position) <= reach + target.Radius();
}

}  // namespace

template <class Test>
FoundCharacters ActorManager::FindAttackable(Test test) {
  if (tempCharaList_.Shared().use_count() != 1) tempCharaList_ = MakeRef<CharacterList>();
  tempCharaList_->clear();
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& target : list) {
      if (target->CanbeAttacked() && target->OwnerActor && test(*target)) tempCharaList_->push_back(target);
    }
  }
  return FoundCharacters(tempCharaList_);
}

FoundCharacters ActorManager::CheckSphereCharacter(Vec3 position, float radius) {
  return FindAttackable([&](const Character& target) { return Distance(target.Position(), position) <= radius; });
}

FoundCharacters ActorManager::CheckSphereCharacter(Character& chara, Vec3 position, float radius,
                                                   SkillAlignment alignment) {
  const float reach = chara.Radius() + radius;
  return FindAttackable([&](Character& target) {
    if (alignment != SkillAlignment::Friendly && target.CharaStates().HasState(CharacterStateType::Invincible)) {
      return false;
    }
    return BodyTouches(reach, position, target) && CheckCharacterAlignment(chara, target, alignment);
  });
}

FoundCharacters ActorManager::CheckSphereCharacter(Character& chara, Vec3 position, float radius) {
  const bool embodied = static_cast<bool>(chara.OwnerActor);
  const float reach = chara.Radius() + radius;
  return FindAttackable([&](const Character& target) {
    return embodied && &target != &chara && !target.IsDead() && BodyTouches(reach, position, target);
  });
}

bool ActorManager::CheckCharacterAlignment(Character& chara, const Character& target, SkillAlignment alignment) {
  const Ref<CharacterState> control = chara.CharaStates().GetState(CharacterStateType::MindContorl);
  const Alignment side = (control && control->SourceChara ? *control->SourceChara : chara).ActorAlignment();
  switch (alignment) {
    case SkillAlignment::Friendly:
      return side == Alignment::None || side == target.ActorAlignment();
    case SkillAlignment::Hostile:
      return target.ActorAlignment() == (side == Alignment::Player ? Alignment::Monster : Alignment::Player);
    default:
      return true;
  }
}

bool ActorManager::CheckPositionIsEmpty(const Character& chara, Vec3 position, float checkRadius) const {
  const auto takes = [&](Vec3 place) { return Length(Flattened(place - position)) < checkRadius; };
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& other : list) {
      if (other.Get() == &chara) continue;
      if (takes(other->Position()) || (other->OwnerActor && takes(other->AINaviAgent()->targetPos))) return false;
    }
  }
  return true;
}

Vec3 ActorManager::GetEmptyPosition(Vec3 position, float radius) {
  Vec3 candidate = position;
  for (int i = 0; i < kEmptyPositionTries; ++i) {
    const float disc = Random::Range(kSmallestDiscRate * radius, radius);
    const Vec2 offset = Random::InsideUnitCircle() * disc;
    candidate = position + Vec3(offset.x, 0, offset.y);
    const std::optional<Vec3> ground = Navigation::NearestPoint(candidate, kMeshReach);
    if (!ground) continue;
    candidate = *ground;
    if (Instance().CheckSphereCharacter(candidate, kElbowRoom).empty()) break;
  }
  return candidate;
}

Ref<Character> ActorManager::GetClosestTarget(const Character& chara, const Ref<Skill>& skill) const {
  const SkillAlignment alignment = skill ? skill->skillAlignment : SkillAlignment::Hostile;
  float best = kUnlimitedRange;
  if (skill) best = skill->CastRange() > 0 ? skill->CastRange() : kDefaultCastRange;

  Ref<Character> closest;
  // The cheap tests go first: a crowd asks this of every fighter, and most of it is on the wrong side or too far.
  const Vec3 position = chara.Position();
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& target : list) {
      if (target.Get() == &chara) continue;
      const bool sameSide = target->ActorAlignment() == chara.ActorAlignment();
      if (alignment == (sameSide ? SkillAlignment::Hostile : SkillAlignment::Friendly)) continue;
      if (!target->OwnerActor || !target->CanbeAttacked()) continue;
      const float distance = Distance(target->Position(), position);
      if (distance >= best || target->IsDead()) continue;
      best = distance;
      closest = target;
    }
  }
  return closest;
}

}  // namespace tavu

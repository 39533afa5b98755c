// How `AI_Normal` chooses its target and its skill.
#include <algorithm>
#include <array>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"
#include "game/skills/skill_ai.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr float kSightWithoutStat = 10000;
constexpr float kFarthestEnemy = 99999;
constexpr int kLowestPriority = -100000;

bool Holds(const std::vector<const Ref<Character>*>& list, const Ref<Character>& chara) {
  return std::ranges::any_of(list, [&](const Ref<Character>* each) { return *each == chara; });
}

}  // namespace

/// The friends in sight, the owner first if given, then those of its side that the search saw, in walk order. Each of
/// those is tested when first needed, as the search would have tested it: a fighter in a crowd sees mostly friends, and
/// most searches need only the last of them.
class AI_Normal::Friends {
 public:
  /// `sideTaken`: whether the chosen skill, or none, takes the owner's side.
  Friends(Sight& sight, const Ref<Character>* self, bool sideTaken)
      : sight_(sight), self_(self), sideTaken_(sideTaken) {}

  const Ref<Character>* First() {
    if (self_) return self_;
    for (std::size_t i = 0; i < Noted(); ++i) {
      if (IsFriend(i)) return &sight_.Noted(i);
    }
    return nullptr;
  }

  bool Holds(const Ref<Character>& chara) {
    if (!chara) return false;
    if (self_ && *self_ == chara) return true;
    for (std::size_t i = 0; i < Noted(); ++i) {
      if (sight_.Noted(i) == chara && IsFriend(i)) return true;
    }
    return false;
  }

  /// The last friend that `take` takes, or none.
  template <class Take>
  const Ref<Character>* Last(Take take) {
    for (std::size_t i = Noted(); i-- > 0;) {
      if (take(sight_.Noted(i)) && IsFriend(i)) return &sight_.Noted(i);
    }
    return self_ && take(*self_) ? self_ : nullptr;
  }

  /// Whether `visit` answers true for any, each in turn.
  template <class Visit>
  bool Any(Visit visit) {
    if (self_ && visit(*self_)) return true;
    for (std::size_t i = 0; i < Noted(); ++i) {
      if (IsFriend(i) && visit(sight_.Noted(i))) return true;
    }
    return false;
  }

 private:
  /// None of the noted is a friend if the skill refuses their side.
  std::size_t Noted() const { return sideTaken_ ? sight_.NotedCount() : 0; }
  /// Asked only of those that `Noted` counts, whose side the skill takes.
  bool IsFriend(std::size_t i) {
    // Of a body that is the character's own, the sight has checked all but the skill's side.
    return sight_.Sees(i) && (sight_.OwnsBody(i) || IsTargetValidOnSide(sight_.Noted(i), true));
  }

  Sight& sight_;
  const Ref<Character>* self_;
  /// As the chosen skill was at the time of the search: a skill asks a target only for its side.
  bool sideTaken_;
};

bool AI_Normal::IsTargetValid(const Ref<Character>& target) const {
  return target && IsTargetValidOnSide(target, !skillToCast_ || skillToCast_->CheckAlignment(target));
}

bool AI_Normal::IsTargetValidOnSide(const Ref<Character>& target, bool sideTaken) {
  return SkillAI::IsTargetValid(target->OwnerActor) && sideTaken && target->CanbeAttacked();
}

bool AI_Normal::IsTargetInAttackRange(const Character& target) const {
  Character& owner = *ParentChara();
  float range = skillToCast_ ? skillToCast_->CastRange() : owner.AttackRange();
  if (range <= 0) range = Skill::MeleeRange;
  return Distance(owner.Position(), target.Position()) < range + owner.Radius() + target.Radius();
}

void AI_Normal::SearchTarget(Sight& sight) {
  // The sight has just turned away whoever is dead, unembodied, inactive or can't be attacked, and nothing has changed
  // since: of a body that is the character's own, only the skill's side is left to check, and the skill asks a target
  // only for its side. A crowd asks this of every pair of fighters.
  std::array<signed char, 3> sideTaken{-1, -1, -1};
  const auto isValid = [&](const Ref<Character>& other, bool ownBody) {
    if (!ownBody) return IsTargetValid(other);
    if (!skillToCast_) return true;
    const auto side = static_cast<std::size_t>(other->ActorAlignment());
    if (side >= sideTaken.size()) return skillToCast_->CheckAlignment(other);
    if (sideTaken[side] < 0) sideTaken[side] = skillToCast_->CheckAlignment(other) ? 1 : 0;
    return sideTaken[side] > 0;
  };
  const FoundCharacters& others = sight.Others();
  for (std::size_t i = 0; i < others.size(); ++i) {
    const Ref<Character>& other = others[i];
    if (isValid(other, others.OwnsBody(i)) && !other->CharaStates().HasState(CharacterStateType::NoTarget)) {
      enemies_.push_back(&other);
    }
  }
}

void AI_Normal::SearchTargetAndSkill(Ref<Character> preferTarget) {
  // The list points into what the search saw, which is kept until it is emptied; a search that broke off with a throw
  // left it pointing there.
  enemies_.clear();
  // Nothing in a search changes what a slot gives but a skill's new caster, and nothing changes where that is held.
  keptSlots_.fill(nullptr);
  keepSlots_ = true;
  struct EndKeeping {
    bool& keep;
    ~EndKeeping() { keep = false; }
  } endKeeping{keepSlots_};
  Character& owner = *ParentChara();
  // A crowd's skills are mostly out of the cache, and the trials below read each in turn.
  if (const EquipableSkillBag* bag = owner.SkillMgr().ActiveBagIfAny()) {
    for (const Ref<Skill>& skill : bag->Skills()) {
      if (skill) skill->FetchEarly();
    }
  }
  if (const Ref<Skill>& normalAttack = owner.SkillMgr().DefaultSkill()) normalAttack->FetchEarly();
  const Ref<Character> self = owner.CharaType() != CharacterType::Pet ? RefTo(&owner) : nullptr;
  const CharacterStats& stats = owner.Stats();
  const float range =
      stats.ContainStat(ActorStatType::SightRange) ? stats.GetValue(ActorStatType::SightRange) : kSightWithoutStat;
  Sight sight = ActorManager::Instance().SightOf(owner, owner.Position(), range);
  Friends friends(sight, self ? &self : nullptr, !skillToCast_ || skillToCast_->CheckAlignment(RefTo(&owner)));
  SearchTarget(sight);
  const Ref<CharacterState> taunt = ParentChara()->CharaStates().GetState(CharacterStateType::Taunt);
  if (taunt && IsTargetValid(taunt->SourceChara)) {
    SetTarget(taunt->SourceChara);
  } else if (!TryFriends(friends) && !enemies_.empty()) {
    const Ref<Character> wanted = GetSkillPreferTarget(SkillAlignment::Hostile);
    if (Holds(enemies_, wanted)) preferTarget = wanted;
    if (!TryTarget(preferTarget)) TryNearestEnemy(preferTarget);
  }
  enemies_.clear();
}

bool AI_Normal::TryTarget(const Ref<Character>& target) {
  if (!SelectSkillToCast(target)) return false;
  SetTarget(target);
  return true;
}

bool AI_Normal::TryFriends(Friends& friends) {
  const Ref<Character>* first = friends.First();
  if (!first) return false;
  const Ref<Character> wanted = GetSkillPreferTarget(SkillAlignment::Friendly);
  if (friends.Holds(wanted) && TryTarget(wanted)) return true;
  if (SkillsRefuseFriends(friends)) return false;
  return friends.Any([this](const Ref<Character>& ally) { return TryTarget(ally); });
}

template <class Visit>
bool AI_Normal::VisitAimedSkills(Visit visit) const {
  const Ref<Skill> normalAttack = ParentChara()->SkillMgr().DefaultSkill();
  if ((AutoCastSkill() || !normalAttack) && !IsSeqSkillDue()) {
    const int slots = static_cast<int>(ParentChara()->SkillMgr().activeEquipBag().Skills().size());
    for (int slot = 0; slot < slots; ++slot) {
      const Ref<Skill>& skill = SpecialSkillInSlot(slot);
      if (skill && !visit(*skill)) return false;
    }
  }
  return !normalAttack || visit(*normalAttack);
}

bool AI_Normal::SkillsRefuseFriends(Friends& friends) {
  Character& owner = *ParentChara();
  if (owner.CurrentSkill()) return true;
  const Ref<Skill> normalAttack = owner.SkillMgr().DefaultSkill();
  const Ref<Character>& someFriend = *friends.First();
  if ((AutoCastSkill() || !normalAttack) && IsSeqSkillDue() && curSeqSkill_->CheckAlignment(someFriend)) return false;
  // Aimed by its owner, a skill refuses a target of the owner's side only if it is hostile or that side is none.
  const bool sideless = owner.ActorAlignment() == Alignment::None;
  if (!VisitAimedSkills(
          [&](const Skill& skill) { return sideless || skill.skillAlignment == SkillAlignment::Hostile; })) {
    return false;
  }
  // Each skill is left aimed at the last friend that it was aimed at.
  const Ref<Character> self = RefTo(&owner);
  VisitAimedSkills([&](Skill& skill) {
    const Ref<Character>* last = friends.Last([&](const Ref<Character>& ally) {
      return skill.CastTargetType != SkillTargetType::Master || ally == owner.Master();
    });
    if (!last) return true;
    SetCasterToSelf(skill, self);
    skill.SetCastTarget(*last);
    return true;
  });
  skillToCast_ = nullptr;
  return true;
}

// This leaves the skill of the last enemy tried, which the attack step checks again.
void AI_Normal::TryNearestEnemy(const Ref<Character>& except) {
  float best = kFarthestEnemy;
  for (const Ref<Character>* each : enemies_) {
    const Ref<Character>& enemy = *each;
    if (enemy == except || !SelectSkillToCast(enemy)) continue;
    const float distance = Distance(ParentChara()->Position(), enemy->Position());
    if (distance >= best) continue;
    best = distance;
    SetTarget(enemy);
  }
}

const Ref<Skill>& AI_Normal::SpecialSkillInSlot(int slot) const {
  if (!keepSlots_ || slot < 0 || slot >= static_cast<int>(kKeptSlots)) return FindSpecialSkillInSlot(slot);
  const Ref<Skill>*& kept = keptSlots_[slot];
  if (!kept) kept = &FindSpecialSkillInSlot(slot);
  return *kept;
}

void AI_Normal::SetCasterToSelf(Skill& skill, const Ref<Character>& self) const {
  if (skill.Caster() == self) return;
  skill.SetCaster(self);
  keptSlots_.fill(nullptr);
}

const Ref<Skill>& AI_Normal::FindSpecialSkillInSlot(int slot) const {
  static const Ref<Skill> kNone;
  SkillManager& skills = ParentChara()->SkillMgr();
  const Ref<Skill>& skill = skills.activeEquipBag().SkillInSlot(slot);
  if (!skill || skill->SkillBehaviours().empty() || skill->IsSequenceSkill()) return kNone;
  if (skills.DefaultSkill() && skill->Id() == skills.DefaultSkill()->Id()) return kNone;
  const Ref<Skill>& rune = skill->RuneSkill();
  return rune ? rune : skill;
}

Ref<Character> AI_Normal::GetSkillPreferTarget(SkillAlignment alignment) {
  if (!AutoCastSkill()) return nullptr;
  if (IsSeqSkillDue()) return curSeqSkill_->skillAlignment == alignment ? curSeqSkill_->GetAITarget() : nullptr;
  const int lastSlot = ParentChara()->SkillMgr().activeEquipBag().SkillMax();
  Ref<Character> self;
  for (int slot = 1; slot <= lastSlot; ++slot) {
    const Ref<Skill>& skill = SpecialSkillInSlot(slot);
    if (!skill) continue;
    if (!self) self = RefTo(ParentChara().Get());
    SetCasterToSelf(*skill, self);
    if (Ref<Character> target = skill->GetAITarget()) return target;
  }
  return nullptr;
}

bool AI_Normal::AimIfUsable(Skill& skill, const Ref<Character>& target) const {
  if (skill.CastTargetType == SkillTargetType::Master && target != ParentChara()->Master()) return false;
  SetCasterToSelf(skill, RefTo(ParentChara().Get()));
  skill.SetCastTarget(target);
  return skill.CheckAlignment(target) && skill.CheckConditions();
}

Ref<Skill> AI_Normal::FirstSpecialSkillFor(const Ref<Character>& target) const {
  if (IsSeqSkillDue()) return curSeqSkill_->CheckAlignment(target) ? curSeqSkill_ : nullptr;
  const int slots = static_cast<int>(ParentChara()->SkillMgr().activeEquipBag().Skills().size());
  for (int slot = 0; slot < slots; ++slot) {
    const Ref<Skill>& skill = SpecialSkillInSlot(slot);
    if (skill && AimIfUsable(*skill, target) && skill->CheckAI()) return skill;
  }
  return nullptr;
}

bool AI_Normal::SelectSkillToCast(const Ref<Character>& target) {
  if (!target || ParentChara()->CurrentSkill()) return false;
  const Ref<Skill> normalAttack = ParentChara()->SkillMgr().DefaultSkill();
  skillToCast_ = AutoCastSkill() || !normalAttack ? FirstSpecialSkillFor(target) : nullptr;
  if (!skillToCast_ && normalAttack && AimIfUsable(*normalAttack, target)) skillToCast_ = normalAttack;
  return static_cast<bool>(skillToCast_);
}

void AI_Normal::OnEnterBattle() {
  Job::Kill(skillSequenceJob_);
  seqSkills_.clear();
  if (!ParentChara()) return;
  for (const Ref<Skill>& skill : ParentChara()->SkillMgr().activeEquipBag().Skills()) {
    if (skill && skill->IsSequenceSkill()) seqSkills_.push_back(skill);
  }
  if (!seqSkills_.empty()) skillSequenceJob_ = Job::Make(SkillSequenceJob());
}

Routine AI_Normal::SkillSequenceJob() {
  while (ParentChara() && !ParentChara()->IsDead()) {
    UpdateSkillSequence();
    co_await NextFrame();
  }
}

void AI_Normal::UpdateSkillSequence() {
  if (!curSeqSkill_) {
    Ref<Skill> next;
    int best = kLowestPriority;
    for (const Ref<Skill>& skill : seqSkills_) {
      if (!skill->CheckConditions() || !skill->CheckAI() || skill->SequencePriority() <= best) continue;
      next = skill;
      best = skill->SequencePriority();
    }
    if (!next) return;
    seqSkillCountDown_ = next->PrepareTime();
    SetCurrentSeqSkill(next);
  }
  seqSkillCountDown_ = std::max(seqSkillCountDown_ - Time::Delta(), 0.0f);
}

void AI_Normal::SetCurrentSeqSkill(const Ref<Skill>& skill) {
  if (skill == curSeqSkill_) return;
  curSeqSkill_ = skill;
  if (!ParentChara() || !ParentChara()->OwnerActor) return;
  if (skill) {
    ParentChara()->OwnerActor->ShowSkillPrepareBar(skill);
  } else {
    ParentChara()->OwnerActor->HideSkillPrepareBar();
  }
}

}  // namespace tavu

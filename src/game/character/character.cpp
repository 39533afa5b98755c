/*
 * Runs the life of a pooled character and owns its parts. Setup fills it from an asset, and
 * `Recycle` releases the parts, resets the fields and disposes of the object for its next use.
 * Most parts are made on first access, so code that merely clears something tests `parts_`
 * directly instead of calling the accessor. Stats go through `SetStats`, which keeps their parent
 * right and recycles the old ones. Changes of rebirth level, profession and equipment are passed
 * on as signals of the character.
 */
#include "game/character/character.h"

#include <utility>

#include "data/records/records.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "game/actors/actor.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/animation_manager.h"
#include "game/character/character_database.h"
#include "game/character/character_states.h"
#include "game/character/entity_level.h"
#include "game/character/evaluation.h"
#include "game/character/evolve_manager.h"
#include "game/character/icons.h"
#include "game/character/lazy_part.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/conversation_manager.h"
#include "game/modes/interact_controller.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/player_manager.h"
#include "game/skills/combo.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// Grows whenever a character changes sides, or is recycled while it has one. Two equal readings
// mean that no side has changed in between.
std::uint64_t sideChanges = 0;

}  // namespace

int Character::GetAutoIncreasedID() {
  static int next = 0;
  // Counts up from 0, and the numbers of recycled characters are not handed out again.
  return next++;
}

void Character::InitWithAsset(const Ref<CharacterAsset>& asset, int statId) {
  // Set even when the asset is missing, so that the dummy can be recycled like any other.
  life_.recycled = false;
  if (!asset) {
    // It goes on as a dummy, with no stats and the dummy model.
    LogError("Character data not found! Id: {}", Id());
    return;
  }
  CharaAsset = asset;
  SetId(asset->Id);
  ClassType = asset->ClassType;
  Race = asset->Race;
  IconName = asset->IconName;
  DefaultSE = asset->DefaultSE;
  DeathSE = asset->DeathSE;
  // An empty effect or model name in the asset keeps what the character already has.
  if (!asset->DeathEffect.empty()) DeathEffectName = asset->DeathEffect;
  if (!asset->ModelName.empty()) SetPrefabName(CharacterModelType::Default, asset->ModelName);
  // Without a stat id the character's own is used, so `SetId` has to come first. Asset 12 with a
  // stat id of 0 takes stats 12; with 40 it takes stats 40.
  Stats().ConfigurateStats(statId > 0 ? statId : Id());
  LearnSkills(*asset);
  for (const BodyPartAsset& part : asset->BodyParts) equipmentSlots().GetSlot(part.Slot)->DefaultModelName = part.Model;
}

void Character::LearnSkills(const CharacterAsset& asset) {
  // The slot is the position in the asset's list, and a skipped skill leaves a gap: if the second
  // of three is skipped, the third still goes to slot 2.
  for (int slot = 0; slot < std::ssize(asset.Skills); ++slot) {
    const Ref<Skill> skill = SkillMgr().AddSkill(asset.Skills[slot], 0);
    // A companion pet's other skills come with its stars.
    if (!skill || (CharaType() == CharacterType::Pet && skill->Type() != SkillType::NormalAttck)) continue;
    skill->SetLevel(1);
    SkillMgr().EquipSkill(SkillCollectionType::PVESkillBag, asset.Skills[slot], slot);
  }
}

void Character::Init() {
  IsDeleted = false;
  if (parts_.evolve) parts_.evolve->Init();
  // The one part that is made here if need be, because it must listen to the attack speed. The
  // others are merely cleared if they exist.
  AnimationMgr().Init();
  if (parts_.states) parts_.states->Clear();
  if (parts_.buffs) parts_.buffs->ClearAllBuff();
}

void Character::SetupObject(const Ref<CharacterAsset>& asset) {
  InitWithAsset(asset, 0);
  Init();
}

void Character::Active() {
  IsActive = true;
  if (OwnerActor) OwnerActor->Object().SetActive(true);
  Buffs().Init();
  SkillMgr().activeEquipBag().Active();
}

void Character::Deactive() {
  // Ends what belongs to the battle, namely battle cooldowns and skill buffs. Other parts stay, so
  // `Active` can bring the character back.
  if (parts_.coolDowns) parts_.coolDowns->ClearBattleCoolDown();
  if (parts_.buffs) parts_.buffs->ClearSkillBuffs();
  IsActive = false;
  if (OwnerActor) OwnerActor->Object().SetActive(false);
}

void Character::ConfigurateCharacter() {
  Stats().ConfigurateStats();
  AnimationMgr().Init();
  IsRealDead = false;
}

void Character::Reset() {
  if (const Handle<Animator> animator = AnimationMgr().animator()) animator->Rebind();
  IsRealDead = false;
  if (parts_.buffs) parts_.buffs->ClearSkillBuffs();
  ResetSkills();
}

void Character::ResetSkills() {
  if (parts_.skills) parts_.skills->activeEquipBag().Reset();
  if (parts_.coolDowns) parts_.coolDowns->ClearBattleCoolDown();
}

void Character::Recycle() {
  IsDeleted = false;
  // Releasing the parts may lead back here, so a call that is already under way counts as done.
  if (life_.recycled || life_.recycling) return;
  // Its last holder may be among what is released here.
  const Ref<Character> self = RefTo(this);
  life_.recycling = true;
  ReleaseActor();
  ClearEvents();
  SetMaster(nullptr);
  // Taken out of the field before it is recycled, so a callback from the skill finds no current
  // skill.
  if (const Ref<Skill> skill = std::exchange(life_.currentSkill, nullptr)) skill->Recycle();
  // A job left running would act on the object after it has been disposed of or reused.
  for (Handle<Job>* job : {&life_.recoverJob, &life_.reviveJob, &life_.deleteJob}) Job::Kill(*job);
  ReleaseParts();

  static_cast<CharacterFields&>(*this) = {};
  // Has to look at the alignment before the next line wipes it.
  if (life_.alignment != Alignment::None) ++sideChanges;
  life_ = {};
  ExpireHandles();
  Dispose();
}

void Character::ReleaseParts() {
  if (parts_.interactor) parts_.interactor->Recycle();
  if (parts_.states) parts_.states->Clear();
  if (parts_.coolDowns) parts_.coolDowns->Release();
  if (parts_.skills) parts_.skills->Release();
  if (parts_.buffs) parts_.buffs->Release();
  if (parts_.evolve) parts_.evolve->Release();
  if (parts_.conversations) parts_.conversations->Release();
  if (parts_.animation) parts_.animation->Release();
  if (parts_.slots) parts_.slots->Recycle();
  if (parts_.combo) parts_.combo->Release();
  if (parts_.attacher) parts_.attacher->Release();
  if (parts_.ai) parts_.ai->Release();
  // Comes after the other parts, which can thus still reach the stats while they are released.
  SetStats(nullptr);
  // The old parts stay alive here until the next release, so a part whose own method led to this
  // call isn't destroyed under it. The accessors find `parts_` empty and make new ones.
  releasedParts_ = std::exchange(parts_, {});
}

void Character::ClearEvents() {
  // A signal of the character that is missing from this list would keep its listeners into the
  // next use, so add new ones here.
  for (SignalBase* event : std::initializer_list<SignalBase*>{
           &OnTakeDamage, &OnMadeDamage, &OnKillCharacter, &OnTargetDead, &OnCharacterDie, &OnCharacterRebirth,
           &OnCastSkill, &OnEndCastSkill, &OnActiveNextSkill, &OnDisableNextSkill, &OnEquip, &OnRemoveEquipment,
           &OnAIChange, &OnEquipmentChange, &OnPowerChanged, &OnProfessionChange}) {
    event->Clear();
  }
}

// Takes over the other's stats as they are, whereas `UpdateFrom` rebuilds them from the id and the
// level. Slots are copied if the other has them, so copying doesn't create any there.
void Character::CopyFrom(Character& chara) {
  SetId(chara.Id());
  SetRebirthLevel(chara.RebirthLevel());
  SetProfessionId(chara.ProfessionId());
  Stats().CopyFrom(chara.Stats());
  CopyProgress(chara);
  if (chara.parts_.slots) equipmentSlots().CopyFrom(*chara.parts_.slots);
}

void Character::UpdateFrom(Character& chara) {
  SetId(chara.Id());
  // The copy passes through level 1, which is no level-up to announce.
  const bool wasSending = std::exchange(Stats().IsSendEvent, false);
  Stats().ConfigurateStats(Id());
  Stats().SetCharacterLevel(chara.Stats().CharacterLevel());
  Stats().IsSendEvent = wasSending;
  CopyProgress(chara);
  // The names must be in place before `ChangeModel` below.
  life_.prefabNames = chara.life_.prefabNames;
  equipmentSlots().UpdateFrom(chara.equipmentSlots());
  ChangeModel();
}

void Character::CopyProgress(Character& chara) {
  // The attack speed that the animation listened to may have been replaced.
  AnimationMgr().Init();
  Level().CopyFrom(chara.Level());
  if (chara.parts_.skills) SkillMgr().CopyFrom(*chara.parts_.skills);
}

void Character::UpdateByStorageData(const character_info& info) {
  Name = info.name;
  SetRebirthLevel(info.reborn);
  SetProfessionId(info.profession);
  ServerId = info.server_id;
  // The level is held by both `Level()` and the stats, so it is written to each.
  Level().SetLevel(info.level);
  Level().SetExpCurrent(info.exp);
  Stats().SetCharacterLevel(info.level);
}

Ref<CharacterStats> Character::CreateStats() { return ObjectPool<CharacterStats>::Instance().GetObjectFromPool(); }

CharacterStats& Character::Stats() {
  if (!parts_.stats) SetStats(CreateStats());
  return *parts_.stats;
}

void Character::SetStats(Ref<CharacterStats> stats) {
  // Passing the present stats again must do nothing; otherwise they would be recycled while still
  // in use.
  if (stats == parts_.stats) return;
  if (parts_.stats) parts_.stats->Recycle();
  parts_.stats = std::move(stats);
  if (parts_.stats) parts_.stats->Parent = this;
}

EntityLevel& Character::Level() { return LazyPart(parts_.level, this); }
CharacterStateCollection& Character::CharaStates() { return LazyPart(parts_.states, this); }
AnimationManager& Character::AnimationMgr() { return LazyPart(parts_.animation, this); }
EvaluationManager& Character::EvaluationMgr() { return LazyPart(parts_.evaluation, this); }
SkillManager& Character::SkillMgr() { return LazyPart(parts_.skills, this); }
CoolDownCollection& Character::CoolDowns() { return LazyPart(parts_.coolDowns, this); }
SkillCombo& Character::skillCombo() { return LazyPart(parts_.skillCombo, this); }
ConversationManager& Character::ConversationMgr() { return LazyPart(parts_.conversations, this); }
InteractController& Character::InteractorCtrl() { return LazyPart(parts_.interactor, this); }

BuffContainer& Character::Buffs() {
  if (parts_.buffs) SetOwner(*parts_.buffs, this);  // Releasing makes it forget its character.
  return LazyPart(parts_.buffs, this);
}

EvolveManager& Character::EvolveMgr() {
  // The manager is stored before `Init` runs, so a call back to this method from there finds it
  // instead of making another.
  if (!parts_.evolve) LazyPart(parts_.evolve, this).Init();
  return *parts_.evolve;
}

Combo& Character::combo() {
  if (!parts_.combo) parts_.combo = MakeRef<Combo>();
  return *parts_.combo;
}

EquipmentSlots& Character::equipmentSlots() {
  if (!parts_.slots) {
    LazyPart(parts_.slots, this).InitSlots();
    // Bound after the slots are set up, so that anything they raise during setup isn't passed on
    // as equipping.
    BindEvents(*parts_.slots);
  }
  return *parts_.slots;
}

void Character::BindEvents(EquipmentSlots& slots) {
  // Outsiders listen to the character, whose signals exist before its slots do; these two relay
  // the slots' events.
  slots.OnEquip.Add(this, [this](const EquipmentEventArgs& event) { OnEquip.Raise(event); });
  slots.OnRemoveEquipment.Add(this, [this](const EquipmentEventArgs& event) { OnRemoveEquipment.Raise(event); });
  slots.OnEquipmentSlotUpdate.Add(this, &Character::UpdateEquipments);
  slots.OnEquipmentChange.Add(this, [this] { CalculateEquipment(true); });
}

EquipmentAttacher& Character::equipmentAttacher() {
  if (!parts_.attacher) {
    parts_.attacher = MakeRef<EquipmentAttacher>();
    parts_.attacher->Init(*this);
  }
  return *parts_.attacher;
}

void Character::ReleaseEquipmentAttacher() {
  if (!parts_.attacher) return;
  parts_.attacher->Release();
  // Parked like the other released parts, so it outlives a call that came from within it. The next
  // access makes a fresh one.
  releasedParts_.attacher = std::exchange(parts_.attacher, nullptr);
}

bool Character::IsLocalPlayer() const { return PlayerManager::LocalPlayer().Get() == this; }

bool Character::HasLocalPlayerUID() const {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  // Compares the player's UID, not the object, so a second character with the same UID also
  // counts.
  return player && player->UID == UID;
}

Ref<Character> Character::Master() const { return RefTo(life_.master.Get()); }

void Character::SetMaster(const Ref<Character>& master) {
  if (life_.master == master.Get()) return;
  // Moves the death listener from the old master to the new, so the death of a former master no
  // longer matters. With a null master it just lets go.
  if (life_.master) life_.master->OnCharacterDie.Remove(this, &Character::OnMasterDie);
  life_.master = master.Get();
  if (master) master->OnCharacterDie.Add(this, &Character::OnMasterDie);
}

std::uint64_t Character::SideChanges() { return sideChanges; }

void Character::SetActorAlignment(Alignment alignment) {
  if (alignment == life_.alignment) return;
  ++sideChanges;
  life_.alignment = alignment;
  SetLayerByAlignment();
}

void Character::SetRebirthLevel(int level) {
  if (level == life_.rebirthLevel) return;
  // The stat and the field are both written before the signal, so listeners read the new level
  // from either.
  Stats().CreateOrGetAttribute(ActorStatType::RebirthLevel)->SetStatBaseValue(static_cast<float>(level));
  life_.rebirthLevel = level;
  OnCharacterRebirth.Raise({RefTo(this)});
  // Only the local player's chain is rebuilt by that event.
  if (parts_.evolve) parts_.evolve->FollowRebirthLevel();
  // Marked before the update, which would otherwise have no sign that the power is out of date.
  PowerDirty = true;
  UpdatePower(false);
}

void Character::SetProfessionId(int id) {
  if (id == life_.professionId) return;
  life_.professionId = id;
  OnProfessionChange.Raise();
  // This broadcast goes out for any character and doesn't say which; the signal above belongs to
  // this one.
  NotifyMgr::Broadcast(Events::GamePlayerProfessionUpdate);
}

Ref<Profession> Character::profession() { return EvolveMgr().GetEvolveProfession(ProfessionId(), RebirthLevel()); }

Ref<Rebirth> Character::rebirth() { return EvolveMgr().GetEvolveRebirth(RebirthLevel()); }

Ref<gui::Sprite> Character::Icon() const { return IconOrDummy(IconName); }

}  // namespace tavu

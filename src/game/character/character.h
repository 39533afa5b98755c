#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/character/character_events.h"
#include "game/character/character_types.h"
#include "shell/object_pool.h"

namespace tavu {

namespace gui {
struct Sprite;
}
class Actor;
class AIBase;
class AINaviationAgent;
class AnimationManager;
class BuffContainer;
class CharacterAsset;
class CharacterMovement;
class CharacterStateCollection;
class CharacterStats;
class Combo;
class ConversationManager;
class CoolDownCollection;
class Dress;
class EntityLevel;
class EquipmentAttacher;
class EquipmentSlots;
class EvaluationManager;
class EvolveManager;
class InteractController;
class Job;
class Profession;
class Rebirth;
class ReviveState;
class SceneObject;
class SkillCombo;
class SkillManager;
class UAIManager;
struct character_info;

/// What a character merely stores. Recycling puts all of it back as it is here.
struct CharacterFields {
  std::string Name;
  std::string Description;
  std::string IconName;
  std::string DefaultSE;
  std::string DeathSE;
  std::string DeathEffectName;
  CharacterClassType ClassType = CharacterClassType::None;
  ENUM_RACE Race = ENUM_RACE::None;
  int ServerId = 0;
  Ref<CharacterAsset> CharaAsset;

  /// The body in the scene, while there is one.
  Handle<Actor> OwnerActor;
  Handle<Actor> UIActor;
  /// The model last made for it.
  std::string CurrentPrefabName;
  std::string AIName;
  float ScaleSize = 1;

  /// It takes part in the battle.
  bool IsActive = false;
  /// Its death is final: no revival is pending.
  bool IsRealDead = false;
  /// Its last death came from damage.
  bool IsKilled = false;
  /// The actor manager is to take it off the field and recycle it.
  bool IsDeleted = false;
  Ref<Damage> LastApplyDamage;

  /// The power that its stats give.
  int BasePower = 0;
  bool PowerDirty = true;
  /// Changes of power are announced; off during bulk updates.
  bool IsSyncPower = true;
  /// Equipment bonuses are recomputed; off while the slots are being rebuilt.
  bool IsCalculateStats = true;
};

/// The logical character that skills, buffs, AI and the player's managers talk to; its body in the scene is an `Actor`.
/// `CharacterManager` makes characters from their pools, and `Id` is the id of the template. See docs/game.md for how
/// they are held.
class Character : public IObjectPoolMethods, public CharacterFields {
 public:
  /// A character that belongs to no pool, set up from a template.
  template <class Kind>
  static Ref<Kind> Create(const Ref<CharacterAsset>& asset, const Ref<Character>& master = nullptr) {
    Ref<Kind> chara = MakeRef<Kind>();
    chara->SetMaster(master);
    chara->InitWithAsset(asset, 0);
    return chara;
  }
  /// Monsters and pets take their `UID` from here.
  static int GetAutoIncreasedID();

  Character() = default;
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  virtual CharacterType CharaType() const { return CharacterType::None; }
  virtual bool CanbeAttacked() const { return true; }

  // Life cycle (character.cpp)

  /// A `statId` above 0 takes the stats from that other template.
  virtual void InitWithAsset(const Ref<CharacterAsset>& asset, int statId);
  /// Completes a set-up that began with `InitWithAsset`.
  virtual void Init();
  /// Both steps; the pool calls it when given a template.
  void SetupObject(const Ref<CharacterAsset>& asset);
  virtual void Active();
  virtual void Deactive();
  virtual void ConfigurateCharacter();
  virtual void Reset();
  void ResetSkills();
  /// Releases its body and parts, empties all handles to it and returns it to its pool, as good as new.
  void Recycle() override;
  /// True from construction until set-up, and after recycling.
  bool Recycled() const { return life_.recycled; }
  bool Recycling() const { return life_.recycling; }

  virtual void CopyFrom(Character& chara);
  /// Refreshes a copy, model included.
  virtual void UpdateFrom(Character& chara);
  virtual void UpdateByStorageData(const character_info& info);

  // Parts, each made on first use

  CharacterStats& Stats();
  /// Recycles the previous collection.
  void SetStats(Ref<CharacterStats> stats);
  EntityLevel& Level();
  CharacterStateCollection& CharaStates();
  AnimationManager& AnimationMgr();
  EvolveManager& EvolveMgr();
  EvaluationManager& EvaluationMgr();
  SkillManager& SkillMgr();
  CoolDownCollection& CoolDowns();
  Combo& combo();
  SkillCombo& skillCombo();
  BuffContainer& Buffs();
  ConversationManager& ConversationMgr();
  InteractController& InteractorCtrl();
  EquipmentSlots& equipmentSlots();
  EquipmentAttacher& equipmentAttacher();

  // Identity

  /// The current player manager's player is this very object.
  bool IsLocalPlayer() const;
  /// Also true for copies of the local player.
  bool HasLocalPlayerUID() const;

  /// Empty once the master has gone, which its pet may well outlast: the pool hands its object to others.
  Ref<Character> Master() const;
  const Handle<Character>& MasterHandle() const { return life_.master; }
  /// A pet or a summon dies with its master.
  void SetMaster(const Ref<Character>& master);
  Alignment ActorAlignment() const { return life_.alignment; }
  void SetActorAlignment(Alignment alignment);
  /// Counts every change of any character's side, so that what keeps the sides of many can tell when to read again.
  static std::uint64_t SideChanges();
  int RebirthLevel() const { return life_.rebirthLevel; }
  void SetRebirthLevel(int level);
  int ProfessionId() const { return life_.professionId; }
  void SetProfessionId(int id);
  /// Its steps in the chain of `EvolveMgr`; either may be empty.
  Ref<Profession> profession();
  Ref<Rebirth> rebirth();
  /// The portrait, or the dummy icon.
  Ref<gui::Sprite> Icon() const;

  // Fighting (character_combat.cpp)

  const Ref<Skill>& CurrentSkill() const { return life_.currentSkill; }
  void SetCurrentSkill(const Ref<Skill>& skill);
  /// Stops the current skill, if any, and forgets it.
  void StopCurrentSkill();
  /// The default skill's cast range; 0 without one.
  float AttackRange();
  /// One normal attack on the closest target.
  void Attack();

  /// Applies a hit or a heal. The record leaves with the part that no shield absorbed.
  virtual void ApplyDamage(const Ref<Damage>& damage);
  bool IsDead() const;
  /// False if a revival started instead.
  virtual bool Die(const Ref<Damage>& damage, bool instantRemove);
  /// Restores full health over that many seconds, or at once for 0 or less. Any hit or heal ends it.
  virtual void Recover(float time);
  virtual void Revive();

  // The body in the scene (character_model.cpp)

  /// The actor's parts; empty without an actor.
  Handle<CharacterMovement> Movement() const;
  Handle<AINaviationAgent> AINaviAgent() const;
  Handle<UAIManager> UAI() const;
  /// The actor's while there is one, else the last known.
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Vec3 Forward() const;
  void SetForward(Vec3 forward);
  float Radius() const;

  /// Models are named by their prefabs; an empty name takes that kind of model away.
  void SetPrefabName(CharacterModelType type, std::string prefabName);
  std::string GetPrefabName(CharacterModelType type) const;
  /// The model to show: debug before buff before dress before default.
  std::string GetPrefabName() const;
  std::string DefaultPrefabName() const { return GetPrefabName(CharacterModelType::Default); }
  /// Leaves only the default model.
  void ClearPrefabs();
  /// A pooled object of that kind of model, or of the highest kind that gives one; may be empty.
  Handle<SceneObject> CreatePrefabObject(CharacterModelType type);
  Handle<SceneObject> CreatePrefabObject();
  /// Replaces the actor, keeping its place, health bar and camera, and returns the new object.
  virtual Handle<SceneObject> ChangeModel();
  virtual void PreloadAssets();

  const Ref<AIBase>& AI() const { return parts_.ai; }
  void SetAI(const Ref<AIBase>& ai);
  /// Chooses the AI, and its graph, by class name.
  void SetAI(const std::string& aiName);
  virtual void InitConversation();

  virtual void SetLayerByAlignment();
  virtual void UpdateHealthBar();
  virtual void TeleportIn() { Active(); }
  virtual void TeleportOut() { HideHealthBar(); }
  void TriggerSingBeginEvent(const Ref<Skill>& skill);
  void TriggerSingEndEvent();

  // Equipment and power (character_power.cpp)

  void Equip(const Ref<Equipment>& equipment);
  void EquipDress(const Ref<Dress>& dress);
  void UnEquip(EquipmentSlotType slotType);
  void InitWeaponTrail();
  void RemoveWeaponTrail();

  /// Recomputed first if it is dirty.
  virtual int Power();
  virtual int GetPower();
  /// Computes `BasePower`, leaving buffs out; unless forced, only for players and pets.
  void UpdatePower(bool forceUpdate);
  virtual void TriggerPowerChangeEvent() { OnPowerChanged.Raise(); }
  /// Replaces the bonuses of the worn items.
  void CalculateEquipment(bool update);
  /// Replaces the bonuses of slots, stars, jewels and suits, and recomputes.
  void CalculateEquipmentsStats();
  void UpdateEquipments();
  /// Adds the modifiers of an attribute text. The caller recomputes: `updateModifier` covers only the clearing.
  void AddAttributes(std::string_view attribs, StatModifierSource source, bool updateModifier, bool clearSource);

  // Events

  void TriggerMadeDamageEvent(const Ref<Damage>& damage, const Ref<Character>& target) {
    OnMadeDamage.Raise({damage, target});
  }
  void TriggerKillCharacter(const Ref<Damage>& damage, const Ref<Character>& target) {
    OnKillCharacter.Raise({damage, target});
  }
  void TriggerActiveNextSkillEvent(const Ref<Skill>& skill) { OnActiveNextSkill.Raise({skill}); }
  void TriggerDisableNextSkillEvent(const Ref<Skill>& skill) { OnDisableNextSkill.Raise({skill}); }
  virtual void ClearEvents();

  Signal<const DamageEventArgs&> OnTakeDamage;
  Signal<const DamageEventArgs&> OnMadeDamage;
  /// On the killer.
  Signal<const DamageEventArgs&> OnKillCharacter;
  /// On the victim of a killing blow, just before it dies.
  Signal<const DamageEventArgs&> OnTargetDead;
  /// For every death, even one that a revival follows.
  Signal<const CharacterEventArgs&> OnCharacterDie;
  Signal<const CharacterEventArgs&> OnCharacterRebirth;
  Signal<const SkillCastEventArgs&> OnCastSkill;
  Signal<const SkillCastEventArgs&> OnEndCastSkill;
  Signal<const SkillCastEventArgs&> OnActiveNextSkill;
  Signal<const SkillCastEventArgs&> OnDisableNextSkill;
  Signal<const EquipmentEventArgs&> OnEquip;
  Signal<const EquipmentEventArgs&> OnRemoveEquipment;
  Signal<const AIChangeEventArgs&> OnAIChange;
  Signal<> OnEquipmentChange;
  Signal<> OnPowerChanged;
  Signal<> OnProfessionChange;

  /// The server's character id for a player; from `GetAutoIncreasedID` for a monster or a pet.
  int UID = 0;

 protected:
  /// The `caster_type` of a `balloon_config` row.
  enum class Speaker { Player = 1, Pet, Monster, Boss, Npc };

  /// The kind of collection that `Stats` makes.
  virtual Ref<CharacterStats> CreateStats();
  virtual void DoRevive(const ReviveState& state);
  virtual void DoReviveEnd();

  /// Takes the speech balloons meant for every speaker of that kind, or for the one with that id.
  void AddBalloons(Speaker speaker, int casterId);
  /// Marks it deleted after that much game time; at once for 0 or less.
  void DeleteAfter(float seconds);
  /// How long the template's body lies before it goes.
  float DieDisappearDelay() const;
  void ReleaseAI();
  void ReleaseEquipmentAttacher();
  /// Releases the actor, if any, and hands its object to the pool, which destroys what it didn't make.
  void ReleaseActor();
  bool IsFollowedByCamera() const;
  void ShowHealthBar(int barCount, bool useShake);

 private:
  struct Parts {
    Ref<CharacterStats> stats;
    Ref<EntityLevel> level;
    Ref<CharacterStateCollection> states;
    Ref<AnimationManager> animation;
    Ref<EvolveManager> evolve;
    Ref<EvaluationManager> evaluation;
    Ref<SkillManager> skills;
    Ref<CoolDownCollection> coolDowns;
    Ref<Combo> combo;
    Ref<SkillCombo> skillCombo;
    Ref<BuffContainer> buffs;
    Ref<ConversationManager> conversations;
    Ref<InteractController> interactor;
    Ref<EquipmentSlots> slots;
    Ref<EquipmentAttacher> attacher;
    Ref<AIBase> ai;
  };

  /// The private state of one stay outside the pool.
  struct Life {
    bool recycled = true;
    bool recycling = false;
    bool dying = false;
    Handle<Character> master;
    Alignment alignment = Alignment::None;
    int rebirthLevel = 0;
    int professionId = 0;
    Ref<Skill> currentSkill;
    float attackRange = 0;
    mutable Vec3 position{0, 0, 0};
    mutable Vec3 forward{0, 0, 0};
    std::array<std::string, 5> prefabNames;  // By `CharacterModelType`.
    Handle<Job> recoverJob;
    Handle<Job> reviveJob;
    Handle<Job> deleteJob;
  };

  void LearnSkills(const CharacterAsset& asset);
  void ReleaseParts();
  void OnMasterDie() { Die(nullptr, false); }
  void BindEvents(EquipmentSlots& slots);
  void CopyProgress(Character& chara);
  void CreditKill(const Ref<Damage>& damage);
  void StopBody();
  void ShowDeath();
  void HideHealthBar();
  Routine RecoverOver(float time);
  Routine ReviveAfterDelay();
  Routine DeleteLater(float seconds);

  Life life_;
  Parts parts_;
  /// The parts of the previous life, kept because `Recycle` may be called from inside one of them.
  Parts releasedParts_;
};

}  // namespace tavu

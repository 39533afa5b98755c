/*
 * Keeps the registry of characters, one list for each kind, and starts, stops and removes them in
 * groups. Most removals only set `IsDeleted`; `RecycleDeleted`, run at each update, then takes the
 * marked ones off their lists and recycles them. Deaths, activation and recycling can change the
 * lists in the middle of a loop, so loops that call out to characters go by index or over a copy,
 * often holding a `Ref` of their own. The player is held in `player_` and in its kind's list, and
 * `SetPlayer` keeps the two in step.
 */
#include "game/actors/actor_manager.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/player.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

bool Holds(const CharacterList& list, const Ref<Character>& chara) { return std::ranges::count(list, chara) > 0; }

bool RemoveFirst(CharacterList& list, const Ref<Character>& chara) {
  const auto found = std::ranges::find(list, chara);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// Only flags them. The lists stay as they are, so this may be called while one is being walked.
void MarkDeleted(const CharacterList& list) {
  for (const Ref<Character>& chara : list) chara->IsDeleted = true;
}

void StopAI(Character& chara) {
  // The navigation agent belongs to the body, so a character without one has nothing to stop here.
  if (!chara.OwnerActor) return;
  chara.AINaviAgent()->Disable();
  if (chara.AI()) chara.AI()->Stop();
}

// Does not test for a body itself; its callers do so beforehand.
void StartAI(Character& chara) {
  chara.Active();
  chara.AINaviAgent()->ResetAndStart();
  if (chara.AI()) chara.AI()->Run();
}

}  // namespace

TAVU_REFLECT(ActorManager, Component, pushForce, pushRadiusRate, UseFightPet);

ActorManager::ActorManager() {
  using enum CharacterType;
  // The subscript creates an empty list for each kind, so that later `at` calls for these kinds
  // cannot throw. Other kinds have no list, which is why `RemoveAllCharacters` asks first.
  for (const CharacterType kind : {Player, Monster, Pet, Friend, Npc, Props, ElfPet}) charas_[kind];
}

ActorManager& ActorManager::Instance() { return Singleton<ActorManager>::FindOrCreate("ActorManager"); }

// May be empty, as it creates nothing, while `Instance` makes a manager when there is none.
Handle<ActorManager> ActorManager::instance() { return Singleton<ActorManager>::Registered(); }

void ActorManager::OnStarted() {
  // The newcomer wins: an earlier manager's component is destroyed before this one takes its
  // place.
  if (instance() && instance() != this) instance()->DestroyComponent();
  Singleton<ActorManager>::Register(*this);
  Object().KeepAcrossScenes();
}

// The bodies must not call a manager that is gone.
void ActorManager::OnDetached() { UnwatchBodies(); }

// A character's skills hold it as their caster, and only its recycling undoes that; at exit, whatever still fights
// would otherwise outlive the world. The player is its manager's to release.
void ActorManager::OnQuit() {
  for (const Ref<Character>& chara : AllCharacters()) {
    if (chara != player_) chara->Recycle();
  }
}

void ActorManager::ClearCallabacks() {
  OnPlayerInited.Clear();
  OnCreateMonster.Clear();
  OnRemoveMonster.Clear();
  OnCharacterKilled.Clear();
  OnCharacterDie.Clear();
}

void ActorManager::Release() {
  // Listeners go first, so that they hear nothing of the removals below.
  ClearCallabacks();
  RemoveAllFriends();
  RemoveAllMonster(true);
  RemovePets();
  RemovePlayer();
  RemoveElfPets();
  // The sight queries' copy of the registry would keep the characters alive.
  roster_ = nullptr;
  UnwatchBodies();
  sightings_.clear();
  tempCharaList_.clear();
}

// A copy that also holds a `Ref` to each character, so a caller may walk it while the lists
// change.
CharacterList ActorManager::AllCharacters() const {
  CharacterList all;
  for (const auto& [kind, list] : charas_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void ActorManager::RelayDeaths(Character& chara, bool relay) {
  // Old links are taken off even when relaying is switched on, so that repeated calls never report
  // a death twice.
  chara.OnTargetDead.RemoveAll(this);
  chara.OnCharacterDie.RemoveAll(this);
  if (!relay) return;
  chara.OnTargetDead.Add(this, &ActorManager::OnCharacterKilledCallback);
  chara.OnCharacterDie.Add(this, &ActorManager::OnCharacterDieCallback);
}

void ActorManager::SetPlayer(const Ref<Player>& player) {
  if (player == player_) return;
  if (player_) RelayDeaths(*player_, false);
  player_ = player;
  if (player_) {
    RelayDeaths(*player_, true);
    // Handlers already see the new `player_`, but the list of players is refilled only after they
    // return.
    OnPlayerInited.Raise();
  }
  CharacterList& players = Edit(CharacterType::Player);
  players.clear();
  if (player_) players.push_back(player_);
}

void ActorManager::AddMonster(const Ref<Character>& monster) {
  // Refusing a duplicate keeps one entry for each monster, so a single removal is enough.
  if (!monster || Holds(Monsters(), monster)) return;
  Edit(CharacterType::Monster).push_back(monster);
  RelayDeaths(*monster, true);
}

void ActorManager::AddPet(const Ref<Character>& pet) {
  if (!pet || Holds(Pets(), pet)) return;
  Edit(CharacterType::Pet).push_back(pet);
  RelayDeaths(*pet, true);
}

// Taken by value on purpose: the argument may be the list's own entry, and a reference to it would
// dangle once that is erased. The same holds for the removals below.
void ActorManager::RemovePet(Ref<Character> pet) {
  if (RemoveFirst(Edit(CharacterType::Pet), pet)) RelayDeaths(*pet, false);
}

void ActorManager::RemoveElfPet(Ref<Character> elfPet) { RemoveFirst(Edit(CharacterType::ElfPet), elfPet); }

void ActorManager::RemoveCharacter(Ref<Character> chara) {
  for (const auto& [kind, list] : charas_) {
    if (RemoveFirst(Edit(kind), chara)) return;
  }
}

void ActorManager::RemoveMonster(Ref<Character> monster) {
  if (!monster || monster->IsDeleted) return;
  // Set before the event, so a handler that removes the same monster again returns at once. The
  // monster's own events are cleared only after the listeners have been told.
  monster->IsDeleted = true;
  OnRemoveMonster.Raise({monster});
  monster->ClearEvents();
}

void ActorManager::RemoveProps(const Ref<Character>& props) {
  if (props) props->IsDeleted = true;
}

void ActorManager::RemovePets() { MarkDeleted(Pets()); }

void ActorManager::RemoveElfPets() { MarkDeleted(ElfPets()); }

void ActorManager::RemoveAllFriends() { MarkDeleted(Friends()); }

void ActorManager::RemoveElfPetsByPlayerID(int playerId) {
  for (const Ref<Character>& elf : ElfPets()) {
    if (elf->Master() && elf->Master()->UID == playerId) elf->IsDeleted = true;
  }
}

void ActorManager::RemoveAllOtherPlayers() {
  for (const Ref<Character>& player : charas_.at(CharacterType::Player)) {
    if (!player->IsLocalPlayer()) player->IsDeleted = true;
  }
}

void ActorManager::RemoveAllCharacters(CharacterType type, bool instant) {
  if (!charas_.contains(type)) return;
  // By index: a death may summon more, and those die too.
  const CharacterList& list = charas_.at(type);
  // The temporary `Ref` keeps the character alive, and apart from its list entry, while `Die`
  // runs.
  for (std::size_t i = 0; i < list.size(); ++i) Ref(list[i])->Die(nullptr, instant);
}

void ActorManager::RemovePlayer() {
  if (!player_) return;
  // The summons are ended first, while their master is still whole. Unlike the marked removals,
  // the player is recycled at once.
  SummonsFollow(*player_);
  Ref(player_)->Recycle();
  SetPlayer(nullptr);
}

void ActorManager::RecycleDeleted() {
  for (const auto& [kind, list] : charas_) {
    for (std::size_t i = 0; i < list.size();) {
      if (!list[i]->IsDeleted) {
        ++i;
        continue;
      }
      // Erasing the entry may drop the last other reference, so this one carries the character
      // through to `Recycle`.
      const Ref<Character> chara = list[i];
      // The index stays put, as the next entry moves into the gap: with the second of three
      // marked, the third is then looked at in second place. The size is read anew each round,
      // since `SetPlayer` and the summons' ends can change the lists.
      Edit(kind).erase(list.begin() + i);
      if (chara == player_) SetPlayer(nullptr);
      SummonsFollow(*chara);
      chara->Recycle();
    }
  }
}

// A master's fall takes its summons down with it; one that leaves standing would leave them fighting on for no one
// until their time is up, so they end now, as at that time.
void ActorManager::SummonsFollow(const Character& master) {
  // By index: a summon's end may end its own summons.
  const CharacterList& monsters = Monsters();
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    const Ref<Character> summon = monsters[i];
    // Summons already dead or marked are passed over, so none is ended twice. The master is
    // compared by identity, not by id.
    if (summon->MasterHandle() == &master && summon->CharaType() == CharacterType::Monster && !summon->IsDead() &&
        !summon->IsDeleted) {
      summon->Die(nullptr, false);
    }
  }
}

void ActorManager::StartBattle(GameModeType mode) {
  const Handle<GameModeBase> gameMode = GameRoot::GetGameMode(mode);
  // Without a mode of this type the equipment bags stay as they were.
  if (!gameMode) return;
  for (const Ref<Character>& chara : AllCharacters()) chara->SkillMgr().SetActiveEquipBag(gameMode->IsPVP());
}

void ActorManager::EndBattle() {
  StopAllAI();
  for (const Ref<Character>& chara : AllCharacters()) {
    // Both bags are switched off, so it need not be known which kind of battle was fought.
    chara->SkillMgr().skillBagPVP().Deactive();
    chara->SkillMgr().skillBagPVE().Deactive();
  }
}

void ActorManager::StartAllAI() {
  // The player starts only if its body is active along with its parents; for the others, having a
  // body is enough.
  if (player_ && player_->OwnerActor && player_->OwnerActor->Object().ActiveInHierarchy()) StartAI(*Ref(player_));
  for (const CharacterType kind : {CharacterType::Pet, CharacterType::Friend, CharacterType::Monster}) {
    StartCharactersAI(kind);
  }
}

void ActorManager::StopAllAI() {
  if (player_) StopAI(*player_);
  for (const CharacterList* list : {&Pets(), &Friends(), &Monsters()}) StopCharactersAI(*list);
}

void ActorManager::StartCharactersAI(CharacterType kind) {
  const CharacterList& charas = charas_.at(kind);
  // Characters without a body are dropped from the list and not just skipped, as `StartAI` needs
  // the agent on it.
  std::erase_if(Edit(kind), [](const Ref<Character>& chara) { return !chara->OwnerActor; });
  // By index: becoming active may summon more.
  for (std::size_t i = 0; i < charas.size(); ++i) StartAI(*Ref(charas[i]));
}

void ActorManager::StopCharactersAI(const CharacterList& charas) {
  // Walks a copy, since stopping an AI may change the list.
  for (const Ref<Character>& chara : CharacterList(charas)) {
    if (!chara->IsDeleted) StopAI(*chara);
  }
}

void ActorManager::StopAllAction() {
  for (const Ref<Character>& chara : AllCharacters()) chara->StopCurrentSkill();
}

void ActorManager::ActivePlayer() {
  if (player_) player_->Active();
}

void ActorManager::ActiveMonsters() {
  // The copy fixes who is activated: monsters summoned along the way are not reached here, unlike
  // in `StartCharactersAI`.
  for (const Ref<Character>& monster : CharacterList(Monsters())) monster->Active();
}

void ActorManager::MonstersTeleportIn() {
  for (const Ref<Character>& monster : CharacterList(Monsters())) monster->TeleportIn();
}

void ActorManager::PetsTeleportIn() {
  for (const Ref<Character>& pet : CharacterList(Pets())) pet->TeleportIn();
}

}  // namespace tavu

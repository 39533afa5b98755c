#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/actors/crowd_grid.h"
#include "game/character/character_events.h"
#include "game/character/character_types.h"

namespace tavu {

class Actor;
class FightPet;
class Monster;
class Pet;
class Player;
class Props;
class SceneObject;
class CharacterAsset;
enum class GameModeType;
enum class SkillAlignment;
struct wing_config;

using CharacterList = std::vector<Ref<Character>>;

struct MonsterEventArgs {
  Ref<Character> monster;
};

/// What a sphere query found: places in a copy of the registry that stays as it was while a result holds it.
struct FoundList {
  Ref<const CharacterList> roster;
  std::vector<std::uint32_t> places;
  /// Whether the body of each was its own.
  std::vector<bool> ownBodies;
  /// Of a sight's noted ones: whether each was seen, 1 or 0, or -1 while it is yet to be tested.
  std::vector<signed char> seen;
};

/// The result of a sphere query. Queries share their lists, but never one that a result still holds, so it is safe to
/// query again while walking it.
class FoundCharacters {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Ref<Character>;
    using difference_type = std::ptrdiff_t;
    using pointer = const Ref<Character>*;
    using reference = const Ref<Character>&;

    Iterator() = default;
    Iterator(const CharacterList* roster, const std::uint32_t* place) : roster_(roster), place_(place) {}
    reference operator*() const { return (*roster_)[*place_]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++place_;
      return *this;
    }
    Iterator operator++(int) {
      const Iterator before = *this;
      ++place_;
      return before;
    }
    bool operator==(const Iterator& other) const { return place_ == other.place_; }

   private:
    const CharacterList* roster_ = nullptr;
    const std::uint32_t* place_ = nullptr;
  };

  explicit FoundCharacters(Ref<const FoundList> list) : list_(std::move(list)) {}

  Iterator begin() const { return {list_->roster.Get(), list_->places.data()}; }
  Iterator end() const { return {list_->roster.Get(), list_->places.data() + list_->places.size()}; }
  std::size_t size() const { return list_->places.size(); }
  bool empty() const { return list_->places.empty(); }
  const Ref<Character>& operator[](std::size_t index) const { return (*list_->roster)[list_->places[index]]; }
  CharacterList ToList() const { return {begin(), end()}; }
  /// Whether that one stood in a body of its own when it was found.
  bool OwnsBody(std::size_t index) const { return list_->ownBodies[index]; }

 private:
  Ref<const FoundList> list_;
};

/// The living others within a fighter's sight, as `ActorManager::CheckSphereCharacter(chara, position, radius)` finds
/// them, taken apart by side: the other sides' are found at once, the seer's own only noted, and each of those is
/// tested when first asked about. A fighter in a crowd sees mostly friends and needs few of them. Ask before anything
/// has moved, died or changed hands: the answers are those of the time of the search.
class Sight {
 public:
  const FoundCharacters& Others() const { return others_; }
  /// The seer's side in walk order, the seer too, living or not, in sight or not.
  std::size_t NotedCount() const { return noted_->places.size(); }
  const Ref<Character>& Noted(std::size_t index) const { return (*noted_->roster)[noted_->places[index]]; }
  /// Whether the query would have found that one.
  bool Sees(std::size_t index);
  /// Whether that one, seen, stands in a body of its own.
  bool OwnsBody(std::size_t index) const;

 private:
  friend class ActorManager;
  Sight(FoundCharacters others, Ref<FoundList> noted, Character& seer, Vec3 position, float reach)
      : others_(std::move(others)), noted_(std::move(noted)), seer_(&seer), position_(position), reach_(reach) {}

  FoundCharacters others_;
  Ref<FoundList> noted_;
  Character* seer_;
  Vec3 position_;
  float reach_;
};

/// The registry of the characters on the field. It gives them bodies, answers who is where, pushes crowded bodies
/// apart and recycles those marked `IsDeleted`.
class ActorManager final : public Component, private PositionWatcher {
  TAVU_REFLECTED(ActorManager);

  ActorManager();
  /// Made on first use, and kept across scenes.
  static ActorManager& Instance();
  /// Empty if there is none yet.
  static Handle<ActorManager> instance();

  /// Drops all listeners and removes the player, the monsters, the friends and all pets.
  void Release();
  /// Recycles those marked `IsDeleted` now rather than in the next frame. Their summons end with them.
  void RecycleDeleted();
  void ClearCallabacks();

  // The registry (actor_manager.cpp)

  /// Every walk, and so every tie, goes players, monsters, pets, friends, NPCs, props, elf pets. The lists change only
  /// through the manager, which counts each change: the queries' copy is checked only after one.
  const OrderedMap<CharacterType, CharacterList>& Charas() const { return charas_; }
  /// A copy in that order, for a walk that may add or remove characters.
  CharacterList AllCharacters() const;
  /// The other side's pets are among the monsters.
  const CharacterList& Monsters() const { return charas_.at(CharacterType::Monster); }
  const CharacterList& Pets() const { return charas_.at(CharacterType::Pet); }
  const CharacterList& Friends() const { return charas_.at(CharacterType::Friend); }
  const CharacterList& Npcs() const { return charas_.at(CharacterType::Npc); }
  const CharacterList& Propses() const { return charas_.at(CharacterType::Props); }
  const CharacterList& ElfPets() const { return charas_.at(CharacterType::ElfPet); }

  const Ref<Player>& player() const { return player_; }
  void SetPlayer(const Ref<Player>& player);
  /// The deaths of the player and of those added by these two are relayed.
  void AddMonster(const Ref<Character>& monster);
  void AddPet(const Ref<Character>& pet);
  void AddElfPet(const Ref<Character>& elfPet) { Add(CharacterType::ElfPet, elfPet); }
  void AddProps(const Ref<Character>& props) { Add(CharacterType::Props, props); }
  /// Appends it to that kind's list, relaying nothing.
  void Add(CharacterType kind, const Ref<Character>& chara) { Edit(kind).push_back(chara); }

  // These take a character off its list at once and don't recycle it.
  void RemovePet(Ref<Character> pet);
  void RemoveElfPet(Ref<Character> elfPet);
  void RemoveCharacter(Ref<Character> chara);

  // These mark characters deleted.
  void RemoveMonster(Ref<Character> monster);
  void RemoveProps(const Ref<Character>& props);
  void RemovePets();
  void RemoveElfPets();
  void RemoveElfPetsByPlayerID(int playerId);
  void RemoveAllFriends();
  /// All but the account's own.
  void RemoveAllOtherPlayers();

  // These let characters die, killed by nobody.
  void RemoveAllCharacters(CharacterType type, bool instant);
  void RemoveAllMonster(bool instant) { RemoveAllCharacters(CharacterType::Monster, instant); }
  void RemoveAllProps(bool instant) { RemoveAllCharacters(CharacterType::Props, instant); }

  /// Recycles the player at once.
  void RemovePlayer();

  // Battle

  /// Activates everyone's PVP or PVE skills, as that mode demands.
  void StartBattle(GameModeType mode);
  void EndBattle();
  void StartAllAI();
  void StopAllAI();
  /// Also drops those without a body from that kind's list.
  void StartCharactersAI(CharacterType kind);
  void StopCharactersAI(const CharacterList& charas);
  /// Breaks off every cast.
  void StopAllAction();
  void ResumeAllAction() { StopAllAction(); }
  void ActivePlayer();
  void ActiveMonsters();
  void MonstersTeleportIn();
  void PetsTeleportIn();

  // Queries (actor_queries.cpp)

  /// Everyone who can be attacked and whose centre is in the sphere.
  FoundCharacters CheckSphereCharacter(Vec3 position, float radius);
  /// Targets of that alignment for `chara`, within the radius plus both bodies. It includes `chara` and the dead.
  FoundCharacters CheckSphereCharacter(Character& chara, Vec3 position, float radius, SkillAlignment alignment);
  /// The living others of any side, within the radius plus both bodies.
  FoundCharacters CheckSphereCharacter(Character& chara, Vec3 position, float radius);
  /// What the query above finds, apart by `chara`'s side.
  Sight SightOf(Character& chara, Vec3 position, float radius);
  /// Whether the query above would find nobody; it stops at the first that it finds.
  bool IsSphereEmpty(Character& chara, Vec3 position, float radius);
  /// A mind-controlled character takes its controller's side.
  static bool CheckCharacterAlignment(Character& chara, const Character& target, SkillAlignment alignment);
  /// Whether nobody else stands at or is heading for the spot.
  bool CheckPositionIsEmpty(const Character& chara, Vec3 position, float checkRadius) const;
  /// A random free spot on the navigation mesh, or else the last one tried.
  static Vec3 GetEmptyPosition(Vec3 position, float radius);
  /// The nearest living target within the skill's range; without a skill, the nearest enemy. May be empty.
  Ref<Character> GetClosestTarget(const Character& chara, const Ref<Skill>& skill);

  // Bodies (actor_bodies.cpp). Unless it says so, registering the character is the caller's job.

  /// An active monster, or a boss by its boss id; empty if there is no such row.
  Handle<Actor> CreateMonster(int monsterId, bool isBoss, Alignment alignment);
  /// The monster is not activated.
  Handle<Actor> CreateMonster(const Ref<Monster>& monster, Alignment alignment);
  /// Registers it.
  Handle<Actor> CreateMonsterByTemplateId(int tempId);
  void TriggerCreateMonsterEvent(const Ref<Character>& monster) { OnCreateMonster.Raise({monster}); }
  /// Builds or swaps the model, and readies the character for a fight.
  static Handle<Actor> InitCharacter(Character& chara);
  /// A body that others walk round.
  Handle<Actor> CreateProps(Character& props);
  /// A hidden level 1 player from a template; 0 stands for the account's.
  Handle<Actor> CreatePlayer(int id);
  /// The player's, or that of the object tagged "Player"; may be empty.
  Handle<Actor> GetOrCreatePlayerActor();
  /// A player that only stands there, for a model view, which releases and destroys it.
  Handle<Actor> CreateUIActor(int id);
  Handle<Actor> CreateUIActor(const Ref<Character>& chara);

  // Pets (actor_pets.cpp)

  /// Makes the owner's pets on the field match its pet slots.
  void UpdatePets(const Ref<Player>& ownerPlayer);
  /// A registered copy of the pet; empty without a model.
  Handle<Actor> CreatePet(const Ref<Character>& owner, Pet& pet);
  /// Not registered; empty without a model.
  Handle<Actor> CreateFightPet(const Ref<FightPet>& pet);
  /// Replaces the owner's elf pet by that of the wing, or by none.
  void UpdateElfPets(const Ref<Player>& ownerPlayer, const Ref<wing_config>& config);
  Ref<Pet> GetPet(int playerId, int petId);

  // Crowds (actor_crowd.cpp)

  /// The push on `chara` from `other`, in metres a second.
  Vec3 GetCollisionForce(const Character& chara, const Character& other) const;
  /// A point that stays in the middle of the fight for as long as the camera follows it.
  Handle<SceneObject> GetBattleCameraTarget();

  Signal<const MonsterEventArgs&> OnCreateMonster;
  Signal<const MonsterEventArgs&> OnRemoveMonster;
  /// Died of damage.
  Signal<const DamageEventArgs&> OnCharacterKilled;
  /// Died of anything.
  Signal<const CharacterEventArgs&> OnCharacterDie;
  Signal<> OnPlayerInited;

  float pushForce = 1;
  /// Bodies push each other once they are nearer than this share of their two radii.
  float pushRadiusRate = 0.5f;
  /// Prefers pets that fight as combatants, built from the server's records.
  bool UseFightPet = false;

 private:
  void OnStarted() override;
  void OnDetached() override;
  void OnQuit() override;
  void Update() override;

  void RelayDeaths(Character& chara, bool relay);
  void SummonsFollow(const Character& master);
  void OnCharacterKilledCallback(const DamageEventArgs& args) { OnCharacterKilled.Raise(args); }
  void OnCharacterDieCallback(const CharacterEventArgs& args) { OnCharacterDie.Raise(args); }

  /// The one way to change a list, which counts as a change.
  CharacterList& Edit(CharacterType kind) {
    ++listChanges_;
    return charas_.at(kind);
  }

  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  /// What the sphere queries read of a registered character that its class or its body fixes, read once: a crowd
  /// asks for everyone's facts in every query, and the chains of pointers to them cost more than the tests.
  struct Sighting {
    Character* chara = nullptr;
    /// `CanbeAttacked`, which each class answers once and for all.
    bool attackable = false;
    /// What was read of its body when the bodies were last placed: empty if it had none.
    const Actor* body = nullptr;
    const SceneObject* object = nullptr;
    const Character* bodyChara = nullptr;
    /// Kept in step with every move of the body.
    Vec3 position{0};
    /// Its side when the bodies were last placed: no side has changed since.
    Alignment side = Alignment::None;
    /// `Radius`, with what it was worked out from besides the body.
    bool radiusRead = false;
    const CharacterAsset* asset = nullptr;
    float scaleSize = 0;
    float radius = 0;
    /// Where its health and the stats' link to it were when it was last seen alive. Only fetched early, never read:
    /// they may be out of date.
    const void* health = nullptr;
    const void* healthLink = nullptr;
    /// The body whose moves are heard, while they are.
    Handle<SceneObject> watched;
    /// The next place whose character has the same body, whose moves are heard under the first's key.
    std::uint32_t sameBody = kNoPlace;
  };
  /// The registry in walk order, copied again whenever a change leaves it differing from the last copy.
  const CharacterList& Roster();
  /// The copy, with the grid holding every embodied character where its body stands. The bodies and sides are read
  /// again whenever one changes, and the radii once a frame; their moves are heard as they happen.
  void PlaceBodies();
  /// Whether the grid and what was read of each body and side still hold.
  bool BodiesPlaced() const;
  void UnwatchBodies();
  void PositionChanged(std::uint32_t key, Vec3 position) override;
  /// Read again if what it is worked out from differs.
  float RadiusOf(Sighting& sighting);
  /// Starts fetching what a query will read of that character, so that the fetches of several overlap.
  static void FetchEarly(const Sighting& sighting);
  /// `IsDead`, noting where the health of the living is.
  static bool IsDead(Sighting& sighting);
  /// Whether the body is active and within `reach` of the point, and its own radius.
  bool BodyTouches(float reach, Vec3 position, Sighting& target);
  /// Walks the attackable embodied characters in walk order, calling `hit` for each that passes `test` until it
  /// answers false. `test` accepts none farther from `center` than `reach`, plus its body's radius if `bodies`.
  template <class Test, class Hit>
  void WalkAttackable(Vec3 center, float reach, bool bodies, Test test, Hit hit);
  /// A result list that nobody holds, emptied.
  Ref<FoundList> FreeList();
  template <class Test>
  FoundCharacters FindAttackable(Vec3 center, float reach, bool bodies, Test test);

  /// Of a sight's noted ones, at that place in the registry.
  bool SeesNoted(const Character& seer, Vec3 position, float reach, std::uint32_t place);
  /// Its place in the registry as it stands now: the noted place if the copy is the same, else looked for.
  std::uint32_t PlaceNow(const FoundList& list, std::size_t index);
  friend class Sight;

  Handle<Actor> EmbodyMonster(const Ref<Monster>& monster, int loggedId, Alignment alignment);
  void ReadyMonster(const Ref<Monster>& monster);

  Ref<Pet> KeepFightPet(const Ref<Pet>& fightPet);
  void RemovePetsOf(const Ref<Player>& owner);
  Ref<Pet> BuildPet(const Ref<Player>& owner, Pet& candidate);
  /// The list that the owner's pets join.
  CharacterType PetListOf(const Character& owner);

  /// What the pushes of a frame read of a fighter, read once: a crowd costs its square in pairs.
  struct CrowdBody {
    Vec3 position;
    float radius = 0;
    bool pushes = false;
  };
  static CrowdBody BodyOf(const Character& chara);
  Vec3 PushBetween(const CrowdBody& chara, const CrowdBody& other) const;
  void UpdateActorCollisions(const CharacterList& list, bool includePlayer);
  void UpdateBattleCenter();

  OrderedMap<CharacterType, CharacterList> charas_;
  Ref<Player> player_;
  Ref<CharacterList> roster_;
  std::uint64_t listChanges_ = 0;
  /// The count of changes that the copy was last compared at.
  std::uint64_t rosterChanges_ = 0;
  std::vector<Sighting> sightings_;
  CrowdGrid grid_;
  /// Whether the grid holds the bodies as they are: until a body changes hands, or the frame ends.
  bool placed_ = false;
  /// Whether the bodies as last placed are still watched, and so where the grid has them.
  bool heard_ = false;
  std::uint64_t placedBodyChanges_ = 0;
  std::uint64_t placedSideChanges_ = 0;
  /// The largest radius of the bodies in the grid.
  float placedRadius_ = 0;
  std::vector<std::uint32_t> near_;
  /// None, the player's and the monsters'.
  static constexpr std::size_t kSides = 3;
  /// The places of the attackable embodied characters of each side, and of the others, as last placed.
  std::array<std::vector<std::uint32_t>, kSides> sidePlaces_;
  std::array<std::vector<std::uint32_t>, kSides> otherSidePlaces_;
  /// The same, bodies or not.
  std::array<std::vector<std::uint32_t>, kSides> sideTargets_;
  std::array<std::vector<std::uint32_t>, kSides> otherSideTargets_;
  /// The sphere queries' result lists; those that nobody holds any more are filled again.
  std::vector<Ref<FoundList>> tempCharaList_;
  /// What `UpdatePets` built, as against the pets that a game mode registers itself.
  std::vector<Handle<Character>> slotPets_;
  Handle<SceneObject> battleCenter_;
  std::vector<CrowdBody> crowd_;
  std::vector<std::uint32_t> crowdOrder_;
  std::vector<std::uint64_t> crowdMarks_;
};

}  // namespace tavu

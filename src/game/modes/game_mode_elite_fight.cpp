/*
 * Builds both teams as slots in team_, places them on the map and holds them still until the fight
 * may start. InitPlayer fills the slots and adds ShowJob, which calls SpawnCharacters and then
 * waits for both the show's length and AIActive, which OnBattleBegin sets. From then on a death
 * runs CheckGameOver, and the first that leaves a side fallen sends the result through GameOver to
 * EndBattle. GameResult is Draw until that point, and GameOver refuses a Draw.
 */
#include "game/modes/game_mode_elite_fight.h"

#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/ai/ai_base.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kShowSeconds = 6;
/// The back vector is the facing turned by this much.
constexpr float kBackAngle = -150;
constexpr float kFourInLineForward = 0.866f;

// A slot without a character counts as fallen, and so does a team without slots; a dead member
// that is reviving still keeps its team standing.
bool AllFallen(const std::vector<CharacterSlot>& team) {
  return std::ranges::all_of(team, [](const CharacterSlot& slot) {
    return !slot.Chara || (slot.Chara->IsDead() && !IsReviving(*slot.Chara));
  });
}

template <class Spawner>
Handle<Spawner> FirstSpawner(SpawnerRegistry<Spawner>& registry) {
  if (registry.Spawners().empty()) registry.SearchSpawners();
  return registry.Spawners().empty() ? nullptr : registry.Spawners().front();
}

}  // namespace

TAVU_REFLECT(GameModeEliteFight, GameModeBase, petDistance, DebugPet);

Handle<GameModeEliteFight> GameModeEliteFight::Instance() {
  return GameRoot::ModeInSlot(GameModeType::EliteFight).As<GameModeEliteFight>();
}

// The queued choice is used up here. A start without a new one fights with the pets already in
// fightPetIds_.
void GameModeEliteFight::StartGame() {
  // A fight already under way keeps the pets that it lines up.
  if (!GameStart() && queuedPetIds_) fightPetIds_ = *std::exchange(queuedPetIds_, std::nullopt);
  GameModeBase::StartGame();
}

void GameModeEliteFight::SetEnable(bool flag) {
  // The request dies with the character's.
  if (!flag) queuedPetIds_.reset();
  GameModeBase::SetEnable(flag);
}

void GameModeEliteFight::RegisterEvents() {
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager::Instance().OnCharacterDie.Add(this, &GameModeEliteFight::OnCharacterDieCallback);
}

void GameModeEliteFight::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager::Instance().OnCharacterDie.Remove(this, &GameModeEliteFight::OnCharacterDieCallback);
}

void GameModeEliteFight::InitPlayer() {
  for (std::vector<CharacterSlot>& team : team_) team.clear();
  GameModeBase::InitPlayer();
  const Ref<Player> player = ActorManager::Instance().player();
  // The player has to be first in team 0, because SpawnCharacters takes index 0 there for the
  // player and registers the others as pets.
  team_[0].push_back({0, Vec3(0), player});

  const RecordList<pet_info>& owned = DataStorage::Instance().my_pet_info_arr;
  if (DebugPet > 0) {
    int place = 0;
    for (const Ref<pet_info>& pet : owned) {
      if (place >= DebugPet || place >= kPetPlaces) break;
      fightPetIds_[place++] = pet->pet_id;
    }
  }
  for (int place = 0; place < kPetPlaces; ++place) {
    // Empty places and ids that aren't among the owned pets are skipped. With ids 7, 0 and 9 the
    // slots get positions 1 and 3, but SpawnCharacters spaces by index in the team, so no gap
    // shows on the field.
    if (const Ref<pet_info> pet = owned.Find(&pet_info::pet_id, fightPetIds_[place]); pet && pet->pet_id != 0) {
      SetTeamPet(0, place + 1, pet);
    }
  }
  player->PetMgr().UpdatePetAttributes();
  player->PetMgr().UpdatePetBuffs();
  SpawnMonsters();

  ActorManager::Instance().StopAllAI();
  // Cleared before ShowJob exists, as the job waits for OnBattleBegin to set it; clearing it after
  // that would leave the line-up waiting.
  AIActive = false;
  LevelStart();
  NotifyMgr::Broadcast(Events::EliteFightStart);
  showing_ = true;
  AddJob(GameModeJobType::FightBossShowJob, ShowJob());
}

std::optional<CharacterSlot> GameModeEliteFight::SetTeamPet(int teamId, int positionId, const Ref<pet_info>& pet) {
  const Ref<FightPet> fighter = CharacterManager::CreateFightPet(pet);
  if (!fighter) return std::nullopt;
  fighter->SetActorAlignment(Alignment::Player);
  // The caller gets a copy of the slot, so the Position that SpawnCharacters fills in later shows
  // only in team_.
  return team_[teamId].emplace_back(CharacterSlot{positionId, Vec3(0), fighter});
}

void GameModeEliteFight::SpawnMonsters() {
  const Ref<elite_stage_config> row =
      CurrentStage ? PrototypeStorage::Instance().dict_elite_stage_config.Get(CurrentStage->Id) : nullptr;
  if (!row) return;
  int position = 0;
  for (const int id : DataParserHelper::getIntListFromString(row->monster_group)) SetTeamMonster(1, position++, id);
}

std::optional<CharacterSlot> GameModeEliteFight::SetTeamMonster(int teamId, int positionId, int monsterId) {
  const Ref<Monster> monster = CharacterManager::CreateBoss(monsterId);
  if (!monster) return std::nullopt;
  if (const Ref<boss_config> row = PrototypeStorage::Instance().dict_boss_config.Get(monsterId)) {
    monster->Stats().SetCharacterLevel(row->level);
    monster->Level().SetLevel(row->level);
  }
  monster->SetActorAlignment(Alignment::Monster);
  return team_[teamId].emplace_back(CharacterSlot{positionId, Vec3(0), monster});
}

void GameModeEliteFight::SpawnCharacters() {
  const Handle<PlayerSpawner> players = FirstSpawner<PlayerSpawner>(PlayerSpawnerManager::Instance());
  const Handle<MonsterSpawner> monsters = FirstSpawner<MonsterSpawner>(MonsterSpawnerManager::Instance());
  if (!players || !monsters) return LogError("No spawner found in map: {}", CurrentStage ? CurrentStage->Name : "");
  const Vec3 p = players->GetTransform().Position();
  const Vec3 m = monsters->GetTransform().Position();
  ActorManager& actors = ActorManager::Instance();

  for (std::size_t side = 0; side < team_.size(); ++side) {
    // d points at the other side, s runs sideways, and b leads diagonally back, petDistance long.
    const Vec3 d = Normalized(Flattened(side == 0 ? m - p : p - m));
    const Vec3 s = glm::cross(d, -kUp);
    const Vec3 b = (AngleAxis(kBackAngle, kUp) * d) * petDistance;
    const Vec3 anchor = side == 0 ? p : m;
    const int n = static_cast<int>(team_[side].size());
    for (int i = 0; i < n; ++i) {
      CharacterSlot& slot = team_[side][i];
      Character& chara = *slot.Chara;
      if (!chara.OwnerActor) ActorManager::InitCharacter(chara);
      if (!chara.OwnerActor) continue;
      Vec3 position = anchor;
      if (i >= 1) {
        // Followers form a row behind the anchor. With petDistance 3 and four members, b counts
        // twice and the forward step takes half of its depth back, so they stand about 2.6 behind,
        // at -3, 0 and 3 along s. A team of three stands as deep, at -1.5 and 1.5.
        position += b * static_cast<float>(n - 2) + s * static_cast<float>(std::max(i - 1, 0)) * petDistance;
        if (n == 4) position += d * petDistance * kFourInLineForward;
      }
      slot.Position = position;
      chara.SetPosition(position);
      chara.OwnerActor->ActiveModel(true);
      chara.Active();
      chara.OwnerActor->Movement()->LookTowardsInstant(position + d);
      chara.SetAI(kNormalAI);
      // Held until ShowJob calls StartAllAI, so nobody attacks during the show.
      if (chara.AI()) chara.AI()->Stop();
      if (side == 0 && i == 0) continue;
      if (side == 1) {
        actors.AddMonster(slot.Chara);
      } else {
        if (const Ref<FightPet> pet = slot.Chara.As<FightPet>()) pet->AddPetBuffs();
        actors.AddPet(slot.Chara);
      }
    }
  }
}

Routine GameModeEliteFight::ShowJob() {
  SpawnCharacters();
  co_await WaitSeconds(kShowSeconds);
  while (!AIActive) co_await NextFrame();
  showing_ = false;
  ActorManager::Instance().StartAllAI();
  for (const CharacterSlot& slot : team_[1]) {
    if (const Ref<Monster> monster = slot.Chara.As<Monster>()) monster->BossBattleBegin();
  }
}

void GameModeEliteFight::GameResume() {
  // The server's answer may come during the show, but the show still decides when the fight starts.
  const bool active = std::exchange(AIActive, AIActive && !showing_);
  GameModeBase::GameResume();
  // The real value comes back after the base has resumed, since ShowJob waits on it; only the
  // base's resume sees false during the show.
  AIActive = active;
}

void GameModeEliteFight::OnBattleBegin() {
  AIActive = true;
  GameResult = BattleResultType::Draw;
}

bool GameModeEliteFight::CheckGameOver() {
  if (levelComplete_) return false;
  const bool playersFallen = AllFallen(team_[0]);
  const bool monstersFallen = AllFallen(team_[1]);
  if (!playersFallen && !monstersFallen) return false;
  // If both sides have fallen at once, it counts as a loss.
  GameResult = playersFallen ? BattleResultType::Lose : BattleResultType::Win;
  return true;
}

void GameModeEliteFight::OnCharacterDieCallback(const CharacterEventArgs& args) {
  if (!IsReviving(*args.Chara) && CheckGameOver()) GameOver();
}

void GameModeEliteFight::GameOver() {
  // AIActive also makes this run once per fight: the first call clears it, and a further death
  // then ends nothing more.
  if (!AIActive || GameResult == BattleResultType::Draw) return;
  AIActive = false;
  ActorManager::Instance().StopAllAI();
  NotifyMgr::Broadcast(Events::EliteFightOver, GameResult);
  // Comes before EndBattle, which may add EndBattleFinishJob straight away, and that job looks at
  // the level's completion to decide whether to wait and end the game.
  if (GameResult == BattleResultType::Win) LevelComplete();
  EndBattle(GameResult, true);
}

}  // namespace tavu

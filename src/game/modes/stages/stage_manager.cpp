/*
 * Moves the game from one stage to the next and fills the current one with monsters. A new stage
 * waits as the pending one while its scene loads, then becomes current, starts and is announced.
 * Waves are drawn from the current stage's monster groups, either spread over time by a job or
 * returned all at once. Loads and jobs can outlive the stage they were begun for, so they compare
 * the shared stage fields before they go on.
 */
#include "game/modes/stages/stage_manager.h"

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/conversation_manager.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_database.h"
#include "game/player/player_manager.h"
#include "game/skills/cool_down.h"
#include "shell/job.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

/// Where a stage without a configuration row is looked for, after the templates.
constexpr StageKind kSearchOrder[] = {
    StageKind::Singleplay, StageKind::Arena,           StageKind::DevilSpace, StageKind::SkyTower,
    StageKind::GuildRaid,  StageKind::Elite,           StageKind::WorldBoss,  StageKind::Melting,
    StageKind::Prestige,   StageKind::AdventurerQuest, StageKind::GuildWar,
};

/// Null for a type whose stages have no levels.
const StageDatabase* LevelledDatabase(StageType type) {
  if (type == StageType::EliteStage || type == StageType::WorldBoss) return nullptr;
  for (const StageKind kind : kSearchOrder) {
    // Not null, because each kind in kSearchOrder has a case in OfKind; a kind added to the list
    // needs one too.
    const StageDatabase* database = StageDatabase::OfKind(kind);
    if (database->DataStageType() == type) return database;
  }
  return nullptr;
}

bool IsSpawningOn() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  return mode && mode->SpawnMonster();
}

int DrawWaveSize(const Stage& stage) { return Random::Range(stage.MonsterSpawnMin, stage.MonsterSpawnMax); }

/// At the stage's level; may be empty.
Ref<Monster> CreateWaveMonster(const Stage& stage, int id) {
  const Handle<Actor> actor = ActorManager::Instance().CreateMonster(id, false, Alignment::Monster);
  if (!actor) return nullptr;
  actor->Chara()->Level().SetLevel(stage.MonsterLevel);
  return actor->Chara().As<Monster>();
}

// Called after the spawner has placed the monster, so its AI and navigation start from there. A
// stage without a configuration row just adds no buffs.
void SendIntoBattle(const Ref<Monster>& monster, const Stage& stage) {
  if (const Ref<stage_config> row = PrototypeStorage::Instance().dict_stage_config.Get(stage.Id)) {
    for (const int buffId : DataParserHelper::getIntListFromString(row->monster_buff)) {
      if (buffId > 0) monster->Buffs().AddBuff(buffId);
    }
  }
  monster->SetAI(kNormalAI);
  monster->AI()->Run();
  monster->AINaviAgent()->Enable();
  ActorManager::Instance().AddMonster(monster);
}

}  // namespace

// The answer changes when a player manager appears or goes, and stages set on one object aren't
// seen on the other, so don't keep the reference across such a change.
StageManager& StageManager::Instance() {
  static StageManager standalone;
  return PlayerManager::Instance() ? PlayerManager::Instance()->StageMgr() : standalone;
}

Ref<Stage> StageManager::CreateStage(int stageId) {
  // An existing row settles the matter: if its kind has no database, or the database has no such
  // record, the result is empty and no search follows.
  if (const Ref<stage_config> row = PrototypeStorage::Instance().dict_stage_config.Get(stageId)) {
    StageDatabase* database = StageDatabase::OfKind(static_cast<StageKind>(row->type_enum));
    const Ref<Stage> stage = database ? database->CreateStageInstance(stageId) : nullptr;
    if (stage) stage->StageConfig = row;
    return stage;
  }
  if (Ref<Stage> stage = StageDatabase::Instance().CreateStageInstance(stageId)) return stage;
  // Each database that lacks the id logs that, so a successful search may leave several messages
  // behind.
  for (const StageKind kind : kSearchOrder) {
    if (Ref<Stage> stage = StageDatabase::OfKind(kind)->CreateStageInstance(stageId)) return stage;
  }
  return nullptr;
}

Ref<Stage> StageManager::CreateStage(StageType type, int stageLevel) {
  const StageDatabase* database = LevelledDatabase(type);
  return database ? database->CreateStageByLevel(stageLevel) : nullptr;
}

Ref<Stage> StageManager::CreateStage(StageType type, int rebirth, int displayLevel) {
  // Each of these types belongs to a database in kSearchOrder, so LevelledDatabase can't return
  // null below. A type added here must meet that too.
  const bool hasDisplayLevels = type == StageType::SingleplayStage || type == StageType::ArenaStage ||
                                type == StageType::DevilSpace || type == StageType::SkyTower;
  return hasDisplayLevels ? LevelledDatabase(type)->CreateStageByDisplayLevel(rebirth, displayLevel) : nullptr;
}

Ref<Stage> StageManager::CreateStage(std::string mapName) {
  const Ref<Stage> stage = MakeRef<Stage>();
  stage->MapName = std::move(mapName);
  return stage;
}

void StageManager::SetCurrentStage(Ref<Stage> stage) {
  // Compares objects, not ids: a fresh instance of the same stage counts as a change and starts
  // anew.
  if (stage == currentStage_) return;
  internalNextStage_ = std::move(stage);
  if (!LoadingNewScene()) DoStageChange();
}

// True means that a load has begun and its callback will make the change; on false the caller
// makes it at once.
bool StageManager::LoadingNewScene() {
  if (!internalNextStage_) return false;
  const std::string& map = internalNextStage_->MapName;
  // On the same map the scene stays, and so does currentStage_, which lets DoStageChange report
  // and recycle the old stage.
  if (currentStage_ && currentStage_->MapName == map) return false;
  UnloadCurrentScene();
  LevelLoader& loader = LevelLoader::Instance();
  if (loader.IsSceneLoaded(map)) return false;
  // Holds a handle because the manager may be gone when the load ends. If a stage on map A is
  // replaced by one on map B meanwhile, A's callback finds B pending and unloads A, and B's
  // callback makes the change.
  loader.LoadLevelAsync(map, {}, [self = Handle(this)](const LevelLoadEventArgs& level) {
    if (self && self->internalNextStage_ && self->internalNextStage_->MapName == level.Name)
      return self->DoStageChange();
    // The player signed out, or chose another stage, while it was loading.
    LevelLoader::Instance().UnloadLevel(level.Name);
  });
  return true;
}

void StageManager::UnloadCurrentScene() {
  if (const Ref<Stage> stage = std::exchange(currentStage_, nullptr))
    LevelLoader::Instance().UnloadLevel(stage->MapName);
}

void StageManager::DoStageChange() {
  // Both fields are swapped before anything is called, so code run by StageStart or a listener
  // already sees the new stage as current and none pending.
  const Ref<Stage> next = std::exchange(internalNextStage_, nullptr);
  const Ref<Stage> old = std::exchange(currentStage_, next);
  if (next) {
    next->PreloadAssets();
    next->StageStart();
  }
  // Raised between the new stage's start and the old one's recycling, so listeners can still read
  // OldStage.
  OnStageChange.Raise({old, next});
  if (old && old != next) old->Recycle();
}

void StageManager::SetNextStage(int stageId) {
  // An id without a stage leaves whatever is queued as it was.
  if (const Ref<Stage> stage = CreateStage(stageId)) SetNextStage(stage);
}

void StageManager::SetNextStage(const Ref<Stage>& stage) { GameRoot::Instance().SetNextStage(stage); }

bool StageManager::ChallengeBoss(GameModeType gameMode, int level) {
  if (gameMode != GameModeType::Singleplay && gameMode != GameModeType::ChallengeBoss) return false;
  // A queued campaign mode doesn't count as another mode.
  const bool otherModeQueued = GameRoot::NextGameMode() && GameRoot::NextModeType() != GameModeType::Singleplay;
  if (GameRoot::CurrentModeType() != GameModeType::Singleplay || otherModeQueued || GameManager::nextGameModeData ||
      GameManager::placeHeldFor) {
    return false;
  }
  GameModeSingleplay& campaign = GameModeSingleplay::Instance();
  // Already on that level with no boss fight on: the fight starts in place, and nothing is queued.
  if (currentStage_ && level == currentStage_->StageLevel && !campaign.IsFightBoss()) {
    NotifyMgr::Broadcast(Events::GameChallengeBoss);
    campaign.FightBoss();
    return true;
  }
  // Set together with NextGameMode before GameEnd, so both are in place when the campaign round
  // ends. A level without a stage leaves this empty, which stands for the player's campaign stage.
  NextStage = CreateStage(StageType::SingleplayStage, level);
  BattleManager::Instance().NextGameMode = GameModeType::ChallengeBoss;
  NotifyMgr::Broadcast(Events::GameChallengeBoss);
  if (!campaign.IsFightBoss()) campaign.GameEnd();
  return true;
}

void StageManager::SpawnMonstersAsync(Handle<MonsterSpawner> spawner) {
  if (!spawner || !currentStage_) return;
  const MonsterGroup* group = currentStage_->GetRandomMonsterGroup();
  // A call made during a wave is dropped, not queued.
  if (!group || group->MonsterIds.empty() || spawning_ || !IsSpawningOn()) return;
  Job::Kill(spawnJob_);
  // Set here and not in the job, which waits a frame first; a second call within that frame must
  // already be turned away.
  spawning_ = true;
  spawnJob_ = Job::Make(SpawnJob(spawner, *group));
}

// Takes the group by value, since the original belongs to a stage that may be gone while the job
// waits.
Routine StageManager::SpawnJob(Handle<MonsterSpawner> spawner, MonsterGroup group) {
  constexpr float kRealSecondsApart = 0.2f;
  co_await NextFrame();
  const int stageId = CurrentStageId();
  for (int left = currentStage_ ? DrawWaveSize(*currentStage_) : 0; left > 0; --left) {
    // Checked again after each wait, as the spawner or the stage may have changed in between.
    if (!spawner || !currentStage_ || currentStage_->Id != stageId) break;
    const int id = group.RandomGetMonsterId();
    // The turn is used up: a wave of 5 that draws one such id places at most 4 monsters.
    if (id <= 0) continue;
    if (const Ref<Monster> monster = CreateWaveMonster(*currentStage_, id)) {
      spawner->Spawn(monster);
      SendIntoBattle(monster, *currentStage_);
    }
    // Real time, so the game's time scale doesn't stretch the gaps; the fifth monster comes about
    // 0.8 seconds after the first.
    co_await WaitRealSeconds(kRealSecondsApart);
  }
  spawning_ = false;
}

void StageManager::StopSpawning() {
  Job::Kill(spawnJob_);
  // A killed job never reaches its own last line, and a flag left on would block all later waves.
  spawning_ = false;
}

// Needs a current stage. It neither looks at nor sets the spawning flag, and the wave comes out
// smaller than drawn when an id isn't positive or a monster can't be made.
std::vector<Ref<Monster>> StageManager::SpawnMonsters() {
  std::vector<Ref<Monster>> wave;
  const MonsterGroup* group = currentStage_->GetRandomMonsterGroup();
  if (!group) return wave;
  for (int left = DrawWaveSize(*currentStage_); left > 0; --left) {
    const int id = group->RandomGetMonsterId();
    if (Ref<Monster> monster = id > 0 ? CreateWaveMonster(*currentStage_, id) : nullptr) wave.push_back(monster);
  }
  return wave;
}

void StageManager::Release() {
  // First, so that the job can't add monsters while the actors and spawners are being released.
  StopSpawning();
  ActorManager::Instance().Release();
  BattleManager::Instance().Release();
  MonsterSpawnerManager::Instance().Release();
  PlayerSpawnerManager::Instance().Release();
  ScenePool::ClearAll();
  // Their jobs stop with the player's, so they would never end.
  ConversationManager::CoolDowns().Release();
  UnloadCurrentScene();
  // With no stage pending, a load still under way unloads its level when it finishes.
  internalNextStage_ = NextStage = nullptr;
  ClearCallbacks();
}

}  // namespace tavu

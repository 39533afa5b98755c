/*
 * Keeps one static table from slot to prefab name, and builds a mode from it as a child of the
 * root when the slot is first asked for. Control then runs in a loop: the current mode raises
 * `OnGameModeOver`, the root swaps in the queued mode if there is one, and starts whichever mode
 * is then current. Every swap goes through `SetCurrentGameMode`, which moves the event handlers
 * from the old mode to the new one before it tells listeners. The table outlives the root, so
 * slots can be registered before a root exists.
 */
#include "game/modes/game_root.h"

#include "data/game_variant.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/platform/platform.h"
#include "engine/scene/prefab.h"
#include "engine/scene/singleton.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/mode_switch.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// The variant of the client that starts in the maze.
constexpr int kMazeVariant = 2;

// Built on the first call, so a registration that runs during static initialisation finds a
// finished map, whatever the order of the source files.
std::map<GameModeType, std::string>& ModePrefabs() {
  static std::map<GameModeType, std::string> prefabs;
  return prefabs;
}

// Stage and mode names do not always match: a `MeltingStage` plays in `TimeRushDungeon`, a
// `PrestigeStage` in `LadderArena`. An unlisted type gives `None`, which queues nothing as long as
// no prefab is registered under `None`.
GameModeType SlotOf(StageType stageType) {
  switch (stageType) {
    case StageType::SingleplayStage:
      return GameModeType::Singleplay;
    case StageType::ArenaStage:
      return GameModeType::PVPArena;
    case StageType::DevilSpace:
      return GameModeType::DevilSpace;
    case StageType::SkyTower:
      return GameModeType::SkyTower;
    case StageType::GuildRaidStage:
      return GameModeType::GuildRaid;
    case StageType::GuildWarStage:
      return GameModeType::GuildWar;
    case StageType::MazeStage:
      return GameModeType::MazeAdventure;
    case StageType::EliteStage:
      return GameModeType::EliteFight;
    case StageType::WorldBoss:
      return GameModeType::WorldBoss;
    case StageType::MeltingStage:
      return GameModeType::TimeRushDungeon;
    case StageType::PrestigeStage:
      return GameModeType::LadderArena;
    case StageType::AdventurerQuest:
      return GameModeType::AdventurerQuest;
    default:
      return GameModeType::None;
  }
}

GameModeType TypeOf(Handle<GameModeBase> mode) { return mode ? mode->ModeType() : GameModeType::None; }

}  // namespace

TAVU_REFLECT(GameRoot, Component, testPlayer, testPlayerLevel, animator);

GameRoot& GameRoot::Instance() {
  if (!Singleton<GameRoot>::Find()) {
    if (const Handle<SceneObject> prefab = LoadTemplate("GameRoot")) Instantiate(prefab)->KeepAcrossScenes();
  }
  return Singleton<GameRoot>::FindOrCreate("GameRoot");
}

Handle<GameRoot> GameRoot::Existing() { return Singleton<GameRoot>::Registered(); }

void GameRoot::OnCreated() {
  // Only the root that wins the claim listens for the sign-out.
  if (!Singleton<GameRoot>::Claim(*this)) return;
  NotifyMgr::AddListener(Events::UISignOut, this, &GameRoot::StopLogic);
}

void GameRoot::RegisterMode(GameModeType slot, std::string prefabName) { ModePrefabs()[slot] = std::move(prefabName); }

GameRoot::ModeRestore GameRoot::ReplaceMode(GameModeType slot, std::string prefabName) {
  std::optional<std::string> own;
  // An empty `own` records that the slot had no entry. The guard then erases the entry instead of
  // leaving an empty name, which `ModeInSlot` would try to load. Guards for one slot must go in
  // the reverse order of their making, since each puts back the name it found.
  if (const auto found = ModePrefabs().find(slot); found != ModePrefabs().end()) own = found->second;
  DropMode(slot);
  RegisterMode(slot, std::move(prefabName));
  return ModeRestore([slot, own] {
    DropMode(slot);
    own ? void(ModePrefabs()[slot] = *own) : void(ModePrefabs().erase(slot));
  });
}

void GameRoot::DropMode(GameModeType slot) {
  const Handle<GameRoot> root = Existing();
  if (!root) return;
  const auto found = root->modes_.find(slot);
  if (found == root->modes_.end()) return;
  // Copied out first, because erasing the entry invalidates `found`.
  const Handle<GameModeBase> mode = found->second;
  root->modes_.erase(found);
  if (!mode) return;
  // The root lets go of the mode before its object is destroyed, so that `UnRegisterEvents` still
  // runs on a live mode.
  if (root->currentGameMode_ == mode) root->SetCurrentGameMode(nullptr);
  if (root->nextGameMode_ == mode) root->nextGameMode_ = nullptr;
  mode->Object().Destroy();
}

Handle<GameModeBase> GameRoot::ModeInSlot(GameModeType slot) {
  const auto prefab = ModePrefabs().find(slot);
  if (prefab == ModePrefabs().end()) return nullptr;
  GameRoot& root = Instance();
  // The first request adds an empty handle to the map, and the reference lets the next line fill
  // it in place. A slot without a prefab has returned by now and has made neither an entry nor a
  // root.
  Handle<GameModeBase>& mode = root.modes_[slot];
  if (!mode) mode = Instantiate(LoadTemplate(prefab->second), &root.Object())->GetComponent<GameModeBase>();
  return mode;
}

Handle<GameModeBase> GameRoot::GetGameMode(GameModeType type) {
  switch (type) {
    case GameModeType::TimeRushDungeon:
    case GameModeType::LadderArena:
    case GameModeType::GuildWar:
      return nullptr;
    case GameModeType::ChallengeBoss:
      return ModeInSlot(GameModeType::Singleplay);
    default:
      return ModeInSlot(type);
  }
}

Handle<GameModeBase> GameRoot::DefaultGameMode() {
  const bool startsInMaze = GameManager::IsMajia() && GameManager::GetMajiaIndex() == kMazeVariant;
  return ModeInSlot(startsInMaze ? GameModeType::MazeAdventure : GameModeType::Singleplay);
}

Handle<GameModeBase> GameRoot::CurrentGameMode() { return Existing() ? Existing()->currentGameMode_ : nullptr; }

Handle<GameModeBase> GameRoot::NextGameMode() { return Existing() ? Existing()->nextGameMode_ : nullptr; }

GameModeType GameRoot::CurrentModeType() { return TypeOf(CurrentGameMode()); }

GameModeType GameRoot::NextModeType() { return TypeOf(NextGameMode()); }

// Setting the current mode again does nothing, so its events are not registered twice.
void GameRoot::SetCurrentGameMode(Handle<GameModeBase> mode) {
  if (mode == currentGameMode_) return;
  const Handle<GameModeBase> last = currentGameMode_;
  if (last) {
    last->UnRegisterEvents();
    for (Signal<>* event : {&last->OnGameModeOver, &last->OnGameStart, &last->OnGameEnd}) event->RemoveAll(this);
  }
  currentGameMode_ = mode;
  if (mode) {
    mode->RegisterEvents();
    mode->OnGameModeOver.Add(this, &GameRoot::OnGameModeOverCallback);
    mode->OnGameStart.Add(this, [this] { OnCurrentGameModeStart.Raise(); });
    mode->OnGameEnd.Add(this, [this] { OnCurrentGameModeEnd.Raise(); });
  }
  // Raised after the switch, so a listener that asks for the current mode gets the new one. From
  // no mode to single play, the arguments are `None` and `Singleplay`.
  OnGameModeChange.Raise({TypeOf(last), TypeOf(mode)});
  NotifyMgr::Broadcast(Events::GameCurrentGameModeChange, mode);
}

void GameRoot::SetNextGameMode(GameModeType gameMode) {
  if (const Handle<GameModeBase> mode = ModeInSlot(gameMode)) nextGameMode_ = mode;
}

void GameRoot::SetNextStage(const Ref<Stage>& stage) {
  if (stage) {
    SetNextGameMode(SlotOf(stage->stageType));
  } else {
    nextGameMode_ = DefaultGameMode();
  }
}

void GameRoot::BeginLogic() {
  animator->Rebind();
  animator->SetEnabled(true);
}

void GameRoot::StopLogic() {
  // Comes first because it detaches the root's handlers: a mode that ends while being switched off
  // below can then no longer start the queued one.
  SetCurrentGameMode(nullptr);
  for (const auto& [slot, mode] : modes_) {
    if (mode) mode->SetEnable(false);
  }
  // The next character starts with no request of this one's.
  GameManager::CanTransNextGameMode = false;
  GameManager::nextGameModeData.reset();
  GameManager::placeHeldFor.reset();
  BattleManager::Instance().ForgetRequests();
  if (!animator) return;
  animator->Rebind();
  animator->SetEnabled(false);
}

void GameRoot::LoadUIScene() {
  if (!PlayerManager::Instance()) CreateTestPlayer();
  StartGame();
}

void GameRoot::CreateTestPlayer() {
  const Ref<PlayerManager> manager = MakeRef<PlayerManager>();
  PlayerAccount account;
  account.Name = "test";
  manager->SetPlayer(manager->Create(static_cast<int>(testPlayer), account));
  // The level is used up here: 30 gives this test player level 30 and leaves 0, with which a later
  // one keeps the default.
  if (testPlayerLevel > 0) manager->player()->Level().SetLevel(std::exchange(testPlayerLevel, 0));
  // No server gives it a place in the campaign.
  if (const Ref<Stage> first = StageManager::CreateStage(StageType::SingleplayStage, 1)) {
    manager->singleplayStatus.StageId = first->Id;
  }
  // Published last, so that whoever finds the manager also finds its player and stage.
  PlayerManager::SetInstance(manager);
}

void GameRoot::StartGame() {
  CameraManager& cameras = CameraManager::Instance();
  // Repeated starts leave one handler, not several. It is added before `SetActive` so that it
  // hears that activation, and it looks up the mode only when it runs.
  cameras.OnActivated.RemoveAll(this);
  cameras.OnActivated.Add(this, [this] {
    if (currentGameMode_) currentGameMode_->SetCurrentGameSpeed(-1);
  });
  cameras.SetActive(true, true);
  platform::KeepScreenAwake(true);
  if (animator) animator->SetTrigger("GotoGamePlay");

  if (!currentGameMode_) SetCurrentGameMode(DefaultGameMode());
  if (!currentGameMode_) return;
  currentGameMode_->SetEnable(true);
  currentGameMode_->StartGame();
}

// Runs inside the old mode's `OnGameModeOver`, and the switch removes this very handler from that
// signal. With nothing queued, the same mode starts again.
void GameRoot::OnGameModeOverCallback() {
  if (nextGameMode_) {
    BattleManager::Instance().TakeQueuedRequest();
    SetCurrentGameMode(nextGameMode_);
    // Emptied only after the switch, so listeners to the change still see the queued mode, while
    // the started mode does not.
    nextGameMode_.Reset();
  }
  if (currentGameMode_) currentGameMode_->StartGame();
}

void GameRoot::Release() {
  StopLogic();
  ClearCallbacks();
  // `StopLogic` leaves the queued mode in place, so it is dropped here.
  nextGameMode_.Reset();
}

void GameRoot::ClearCallbacks() {
  OnGameModeChange.Clear();
  OnCurrentGameModeStart.Clear();
  OnCurrentGameModeEnd.Clear();
}

}  // namespace tavu

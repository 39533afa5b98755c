/*
 * Runs one room fight from the first fade to the return to the room. InitRoomGame binds the events
 * and starts a job that empties the scene, places both teams and starts their AI. Each kill then
 * leads to CheckGameState, and once a side has fallen EndGame starts a second job that reports the
 * result, waits for the server and clears the fighters away. Team 0 is the player's side and team
 * 1 the opponents. ending_ lets a fight end only once, and waitForServer holds back the clearing.
 * MazeGameRob reuses this course with trap buffs and a report of its own.
 */
#include "game/modes/maze/maze_game.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/character_movement.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_database.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_room.h"
#include "game/modes/mode_views.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "shell/fade_manager.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kRowSpacing = 3.5f;
constexpr float kFrontRowDepth = 3;

GameModeMazeAdventure& Mode() { return GameModeMazeAdventure::Instance(); }

// Decides the row: players stand in front, monsters by slot (0 to 2 in front, the rest behind) and
// pets by their own position type. Any other character goes to the back.
bool IsFront(const Character& chara, int slotIndex) {
  switch (chara.CharaType()) {
    case CharacterType::Player:
      return true;
    case CharacterType::Monster:
      return slotIndex < 3;
    default: {
      const auto* pet = dynamic_cast<const Pet*>(&chara);
      return pet && pet->PosType == PetPositionType::Front;
    }
  }
}

// An empty team counts as dead, since all_of holds for no elements, and so does a slot without a
// character. That is how a fight against nobody is won at once.
bool AllDead(const std::vector<CharacterSlot>& team) {
  return std::ranges::all_of(team, [](const CharacterSlot& slot) { return !slot.Chara || slot.Chara->IsDead(); });
}

/// The base move speed of its template.
float TemplateMoveSpeed(const Character& chara) {
  if (!chara.CharaAsset) return 0;
  for (const Ref<AttributeAsset>& row : chara.CharaAsset->StatAsset.StatConfigs) {
    if (row && row->StatType == ActorStatType::MoveSpeed) return row->BaseValue;
  }
  return 0;
}

void SetMoveSpeed(Character& chara, float speed) {
  const Ref<ActorAttribute>& stat = chara.Stats().GetStat(ActorStatType::MoveSpeed);
  if (!stat) return;
  stat->SetBaseValue(speed);
  // A body that already exists is initialised again to take up the new speed; without a body the
  // stat alone is enough.
  if (chara.OwnerActor) chara.OwnerActor->Movement()->Init();
}

/// Creates the body of a fighter that has none; false if it can't be made.
bool Embody(Character& chara, bool isPVP) {
  ActorManager& actors = ActorManager::Instance();
  switch (chara.CharaType()) {
    case CharacterType::Player:
      ActorManager::InitCharacter(chara);
      // The equipment bag is chosen before the character goes active, by whether this is a PvP
      // fight.
      chara.SkillMgr().SetActiveEquipBag(isPVP);
      chara.Active();
      return static_cast<bool>(chara.OwnerActor);
    case CharacterType::Monster:
      return static_cast<bool>(actors.CreateMonster(RefTo(&chara).As<Monster>(), Alignment::Monster));
    default:
      if (const Ref<FightPet> pet = RefTo(&chara).As<FightPet>()) return static_cast<bool>(actors.CreateFightPet(pet));
      return false;
  }
}

}  // namespace

Ref<MazeGame> MazeGame::CreateMazeGame(int gameType) {
  if (gameType == ENUM_MAZE_ROOM_TYPE_ROOM_ROB) return MakeRef<MazeGameRob>();
  return MakeRef<MazeGame>();
}

MazeTeams& MazeGame::Teams() const { return Mode().Teams(); }

// A second call does nothing until UnbindEvents has run, so a kill or a reply is not handled
// twice.
void MazeGame::BindEvents() {
  if (std::exchange(inited, true)) return;
  ActorManager::Instance().OnCharacterKilled.Add(this, &MazeGame::OnCharacterKilled);
  NotifyMgr::AddListener<int>(Events::ServerMazeRoomEndBattle, this, &MazeGame::OnServerReply);
}

void MazeGame::UnbindEvents() {
  ActorManager::Instance().OnCharacterKilled.RemoveAll(this);
  NotifyMgr::RemoveListeners(Events::ServerMazeRoomEndBattle, this);
  // Lets the same game bind again for a further fight.
  inited = false;
}

void MazeGame::OnCharacterKilled(const DamageEventArgs& args) {
  // A fighter about to revive may still count as dead in AllDead, and checking now could end the
  // fight too early.
  if (!IsReviving(*args.DamageTarget)) CheckGameState();
}

void MazeGame::InitRoomGame() {
  BindEvents();
  // Runs as a job of the mode under its own type, so that EndGame can remove it.
  Mode().AddJob(GameModeJobType::MazeGameStartJob, InitGameJob());
}

Routine MazeGame::InitGameJob() {
  FadeManager::Instance().FadeOut(kFadeSeconds);
  co_await WaitSeconds(kFadeSeconds);

  // The room is released and the camera moved only after the fade has had its time, so the change
  // is not seen.
  if (Room) Room->Release();
  CameraManager::Instance().SetCurrentMode(CameraMode::MazeBattle);
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(true);
  actors.RemoveAllProps(true);
  actors.RemovePets();
  co_await WaitSeconds(1);

  SpawnCharacters();
  FadeManager::Instance().FadeIn(kFadeSeconds);
  co_await WaitSeconds(kFadeSeconds);
  GameStart();
}

// Gives each team bodies, places, AI, alignment and buffs. Nobody acts yet; GameStart sets them
// going.
void MazeGame::SpawnCharacters() {
  GameModeMazeAdventure& mode = Mode();
  ActorManager& actors = ActorManager::Instance();
  const Ref<Player> me = PlayerManager::LocalPlayer();
  // Taken out first, so that the player appears in the fight only if a slot of team 0 holds them,
  // in which case Embody activates them again.
  if (me) me->Deactive();

  for (int team = 0; team < 2; ++team) {
    // Spawner 1 marks the place of team 0 and spawner 2 that of team 1.
    Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetSpawner(team + 1);
    Handle<SceneObject> substitute;
    if (!spawner) {
      LogError("No spawner found in map: {}", mode.CurrentStage ? mode.CurrentStage->Name : "");
      // A map without the spawner still gets its fight, from a pooled one, or around the origin if
      // the pool has none either.
      substitute = ScenePool::GetPooledObject("MonsterSpawner");
      spawner = substitute ? substitute->GetComponent<MonsterSpawner>() : nullptr;
    }
    const Vec3 anchor = spawner ? spawner->GetTransform().Position() : Vec3(0);

    // Those whose body can't be made take no place in their row.
    std::vector<CharacterSlot>& slots = Teams()[team];
    std::vector<bool> placed(slots.size(), false);
    int rowCounts[2] = {0, 0};
    // The first pass makes the bodies and counts the rows, because a fighter's x depends on how
    // many share the row.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Character& chara = *slots[i].Chara;
      if (!Embody(chara, IsPVP())) continue;
      placed[i] = true;
      ++rowCounts[IsFront(chara, static_cast<int>(i)) ? 0 : 1];
    }

    int rowIndex[2] = {0, 0};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!placed[i]) continue;
      const Ref<Character>& chara = slots[i].Chara;
      const bool front = IsFront(*chara, static_cast<int>(i));
      const int n = rowCounts[front ? 0 : 1];
      const int k = rowIndex[front ? 0 : 1]++;
      float x = anchor.x;
      // A row of three stands at -3.5, 0 and 3.5 from the anchor and a row of two at -1.75 and
      // 1.75; a single fighter stands on the anchor itself.
      if (n == 3) x = anchor.x + static_cast<float>(k - 1) * kRowSpacing;
      if (n == 2) x = anchor.x - kRowSpacing / 2 + static_cast<float>(k) * kRowSpacing;
      float z = anchor.z;
      // The front row steps 3 units the way its team faces: towards +z for team 0, towards -z for
      // team 1.
      if (front) z += team == 0 ? kFrontRowDepth : -kFrontRowDepth;
      chara->SetPosition({x, 0, z});
      chara->SetForward({0, 0, team == 0 ? 1.0f : -1.0f});
      slots[i].Position = chara->Position();
      if (!chara->AI()) chara->SetAI(kNormalAI);
      // Holds everyone still through the fade-in until StartAllAI in GameStart.
      chara->AI()->Stop();

      if (team == 1) {
        chara->SetActorAlignment(Alignment::Monster);
        if (const Ref<Monster> monster = chara.As<Monster>(); monster && !IsPVP()) mode.AddBossBuff(*monster);
        actors.AddMonster(chara);
      } else {
        chara->SetActorAlignment(Alignment::Player);
        AddMazeBuff(*chara);
        // Own fighters other than the local player join the same actor list as the enemies; the
        // alignment tells the sides apart.
        if (chara != me) actors.AddMonster(chara);
      }
      if (chara->Stats().GetStat(ActorStatType::MoveSpeed)) {
        // The speed is saved before it is overwritten, and GameOver puts it back. Saving it after
        // SetMoveSpeed would leave the player at battle speed in the maze.
        if (chara == me) mode.originMoveSpeed = chara->Stats().GetStat(ActorStatType::MoveSpeed)->BaseValueRaw();
        SetMoveSpeed(*chara, mode.MazeAdventureSetup.BattleMoveSpeed);
      }
      if (const Ref<Player> player = chara.As<Player>(); player && !IsPVP()) {
        actors.UpdatePets(player);
        player->PetMgr().UpdateElvesByStorage();
      }
    }
    // Returned only here because the anchor was read from it; each team borrows its own.
    if (substitute) ScenePool::ReturnObjectToPool(substitute);
  }
  NotifyMgr::Broadcast(Events::GameFightSpawnComplete);
}

// Shares the local player's maze buffs with a teammate. The player already has them and is
// skipped.
void MazeGame::AddMazeBuff(Character& target) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!me || target.UID == me->UID) return;
  // Walks over a copy of the list, so that changes to the buffs meanwhile can't upset the loop.
  for (const Ref<Buff>& own : std::vector(me->Buffs().Buffs())) {
    if (own->SourceType != BuffSourceType::MazeBuff) continue;
    const Ref<Buff> copy = SkillManager::CreateBuff(own->Id());
    if (!copy) continue;
    copy->CopyFrom(*own);
    target.Buffs().AddBuff(copy);
  }
}

void MazeGame::GameStart() {
  GameModeMazeAdventure& mode = Mode();
  // Cleared before the check at the end, since CheckGameOver takes any result already set as
  // final.
  RoomGameResult = BattleResultType::Unset;
  if (mode.battleBuffId > 0) {
    for (const CharacterSlot& slot : Teams()[0]) slot.Chara->Buffs().AddBuff(mode.battleBuffId);
  }
  ActorManager& actors = ActorManager::Instance();
  actors.PetsTeleportIn();
  // From here to the result a pause hands the fighters their AI back.
  mode.AIActive = true;
  actors.StartAllAI();
  ModeViews::Instance().OnActivateHud.Raise();
  // Must be set before the closing CheckGameState: MazeGame::GameOver does nothing while it is
  // false, so a fight decided at once would go without its report.
  BattleManager::Instance().IsFighting = true;
  NotifyMgr::Broadcast(Events::GameMazeFightStart);
  for (const CharacterSlot& slot : Teams()[1]) {
    if (const Ref<Monster> monster = slot.Chara.As<Monster>()) monster->BossBattleBegin();
  }
  // A fight that is decided before it starts, such as one against nobody, still ends as any other.
  CheckGameState();
}

// Settles the result on first success and keeps it from then on. A level already completed gives
// no result at all.
bool MazeGame::CheckGameOver() {
  if (Mode().LevelCompleted()) return false;
  if (RoomGameResult != BattleResultType::Unset) return true;
  const bool ownFallen = AllDead(Teams()[0]);
  const bool othersFallen = AllDead(Teams()[1]);
  if (!ownFallen && !othersFallen) return false;
  // If both teams are down together, the player's side is tested first and the fight is lost.
  RoomGameResult = ownFallen ? BattleResultType::Lose : BattleResultType::Win;
  return true;
}

void MazeGame::CheckGameState() {
  // The blows that land after the result must not end and report it again.
  if (ending_ || !CheckGameOver()) return;
  if (!IsPVP()) TD::val.Set(kFoughtPlayerKey, true);
  // A draw is not announced by this event; otherwise 1 stands for a win and 0 for everything else.
  if (RoomGameResult != BattleResultType::Draw) {
    NotifyMgr::Broadcast(Events::GameMazeFightEnd, RoomGameResult == BattleResultType::Win ? 1 : 0);
  }
  EndGame(false);
}

void MazeGame::EndGame(bool /*timeOver*/) {
  // Guarded here as well as in CheckGameState, for callers that end the fight directly.
  if (std::exchange(ending_, true)) return;
  ActorManager::Instance().StopAllAI();
  GameModeMazeAdventure& mode = Mode();
  // The start job may still be under way, or may even be making this call: InitGameJob finishes
  // with GameStart, whose check can lead here.
  mode.RemoveJob(GameModeJobType::MazeGameStartJob);
  mode.AddJob(GameModeJobType::MazeGameEndJob, EndGameJob());
}

Routine MazeGame::EndGameJob() {
  // Held by the job: the room may have moved on to another game.
  const Ref<MazeGame> self = RefTo(this);
  // Comes first because it sends the report and sets waitForServer, on which the loop below waits.
  // Where no report goes out, the flag isn't raised and the loop doesn't hold the job up.
  GameOver();
  co_await WaitSeconds(1.5f);
  GameModeMazeAdventure& mode = Mode();
  // Once the player is exploring again there is no fight on screen to hide, so neither the fade
  // nor the Deactive below applies.
  if (!mode.IsExploreRoom()) FadeManager::Instance().FadeOut(kFadeSeconds);
  co_await WaitSeconds(kFadeSeconds);
  while (waitForServer) co_await NextFrame();

  if (CheckEndFighting()) mode.EndFighting();
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(true);
  actors.RemoveAllProps(true);
  actors.RemovePets();
  CameraManager::Instance().SetCurrentMode(CameraMode::Maze);
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (me) me->Buffs().ClearSkillBuffs();
  if (me && !mode.IsExploreRoom()) me->Deactive();
  // A raid that goes on rebuilds no room, so nothing else would lift the fade: its next round's panels stand on the
  // emptied room rather than on black, and that round's start fades out again before it moves the camera.
  if (!CheckEndFighting() && !mode.IsExploreRoom()) FadeManager::Instance().FadeIn(kFadeSeconds);
  // Left until the end because the server's reply arrives through these listeners; unbinding
  // before the wait would leave waitForServer set.
  UnbindEvents();
}

// Closes the fight itself, while EndGameJob clears the scene. IsFighting serves as the guard, so a
// second call changes nothing and sends nothing.
void MazeGame::GameOver() {
  BattleManager& battles = BattleManager::Instance();
  if (!battles.IsFighting) return;
  battles.IsFighting = false;
  ActorManager::Instance().StopAllAI();
  Mode().AIActive = false;

  GameModeMazeAdventure& mode = Mode();
  if (const Ref<Player> me = PlayerManager::LocalPlayer(); me && me->Stats().GetStat(ActorStatType::MoveSpeed)) {
    // Falls back on the template's base speed if no usable one was saved, so the player isn't left
    // unable to move.
    if (mode.originMoveSpeed <= 0) mode.originMoveSpeed = TemplateMoveSpeed(*me);
    SetMoveSpeed(*me, mode.originMoveSpeed);
  }
  // Only a fight in a room, and not a PvP one, is reported here; MazeGameRob sends its own report.
  if (IsPVP() || !Room) return;
  Protocol_character::MazeRoomEndBattle(Room->MazeRoomInfo->index, static_cast<int>(RoomGameResult));
  waitForServer = true;
  NotifyMgr::Broadcast(Events::GameMazeMonsterBattleEnd, static_cast<int>(RoomGameResult));
}

void MazeGameRob::BindEvents() {
  MazeGame::BindEvents();
  // The base guards only its own listeners against a second call, so this one is removed before it
  // is added again.
  NotifyMgr::RemoveListeners(Events::ServerRobEndBattle, this);
  NotifyMgr::AddListener<int>(Events::ServerRobEndBattle, this, [this](int) { waitForServer = false; });
}

void MazeGameRob::UnbindEvents() {
  MazeGame::UnbindEvents();
  NotifyMgr::RemoveListeners(Events::ServerRobEndBattle, this);
}

// SpawnCharacters calls this for team 0, so the target's traps fall on the player's side. They
// reach the local player too, as the early return in the base skips only the shared maze buffs.
// Without a record of the target no traps are added.
void MazeGameRob::AddMazeBuff(Character& target) {
  MazeGame::AddMazeBuff(target);
  const Ref<rob_target_info> record =
      DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, TargetId);
  if (!record) return;
  for (const int id : DataParserHelper::getIntListFromString(record->trap_buff)) {
    const Ref<Buff> buff = SkillManager::CreateBuff(id);
    if (!buff) continue;
    target.Buffs().AddBuff(buff);
    NotifyMgr::Broadcast(Events::GameAddTrapBuff, RefTo(&target), buff);
  }
}

// Writes each slot as unit and share of health left, with nothing between the entries: unit 12 at
// 50 of 200 and unit 15 at 150 of 200 give (12,0.25)(15,0.75). The share stays 0 for the dead and
// where the maximum is 0, which avoids a division by zero.
std::string TeamLeftText(const std::vector<CharacterSlot>& team) {
  std::string text;
  for (const CharacterSlot& slot : team) {
    const Ref<ActorVital> health = slot.Chara->Stats().GetVital(ActorStatType::Health);
    float share = 0;
    if (health && health->CurrentValue() > 0 && health->StatValue() > 0) {
      share = health->CurrentValue() / health->StatValue();
    }
    text += fmt::format("({},{})", slot.UnitId, FormatNumber(share, "f2"));
  }
  return text;
}

// The base call first stops the fight and restores the player's speed. The report then carries
// what is left of both teams rather than the result, and the end job waits for ServerRobEndBattle.
void MazeGameRob::GameOver() {
  MazeGame::GameOver();
  Protocol_character::RobEndBattle(TargetId, RoundId, TeamLeftText(Teams()[0]), TeamLeftText(Teams()[1]));
  waitForServer = true;
}

}  // namespace tavu

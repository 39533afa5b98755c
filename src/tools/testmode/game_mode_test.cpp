/*
 * Runs queued batch battles as an exchange between an animator graph and this mode: a state calls
 * a step, and the step answers with a trigger that moves the graph on. TestBegin turns a row into
 * pairs and asks the server to open a run, InitPlayer and SpawnMonsters bring up the two sides,
 * and FightEnd reports the result and chooses what follows. The steps share the row, pair and
 * retry counters. Where data has to be fetched, the step sets no trigger and a callback carries
 * on, provided GameStart() still holds.
 */
#include "tools/testmode/game_mode_test.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_hook.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_events.h"
#include "game/character/character_manager.h"
#include "game/character/character_states.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"
#include "tools/testmode/selftests/self_tests.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

/// The boss's spawner is one of the five nearest the red character.
constexpr int kBossSpawnerPicks = 5;

/// Positions drawn uniformly, repetition allowed.
int Pick(const std::vector<int>& ids) { return ids[Random::Range(0, static_cast<int>(ids.size()))]; }

/// Every blue id for one red id, as the blue order asks.
void PairWith(int red, const std::vector<int>& blues, int blueOrder, std::vector<PairId>& pairs) {
  // Red 7 with blues 4 and 5 gives (7,4) and (7,5) for order 0, while order 3 draws three times
  // and may give (7,5), (7,5), (7,4). The empty check below keeps Pick from indexing an empty
  // list.
  if (blueOrder == 0) {
    for (const int blue : blues) pairs.push_back({red, blue});
    return;
  }
  for (int i = 0; i < blueOrder && !blues.empty(); ++i) pairs.push_back({red, Pick(blues)});
}

/// Current health over the health stat, from 0 to 1; 0 when it has none.
float HealthRatio(Character* chara) {
  if (!chara) return 0;
  const Ref<ActorVital> health = chara->Stats().GetVital(ActorStatType::Health);
  // Keeps the division below from a zero or negative stat.
  if (!health || health->StatValue() <= 0) return 0;
  return Clamp(health->CurrentValue() / health->StatValue(), 0.0f, 1.0f);
}

// Gives 0 while no own character is stored. InitPlayer turns ids below 1 away before it compares,
// so that 0 never matches a usable id.
int OwnCharacterId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

bool Stored(int characterId) { return DataStorage::Instance().dict_character_info.Get(characterId) != nullptr; }

void ShowBattleMenus(bool show) {
  if (const Ref<UIBinderBattleMain> battle = UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain)) {
    battle->ShowLeftAndChat(show);
    battle->ShowSkillButtons(show);
  }
}

}  // namespace

TAVU_REFLECT(GameModeTest, GameModeBase);

std::vector<PairId> BuildPairs(const batch_battle_config& row) {
  const std::vector<int> reds = DataParserHelper::getIntListFromString(row.red_team);
  const std::vector<int> blues = row.blue_team.empty() ? reds : DataParserHelper::getIntListFromString(row.blue_team);
  std::vector<PairId> pairs;
  // Red order 3 with blue order 2 draws a red id three times and gives each draw two blue picks,
  // six pairs in all. With red order 0, the pairs of one red id stand together, which
  // NextAfterFight relies on to pass over them.
  if (row.red_team_order != 0) {
    for (int i = 0; i < row.red_team_order && !reds.empty(); ++i)
      PairWith(Pick(reds), blues, row.blue_team_order, pairs);
  } else {
    for (const int red : reds) PairWith(red, blues, row.blue_team_order, pairs);
  }
  return pairs;
}

// Only decides and changes nothing: FightEnd applies the step. `pair` must be a valid index, as
// its red id is read at once, but the returned pair may equal the list's size, which
// ToPairOrNextRow takes as the row's end.
AfterFight NextAfterFight(const batch_battle_config& row, const std::vector<PairId>& pairs, int pair, bool pvp,
                          bool won, int retries) {
  const int red = pairs[pair].Id1;
  // With every red id in list order, a red id that is done with gives up the rest of its pairs.
  const auto pastRed = [&](int from) {
    while (from < std::ssize(pairs) && pairs[from].Id1 == red) ++from;
    // For pairs (10,30), (10,40), (20,30) and red id 10 this gives 2 from either 0 or 1. A red id
    // listed twice in a row counts as one block.
    return from;
  };
  if (pvp) {
    // `retries` is what is left, not what was used; FightEnd lowers it by one for every Retry.
    if (retries >= 1) return {AfterFight::Step::Retry, pair};
    return {AfterFight::Step::NextPair, row.red_team_order == 0 && row.retry_times >= 1 ? pastRed(pair + 1) : pair + 1};
  }
  if (won) return {AfterFight::Step::NextPair, pair + 1};
  if (retries >= 1) return {AfterFight::Step::Retry, pair};
  // Starting at `pair` itself is enough, since its own red id matches and is passed over too.
  if (row.red_team_order == 0) return {AfterFight::Step::NextPair, pastRed(pair)};
  return {AfterFight::Step::NextRow, pair};
}

GameModeTest& GameModeTest::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::Test).As<GameModeTest>()) return *mode;
  return Singleton<GameModeTest>::FindOrCreate("GameModeTest");
}

void GameModeTest::SetBattleResult(BattleResultType result) {
  // The base keeps the result and the graph gets a copy as a parameter. A missing animator skips
  // only the copy.
  GameModeBase::SetBattleResult(result);
  if (animator()) animator()->SetInteger("BattleResult", static_cast<int>(result));
}

void GameModeTest::SetRetryCount(int count) {
  _retryCount = count;
  animator()->SetInteger("RetryCount", count);
}

void GameModeTest::GameInit() {
  ActorManager& actors = ActorManager::Instance();
  // Remembered before CreatePlayer can replace the actors' player, because GameModeOver puts this
  // one back.
  _oldPlayer = actors.player() ? actors.player() : PlayerManager::LocalPlayer();
  GameModeBase::GameInit();
  // The flag keeps a repeated GameInit from subscribing twice, and tells StopListening whether
  // there is anything to remove.
  if (!std::exchange(listening_, true)) actors.OnCharacterDie.Add(this, &GameModeTest::OnCharacterDieCallback);
  GameInitComplete();
  // Only the position is reset; TestIdList stays, so a mode started again plays its queue from the
  // first row.
  _currentBattleId = _currentTestId = _currentTestInstanceId = 0;
  _currentBattleConfig = nullptr;
  _player.Reset();
  _oppPlayer.Reset();
  _boss.Reset();
  ShowBattleMenus(false);
}

void GameModeTest::TestBegin() {
  // Clearing the last row's pairs first makes HasPair false until the new row is ready.
  _currentBattleId = 0;
  BattleList.clear();
  _currentBattleConfig = nullptr;
  if (_currentTestId >= std::ssize(TestIdList)) {
    // Only an empty queue comes here; the last row ends the run itself.
    animator()->SetTrigger("GameOver");
    return;
  }
  const int rowId = TestIdList[_currentTestId];
  const Ref<batch_battle_config> row = PrototypeStorage::Instance().dict_batch_battle_config.Get(rowId);
  if (!row) {
    LogError("Batch battle {} is not configured", rowId);
    return ToNextRow();
  }
  PlayerId1List = DataParserHelper::getIntListFromString(row->red_team);
  PlayerId2List = row->blue_team.empty() ? PlayerId1List : DataParserHelper::getIntListFromString(row->blue_team);
  BattleList = BuildPairs(*row);
  // Reached, for example, when the red list is empty or one of the orders is negative.
  if (BattleList.empty()) {
    LogError("Batch battle {} makes no pairs", rowId);
    return ToNextRow();
  }
  // Set before the request, as the failure callback logs this row's id and InitBattle does nothing
  // without it.
  _currentBattleConfig = row;
  Protocol_gm::GMBatchStart(rowId);
  ProtocolManager::SetHttpCallback(this, &GameModeTest::OnBatchStartCallback, &GameModeTest::OnBatchStartFailCallback);
}

void GameModeTest::OnBatchStartCallback() {
  if (!GameStart()) return;
  const Ref<batch_battle_info>& run = DataStorage::Instance().my_batch_battle_info;
  // Every report of this row carries this id, so it has to be known before the first fight ends.
  _currentTestInstanceId = run ? run->id : 0;
  animator()->SetTrigger("TestBeginComplete");
}

void GameModeTest::OnBatchStartFailCallback() {
  if (!GameStart()) return;
  LogError("Batch battle {} could not start", _currentBattleConfig ? _currentBattleConfig->id : 0);
  _currentBattleConfig = nullptr;
  ToNextRow();
}

void GameModeTest::InitBattle() {
  if (!_currentBattleConfig) return;
  // Deaths and the time limit set a result only while it is Unset, so one left over would block
  // the next fight's.
  SetBattleResult(BattleResultType::Unset);
  animator()->SetTrigger("InitBattleComplete");
  SetRetryCount(_currentBattleConfig->retry_times);
}

void GameModeTest::InitPlayer() {
  if (!HasPair()) return ToPairOrNextRow();
  PlayerId = BattleList[_currentBattleId].Id1;
  // A player still held is set up again by CreatePlayer instead of being made a second time, so
  // the id checks and the fetch are passed over.
  if (_player) return CreatePlayer();
  if (PlayerId < 1 || PlayerId == OwnCharacterId()) return SkipPair(fmt::format("red id {} can't fight", PlayerId));
  if (Stored(PlayerId)) return CreatePlayer();
  Protocol_character::GetCharacterDetail(PlayerId);
  ProtocolManager::SetHttpCallback(this, &GameModeTest::OnGetPlayerDetailCallback,
                                   &GameModeTest::OnGetPlayerDetailFailCallback);
}

// Needs no check that the character arrived: CreatePlayer skips the pair when it can't make one,
// and never asks the server again.
void GameModeTest::OnGetPlayerDetailCallback() {
  if (GameStart()) CreatePlayer();
}

void GameModeTest::OnGetPlayerDetailFailCallback() {
  LogError("Get Player Info Fail!");
  if (GameStart()) SkipPair(fmt::format("red id {} was not found", PlayerId));
}

void GameModeTest::CreatePlayer() {
  ActorManager& actors = ActorManager::Instance();
  Ref<Player> player = _player ? RefTo(_player.Get()) : nullptr;
  if (!player) {
    player = CharacterManager::CreatePlayer(PlayerId);
    if (!player) return SkipPair(fmt::format("red id {} has no character", PlayerId));
    _player = player.Get();
  }
  player->IsSyncPower = false;
  actors.SetPlayer(player);
  ActorManager::InitCharacter(*player);
  PlayerSpawnerManager::Instance().RandomSpawnPlayer();
  PlayerManager::Instance()->UpdateBuffs(player);
  actors.UpdatePets(player);
  player->PetMgr().UpdateElvesByStorage();
  player->UpdatePower(true);
  player->Recover(0);
  // The red fighter waits inactive until BeginBattle calls ActivePlayer, as the blue one may still
  // have to be fetched.
  player->Deactive();
  NotifyMgr::Broadcast(Events::GameInitPlayerEnd);
  LevelStart();
  animator()->SetTrigger("PlayerInitComplete");
}

// Makes the blue duellist, a player character aligned and listed as a monster, so BeginBattle
// wakes it with ActiveMonsters. Gives null when the character can't be made; without a spawner it
// is still returned, only not spawned through one.
Ref<Player> GameModeTest::CreatePlayer(int playerId, bool /*redTeam*/) {
  const Ref<Player> opp = CharacterManager::CreatePlayer(playerId);
  if (!opp) return nullptr;
  opp->SetActorAlignment(Alignment::Monster);
  ActorManager& actors = ActorManager::Instance();
  ActorManager::InitCharacter(*opp);
  PlayerManager::Instance()->UpdateBuffs(opp);
  opp->PetMgr().UpdateElvesByStorage();
  opp->Recover(0);
  if (const Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetRandomNearbySpawner({}, 1)) {
    spawner->Spawn(opp);
  }
  actors.UpdatePets(opp);
  opp->UpdatePower(true);
  actors.AddMonster(opp);
  opp->Deactive();
  return opp;
}

void GameModeTest::SpawnMonsters() {
  if (!HasPair() || !_player) return;
  const int blueId = BattleList[_currentBattleId].Id2;
  ActorManager& actors = ActorManager::Instance();
  // Blue id 12 looks for the first stage row of level 12, whereas 1000 is taken as a character id
  // and leads to the duel below.
  if (IsBossLevel(blueId)) {
    _pvp = false;
    Ref<stage_config> stage;
    for (const Ref<stage_config>& row : PrototypeStorage::Instance().dict_stage_config) {
      if (row->level == blueId) {
        stage = row;
        break;
      }
    }
    if (!stage) return SkipPair(fmt::format("no stage is of level {}", blueId));
    actors.RemoveAllMonster(false);
    const Handle<MonsterSpawner> spawner =
        MonsterSpawnerManager::Instance().GetRandomNearbySpawner(_player->Position(), kBossSpawnerPicks);
    const Handle<Actor> actor = spawner ? spawner->SpawnActor(stage->bossid, true) : nullptr;
    const Ref<Monster> boss = actor ? actor->Chara().As<Monster>() : nullptr;
    if (!boss) return SkipPair(fmt::format("the boss {} of level {} could not be made", stage->bossid, blueId));
    _boss = boss.Get();
    boss->SetActorAlignment(Alignment::Monster);
    {
      // The switch is global, so the row's choice holds only while AddBossBuff runs and the former
      // value is put back afterwards. A battle_power_adjust of 1 leaves the adjustment on; any
      // other number turns it off.
      const bool globalSwitch = GameDebug::DisablePowerAdjust;
      GameDebug::DisablePowerAdjust = _currentBattleConfig && _currentBattleConfig->battle_power_adjust != 1;
      AddBossBuff(*boss);
      GameDebug::DisablePowerAdjust = globalSwitch;
    }
    // Everything stands still until BeginBattle starts the AI again. Clearing skills and skill
    // buffs, for the pets as well, keeps leftovers out of the fight.
    actors.StopAllAI();
    actors.StopAllAction();
    _player->ResetSkills();
    _player->Buffs().ClearSkillBuffs();
    for (const Ref<Character>& pet : CharacterList(actors.Pets())) {
      pet->ResetSkills();
      pet->Buffs().ClearSkillBuffs();
    }
    boss->BossBattleBegin();
    animator()->SetTrigger("Fight");
    return;
  }
  _pvp = true;
  // No trigger is set here: the graph waits until the callback calls SpawnMonsters again, which
  // then finds the character stored.
  if (!Stored(blueId)) {
    Protocol_character::GetCharacterDetail(blueId);
    ProtocolManager::SetHttpCallback(this, &GameModeTest::OnGetPlayer2DetailCallback,
                                     &GameModeTest::OnGetPlayer2DetailFailCallback);
    return;
  }
  const Ref<Player> opp = CreatePlayer(blueId, false);
  if (!opp) return SkipPair(fmt::format("blue id {} has no character", blueId));
  _oppPlayer = opp.Get();
  AddOpponentBuff(*opp);
  animator()->SetTrigger("Fight");
}

void GameModeTest::OnGetPlayer2DetailCallback() {
  if (!GameStart() || !HasPair()) return;
  const int blueId = BattleList[_currentBattleId].Id2;
  // A reply without the character would ask again for good.
  if (!Stored(blueId)) return SkipPair(fmt::format("blue id {} was not found", blueId));
  SpawnMonsters();
}

void GameModeTest::OnGetPlayer2DetailFailCallback() {
  if (!GameStart() || !HasPair()) return;
  SkipPair(fmt::format("blue id {} was not found", BattleList[_currentBattleId].Id2));
}

void GameModeTest::BeginBattle(bool /*isBossBattle*/) {
  _battleTime = 0;
  fighting_ = true;
  // The override isn't lifted between fights, but in GameModeOver or when the mode is disabled.
  if (_currentBattleConfig && _currentBattleConfig->game_speed > 0) speed_.Set(_currentBattleConfig->game_speed);
  BattleManager::Instance().StartRecordBattleLog();
  ActorManager& actors = ActorManager::Instance();
  actors.ActivePlayer();
  actors.ActiveMonsters();
  actors.StartAllAI();
}

void GameModeTest::UpdateFightBoss() {
  // Game time follows the row's speed: at a game_speed of 2, the 120 seconds pass in one real
  // minute.
  _battleTime += Time::Delta();
  if (_battleTime > kFightSeconds && BattleResult() == BattleResultType::Unset) {
    SetBattleResult(BattleResultType::Lose);
  }
}

void GameModeTest::OnCharacterDieCallback(const CharacterEventArgs& args) {
  // The first result stands, so later deaths change nothing, and a character that is reviving
  // doesn't count as dead.
  if (!_player || !args.Chara || IsReviving(*args.Chara) || BattleResult() != BattleResultType::Unset) return;
  Character* const dying = args.Chara.Get();
  if (_pvp) {
    if (dying == _player.Get()) {
      // Any player character other than the red one is taken for the opponent; the death of a pet
      // decides nothing.
      SetBattleResult(BattleResultType::Lose);
    } else if (dying->CharaType() == CharacterType::Player) {
      SetBattleResult(BattleResultType::Win);
    }
    return;
  }
  // A boss that dies after the red character brings no win; the result is then left to the red
  // character's own death.
  if (_boss && dying == _boss.Get() && !_player->IsDead()) {
    SetBattleResult(BattleResultType::Win);
  } else if (dying == _player.Get()) {
    SetBattleResult(BattleResultType::Lose);
  }
}

void GameModeTest::FightEnd() {
  BattleManager::Instance().StopRecordBattleLog();
  ActorManager::Instance().StopAllAI();
  if (BattleResult() == BattleResultType::Unset || !HasPair() || !_currentBattleConfig) return;
  // Copied because the switch below may move _currentBattleId on, while the report still needs the
  // ids of the fight just ended.
  const PairId pair = BattleList[_currentBattleId];
  const batch_battle_config& row = *_currentBattleConfig;
  const AfterFight next =
      NextAfterFight(row, BattleList, _currentBattleId, _pvp, BattleResult() == BattleResultType::Win, _retryCount);
  switch (next.step) {
    case AfterFight::Step::Retry:
      SetRetryCount(_retryCount - 1);
      animator()->SetTrigger("Retry");
      break;
    case AfterFight::Step::NextPair:
      _currentBattleId = next.pair;
      ToPairOrNextRow();
      break;
    case AfterFight::Step::NextRow:
      ToNextRow();
      break;
  }

  // The report reads power, health and result, so it must come before RemoveFighters resets the
  // handles and the result goes back to Unset. A fighter that is gone counts as 0 for both power
  // and health.
  Character* const blue = _pvp ? static_cast<Character*>(_oppPlayer.Get()) : _boss.Get();
  int bluePower = 0;
  if (_pvp && _oppPlayer) bluePower = _oppPlayer->Power();
  if (!_pvp && _boss && _boss->bossConfig) bluePower = _boss->bossConfig->power;
  Protocol_gm::GMBatchReport(_currentTestInstanceId, pair.Id1, pair.Id2, _player ? _player->Power() : 0, bluePower,
                             HealthRatio(_player.Get()), HealthRatio(blue), static_cast<int>(BattleResult()),
                             RoundToInt(_battleTime), "");
  RemoveFighters();
  SetBattleResult(BattleResultType::Unset);
}

void GameModeTest::SkipPair(std::string_view why) {
  // The pair is logged counting from 1, so index 0 appears as pair 1.
  LogError("Batch battle {}: pair {} skipped, as {}", _currentBattleConfig ? _currentBattleConfig->id : 0,
           _currentBattleId + 1, why);
  // The red fighter may already stand there when the blue side fails, and would otherwise be
  // carried into the next pair.
  RemoveFighters();
  ++_currentBattleId;
  ToPairOrNextRow();
}

void GameModeTest::ToPairOrNextRow() {
  if (HasPair()) {
    animator()->SetTrigger("ToNextBattle");
  } else {
    ToNextRow();
  }
}

void GameModeTest::ToNextRow() {
  // With two rows queued, the index goes to 1 and sets ToNextTest, then to 2 and sets GameOver.
  ++_currentTestId;
  animator()->SetTrigger(_currentTestId >= std::ssize(TestIdList) ? "GameOver" : "ToNextTest");
}

void GameModeTest::RemoveFighters() {
  fighting_ = false;
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllFriends();
  actors.RemoveAllMonster(true);
  actors.RemovePets();
  actors.RemoveElfPets();
  // Compared before the handles are reset, so that only this mode's fighter is removed and never a
  // player from before the run.
  if (_player && actors.player().Get() == _player.Get()) actors.RemovePlayer();
  _player.Reset();
  _oppPlayer.Reset();
  _boss.Reset();
}

void GameModeTest::GameModeOver() {
  GameModeBase::GameModeOver();
  ActorManager& actors = ActorManager::Instance();
  // FightEnd and SkipPair have already reset the handle, so this concerns a run that stops with a
  // fighter still up. The player from before the run is not recycled, as it is handed back below.
  if (_player && _player.Get() != _oldPlayer.Get()) {
    if (actors.player().Get() == _player.Get()) actors.SetPlayer(nullptr);
    RefTo(_player.Get())->Recycle();
  }
  _player.Reset();
  actors.SetPlayer(_oldPlayer);
  speed_.Lift();
  StopListening();
  ShowBattleMenus(true);
}

void GameModeTest::SetEnable(bool flag) {
  // A mode switched off without GameModeOver must not leave its speed or its death handler behind.
  // StopListening may run twice, as its flag makes the second call do nothing.
  if (!flag) {
    speed_.Lift();
    StopListening();
  }
  GameModeBase::SetEnable(flag);
}

void GameModeTest::StopListening() {
  if (!std::exchange(listening_, false)) return;
  // The manager may already be gone, and then there is nothing to unsubscribe from.
  if (const Handle<ActorManager> actors = ActorManager::instance()) {
    actors->OnCharacterDie.Remove(this, &GameModeTest::OnCharacterDieCallback);
  }
}

namespace {

// This hook and the two below hold no state: entering their graph state runs one step on the mode
// that Instance() finds.
class SBTestTestBegin final : public StateHook {
  TAVU_REFLECTED(SBTestTestBegin);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModeTest::Instance().TestBegin(); }
};

class SBTestInitBattle final : public StateHook {
  TAVU_REFLECTED(SBTestInitBattle);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModeTest::Instance().InitBattle(); }
};

class SBTestFightEnd final : public StateHook {
  TAVU_REFLECTED(SBTestFightEnd);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModeTest::Instance().FightEnd(); }
};

TAVU_REFLECT(SBTestTestBegin, StateHook);
TAVU_REFLECT(SBTestInitBattle, StateHook);
TAVU_REFLECT(SBTestFightEnd, StateHook);

}  // namespace

void RegisterTestMode() {
  // The hooks are registered along with the mode because the graph reaches TestBegin, InitBattle
  // and FightEnd through them.
  RegisterTypes<GameModeTest, SBTestTestBegin, SBTestInitBattle, SBTestFightEnd>();
  GameRoot::RegisterMode(GameModeType::Test, "GameModeTest");
  RegisterSelfTests();
}

}  // namespace tavu

/*
 * Runs a duel between the player and another player's character, shared by three modes that differ
 * only in their ArenaValues. InitPlayer places the player and asks the server for the opponent;
 * the answer builds the opponent, adjusts its power and starts the level. LevelStartJob then
 * brings both sides in, counts down and releases them. The duel ends with a death or when time
 * runs out, or without a result if no opponent can be had. Both fighters stay inactive until
 * Fight, and the teams hold only handles, which are cleared between duels.
 */
#include "game/modes/game_mode_arena.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/character/animation_hooks.h"
#include "game/character/character_database.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_level_database.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// The challenge record holds this many match ids, each with the power adjustment at the same
// position.
constexpr int kMatchSlots = 4;

// In order: the mode, the name its singleton is found or made under, the countdown event and the
// end event.
constexpr auto kPVPArena =
    ArenaValues{GameModeType::PVPArena, "PVPArena", Events::GamePvpArenaCountDown, Events::GamePvpArenaEnd};
constexpr auto kLadderArena =
    ArenaValues{GameModeType::LadderArena, "LadderArena", Events::GameLadderArenaCountDown, Events::GameLadderArenaEnd};
constexpr auto kGuildWar =
    ArenaValues{GameModeType::GuildWar, "GuildWar", Events::GameGuildWarCountDown, Events::GameGuildWarEnd};

/// An empty team, and a member that is gone, count as dead.
bool AllDead(const std::vector<Handle<Character>>& team) {
  return std::ranges::all_of(team, [](const Handle<Character>& member) { return !member || member->IsDead(); });
}

/// 0 for an empty team.
float HealthShare(const std::vector<Handle<Character>>& team) {
  // Only the first member of a team is measured: 300 of 1200 health gives 0.25. A maximum of 0
  // gives 0 rather than a division by zero.
  if (team.empty() || !team.front()) return 0;
  const auto& health = *team.front()->Stats().GetVital(ActorStatType::Health);
  return health.StatValue() > 0 ? health.CurrentValue() / health.StatValue() : 0;
}

template <class Mode>
Mode& InstanceOf(const ArenaValues& values) {
  // The root's slot comes first, so the hooks and the callers act on the same object that the root
  // runs.
  if (const auto mode = GameRoot::ModeInSlot(values.modeType).As<Mode>()) return *mode;
  return Singleton<Mode>::FindOrCreate(values.objectName);
}

}  // namespace

TAVU_REFLECT(GameModeArena, GameModeBase);
TAVU_REFLECT(GameModePVPArena, GameModeArena);
TAVU_REFLECT(GameModeLadderArena, GameModeArena);
TAVU_REFLECT(GameModeGuildWar, GameModeArena);

GameModeArena::GameModeArena(const ArenaValues& values) : values_(values) {}

GameModePVPArena::GameModePVPArena() : GameModeArena(kPVPArena) {}
GameModeLadderArena::GameModeLadderArena() : GameModeArena(kLadderArena) {}
GameModeGuildWar::GameModeGuildWar() : GameModeArena(kGuildWar) {}

GameModePVPArena& GameModePVPArena::Instance() { return InstanceOf<GameModePVPArena>(kPVPArena); }
GameModeLadderArena& GameModeLadderArena::Instance() { return InstanceOf<GameModeLadderArena>(kLadderArena); }
GameModeGuildWar& GameModeGuildWar::Instance() { return InstanceOf<GameModeGuildWar>(kGuildWar); }

void GameModeArena::GameInit() {
  GameModeBase::GameInit();
  animator()->SetBool("GameInitComplete", true);
  // The stage's own monsters stay away; the opponent takes their place.
  SetSpawnEnemy(false);
}

void GameModeArena::RegisterEvents() {
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Add(this, &GameModeArena::OnCharacterKilledCallback);
}

void GameModeArena::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Remove(this, &GameModeArena::OnCharacterKilledCallback);
}

void GameModeArena::InitPlayer() {
  const Ref<Player> player = SpawnLocalPlayer();
  player->Recover(0);
  // Held inactive until Fight calls Active, as the opponent is later.
  player->Deactive();
  player->SkillMgr().SetActiveEquipBag(true);

  // Members left from an earlier duel would otherwise count in CheckGameOver.
  ForgetTeams();
  _team[0].push_back(player.Get());
  _player = player.Get();
  failedRequests_ = 0;
  RequestOpponent();
}

void GameModeArena::RequestOpponent() {
  // BattleManager's OpponentId must already be this duel's: it is read here and again when the
  // answer comes.
  Protocol_character::GetCharacterDetail(BattleManager::Instance().OpponentId);
  ProtocolManager::SetHttpCallback(this, &GameModeArena::OnGetCharacterDetailSuccess,
                                   &GameModeArena::OnGetCharacterDetailFail);
}

void GameModeArena::OnGetCharacterDetailSuccess() {
  // The answer may come after the player has signed out or the game has been given up.
  if (!GameStart() || !_player) return;
  const int opponentId = BattleManager::Instance().OpponentId;
  const Ref<Player> opp = CharacterManager::CreatePlayer(opponentId);
  if (!opp) {
    LogError("No such opponent: {}", opponentId);
    // Asking again wouldn't help when the detail has come but no character can be made from it, so
    // the duel ends at once.
    return EndWithoutResult();
  }
  ActorManager& actors = ActorManager::Instance();
  ActorManager::InitCharacter(*opp);
  AdjustOpponentPower(*opp);
  opp->SkillMgr().SetActiveEquipBag(true);
  opp->Deactive();

  // Without a spawner nearby the opponent isn't placed at a spawn point, but the duel still goes
  // on.
  if (const Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetRandomNearbySpawner({}, 1)) {
    spawner->Spawn(opp);
  }
  // The opponent is a Player, yet it is listed and aligned as a monster, which makes it the enemy
  // and lets MonstersTeleportIn bring it on.
  actors.AddMonster(opp);
  opp->SetActorAlignment(Alignment::Monster);
  AddOpponentBuff(*opp);
  // Comes after the level shift and the buff, so that recovery works from the stats the opponent
  // will fight with.
  opp->Recover(0);

  _team[1].push_back(opp.Get());
  opponent_ = opp.Get();
  actors.StopAllAI();
  TurnTowards(*_player, *opp);
  TurnTowards(*opp, *_player);
  LevelStart();
}

void GameModeArena::OnGetCharacterDetailFail() {
  LogError("Get Character Detail failed!!");
  // Details stored from an earlier answer are good enough, so a failed request needn't stop the
  // duel. Only without them is the request repeated, up to opponentRequestTries failures.
  if (DataStorage::Instance().dict_character_info.Get(BattleManager::Instance().OpponentId)) {
    return OnGetCharacterDetailSuccess();
  }
  if (!GameStart()) return;
  // A server that never answers would otherwise hold the player here for good.
  if (++failedRequests_ >= opponentRequestTries) return EndWithoutResult();
  RequestOpponent();
}

void GameModeArena::EndWithoutResult() {
  // The arena's challenge is marked by its panel until the result's views take it; without a result none will.
  if (values_.modeType == GameModeType::PVPArena) TD::obj.Remove(kArenaChallengeKey);
  if (values_.modeType == GameModeType::LadderArena) {
    for (const char* key :
         {"RankingArenaChallengeId", "RankingArenaChallengeMyRank", "RankingArenaChallengeOtherRank"}) {
      TD::val.Remove(key);
    }
  }
  // Unfought, it has no result for a result panel to show.
  SetBattleResult(BattleResultType::Unset);
  // GameEnd is called directly, because GameOver would broadcast the end event, and there was no
  // battle for EndBattle to report.
  GameEnd();
}

void GameModeArena::AdjustOpponentPower(Player& opp) {
  const Ref<character_challenge_info>& challenge = DataStorage::Instance().my_character_challenge_info;
  if (!challenge) return;
  const std::vector<int> adjustments = DataParserHelper::getIntListFromString(challenge->battle_power_adjust);
  // A shorter list can't be matched to the ids by position, so the opponent then keeps its own
  // power.
  if (std::ssize(adjustments) < kMatchSlots) return;
  const std::array<int, kMatchSlots> matches{challenge->match_id_1, challenge->match_id_2, challenge->match_id_3,
                                             challenge->match_id_4};
  const auto match = std::ranges::find(matches, opp.UID);
  if (match == matches.end()) return;
  // With adjustments 0, 120, -80, 0 and the opponent as match_id_3, the position is 2 and the
  // adjustment -80. An opponent who isn't among the four is left alone.
  AdjustOpponentPower(opp, adjustments[match - matches.begin()]);
}

void GameModeArena::AdjustOpponentPower(Player& opp, int adjPower) {
  if (adjPower == 0 || !opp.CharaAsset) return;
  const Ref<StatLevelAsset> levels = StatLevelDatabase::Instance().GetById(opp.CharaAsset->Id);
  if (!levels) return;
  // The shift is worked out from the character's level but moves the stats' level by the same
  // amount, so any gap between the two is kept.
  const int shift = LevelsForPower(*levels, opp.Level().Level(), adjPower);
  opp.Stats().SetCharacterLevel(opp.Stats().CharacterLevel() + shift);
  opp.Level().SetLevel(opp.Level().Level() + shift);
}

// Turns a power difference into a number of levels, by spending it on the DeltaPower of every
// second row until it is used up, then giving back the last step. The result has the sign of
// adjPower, or is 0 when the difference doesn't outlast one row or the table has no row to start
// from.
int LevelsForPower(const StatLevelAsset& levels, int level, int adjPower) {
  int n = 0;
  if (adjPower >= 1) {
    while (level + 2 * n < std::ssize(levels.LevelStats)) {
      // From level 10 with 100 to add and rows worth 40 each, levels 11, 13 and 15 are read and
      // leave 60, 20 and -20. That is 3 steps, less one: the answer is 2.
      const Ref<CharacterLevelStatsAsset> row = levels.GetByLevel(level + 2 * n + 1);
      if (!row) break;
      adjPower -= row->DeltaPower;
      ++n;
      if (adjPower <= 0) break;
    }
    if (n > 0) --n;
  } else if (adjPower < 0 && level >= 2) {
    // Downwards from level 10 with -100 and rows worth 40, levels 9, 7 and 5 leave -60, -20 and
    // 20, and the answer is -2. The walk also stops once the row just read is level 2 or lower.
    for (int k = level - 1; adjPower < 0; k -= 2) {
      const Ref<CharacterLevelStatsAsset> row = levels.GetByLevel(k);
      if (!row) break;
      --n;
      if (k - 1 < 2) break;
      adjPower += row->DeltaPower;
    }
    if (n != 0) ++n;
  }
  return n;
}

Routine GameModeArena::LevelStartJob() {
  // Steps the arrival by hand and passes on each of its waits, so the rest starts only when it has
  // finished.
  for (Routine arrival = ArriveAtLevel(); arrival.Step();) co_await arrival.Current();
  co_await WaitSeconds(1);

  ActorManager& actors = ActorManager::Instance();
  for (const Handle<Player>& side : {_player, _team[1].empty() ? Handle<Player>() : opponent_}) {
    // Either fighter may have gone during the waits, so the handles are tested here and again
    // before the teleport.
    if (!side) continue;
    actors.UpdatePets(RefTo(side.Get()));
    side->PetMgr().UpdateElvesByStorage();
  }
  co_await WaitSeconds(1);

  actors.StartBattle(ModeType());
  if (_player) _player->TeleportIn();
  actors.PetsTeleportIn();
  actors.MonstersTeleportIn();
  // Stopped again, because the pets brought up to date and the arrivals since the last stop
  // mustn't act before the countdown is over.
  actors.StopAllAI();
  co_await WaitSeconds(1.5f);

  // The countdown's listeners have the 3 seconds of the wait below before the fighters are
  // released.
  NotifyMgr::Broadcast(values_.countDownEvent);
  TriggerStageShowBegin();
  co_await WaitSeconds(3);

  animator()->SetBool("LevelStart", true);
  Fight();
  BeginBattle(false);
  SetLevelStarted(true);
}

void GameModeArena::Fight() {
  for (const auto& team : _team) {
    for (const Handle<Character>& member : team) {
      if (member) member->Active();
    }
  }
  // The clock starts with the release, so the entrance and the countdown don't use up fighting
  // time.
  StartBattleTimer();
}

bool GameModeArena::CheckGameOver() {
  // Once the level is complete, a late death can't change the result.
  if (levelComplete_) return false;
  const bool ownDead = AllDead(_team[0]);
  const bool otherDead = AllDead(_team[1]);
  if (!ownDead && !otherDead) return false;
  // Both sides dead is a draw, so a fighter who falls together with the opponent doesn't win.
  SetBattleResult(ownDead && otherDead ? BattleResultType::Draw
                  : ownDead            ? BattleResultType::Lose
                                       : BattleResultType::Win);
  return true;
}

void GameModeArena::OnCharacterKilledCallback(const DamageEventArgs& e) {
  // A duel left behind, its teams stale, must not take another mode's kill for its own win.
  if (!GameStart() || GameRoot::CurrentGameMode().Get() != this || IsReviving(*e.DamageTarget)) return;
  // A loss or a draw has been stored by CheckGameOver, but goes no further here; only a win is
  // reported and completes the level.
  if (!CheckGameOver() || BattleResult() != BattleResultType::Win) return;
  EndBattle(BattleResultType::Win, false);
  LevelComplete();
  animator()->SetBool("GameOver", true);
}

// Decides by the share of health left, not the amount: 450 of 900 beats 600 of 1500, as 0.5 is
// more than 0.4. Equal shares count as a win for the player.
void GameModeArena::OnBattleTimeOver() {
  GameModeBase::OnBattleTimeOver();
  const float own = HealthShare(_team[0]);
  const float other = HealthShare(_team[1]);
  ActorManager::Instance().StopAllAI();
  if (own < other) {
    SetBattleResult(BattleResultType::Lose);
    // A loss broadcasts the end event from GameOver. A win does so later, from
    // TriggerOnLevelCompleteShowEnd, once the closing show is over.
    GameOver();
  } else {
    SetBattleResult(BattleResultType::Win);
    EndBattle(BattleResultType::Win, false);
    LevelComplete();
  }
  animator()->SetBool("GameOver", true);
}

void GameModeArena::GameOver() {
  GameModeBase::GameOver();
  NotifyMgr::Broadcast(values_.endEvent, BattleResult());
}

void GameModeArena::TriggerOnLevelCompleteShowEnd() {
  GameModeBase::TriggerOnLevelCompleteShowEnd();
  NotifyMgr::Broadcast(values_.endEvent, BattleResult());
}

void GameModeArena::GameModeOver() {
  // The opponent's UID is needed here, so this must come before ForgetTeams drops the handle.
  if (opponent_) ActorManager::Instance().RemoveElfPetsByPlayerID(opponent_->UID);
  GameModeBase::GameModeOver();
  ForgetTeams();
}

void GameModeArena::SetEnable(bool flag) {
  // A disabled mode keeps no fighters, so an answer that still arrives for its request finds no
  // player and is ignored.
  if (!flag) ForgetTeams();
  GameModeBase::SetEnable(flag);
}

// Drops only the handles; the characters themselves aren't removed here.
void GameModeArena::ForgetTeams() {
  for (auto& team : _team) team.clear();
  _player.Reset();
  opponent_.Reset();
}

void GameModeArena::Release() {
  ClearCallbacks();
  ForgetTeams();
}

namespace {

// Each says when its state is left.
class SBPVPInit final : public AnimationBehaviour {
  TAVU_REFLECTED(SBPVPInit);
  // Like the two hooks below, this addresses the PVP arena itself, where the ModeStepState hooks
  // take whichever mode is current.
  void OnStateEnter(Animator&, const StateInfo&) override { GameModePVPArena::Instance().GameInit(); }
};

class SBPVPInitLevel final : public AnimationBehaviour {
  TAVU_REFLECTED(SBPVPInitLevel);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModePVPArena::Instance().InitLevel(); }
};

class SBPVPInitPlayer final : public AnimationBehaviour {
  TAVU_REFLECTED(SBPVPInitPlayer);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModePVPArena::Instance().InitPlayer(); }
};

TAVU_REFLECT(SBPVPInit, AnimationBehaviour);
TAVU_REFLECT(SBPVPInitLevel, AnimationBehaviour);
TAVU_REFLECT(SBPVPInitPlayer, AnimationBehaviour);

}  // namespace

// GameModeArena isn't in the list: it is only the shared base, and the three modes built on it are
// the ones to create.
void RegisterArenaModes() {
  RegisterTypes<GameModePVPArena, GameModeLadderArena, GameModeGuildWar, SBPVPInit, SBPVPInitLevel, SBPVPInitPlayer>();
}

}  // namespace tavu

#include "server/features/campaign/campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/item_type.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "server/features/common/equipment.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

/// The stages of a boss segment, whose last is the segment's boss stage.
constexpr int kBossSegment = 5;
/// The personal research into campaign gold, and into campaign experience.
constexpr int kGoldResearch = 4;
constexpr int kExpResearch = 5;

/// The player's latest start of a battle whose end must follow it, until an end uses it up.
struct started_battle : Record {
  TAVU_REFLECTED(started_battle);
  int stage_id = 0;
  std::string battle_arg;
};
TAVU_REFLECT(started_battle, void, stage_id, battle_arg);

/// The campaign sends no start, so its group wins are paced by how monsters come: the spawner places them at least
/// 0.2 s of real time apart, a group is won once all that came since the last win have fallen, and no win is reported
/// while the last report waits for its answer. So any n honest wins span at least n - 3 spacings. `due` is when the
/// next win comes at that pace; it may come up to the tolerance earlier.
struct group_win_pace : Record {
  TAVU_REFLECTED(group_win_pace);
  std::string due;
};
TAVU_REFLECT(group_win_pace, void, due);

/// 0.2 s between two monsters placed, less what the frame clock may round away over many spawns.
constexpr TimeSpan kPlacementSpacing(190 * TimeSpan::kTicksPerMillisecond);
constexpr TimeSpan kGroupWinTolerance(2 * kPlacementSpacing.Ticks());
constexpr std::string_view kPrecise = "yyyy-MM-dd HH:mm:ss.fff";

/// The stage blessing's kill quest, as far as the server can follow it. The client counts its kills again from each
/// roll, reset or boss that spends the blessing, and from a new stage reached by a won fight, and keeps its count
/// through a lost fight, a sign-in and another mode's fight, whose unfinished group it never reports. Its kills come
/// in the spawner's waves, and the next wave comes only once the field is clear, which reports a group win: so each
/// wave of a campaign level but its last is followed by a reported battle, and a level's first wave comes only after
/// its opening. The waves since the quest began are thus at most the battles ended since, plus the level that may have
/// been under way then (`levels`), plus one for each opening that fits in the time since.
struct blessing_quest : Record {
  TAVU_REFLECTED(blessing_quest);
  int battles = 0;
  int rolled_stage_id = 0;
  int levels = 0;
  std::string since;
  /// The largest wave of the stages fought on since, whose kills the client has carried over.
  int largest_wave = 0;
};
TAVU_REFLECT(blessing_quest, void, battles, rolled_stage_id, levels, since, largest_wave);

/// A campaign level's opening, the 1, 0.5, 0.6 and 2 s waits before its first wave, less what rounding may take.
constexpr TimeSpan kLevelOpening(4 * TimeSpan::kTicksPerSecond);

int RollQuality(const equip_loot_config& loot) {
  const auto& weights = DataParserHelper::getIdAndFloatsFromString(loot.rare_roll);
  float total = 0;
  for (const id_and_float& entry : weights) total += entry.value;
  float draw = Random::Range(0.0f, total);
  for (const auto& [quality, weight] : weights) {
    draw -= weight;
    if (weight > 0 && draw <= 0) return quality;
  }
  return 1;
}

/// The figure with the research's bonus added, truncated, in single precision as the stage card reckons it.
int WithResearch(const Request& request, Player player, int figure, int tech) {
  const Ref<tech_level_config> level = LearntTechLevel(request, player, tech);
  if (!level) return figure;
  return figure + static_cast<int>(std::trunc(static_cast<float>(figure) * (level->delta_effect / 100.0f)));
}

void MoveTo(Player player, const stage_config& stage) {
  player.Info().stage = stage.id;
  player.Info().progress = stage.progress;
  int& best = player.One<character_statistic_info>().stage_progress;
  best = std::max(best, stage.progress);
}

/// A wave's size is drawn from the lower bound up to but not including the upper one, unless they are equal.
int LargestWave(const Request& request, int stage_id) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(stage_id);
  if (!stage) return 0;
  const auto [least, most] = DataParserHelper::getRangeFromString(stage->monster_number);
  return static_cast<int>(most) - (least < most ? 1 : 0);
}

blessing_quest& BlessingQuest(Request& request, Player me) {
  auto quest = request.store.Shared<blessing_quest>(me.Id());
  if (quest.empty()) {
    // Nothing was fought before the character's first level.
    const auto fresh = MakeRef<blessing_quest>();
    fresh->since = me.Info().create_time;
    quest.Add(fresh);
  }
  return *quest.First();
}

/// The client counts its kills again from nothing, and may ask for a blessing again.
void StartBlessingQuestAgain(Request& request, Player me) {
  blessing_quest& quest = BlessingQuest(request, me);
  quest.battles = quest.rolled_stage_id = 0;
  quest.levels = 1;
  quest.since = request.now.ToString(kPrecise);
  quest.largest_wave = LargestWave(request, me.Info().stage);
}

/// Whether the client's kills since the quest began may have reached the stage's monsters-to-kill: a wave brings no
/// more kills than the largest, and every monster but those of the wave then under way was placed since, each at least
/// 0.2 s after the last, however the waves and their wins fell.
bool MayHaveKilled(const Request& request, const blessing_quest& quest, int stage_id, int kills) {
  const std::int64_t wave = std::max(quest.largest_wave, LargestWave(request, stage_id));
  const std::optional<DateTime> since = DateTime::TryParse(quest.since);
  // A beginning unknown, or after now as the clock was set back, bounds nothing.
  if (kills <= 0 || wave <= 0 || !since || *since > request.now) return true;
  const TimeSpan elapsed = request.now - *since;
  const std::int64_t openings = elapsed.Ticks() / kLevelOpening.Ticks();
  const std::int64_t placed = 1 + elapsed.Ticks() / kPlacementSpacing.Ticks();
  return (quest.battles + quest.levels + openings) * wave >= kills && quest.levels * wave + placed >= kills;
}

/// Refuses a group win sooner than monsters could have come for it.
void PaceGroupWin(Request& request, Player me) {
  auto pace = request.store.Shared<group_win_pace>(me.Id());
  if (pace.empty()) pace.Add(MakeRef<group_win_pace>());
  std::string& kept = pace.First()->due;
  DateTime due = DateTime::TryParse(kept).value_or(request.now);
  // Further ahead than any pace leaves it, the clock has been set back.
  if (due - request.now > kGroupWinTolerance + kPlacementSpacing) due = request.now;
  Require(request.now >= due - kGroupWinTolerance, "The next group of monsters hasn't come yet.");
  kept = (std::max(due, request.now) + kPlacementSpacing).ToString(kPrecise);
}

void WinGroup(Request& request, Player me, const stage_config& stage) {
  Require(stage.progress <= me.One<character_statistic_info>().stage_progress, "You haven't reached that stage.");
  PaceGroupWin(request, me);
  MoveTo(me, stage);
  const GroupPay pay = StageGroupPay(request, me, stage);
  me.Give(ENUM_CONDITION_EXP, pay.exp, "normal_time");
  me.Give(ENUM_CONDITION_GOLD, pay.gold, "normal_time");
  if (Random::Range(0, stage.interval * kGroupsPerMinute) == 0)
    DropEquipment(request, me, stage.equip_loot, "normal_time");
}

/// The bosses that the stage panel lets the player challenge: from the current stage to its segment's boss stage, and
/// none once the current and the furthest stage are both the life's last.
bool MayChallengeBoss(Request& request, Player me, int progress) {
  const int last = request.tables.s_battle_setting->max_stage_level;
  const int reached = me.One<character_statistic_info>().stage_progress;
  if (reached >= last && me.Info().progress >= last) return false;
  const int current = std::max(me.Info().progress, 1);
  const int segment_end = current % kBossSegment == 0 ? current : kBossSegment * (current / kBossSegment + 1);
  return current <= progress && progress <= segment_end;
}

/// A boss pays once, and only one that the player may challenge now. One that fell before, fought again by a player
/// gone back behind the furthest stage reached, pays nothing more (its sweep does), but still leads on: it is the only
/// way back up to that stage.
void WinBoss(Request& request, Player me, const stage_config& stage) {
  Require(MayChallengeBoss(request, me, stage.progress), "That boss can't be challenged from where you stand.");
  const auto boss = Require(request.tables.dict_boss_config.Get(stage.bossid), "That stage has no boss.");
  if (!BossHasFallen(request, me, stage.progress)) GiveBossRewards(request, me, *boss, "normal_boss");
  const bool spent = me.Info().stage_buff > 0;
  const int left = me.Info().stage;
  me.Info().stage_buff = 0;
  me.One<character_statistic_info>().current_level_death_count = 0;
  const Ref<stage_config> next = request.tables.dict_stage_config.Find([&](const stage_config& row) {
    return row.type_enum == static_cast<int>(StageKind::Singleplay) && row.reborn == stage.reborn &&
           row.progress == stage.progress + 1;
  });
  MoveTo(me, next ? *next : stage);
  // The client counts its kills again once the blessing is spent on the boss, and on another stage that a won level
  // leads to, blessed or not.
  if (spent || me.Info().stage != left) StartBlessingQuestAgain(request, me);
}

/// Each life has a campaign of its own, and a reborn player starts it from its first stage, where the client counts
/// its kills for the blessing from nothing.
void StartLifesCampaign(Request& request, Player me) {
  const int reborn = me.Info().reborn;
  const auto is_first = [&](const stage_config& row) {
    return row.type_enum == static_cast<int>(StageKind::Singleplay) && row.reborn == reborn && row.progress == 1;
  };
  const Ref<stage_config> first =
      Require(request.tables.dict_stage_config.Find(is_first), "That life has no campaign.");
  me.One<character_statistic_info>().stage_progress = 0;
  MoveTo(me, *first);
  me.Info().stage_buff = 0;
  me.One<character_statistic_info>().current_level_death_count = 0;
  StartBlessingQuestAgain(request, me);
}

void EndCampaignBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  const Player me = request.Me();
  Require(stage.reborn == me.Info().reborn, "That stage belongs to another life.");
  const bool reached = stage.progress <= me.One<character_statistic_info>().stage_progress;
  if (!report.won) {
    // A fight is lost only where it may be fought: on a stage reached, or against a boss that the panel offers.
    Require(reached || MayChallengeBoss(request, me, stage.progress), "You haven't reached that stage.");
    ++me.One<character_statistic_info>().current_level_death_count;
  } else if (report.extra_result == "isBoss") {
    return WinBoss(request, me, stage);
  } else {
    WinGroup(request, me, stage);
  }
  blessing_quest& quest = BlessingQuest(request, me);
  ++quest.battles;
  // A boss fought ahead of the stages reached brings none of its stage's waves.
  if (reached) quest.largest_wave = std::max(quest.largest_wave, LargestWave(request, stage.id));
}

const stage_config& StageOf(Request& request, int stage_id) {
  return *Require(request.tables.dict_stage_config.Get(stage_id), "There is no such stage.");
}

const BattleRules& RulesOf(Request& request, const stage_config& stage) {
  const auto rules = request.features.battles.find(static_cast<StageKind>(stage.type_enum));
  Require(rules != request.features.battles.end(), "This server holds no such battles.");
  return rules->second;
}

void StartBattle(Request& request, int stage_id, int /*is_boss*/, const std::string& battle_arg) {
  const stage_config& stage = StageOf(request, stage_id);
  const BattleRules& rules = RulesOf(request, stage);
  if (rules.start) rules.start(request, stage, battle_arg);
  if (!rules.ends_follow_start) return;
  auto started = request.store.Shared<started_battle>(request.Me().Id());
  if (started.empty()) started.Add(MakeRef<started_battle>());
  started.First()->stage_id = stage.id;
  started.First()->battle_arg = battle_arg;
}

/// Uses up the start that the end follows, and gives its argument.
std::string TakeStart(Request& request, const stage_config& stage) {
  auto started = request.store.Shared<started_battle>(request.Me().Id());
  Require(!started.empty() && started.First()->stage_id == stage.id,
          "That fight was never started, so it brings nothing.");
  started.First()->stage_id = 0;
  return std::exchange(started.First()->battle_arg, "");
}

void EndBattle(Request& request, int stage_id, int result, int /*next_stage_id*/, const std::string& log,
               const std::string& extra_result) {
  constexpr int kWin = 1;
  const stage_config& stage = StageOf(request, stage_id);
  const BattleRules& rules = RulesOf(request, stage);
  BattleReport report{.won = result == kWin, .result = result, .extra_result = extra_result, .log = log};
  if (rules.ends_follow_start) report.battle_arg = TakeStart(request, stage);
  rules.end(request, stage, report);
}

/// Rolled once a visit to a stage, when its monsters-to-kill may have fallen; asked again on that stage, as a retry
/// after a lost reply or a client started anew, it answers the blessing already rolled.
void StageBuffActive(Request& request) {
  const Player me = request.Me();
  character_info& info = me.Info();
  const auto covers = [&](const stage_buff_config& row) {
    return row.stage_id_min <= info.stage && info.stage <= row.stage_id_max;
  };
  const auto quest = Require(request.tables.dict_stage_buff_config.Find(covers), "This stage grants no blessing.");
  blessing_quest& visit = BlessingQuest(request, me);
  if (visit.rolled_stage_id == info.stage) return request.SendMine<character_info>();
  Require(MayHaveKilled(request, visit, info.stage, quest->monster_kill),
          "Defeat more of this stage's monsters to earn its blessing.");
  StartBlessingQuestAgain(request, me);
  visit.rolled_stage_id = info.stage;
  // Each blessing replaces the choice so far with the chance of its share of the weights so far.
  info.stage_buff = 0;
  int weights = 0;
  for (const id_and_num& blessing : DataParserHelper::getIdAndNumsFromString(quest->buff_roll)) {
    weights += static_cast<int>(blessing.num);
    if (Random::Range(0, weights) < blessing.num) info.stage_buff = blessing.id;
  }
}

void StageBuffReset(Request& request) {
  const Player me = request.Me();
  me.Info().stage_buff = 0;
  StartBlessingQuestAgain(request, me);
}

/// A cutscene pays once its stage has been reached, where it plays or the stage's panel plays it again; watching it
/// again gives nothing.
void CutsceneComplete(Request& request, int id) {
  const Player me = request.Me();
  const auto cutscene = Require(request.tables.dict_cutscene_config.Get(id), "There is no such cutscene.");
  if (me.Rows<cutscene_info>().Find(&cutscene_info::cutscene_id, id)) return;
  Require(cutscene->stage_progress <= me.One<character_statistic_info>().stage_progress,
          "You haven't reached that scene yet.");
  cutscene_info& seen = me.Add<cutscene_info>();
  seen.cutscene_id = id;
  seen.finish_time = request.now.ToString();
  me.Give(cutscene->award);
}

}  // namespace

bool BossHasFallen(const Request& request, Player player, int progress) {
  const int last = request.tables.s_battle_setting->max_stage_level;
  const int reached = player.One<character_statistic_info>().stage_progress;
  return progress < reached || (reached >= last && progress >= last);
}

GroupPay StageGroupPay(const Request& request, Player player, const stage_config& stage) {
  double rate = 100;
  for (const Ref<pet_info>& pet : player.Rows<pet_info>()) {
    if (pet->slot >= 1 && pet->gold_effect_rate > 0) rate += pet->gold_effect_rate;
  }
  const int gold = static_cast<int>(std::ceil(rate * stage.gold / 100));
  return {.exp = WithResearch(request, player, stage.exp, kExpResearch),
          .gold = WithResearch(request, player, gold, kGoldResearch)};
}

bool DropEquipment(Request& request, Player player, int loot_id, IncomeSource source) {
  const equip_loot_config& loot =
      *Require(request.tables.dict_equip_loot_config.Get(loot_id), "There is no such loot.");
  const auto& settings = player.One<character_setting_info>();
  const std::array sells{settings.sell_rare_1, settings.sell_rare_2, settings.sell_rare_3, settings.sell_rare_4,
                         settings.sell_rare_5};
  const std::array prices{loot.fullbag_sell_rare_1, loot.fullbag_sell_rare_2, loot.fullbag_sell_rare_3,
                          loot.fullbag_sell_rare_4, loot.fullbag_sell_rare_5};
  const int quality = RollQuality(loot);
  // No mark sells a piece past Orange (a boss's Mythic), and a full bag sells it at Orange's price.
  const int kinds = static_cast<int>(sells.size());
  const bool is_sold = (quality <= kinds && sells.at(quality - 1) > 0) || player.IsEquipmentBagFull();
  if (is_sold) {
    player.Give(ENUM_CONDITION_GOLD, prices.at(std::min(quality, kinds) - 1), source);
  } else {
    player.Give(EquipmentFor(request, player, 0, quality), 1, source);
  }
  return !is_sold;
}

void GiveBossRewards(Request& request, Player player, const boss_config& boss, IncomeSource source) {
  player.Give(ENUM_CONDITION_EXP, boss.exp, source);
  player.Give(ENUM_CONDITION_GOLD, boss.gold, source);
  player.GiveRolled(boss.loot, source);
  if (boss.equip_loot > 0 && Random::Value() <= boss.equip_loot_rate) {
    DropEquipment(request, player, boss.equip_loot, source);
  }
}

void RegisterCampaign(Features& features) {
  features.on_delete_character.push_back([](Request& request, Player gone) {
    request.store.DropShared<started_battle>(gone.Id());
    request.store.DropShared<group_win_pace>(gone.Id());
    request.store.DropShared<blessing_quest>(gone.Id());
  });
  features.On("StartBattle", StartBattle);
  features.On("EndBattle", EndBattle);
  features.On("StageBuffActive", StageBuffActive);
  features.On("StageBuffReset", StageBuffReset);
  features.On("CutsceneComplete", CutsceneComplete);
  features.battles[StageKind::Singleplay].end = EndCampaignBattle;
  features.on_reborn.push_back(StartLifesCampaign);
  // The record of its making keeps only the second, which would count up to one more for its first opening.
  features.on_new_character.push_back([](Request& request, Player player) {
    if (player.Info().account_id != 0) BlessingQuest(request, player).since = request.now.ToString(kPrecise);
  });
}

}  // namespace tavu::server

// Friends, chat, the guild, the tower, the market, the maze and the rankings.
#include <algorithm>
#include <optional>

#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/campaign/elite_gathering.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/social/friend_rules.h"
#include "game/tips/tip_conditions.h"
#include "shell/time_manager.h"

namespace tavu::tips {
namespace {

using DataManager::my_character_id;
using TimeManager::Now;
using TimeManager::ParseTime;

enum Guide { kTowerGuide = 7, kMazeGuide = 14 };
/// The three best of each ranking can be admired, under the numbers from these on.
enum FirstAdmired { kPrestigeFirst = 1, kLadderFirst = 4, kArenaFirst = 7 };
// This is both the usual length of a ranking and the distance between the starts above, so the
// numbers 1 to 3, 4 to 6 and 7 to 9 don't overlap. A larger value would make one ranking run into
// the next.
constexpr int kAdmiredPerRanking = 3;

bool HasFriendRequest(const Tip& tip) {
  return Any(AllRows(Store().dict_friends_info_arr),
             [&](const friends_info& row) { return IsFriendRequest(row, tip.arg1); });
}

bool HasGift(const Tip& tip) {
  // The first argument is matched with the my_character_id of the gift's row, the same field that
  // AddArg1Tips hands over, and the second with the gift's type. Once taken is no longer 0, the
  // gift stops counting.
  return Any(Store().my_friends_gift_log_info_arr, [&](const friends_gift_log_info& gift) {
    return gift.my_character_id == tip.arg1 && gift.type == tip.arg2 && gift.taken == 0;
  });
}

bool HasUnreadChat(const Tip& tip) {
  return !UIFeatureFriend::CheckHaveIsShield(tip.arg1) &&
         Any(Store().my_chat_recent_info_arr, [&](const chat_recent_info& chat) {
           if (chat.target_id != tip.arg1) return false;
           const auto active = DateTime::TryParse(chat.activetime);
           const auto read = DateTime::TryParse(chat.readtime);
           // Both times must parse, or the chat counts as read. Activity has to be more than one
           // tick later than the reading, so equal times or a difference of a single tick leave
           // the dot dark.
           return active && read && (*active - *read).Ticks() > 1;
         });
}

bool HasApplication(const Tip& tip) {
  return Any(Store().my_guild_received_application_info_arr, &guild_received_application_info::character_id, tip.arg1);
}

bool HasDonation(const Tip&) {
  return Any(Store().my_guild_request_info_arr, [](const guild_request_info& request) {
    // The list can hold requests of other characters too, so the row's owner is compared before
    // its progress counts.
    return request.character_id == my_character_id() && request.current > 0;
  });
}

/// The first moment at which one of the rows' ends lies behind the game's clock, which these dots ask for; empty when
/// no end is still to come. A row whose end doesn't read has none.
template <class Rows, class EndOf>
std::optional<DateTime> FirstPassed(const Rows& rows, EndOf end_of) {
  std::optional<DateTime> first;
  // The clock is read once, so that the rows are measured against the same moment.
  const DateTime now = Now();
  for (const auto& row : rows) {
    const std::optional<DateTime> end = end_of(*row);
    // An end equal to now still counts as to come, because the tests of these dots compare
    // strictly and don't hold yet at that instant.
    if (end && *end >= now && (!first || *end < *first)) first = end;
  }
  // The tests ask for a clock strictly past the end, so the end itself would be too early by the
  // smallest step. With now at 100 and ends at 90, 130 and 120, the 90 is passed over, 120
  // replaces 130, and the result is 121.
  if (first) *first = *first + TimeSpan(1);
  return first;
}

// It gives both arms of the conditionals below the same type, so that a row to be left out simply
// has no end.
std::optional<DateTime> NoEnd() { return std::nullopt; }

std::optional<DateTime> DonationTimesOut() {
  return FirstPassed(Store().my_guild_request_info_arr, [](const guild_request_info& request) {
    // This owner filter has to match the one in HasDonationTimedOut. Otherwise another character's
    // request could set a moment at which the dot doesn't change.
    return request.character_id == my_character_id() ? DateTime::TryParse(request.end_time) : NoEnd();
  });
}

std::optional<DateTime> TrainingAwardComes() {
  return FirstPassed(Store().my_guild_train_award_info_arr,
                     [](const guild_train_award_info& award) { return DateTime::TryParse(award.end_time); });
}

std::optional<DateTime> TrainingEnds() {
  return FirstPassed(Store().my_guild_train_info_arr, [](const guild_train_info& training) {
    const std::optional<DateTime> start = DateTime::TryParse(training.start_time);
    // The row stores a start and a length in minutes, not an end: a start at 10:00 with a duration
    // of 90 ends at 11:30. IsTrainingDone works out the same sum, and the two must stay in step.
    return start ? std::optional(start->AddMinutes(training.duration)) : NoEnd();
  });
}

bool HasDonationTimedOut(const Tip&) {
  return Any(Store().my_guild_request_info_arr, [](const guild_request_info& request) {
    const auto end = DateTime::TryParse(request.end_time);
    // A request whose end doesn't parse is not taken as timed out, in line with DonationTimesOut,
    // which finds no moment for it.
    return request.character_id == my_character_id() && end && *end < Now();
  });
}

bool HasTrainingAward(const Tip&) {
  return Any(Store().my_guild_train_award_info_arr, [](const guild_train_award_info& award) {
    // An empty end_time is turned away before ParseTime sees it.
    return !award.end_time.empty() && Now() > ParseTime(award.end_time);
  });
}

bool IsTrainingDone(const Tip&) {
  return Any(Store().my_guild_train_info_arr, [](const guild_train_info& training) {
    return Now() > ParseTime(training.start_time).AddMinutes(training.duration);
  });
}

Ref<guild_tech_info> GuildTech(const guild_tech_config& row) {
  // The result is null when the guild has no row for the skill yet; the callers have to cover that
  // case.
  return Store().my_guild_tech_info_arr.Find(&guild_tech_info::skill_id, row.skill_id);
}

/// The guild's next step of a tech, for a leader or co-leader. The cell turns away a step that the guild's funds don't
/// cover without asking the server, and the dot is read when the cell closes: lit before the funds are there, it would
/// be spent on a step that no tap can take.
bool CanResearchGuildTech(const Tip& tip) {
  constexpr int kLowestPlaceToResearch = 5;
  const Ref<guild_member_info> me = UIFeatureGuild::GetMyGuildDetail();
  const Ref<guild_tech_config> row = Tables().dict_guild_tech_config.Get(tip.arg1);
  // A missing member row, a place below 5 or an unknown tech row ends the test here, before me,
  // row or the guild's own row is relied on.
  if (!me || me->place < kLowestPlaceToResearch || !row) return false;
  const Ref<guild_tech_info> tech = GuildTech(*row);
  const guild_info& guild = *Store().my_guild_info;
  // A tech without a row counts as level 0, so its row for level 1 is the one that can light; at
  // level 3 it is the row for level 4. The table keeps condition and cost as text, and both must
  // be numbers, as value() has no fallback.
  return row->skill_level == (tech ? tech->skill_level : 0) + 1 && guild.level >= TryParseInt(row->condition).value() &&
         guild.money >= TryParseInt(row->cost).value();
}

bool IsGuildTechAtLevel(const Tip& tip) {
  const Ref<guild_tech_config> row = Tables().dict_guild_tech_config.Get(tip.arg1);
  const Ref<guild_tech_info> tech = row ? GuildTech(*row) : nullptr;
  // The match is exact: a row for level 2 lights while the tech stands at 2 and goes dark once it
  // reaches 3, where the next row takes over.
  return tech && tech->skill_level == row->skill_level;
}

bool CanClaimGuildStageTask(const Tip&) {
  return UIFeatureGuild::DailyCompletedStageTaskID() > 0 && !UIFeatureGuild::IsCompletedDailyStageTaskID();
}

bool HasGuildBattleLog(const Tip& tip) {
  // It is enough that the log is there. That the player was the target is settled earlier, by the
  // filter in FirstArguments that picks the candidates.
  return Any(Store().my_guild_battle_log_info_arr, &guild_battle_log_info::id, tip.arg1);
}

bool HasPrestigeLog(const Tip& tip) {
  // As with guild battles, the choice of logs, here those with the player as target and result 1,
  // is made in FirstArguments and not repeated.
  return Any(Store().my_prestige_battle_log_info_arr, &prestige_battle_log_info::id, tip.arg1);
}

Ref<sky_tower_config> TowerStage(int level, int subLevel) {
  return Tables().dict_sky_tower_config.Find(
      [&](const sky_tower_config& row) { return row.tower_level == level && row.sub_level == subLevel; });
}

bool IsTowerLevelOpen(const Tip& tip) {
  const Ref<sky_tower_config> first = TowerStage(tip.arg1, 1);
  // A tower level is judged by its first sub-level. The comparison is strict: an unlock_stage of
  // 20 needs a progress of 21, since a progress of 20 is not yet past it.
  return IsPastGuide(kTowerGuide) && first && first->unlock_stage < Value(ENUM_CONDITION_CURRENT_PROGRESS);
}

bool CanClaimTowerTask(const Tip& tip) {
  const Ref<sky_tower_config> stage = TowerStage(tip.arg1, tip.arg2);
  // Progress is counted in sub-levels of the given tower level: with a progress of 3, the tasks of
  // sub-levels 1 to 3 can light and that of 4 can't. The stage is tested first, as its task_id is
  // read next.
  return stage && !UIFeatureArena::CheckTaskFinished(stage->task_id) &&
         tip.arg2 <= UIFeatureArena::GetTowerProgress(tip.arg1);
}

bool IsMarketChestFull(const Tip&) {
  return Value(ENUM_CONDITION_MARKET_CHEST_COUNT) >= Tables().s_market_setting->chest_max;
}

bool IsGatheringFull(const Tip& tip) {
  // IsTimeOut needs somewhere to put the progress; the value isn't used here.
  int progress = 0;
  return Any(Store().my_elite_stage_info_arr, &elite_stage_info::stage_id, tip.arg1) &&
         UIFeatureEliteStage::IsTimeOut(tip.arg1, progress);
}

bool IsWorldBossAlive(const Tip&) {
  const Ref<world_boss_config> boss = UIFeatureWorldBoss::GetCurrentStartWorldBoss();
  // With no boss started there is no id to look up, so a null state stands for both that case and
  // a boss without a row.
  const Ref<world_boss_info> state = boss ? Store().dict_world_boss_info.Get(boss->id) : nullptr;
  return state && state->hp_left > 0;
}

bool WasPlundered(const Tip& tip) {
  return IsPastGuide(kMazeGuide) && Any(AllRows(Store().dict_rob_result_info_arr), [&](const rob_result_info& raid) {
           return raid.id == tip.arg1 && raid.target_id == my_character_id();
         });
}

bool CanClaimMazeTask(const Tip& tip) {
  return std::ranges::any_of(UIFeatureActivity::GetMazeProTask(), [&](const Ref<Quest>& task) {
    return task->Id == tip.arg1 && task->Completed() && !task->Rewarded();
  });
}

/// `ranked` is how many the ranking has.
bool CanAdmire(int target, FirstAdmired first, int ranked = kAdmiredPerRanking) {
  // The upper bound is exclusive: a first of 7 with 2 ranked accepts 7 and 8 and refuses 9. With 0
  // ranked nothing passes.
  if (target < first || target >= first + ranked) return false;
  const Ref<character_daily_info> today = Store().my_character_daily_info;
  // prestige_admire lists the numbers admired today, separated by commas, for the three rankings
  // together; that is why their numbers must differ. With "1,4", target 4 is refused and 5 passes.
  // Without a row for today nothing has been admired yet.
  return !today || std::ranges::none_of(Split(today->prestige_admire, ','),
                                        [&](const std::string& id) { return ParseInt(id) == target; });
}

bool CanAdmireInArena(const Tip& tip) {
  const int ranked = TD::val.Get(kArenaTopNumKey);
  // A shorter arena ranking narrows the numbers that can light, while one of more than three
  // darkens the arena's tips altogether. FirstArguments offers 7 to 9, so numbers beyond that have
  // no node.
  return ranked <= kAdmiredPerRanking && CanAdmire(tip.arg1, kArenaFirst, ranked);
}

}  // namespace

// An entry holds the gates, the test and, for four of the guild's types, a function that gives the
// moment at which the clock alone changes the answer. A new test that compares with Now() needs
// such a function too if its dot is to turn without other news. Entries with {} bring no test of
// their own.
Conditions SocialConditions() {
  constexpr auto town = GATE(MAIN_TOWN);
  const std::vector admiring = {town, GATE(INTERSERIVE_LEADBOARD), GATE(INTERSERIVE_ADMIRE)};
  return {
      {TIPS_FRIEND_REQUEST, {{town, GATE(FRIEND)}, HasFriendRequest}},
      {TIPS_GIFT, {{town, GATE(FRIEND)}, HasGift}},
      {TIPS_CHAT, {{GATE(CHAT), GATE(PRIVATE_CHAT)}, HasUnreadChat}},

      {TIPS_GUILD_APPLICATION, {{town, GATE(GUILD)}, HasApplication}},
      {TIPS_GUILD_JOIN, {{town, GATE(GUILD)}, {}}},
      {TIPS_GUILD_BATTLE_STAT, {{town, GATE(GUILD)}, {}}},
      {TIPS_GUILD_PET_DONATE, {{town, GATE(GUILD), GATE(GUILD_DONATE)}, HasDonation}},
      {TIPS_GUILD_DONATE_TIMEOUT, {{town, GATE(GUILD_DONATE)}, HasDonationTimedOut, DonationTimesOut}},
      {TIPS_GUILD_TRAIN_AWARD, {{town}, HasTrainingAward, TrainingAwardComes}},
      {TIPS_GUILD_TRAIN_COMPELTE, {{town}, IsTrainingDone, TrainingEnds}},
      {TIPS_GUILD_TECH_OPERATION, {{town, GATE(GUILD_TECH)}, CanResearchGuildTech}},
      {TIPS_GUILD_TECH_UNLOCK, {{town, GATE(GUILD_TECH)}, IsGuildTechAtLevel}},
      {TIPS_GUILD_STAGE_TASK, {{town, GATE(GUILD_STAGE)}, CanClaimGuildStageTask}},
      {TIPS_GUILD_STAGE_WISH, {{town, GATE(GUILD_STAGE)}, {}}},
      {TIPS_GUILD_BATTLE_COUNT,
       {{town, GATE(GUILD), GATE(GUILD_BATTLE)},
        [](const Tip&) { return CanChallengeInGuildBattle(); },
        UIFeatureGuild::GuildBattleFoughtUntil}},
      {TIPS_GUILD_BATTLE_LOG, {{GATE(GUILD_BATTLE)}, HasGuildBattleLog}},

      {TIPS_SKYTOWER, {{town, GATE(TOWER)}, IsTowerLevelOpen}},
      {TIPS_SKYTOWER_TASK, {{town, GATE(TOWER)}, CanClaimTowerTask}},
      {TIPS_MARKET, {{town, GATE(MARKET)}, IsMarketChestFull}},
      {TIPS_ELITE_FULL, {{town}, IsGatheringFull}},
      {TIPS_WOLRD_BOSS, {{town, GATE(WORLD_BOSS)}, IsWorldBossAlive}},
      {TIPS_MAZE_DEFENCE,
       {{GATE(MAZE), GATE(MAZE_DEFENCE)}, [](const Tip&) { return UIFeaturePlunder::CheckHaveEmptyDefensiveUnit(); }}},
      {TIPS_MAZE_DEFENCE_RECORD, {{GATE(MAZE), GATE(MAZE_DEFENCE)}, WasPlundered}},
      {TIPS_MAZE_PRO_TASK, {{GATE(MAZE)}, CanClaimMazeTask}},

      {TIPS_LEADERBOARD, {{town, GATE(LADDER)}, [](const Tip& tip) { return tip.arg1 > 0; }}},
      {TIPS_PRESTIGE_FAILED_LOG, {{GATE(PRESTIGE)}, HasPrestigeLog}},
      {TIPS_ADMIRE_LADDER, {admiring, [](const Tip& tip) { return CanAdmire(tip.arg1, kLadderFirst); }}},
      {TIPS_ADMIRE_ARENA, {admiring, CanAdmireInArena}},
      {TIPS_ADMIRE_PRESTIGE,
       {{town, GATE(PRESTIGE)}, [](const Tip& tip) { return CanAdmire(tip.arg1, kPrestigeFirst); }}},
  };
}

}  // namespace tavu::tips

// Activity quests: claims, exchanges, purchases and lottery draws within an activity's period, and the progress they
// bring.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/activity_window.h"
#include "data/wire/task_type.h"
#include "engine/core/date_time.h"
#include "server/core/features.h"
#include "server/features/activity/activity.h"

namespace tavu::server {
namespace {

// The catalog of the event itself; the catalogs 11 to 17 below are the tabs of its seven days,
// tied to it by their `parent`.
constexpr int kSevenDayCatalog = 2;
constexpr int kFirstDayCatalog = 11, kLastDayCatalog = 17;
constexpr int kSevenDayPoints = ENUM_CONDITION_ACITIVITY_7_POINT;
constexpr int kDailyPurchase = ENUM_TASK_TYPE_DAILY_PURCHASE;
constexpr int kLottery = 15;
constexpr std::string_view kLotteryIncome = "happy_roll_income";
using enum ActivityWindow::Kind;

/// An activity's time as a date; a row that counts from the server's opening counts from the character's server's.
std::string AbsoluteTime(Request& request, Player me, const activity_config& row, const std::string& time) {
  // The row's time is already a date and is returned as it stands.
  if (row.use_server_global_time <= 0) return time;
  const Ref<server_config> server = request.tables.dict_server_config.Get(me.Info().server_id);
  const auto opening = server ? DateTime::TryParse(server->open_time) : std::nullopt;
  const auto offset = DateTime::TryParse(time);
  // The row's time is an offset written as a date, with 2000-01-01 as zero. For a server opened on
  // 10 May at 09:00, 2000-01-03 00:00 means 12 May 00:00, as the opening's time of day is dropped.
  // An unknown server or a time that doesn't parse gives an empty text.
  return opening && offset ? (opening->Date() + (*offset - DateTime(2000, 1, 1))).ToString() : std::string();
}

struct Window {
  // Stays false for a kind of activity that has no window here; such an activity counts as not
  // running.
  bool known = false;
  DateTime start, end;
};

Window WindowOf(Request& request, Player me, const activity_config& row) {
  // Each character has its own window, `count_down` minutes long from its creation.
  if (row.use_count_down == kFromCreation) {
    const DateTime start = DateTime::Parse(me.Info().create_time);
    return {true, start, start.AddMinutes(row.count_down)};
  }
  if (row.use_count_down != kFixed && row.use_count_down != kFixedWithCountdown) return {};
  return {true, DateTime::Parse(AbsoluteTime(request, me, row, row.starttime)),
          DateTime::Parse(AbsoluteTime(request, me, row, row.expiretime))};
}

void RequireRunning(Request& request, Player me, const activity_config& row) {
  // Both ends are excluded: at the very start or the very end the activity is not running.
  // `IsRunning` makes the same test without refusing, so the two must change together.
  const Window window = WindowOf(request, me, row);
  Require(window.known, "That activity isn't on.");
  Require(window.start < request.now, "That activity hasn't begun yet.");
  Require(request.now < window.end, "That activity is over.");
}

bool IsRunning(Request& request, Player me, const activity_config& row) {
  const Window window = WindowOf(request, me, row);
  return window.known && window.start < request.now && request.now < window.end;
}

/// The records of an activity count for the period that ends at its expiry.
std::string PeriodOf(Request& request, Player me, const activity_config& row) {
  // The text itself is the key, so an activity run again with another expiry starts with fresh
  // records, and the old ones no longer match.
  return AbsoluteTime(request, me, row, row.expiretime);
}

// Adds a record when the period has none, even if the caller only wants to read it. The reference
// is to the character's own row, so edits through it are saved.
activity_progress_info& ProgressOf(Request& request, Player me, const activity_config& row) {
  const std::string period = PeriodOf(request, me, row);
  if (const Ref<activity_progress_info> record = me.Rows<activity_progress_info>().Find(
          [&](const activity_progress_info& r) { return r.activity_id == row.id && r.end_time == period; })) {
    return *record;
  }
  activity_progress_info& added = me.Add<activity_progress_info>();
  added.activity_id = row.id;
  added.end_time = period;
  added.last_time = request.now.ToString();
  return added;
}

/// The seven-day event that a day's tab belongs to, or the activity itself.
Ref<activity_config> EventOf(Request& request, const activity_config& row) {
  // Null for any activity that is not a day's tab, and for a tab whose parent is missing or of
  // another catalog; the caller then leaves out the event's window and bar.
  if (row.catalog >= kFirstDayCatalog && row.catalog <= kLastDayCatalog) {
    const Ref<activity_config> event = request.tables.dict_activity_config.Get(row.parent);
    if (event && event->catalog == kSevenDayCatalog) return event;
  }
  return nullptr;
}

/// A draw uses up the progress that it needs; its prize is rolled from the chest that the award names.
void DrawLottery(Request& request, Player me, const activity_config& activity, const activity_quest_config& quest) {
  activity_progress_info& progress = ProgressOf(request, me, activity);
  // `ActivityQuestCommit` has checked that the progress covers this. What is left over counts for
  // the next draw: 250 with a need of 100 leaves 150.
  progress.progress -= quest.activity_progress;
  progress.last_time = request.now.ToString();
  const std::vector<id_and_num>& award = DataParserHelper::getIdAndNumsFromString(quest.award);
  // Only the award's first entry is looked up as a chest.
  const Ref<chest_config> chest = award.empty() ? nullptr : request.tables.dict_chest_config.Get(award.front().id);
  // The chest's loot replaces the award; without a chest the award is given as written.
  if (chest) return me.GiveRolled(chest->loot, kLotteryIncome);
  me.Give(quest.award, kLotteryIncome);
}

// All the checks come first, then the payment, then the record and the award. The count is raised
// before the lottery branch returns, so draws use up the quest's limit as well.
void ActivityQuestCommit(Request& request, int activity_quest_id) {
  const Player me = request.Me();
  const Ref<activity_quest_config> quest =
      Require(request.tables.dict_activity_quest_config.Get(activity_quest_id), "There is no such offer.");
  const Ref<activity_config> activity =
      Require(request.tables.dict_activity_config.Get(quest->activity_id), "There is no such activity.");
  Require(quest->quest_type != kDailyPurchase, "That is bought in the shop.");
  RequireRunning(request, me, *activity);
  const Ref<activity_config> event = EventOf(request, *activity);
  // A day's tab can be claimed only while its event runs too.
  if (event) RequireRunning(request, me, *event);

  const std::string period = PeriodOf(request, me, *activity);
  Ref<activity_quest_info> record = me.Rows<activity_quest_info>().Find(
      [&](const activity_quest_info& r) { return r.activity_quest_id == quest->id && r.end_time == period; });
  // No record counts as 0 claims, so a limit of 3 lets counts 0, 1 and 2 through.
  Require((record ? record->complete_count : 0) < quest->limit, "You have already claimed this.");
  // A quest of points asks its condition too, as its cell enables the claim only when both hold.
  if (quest->activity_progress >= 1) {
    // The points are only compared here and stay; a lottery alone uses them up, in `DrawLottery`.
    Require(ProgressOf(request, me, *activity).progress >= quest->activity_progress, "Not enough points yet.");
  }
  // An empty text and "0" both mean that there is no condition.
  if (!quest->condition.empty() && quest->condition != "0") Require(me.Meets(quest->condition), "It isn't done yet.");
  if (!quest->cost.empty()) {
    // A trade's pieces are refused for a full bag rather than sold at once.
    me.RequireRoomFor(quest->award);
    me.Pay(quest->cost);
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(quest->cost)) {
      // Only the diamonds in the cost feed the lotteries. This comes before a draw takes its own
      // progress, so diamonds paid for a draw count towards the next one.
      if (entry.id == ENUM_CONDITION_DIAMOND) AddDiamondsSpent(request, me, entry.num);
    }
  }

  activity_quest_info& done = record ? *record : me.Add<activity_quest_info>();
  done.activity_id = activity->id;
  done.activity_quest_id = quest->id;
  done.end_time = period;
  // Copied onto the record so that `ForgetDailyQuests` can tell daily claims without looking up
  // the quest.
  done.is_daily = quest->is_daily;
  ++done.complete_count;
  done.commit_time = request.now.ToString();
  if (activity->type_enum == kLottery) return DrawLottery(request, me, *activity, *quest);
  me.Give(quest->award, "task_commit");
  // A day's points fill the event's bar.
  if (!event) return;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(quest->award)) {
    if (entry.id != kSevenDayPoints) continue;
    // The bar is the event's record, under the event's id and expiry, not the tab's. An award with
    // 20 of these points moves it on by 20.
    activity_progress_info& progress = ProgressOf(request, me, *event);
    progress.progress += entry.num;
    progress.last_time = request.now.ToString();
  }
}

void ForgetDailyQuests(Request&, Player player) {
  // Without its record a quest counts 0 claims again, so a daily one can be claimed anew within
  // the same period.
  player.Rows<activity_quest_info>().RemoveIf([](const activity_quest_info& record) { return record.is_daily > 0; });
}

/// The activities are sent again when the client's copy differs, with the player's progress in them.
void GetActivity(Request& request, const std::string& md5) {
  const Player me = request.Me();
  const ConfigPack texts = request.content.TextsAt(request.now);
  const ConfigPack::Table& table = texts.Get("dict_activity_config");
  if (md5 != table.digest) request.reply.SendText("activity_config", table.text);
  // Both lists are sent even if this request changes nothing in them.
  request.SendMine<activity_progress_info>();
  request.SendMine<activity_quest_info>();
  // The log is a shared list, which `Request::Finish` doesn't send by itself, so it goes into the
  // reply here.
  request.reply.SendAll(LuckyCatLog(request, me));
}

}  // namespace

void AddDiamondsSpent(Request& request, Player me, int num) {
  if (num <= 0) return;
  for (const Ref<activity_config>& row : request.tables.dict_activity_config) {
    // Every lottery that runs gets the full amount: 100 diamonds with two of them running add 100
    // to each.
    if (row->type_enum != kLottery || !IsRunning(request, me, *row)) continue;
    activity_progress_info& progress = ProgressOf(request, me, *row);
    progress.progress += num;
    progress.last_time = request.now.ToString();
  }
}

bool IsTaskActivityRunning(Request& request, Player me, int type_enum, int task_filter) {
  return request.tables.dict_activity_config.Find([&](const activity_config& row) {
    return row.type_enum == type_enum && row.task_filter == task_filter && IsRunning(request, me, row);
  }) != nullptr;
}

RecordList<luckcat_log_info> LuckyCatLog(Request& request, Player me) {
  // Keyed by the server's id, so all characters of a server open the same list.
  return request.store.Shared<luckcat_log_info>(me.Info().server_id);
}

void RegisterActivityQuests(Features& features) {
  features.On("ActivityQuestCommit", ActivityQuestCommit);
  features.On("GetActivity", GetActivity);
  // Runs through the new-day hook and not as an operation that a client can name.
  features.on_new_day.push_back(ForgetDailyQuests);
}

}  // namespace tavu::server

/*
 * Checks which activities, shortcut tasks, gifts and activity quests the rules list at a given
 * server time, and in what order. The tests use Bind to set up a player, the task table and the
 * claim records, add activity or quest rows, and compare the ids that come back. The tables, the
 * clock and the quest manager are shared state, so the rows mostly have ids of their own, and
 * sample rows that would show up in a list are overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/quests/quest.h"
#include "game/player/quests/quest_manager.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/activity/task_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureActivity;

constexpr int kCatalog = 99;

void At(std::string_view time) { TimeManager::SyncServerTime(std::string(time)); }

// Serves rows whose key is spelled Id, as it is for tasks; activity_config spells it id and needs
// the helper below.
template <class Row>
std::vector<int> Ids(const std::vector<Ref<Row>>& rows) {
  std::vector<int> ids;
  for (const Ref<Row>& row : rows) ids.push_back(row->Id);
  return ids;
}

std::vector<int> ActivityIds(const std::vector<Ref<activity_config>>& rows) {
  std::vector<int> ids;
  for (const Ref<activity_config>& row : rows) ids.push_back(row->id);
  return ids;
}

// Sets up a level 10 character created at noon on 10 June 2030, the moment from which count-down
// activities run. The task table is filled before QuestManager is initialised and the claim
// records are bound after it. Keep that order, so that the manager starts with its tasks in the
// table and the records arrive last.
void Bind(std::string_view tasks, std::string_view records = "[]") {
  InstallLocalPlayer();
  AddTableRows("task_config", tasks);
  BindReply({{"character_info", R"({"id": 1, "level": 10, "create_time": "2030-06-10 12:00:00"})"}});
  QuestManager::Instance().Init();
  BindReply({{"task_info", records}});
}

TEST(ActivityRules, AWindowOpensAfterItsStartAndHoldsAtItsEnd) {
  Bind("[]");
  // 901-903 fixed windows; 904 opens at creation for an hour, 905 for no time; 906 is of no kind.
  AddTableRows("activity_config", FormatText(R"([
      {{"id": 901, "catalog": {0}, "use_count_down": 0, "starttime": "2030-06-01 00:00:00",
        "visible_start_time": "2030-06-10 13:00:00", "visible_end_time": "2030-06-10 14:00:00"}},
      {{"id": 902, "catalog": {0}, "use_count_down": 2, "starttime": "2030-06-03 00:00:00",
        "visible_start_time": "2030-06-10 12:00:00", "visible_end_time": "2030-06-10 13:00:00"}},
      {{"id": 903, "catalog": {0}, "use_count_down": 0, "starttime": "2030-06-02 00:00:00",
        "expiretime": "2030-06-11 00:00:00",
        "visible_start_time": "2030-06-10 12:00:00", "visible_end_time": "2030-06-11 00:00:00"}},
      {{"id": 904, "catalog": {0}, "use_count_down": 1, "count_down": 60, "starttime": ""}},
      {{"id": 905, "catalog": {0}, "use_count_down": 1, "count_down": 0}},
      {{"id": 906, "catalog": {0}, "use_count_down": 3,
        "visible_start_time": "2030-06-01 00:00:00", "visible_end_time": "2031-01-01 00:00:00"}}])",
                                             kCatalog));
  struct Case {
    const char* now;
    std::vector<int> listed;
  };
  // Latest start first; 904 has no start and keeps its place.
  for (const Case& c : {Case{"2030-06-10 12:30:00", {902, 903, 904}}, Case{"2030-06-10 13:00:00", {902, 903, 904}},
                        Case{"2030-06-10 13:00:01", {903, 901}}, Case{"2030-06-10 14:00:01", {903}}}) {
    // A window excludes its start and includes its end. At 13:00:00 activity 902, which ends then,
    // is still listed and 901, which starts then, isn't; one second later 901 has come and 902 has
    // gone. 904 runs for 60 minutes from the creation at 12:00:00, so it too is last seen at
    // 13:00:00. 905 and 906 are in no expected list, although the visible window of 906 covers all
    // four times.
    At(c.now);
    EXPECT_EQ(ActivityIds(GetActivities(kCatalog)), c.listed) << c.now;
  }
  At("2030-06-10 13:30:00");
  // Both activities are inside their visible windows at 13:30, so the window alone doesn't make
  // one active.
  EXPECT_TRUE(CheckActivityIsActive(903));
  EXPECT_FALSE(CheckActivityIsActive(906));
}

TEST(ActivityRules, EqualStartsAreExchangedAndADaysRowsAreThoseOfItsParent) {
  Bind("[]");
  AddTableRows("activity_config", R"([
      {"id": 911, "catalog": 13, "parent": 9007, "starttime": "2030-07-01 00:00:00"},
      {"id": 912, "catalog": 13, "parent": 9008},
      {"id": 913, "catalog": 12, "parent": 9007},
      {"id": 914, "catalog": 13, "parent": 9007, "starttime": "2031-01-01 00:00:00"},
      {"id": 915, "catalog": 13, "parent": 9007, "starttime": "2030-07-02 00:00:00"}])");
  // Day 3 reads catalog 13 under parent 9007, which rules out 912 by its parent and 913 by its
  // catalog. The rows keep table order, so 914 comes before 915 although it starts later.
  EXPECT_EQ(ActivityIds(Get7DayActivityEachDay(9007, 3)), (std::vector{911, 914, 915})) << "started or not";
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  std::vector<Ref<activity_config>> rows{tables.dict_activity_config.Get(911), tables.dict_activity_config.Get(911),
                                         tables.dict_activity_config.Get(915)};
  // A copy can be given its own id without renaming the table's row 911. Its start stays equal to
  // that of 911, which is the case the sort is tested on.
  rows[1] = MakeRef<activity_config>(*rows[0]);
  rows[1]->id = 916;
  // The input is 911, 916, 915. Row 915 starts latest and moves to the front, and of the two equal
  // starts 916 ends up ahead of 911. A stable sort would give 915, 911, 916 and fail here.
  SortActivityListByActivityStartTime(rows);
  EXPECT_EQ(ActivityIds(rows), (std::vector{915, 916, 911})) << "the 1st, the 1st and the 2nd";
}

TEST(ActivityRules, TheLeftListKeepsRunningActivitiesShortcutsDueAndTheLastSevenDayGiftReached) {
  At("2030-06-12 12:00:00");
  // The first-week gifts 4001-4003 take the sample's places; 4004-4007 are the sample's own, not yet reached.
  // 9101-9103: plain shortcuts by order 2, 2, 1; 9104 a rewarded one; 9105 past its time; 9106 waits for 9104's
  // claim, 9107 for 9108's; 9108 is linked to the running activity 921 and claimed, 9109 to the ended 922.
  const auto task = [](int id, int type, int target, std::string_view more = "") {
    // The extra text lands after the defaults, so a field named in it appears twice in the object
    // and the later value has to win. The row of 9101 reads order 0 and then order 2, and the
    // expected list depends on the 2.
    return FormatText(R"({{"id": {0}, "type": {1}, "condition_type": 113, "condition_num": {2}, "level": 1,
        "pre_condition_task_id": 0, "ui_layer": 0, "ui_layer_arg": 0, "order": 0{3}}})",
                      id, type, target, more);
  };
  // The sample's own shortcuts become tasks of another kind.
  Bind("[" + task(9001, 99, 1) + "," + task(9011, 99, 1) + "," + task(9012, 99, 1) + "," +
           task(9101, 9, 99, R"(, "order": 2)") + "," + task(9102, 9, 99, R"(, "order": 2)") + "," +
           task(9103, 9, 99, R"(, "order": 1)") + "," + task(9104, 9, 1) + "," +
           task(9105, 9, 99, R"(, "has_time_limit": 1, "limit_time": "2030-06-12 12:00:00")") + "," +
           task(9106, 9, 99, R"(, "order": 3, "pre_condition_task_id": 9104)") + "," +
           task(9107, 9, 99, R"(, "order": 4, "pre_condition_task_id": 9103)") + "," +
           task(9108, 9, 1, R"(, "order": 5, "ui_layer": 25, "ui_layer_arg": 921)") + "," +
           task(9109, 9, 1, R"(, "order": 6, "ui_layer": 25, "ui_layer_arg": 922)") + "," + task(4001, 4, 1) + "," +
           task(4002, 4, 1) + "," + task(4003, 4, 99) + "]",
       R"([{"character_id": 1, "task_id": 9104, "commit_time": "2030-06-12 10:00:00"},
           {"character_id": 1, "task_id": 9108, "commit_time": "2030-06-12 10:00:00"},
           {"character_id": 1, "task_id": 4001, "commit_time": "2030-06-12 10:00:00"}])");
  AddTableRows("activity_config", R"([
      {"id": 921, "catalog": 98, "use_count_down": 0, "starttime": "2030-06-01 00:00:00",
       "expiretime": "2030-07-01 00:00:00", "visible_end_time": "2030-07-01 00:00:00"},
      {"id": 922, "catalog": 98, "use_count_down": 0, "starttime": "2030-06-01 00:00:00",
       "expiretime": "2030-06-02 00:00:00", "visible_end_time": "2030-06-02 00:00:00"}])");
  // The order field decides first: 9103 has 1, then 9102 and 9101 share 2 and come out reversed.
  // 9105 is out because its limit equals the current time, and 9107 because its precondition 9103
  // has no claim. 9108 stays despite its claim, as activity 921 is still running. The gift comes
  // last: 4001 is claimed and 4003 asks for 99, which leaves 4002.
  EXPECT_EQ(Ids(GetLeftTask()), (std::vector{9103, 9102, 9101, 9106, 9108, 4002}));
  // What counts is a claim on the task itself, and its type: 4001 is claimed just like 9104, but
  // has type 4 instead of 9.
  EXPECT_TRUE(CheckLeftTaskPreTaskFinishedStatus(9104));
  EXPECT_FALSE(CheckLeftTaskPreTaskFinishedStatus(9103));
  EXPECT_FALSE(CheckLeftTaskPreTaskFinishedStatus(4001)) << "not a shortcut";
  EXPECT_EQ(GetTaskConfigByTaskId(9109)->ui_layer_arg, 922);

  // This reply repeats the earlier claims and adds 4002 to 4007, so no gift is left to close the
  // list and its last entry is a shortcut.
  BindReply({{"task_info", R"([{"character_id": 1, "task_id": 9104, "commit_time": "2030-06-12 10:00:00"},
      {"character_id": 1, "task_id": 9108, "commit_time": "2030-06-12 10:00:00"},
      {"character_id": 1, "task_id": 4001, "commit_time": "2030-06-12 10:00:00"},
      {"character_id": 1, "task_id": 4002, "commit_time": "2030-06-12 11:00:00"},
      {"character_id": 1, "task_id": 4003, "commit_time": "2030-06-12 11:00:00"},
      {"character_id": 1, "task_id": 4004, "commit_time": "2030-06-12 11:00:00"},
      {"character_id": 1, "task_id": 4005, "commit_time": "2030-06-12 11:00:00"},
      {"character_id": 1, "task_id": 4006, "commit_time": "2030-06-12 11:00:00"},
      {"character_id": 1, "task_id": 4007, "commit_time": "2030-06-12 11:00:00"}])"}});
  EXPECT_EQ(GetLeftTask().back()->Id, 9108) << "every gift is claimed";
}

TEST(ActivityRules, AnActivitysQuestsInTableOrder) {
  Bind("[]");
  AddTableRows("activity_quest_config", R"([{"id": 931, "activity_id": 930}, {"id": 932, "activity_id": 929},
      {"id": 933, "activity_id": 930}])");
  // Row 932 belongs to another activity and lies between the two wanted rows, so the match goes by
  // activity_id and not by position.
  EXPECT_EQ(GetActivityQuestConfigNotSortListByActivityId(930).size(), 2u);
  EXPECT_EQ(GetActivityQuestConfigNotSortListByActivityId(930).back()->id, 933);
}

TEST(ActivityRules, TheQuestsByActivityFollowRowsAddedOrReplacedAndATableLoadedAnew) {
  // Asks QuestsOfActivity again at each call, so a grouping kept from before a table change would
  // show up as stale ids.
  const auto quests = [](int activity) {
    std::vector<int> ids;
    for (const auto& quest : QuestsOfActivity(activity)) ids.push_back(quest->id);
    return ids;
  };
  Bind("[]");
  AddTableRows("activity_quest_config", R"([{"id": 941, "activity_id": 940}, {"id": 942, "activity_id": 939}])");
  EXPECT_EQ(quests(940), std::vector{941});
  AddTableRows("activity_quest_config", R"([{"id": 943, "activity_id": 940}])");
  EXPECT_EQ(quests(940), (std::vector{941, 943}));
  // The same number of rows, one of them another activity's now.
  AddTableRows("activity_quest_config", R"([{"id": 941, "activity_id": 939}])");
  // An index that noticed changes by comparing row counts would still give 941 here.
  EXPECT_EQ(quests(940), std::vector{943});
  EXPECT_EQ(quests(939), (std::vector{941, 942}));
  // LoadTable replaces the whole table, whereas AddTableRows keeps the rows it isn't given. So 941
  // to 943 are gone, and activity 939 is left without quests.
  PrototypeStorage::LoadTable(*PrototypeStorage::Instance().FindTable("activity_quest_config"),
                              R"([{"id": 944, "activity_id": 940}])");
  EXPECT_EQ(quests(940), std::vector{944});
  EXPECT_TRUE(quests(939).empty());
}

}  // namespace
}  // namespace tavu

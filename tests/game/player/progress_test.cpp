/*
 * Checks the parts of the game that follow a character's progress: objectives, quests, unlocks,
 * sign-in, mail, activities and star bonuses. A test adds or replaces table rows, has the manager
 * read them through an init call or a broadcast, and then sends replies as the server would. Table
 * changes must come before that reading step, and where times matter the server clock is set
 * before the records that depend on it.
 */
#include <gmock/gmock.h>

#include "data/conditions/enum_condition_helper.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/activities.h"
#include "game/player/items/item.h"
#include "game/player/mail.h"
#include "game/player/quests/quest_manager.h"
#include "game/player/sign_in.h"
#include "game/player/system_unlock_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using testing::ElementsAre;

// The doubled braces come out as single ones, so level 5 sends {"id": 1, "level": 5}. Condition
// 113, used by the quest and unlock tests, follows this value.
void SetLevel(int level) { BindReply({{"character_info", fmt::format(R"({{"id": 1, "level": {}}})", level)}}); }

TEST(Objectives, CompleteOnReachingTheTargetAndLapseSilently) {
  const auto goal = QuestManager::CreateObjective(113, 10);
  std::string events;
  goal->OnObjectiveComplete.Add([&] { events += "C"; });
  goal->OnObjectiveUpdate.Add([&] { events += "u"; });
  // Traced: 5 updates, the second 5 changes nothing, 10 completes and then updates, 12 and 7 stay
  // silent, and 11 completes and updates again. Falling back to 7 takes the completion away
  // without an event, which is why 11 can complete once more.
  for (const int progress : {5, 5, 10, 12, 7, 11}) goal->SetProgress(progress);
  EXPECT_EQ(events, "uCuCu");
  // Progress below zero is held at zero.
  goal->SetProgress(-3);
  EXPECT_EQ(std::pair(goal->Progress(), goal->Completed()), std::pair(0, false));
}

/// Days since creation turn at 05:00, which the character record doesn't mark; the daily record, renewed by the
/// server's first answer of the new day, does.
TEST(Objectives, CountedInGameDaysFollowTheRenewedDailyRecord) {
  // Ten seconds before the turn the calendar already says the 2nd, but for a character made at
  // noon on the 1st it is still day one.
  TimeManager::SyncServerTime("2030-01-02 04:59:50");
  BindReply({{"character_info", R"({"id": 1, "create_time": "2030-01-01 12:00:00"})"}});
  const auto second = QuestManager::CreateObjective(ENUM_CONDITION_CREATE_DAYS, 2);
  second->Init();
  EXPECT_EQ(std::pair(second->Progress(), second->Completed()), std::pair(1, false));
  TimeManager::SyncServerTime("2030-01-02 05:00:10");
  BindReply({{"character_daily_info", R"({"id": 1, "last_refersh_time": "2030-01-02 05:00:10"})"}});
  EXPECT_EQ(std::pair(second->Progress(), second->Completed()), std::pair(2, true));
}

TEST(Quests, FollowTheStoreAndWaitForTheQuestBefore) {
  InstallLocalPlayer();
  // The level 2035 packs two targets, read below as 35 and 2. The award text ends in a space,
  // which must not upset its parsing.
  AddTableRows("task_config", R"([
    {"id": 501, "type": 2, "condition_type": 113, "condition_num": 5, "pre_condition_task_id": 0, "level": 2035,
     "item_id": 310001, "item_num": 3, "award": "(1,100) "},
    {"id": 502, "type": 24, "condition_type": 113, "condition_num": 5, "pre_condition_task_id": 501}])");
  QuestManager& quests = QuestManager::Instance();
  quests.Init();
  const Ref<Quest> first = quests.GetQuestById(501);
  const Ref<Quest> second = quests.GetQuestById(502);
  EXPECT_THAT(quests.GetQuestsByTaskType(24)->Quests(), testing::Contains(second));
  EXPECT_EQ(first->BeginCondition().GetObjective(0)->CompleteValue(), 35);
  EXPECT_EQ(first->BeginCondition().GetObjective(1)->CompleteValue(), 2);
  EXPECT_EQ(first->Rewards().GetReward(1)->Value, 100);

  std::vector<std::string> events;
  for (const std::string event : {"complete", "rewarded"}) {
    // The event name is captured by copy, as the loop variable is gone by the time a message
    // arrives. Other quests in the tables can fire as well, so only these two are recorded.
    Messenger::AddListener("game_quest_" + event, [&, event](const Ref<Quest>& quest) {
      if (quest == first || quest == second) events.push_back(fmt::format("{} {}", event, quest->Id));
    });
  }
  // Level 5 meets the condition of both quests, yet 502 stays quiet because the quest before it
  // hasn't been rewarded.
  SetLevel(5);
  EXPECT_THAT(events, ElementsAre("complete 501"));
  // The commit time marks 501 as rewarded, which opens 502. Its level is already reached, so it
  // completes at once. The order of the two new events is left free.
  BindReply({{"task_info", R"([{"task_id": 501, "commit_time": "2030-01-01 10:00:00"}])"}});
  EXPECT_THAT(events, testing::UnorderedElementsAre("complete 501", "rewarded 501", "complete 502"));

  // Quest 501 is missing from this reply and keeps its reward. When 502 is missing from the next
  // one it loses its own, since daily tasks start over.
  BindReply({{"task_info", R"([{"task_id": 502, "commit_time": "2030-01-01 10:00:00"}])"}});
  EXPECT_TRUE(first->Rewarded() && second->Rewarded());
  BindReply({{"task_info", R"([{"task_id": 77}])"}});
  EXPECT_TRUE(first->Rewarded());
  EXPECT_FALSE(second->Rewarded()) << "a guild war task is a daily one";
}

TEST(SystemUnlocks, OneChangeCanBothShowAndUnlock) {
  InstallLocalPlayer();
  PrototypeStorage::Instance().dict_system_unlock_config.Clear();
  AddTableRows("system_unlock_config", R"json([
    {"id": 9, "show_condition": "(113>=5)", "condition": "(113>=5)", "show_unlock": 1},
    {"id": 102, "locked_text": "Floor %tower_level%"}, {"id": 103}])json");
  AddTableRows("sky_tower_config", R"([{"id": 9007, "tower_level": 912, "unlock_stage": -1}])");
  // Reads the rows added above, so it has to follow them.
  SystemUnlockManager::initial();
  EXPECT_TRUE(SystemUnlockManager::IsLocked(9));
  // A row without a condition is open from the start.
  EXPECT_FALSE(SystemUnlockManager::IsLocked(103));
  EXPECT_EQ(SystemUnlockManager::GetUnlock(102, 912)->locked_text, "Floor 912");
  // The text joins the unlock's id with the id of a tower row. With a further part of 1 the same
  // check fails.
  EXPECT_TRUE(SystemUnlockManager::CheckUnlock("102_9007"));
  EXPECT_FALSE(SystemUnlockManager::CheckUnlock("102_9007_1"));

  std::vector<std::string> events;
  for (const std::string event : {"system_unlock_update", "show_system_unlock"}) {
    Messenger::AddListener(event, [&, event](int, int) { events.push_back(event); });
  }
  SetLevel(5);
  EXPECT_FALSE(SystemUnlockManager::IsLocked(9));
  SetLevel(4);
  // Reaching level 5 gives an update and then the showing; dropping to 4 locks the system again
  // with an update alone.
  EXPECT_THAT(events, ElementsAre("system_unlock_update", "show_system_unlock", "system_unlock_update"));
}

TEST(SignInTracks, MarkTheSignedAndTheClaimableDays) {
  InstallLocalPlayer();
  // Sums up a track as the number of signed days and the index of the first claimable one, or -1
  // if no day can be claimed.
  const auto summary = [](const std::vector<Ref<SignIn>>& days) {
    const auto open = std::ranges::find_if(days, [](const auto& day) { return day->Active; });
    return std::pair<int, int>(std::ranges::count_if(days, [](const auto& day) { return day->Signed; }),
                               open == days.end() ? -1 : open - days.begin());
  };
  // The count names the day to sign next, so days - 1 are signed, and today's count decides
  // whether that day is open. With 10 and 1, nine are signed in the month, 9 - 7 = 2 in the week,
  // and nothing is open. A month track has 35 days: at 36 the full one stays while today is used
  // up, and only then does the track from id 36 begin.
  const struct {
    int days, today, firstId;
    std::pair<int, int> month, week;
  } cases[] = {{1, 0, 1, {0, 0}, {0, 0}},     {0, 0, 1, {0, -1}, {0, -1}}, {35, 0, 1, {34, 34}, {6, 6}},
               {36, 1, 1, {35, -1}, {7, -1}}, {36, 0, 36, {0, 0}, {0, 0}}, {10, 1, 1, {9, -1}, {2, -1}}};
  for (const auto& [days, today, firstId, month, week] : cases) {
    SCOPED_TRACE(days);
    // One number fills both counters, so the month and week tracks are checked against the same
    // count.
    BindReply({{"character_statistic_info", fmt::format(R"({{"signin_days": {0}, "signin_once_days": {0}}})", days)},
               {"character_daily_info", fmt::format(R"({{"signin_count": {0}, "signin_once_count": {0}}})", today)}});
    const SignInManager& tracks = SignInManager::Instance();
    EXPECT_EQ(tracks.SignInMonthList.at(0)->Id, firstId);
    EXPECT_EQ(summary(tracks.SignInMonthList), month);
    EXPECT_EQ(summary(tracks.SignInWeekList), week);
  }
}

TEST(Mailbox, ListsKnownAttachmentsAndCurrentNotices) {
  InstallLocalPlayer();
  TimeManager::SyncServerTime("2030-01-02 12:00:00");
  // Item 999999 isn't in the tables and is dropped; the six of 310001 remain.
  BindReply({{"mail_info", R"json([{"id": 4, "attachment": "(999999,1)(310001,6)"}])json"}});
  const auto attachments = MailManager::Instance().GetMails(MailType::Normal)->Mails().at(0)->Attachments;
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(attachments[0]->Stack, 6);

  PrototypeStorage::Instance().dict_notice_config.Clear();
  // Notice 1 expires at this very second and counts as over, notice 3 starts tomorrow, and a time
  // of "0" in notice 2 sets no limit.
  AddTableRows("notice_config", R"([{"id": 1, "expiretime": "2030-01-02 12:00:00"},
    {"id": 2, "starttime": "0", "expiretime": "0"}, {"id": 3, "starttime": "2030-01-03 00:00:00"}])");
  // The notices are read again on this message, so it must follow the new rows.
  NotifyMgr::Broadcast(Events::ServerGetPrototypeStorage, 0);
  const auto notices = MailManager::Instance().GetMails(MailType::System)->Mails();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->Id, 2);
}

TEST(Activities, RunBetweenTheirTimesAndExpireWithoutAnEnd) {
  InstallLocalPlayer();
  TimeManager::SyncServerTime("2030-01-02 12:00:00");
  AddTableRows("activity_config", R"([{"id": 9001, "starttime": "2030-01-01 00:00:00", "url": "x", "type_enum": 1,
    "expiretime": "2030-01-03 00:00:00"}, {"id": 9002, "url": "x"}])");
  NotifyMgr::Broadcast(Events::StorageDictActivityConfig);
  const auto running = ActivityManager::Instance().GetActivityByID(9001);
  const auto endless = ActivityManager::Instance().GetActivityByID(9002);
  EXPECT_TRUE(running->IsActive() && running->URL == "x");
  // A missing end time counts as already past, not as no end, so 9002 is expired from the start.
  EXPECT_TRUE(endless->IsExpired() && !endless->IsActive() && endless->URL.empty());
}

TEST(StarFormations, TiersAndConstellationsReplaceTheirOwnBonuses) {
  // Career 2 takes the attrib_fs column, so the 50 under attrib_zs must not show up in the sum.
  const Ref<Player> me = InstallLocalPlayer(2);
  const auto bonus = [&](StatModifierSource source) {
    return me->Stats().GetModifiedValue(ActorStatType::AttackPower, StatModifierType::StatModifierBaseAdd, source);
  };
  // The standard rows would add to the sums, so they go first.
  PrototypeStorage::Instance().dict_constellation_star_config.Clear();
  PrototypeStorage::Instance().dict_constellation_config.Clear();
  AddTableRows("formation_config", R"([{"id": 900}])");
  AddTableRows("formation_unlock_config", R"json([{"id": 9001, "formation": 900, "index": 3, "attrib": "(7,10)"},
    {"id": 9002, "formation": 900, "index": 5, "attrib": "(7,100)"}])json");
  AddTableRows("constellation_star_config", R"json([{"id": 101, "attrib_fs": "(7,1)", "attrib_zs": "(7,50)"},
    {"id": 201, "attrib_fs": "(7,2)"}, {"id": 202, "attrib_fs": "(7,4)"}])json");
  AddTableRows("constellation_config", R"json([{"id": 1, "attrib": "(7,8)"}, {"id": 2, "attrib": "(7,16)"}])json");

  BindReply({{"formation_info", R"([{"character_id": 1, "formation_id": 900, "unlock_progress": 3, "is_double": 1}])"},
             {"constellation_info", R"({"id": 1, "current_constellation": 1, "current_star": 1})"}});
  // Progress 3 reaches the tier of index 3 but not that of index 5, and the doubling turns its 10
  // into 20.
  EXPECT_EQ(bonus(StatModifierSource::StarFormation), 20);
  BindReply({{"formation_info", R"([{"character_id": 1, "formation_id": 77}])"}});
  EXPECT_EQ(bonus(StatModifierSource::StarFormation), 0);
  // The values are powers of two, so the sum shows which rows counted: 11 = 8 + 1 + 2.
  // Constellation 1 is finished with its star 101, and star 201 of the next is lit. The reply
  // about formations left all this alone.
  EXPECT_EQ(bonus(StatModifierSource::Constellation), 11);
}

}  // namespace
}  // namespace tavu

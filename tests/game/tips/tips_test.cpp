/*
 * Feeds made-up records and table rows to the tips manager, then checks which dots light and what
 * number stands under each key. Most tests bind a starting state, call CreateTipsDict to build the
 * tree of counts, pass a change through Receive and read the result with Count. Others leave the
 * tree aside and ask checkCondition or isActive about one dot. The stores, the tables, the server
 * clock and the managers are shared singletons, so a row or record set in one step still holds in
 * the next until it is replaced.
 */
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/special_notify.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "game/player/items/item_types.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/guide_state.h"
#include "game/tips/tip_conditions.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using enum ENUM_TIPS_TYPE;

// The sum of lit dots under one key. "1_7" is type 1 with argument 7, "1" the whole of type 1, and
// "1004" a container that adds up what hangs below it.
int Count(std::string_view key) { return TipsManager::Instance().getTipsValue(key); }

/// A local player for whom no feature is locked.
class Tips : public testing::Test {
 protected:
  // Noon on 10 June 2030 is the "now" that the dates in the records are weighed against:
  // 2030-06-09 is past and 2030-06-20 still ahead.
  Tips() {
    InstallLocalPlayer();
    // A test that needs a locked feature has to call SystemUnlockManager::initial itself, after it
    // has bound the player's level.
    SystemUnlockManager::Clear();
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
  }

  // The frames after the binding give the manager its turn to judge the changed records and add up
  // the counts, so Count is read only after them. Tests that call checkCondition can use BindReply
  // alone, as it answers at the call.
  static void Receive(ReplyMembers members) {
    BindReply(members);
    StepSeconds(0.2f);
  }

  TipsManager& tips = TipsManager::Instance();
};

// Holds three lists together: the types with their events, the conditions and the config table. A
// type added to TipsEvents needs a config row, and either a condition or a place in the retired
// set.
TEST_F(Tips, EveryTypeHasARowAndAllButTheRetiredOnesACondition) {
  // TIPS_PARENT has neither a condition nor a row. The other five lack only the condition and must
  // keep their row.
  const std::set retired = {
      TIPS_PARENT,      TIPS_GUILD_NOITCE,         TIPS_GUILD_STAGE_CHAPTER, TIPS_GUILD_STAGE_AWARD,
      TIPS_MAZE_CREATE, TIPS_UNLOCK_SUIT_CHARACTER};
  for (const auto& [type, events] : EnumConditionHelper::TipsEvents()) {
    const int id = static_cast<int>(type);
    EXPECT_EQ(tips::AllConditions().contains(type), !retired.contains(type)) << id;
    EXPECT_EQ(tips::Tables().dict_tips_config.Contains(id), type != TIPS_PARENT) << id;
  }
}

TEST_F(Tips, MailLightsItsBranchUntilItIsReadAndEmptied) {
  tips.CreateTipsDict();
  // Other dots may be lit under the town and the mailbox already, so the counts from before the
  // mail are kept and the checks below add to them.
  const int town = Count("1004");
  // The sample's notices light the mailbox too.
  const int notices = Count("1002");
  // Static, so that the listener needs no capture and can't hold a reference to a local that is
  // gone when a later broadcast reaches it.
  static std::map<std::string, int> heard;
  NotifyMgr::AddListener(Events::TipsUpdate, [](const std::string& key, int count) { heard[key] = count; });

  Receive({{"mail_info", R"j([{"id": 7, "character_id": 1, "start_time": "2030-06-09 08:00:00", "attachment": ""},
                              {"id": 8, "character_id": 1, "start_time": "2030-06-09 08:00:00", "attachment": "(1,5)"}])j"}});
  // Two mails make two leaves of 1, and each key above them rises by 2. Comparing the whole map
  // also shows that no other key was announced: 1002, the notices' own branch, must stay silent.
  EXPECT_EQ(heard, (std::map<std::string, int>{
                       {"1", 2}, {"1_7", 1}, {"1_8", 1}, {"1001", 2}, {"1003", notices + 2}, {"1004", town + 2}}));

  // An empty parameter marks the whole type as read, here at the very second both mails start.
  // Mail 7 goes dark, while mail 8 still has an attachment to take and stays lit, so the mailbox
  // drops from notices + 2 to notices + 1.
  Receive(
      {{"tips_info", R"([{"character_id": 1, "tips_type": 1, "parameter": "", "read_time": "2030-06-09 08:00:00"}])"}});
  EXPECT_EQ(heard["1_7"], 0);
  EXPECT_EQ(Count("1003"), notices + 1);

  // Signing out empties the tree, the notices' share included, so the count is 0 and not the
  // earlier number of notices.
  NotifyMgr::Broadcast(Events::UISignOut);
  EXPECT_EQ(Count("1003"), 0);
}

// The events are plain strings split at commas, so a misspelt name would compile and its dot would
// simply never be judged again. Each name must be a slot of one of the two stores or a field of
// the player's own record that is announced.
TEST_F(Tips, EveryStoreEventTheyFollowIsOneTheStoreSends) {
  // Fields of the player's own record are announced under another name: my_character_info_level is
  // looked up as character_info.level.
  static constexpr std::string_view kOwnRecord = "my_character_info_";
  const auto is_sent = [](std::string_view field) {
    if (DataStorage::Instance().FindSlot(field) || PrototypeStorage::Instance().FindSlot(field)) return true;
    return field.starts_with(kOwnRecord) &&
           SpecialNotify::checkSpeicialNofity("character_info." + std::string(field.substr(kOwnRecord.size())));
  };
  for (const auto& [type, events] : EnumConditionHelper::TipsEvents()) {
    for (const std::string& field : Split(events, ',')) {
      // A type that follows no event has an empty string here, which may split into one empty
      // field.
      if (!field.empty()) EXPECT_TRUE(is_sent(field)) << static_cast<int>(type) << ": " << field;
    }
  }
}

/// Each reply lights a dot; another darkens it. Every key of the chain, up to the top, follows by one.
TEST_F(Tips, AStoreChangeLightsAndClearsItsDotUpToTheTop) {
  AddTableRows("formation_config", R"([{"id": 1}])");
  const struct {
    std::string_view record;
    std::string_view lit;
    std::string_view dark;
    // From the leaf up to the highest container that is checked. In 28_1_2 the type is 28, the
    // slot 1 and the item record's id 2.
    std::vector<std::string> chain;
  } cases[] = {
      {"mail_info",
       R"([{"id": 7, "character_id": 1, "start_time": "2030-06-09 08:00:00"}])",
       "[]",
       {"1_7", "1", "1001", "1003", "1004"}},
      {"dict_friends_info",
       R"([{"my_character_id": 9, "target_character_id": 1, "relationship": 1, "like_time": "2030-06-10"}])",
       R"([{"my_character_id": 9, "target_character_id": 1, "relationship": 2, "like_time": "2030-06-10"}])",
       {"19_9", "19", "1021", "1022", "1004"}},
      {"guild_battle_log_info",
       R"([{"id": 5, "target_character_id": 1, "log_time": "2030-06-09 08:00:00"}])",
       "[]",
       {"131_5", "131", "1061", "1029", "1004"}},
      {"world_boss_info", R"([{"id": 1, "hp_left": 100}])", R"([{"id": 1, "hp_left": 0}])", {"107"}},
      // Not up to the town: signing in also completes a daily mission there.
      {"character_daily_info", R"({"id": 1, "signin_count": 0})", R"({"id": 1, "signin_count": 1})", {"4", "1006"}},
      // The first formation can be doubled once the tower's first floor is past its last step.
      {"character_statistic_info",
       R"({"id": 1, "skytower_progress_1": 5})",
       R"({"id": 1, "skytower_progress_1": 0})",
       {"40_1", "40", "1051", "1011"}},
      {"chat_recent_info",
       R"([{"character_id": 1, "target_id": 9, "activetime": "2030-06-10 11:00:00", "readtime": "2030-06-10"}])",
       R"([{"character_id": 1, "target_id": 9, "activetime": "2030-06-10", "readtime": "2030-06-10"}])",
       {"22_9", "22", "1026", "1027", "1028"}},
      {"prestige_battle_log_info",
       R"([{"id": 3, "target_id": 1, "result": 1, "battle_time": "2030-06-09 08:00:00"}])",
       "[]",
       {"121_3", "121", "1040", "1004"}},
      // A piece for an empty slot, kept in the slot's container under the equipment's.
      {"item_info",
       R"([{"id": 2, "character_id": 1, "item_id": 111306, "bag": 1, "amount": 1}])",
       "[]",
       {"28_1_2", "1034_1", "1035_1", "1035", "1011"}},
  };
  // The piece is worn from level 20.
  BindReply({{"character_info", R"({"id": 1, "level": 20})"}, {"guide_info", R"([{"character_id": 1, "group": 39}])"}});
  // The tree is built after the level and the guide record are bound, so these belong to the
  // starting state and don't show up as a change in any case below.
  tips.CreateTipsDict();
  for (const auto& [record, lit, dark, chain] : cases) {
    // The dark record goes in first, so that `before` holds only what other types light under the
    // same containers. 1004, for one, is shared by several cases, which is why the checks compare
    // with `before` and not with 0 and 1.
    Receive({{record, dark}});
    std::map<std::string, int> before;
    for (const std::string& key : chain) before[key] = Count(key);
    Receive({{record, lit}});
    for (const std::string& key : chain) EXPECT_EQ(Count(key), before[key] + 1) << record << " lit, " << key;
    // Sending the dark record again must bring each key back to exactly its old count. A container
    // that only ever added would pass the check above and fail here.
    Receive({{record, dark}});
    for (const std::string& key : chain) EXPECT_EQ(Count(key), before[key]) << record << " dark, " << key;
  }
}

/// The first week's next gift comes with the game day. The server's first answer of the day renews the daily record and
/// may leave the character record as it was.
TEST_F(Tips, TheFirstWeeksDotLightsWhenTheDailyRecordIsRenewed) {
  // The quests are set up before their sign-in days are asked for, and the assertion keeps days[0]
  // from being read out of an empty list.
  QuestManager::Instance().Init();
  const std::vector<Ref<Quest>> days = UIFeatureActivity::GetTaskByTaskType(ENUM_TASK_TYPE_SIGNIN_ONCE);
  ASSERT_FALSE(days.empty());
  // The game day turns at 05:00. At 04:59:50 it is still the day on which the first gift was
  // taken, so the next one isn't due; at 05:00:10 it is.
  TimeManager::SyncServerTime("2030-06-10 04:59:50");
  Receive({{"character_info", R"({"id": 1, "create_time": "2030-06-09 12:00:00"})"},
           {"task_info", fmt::format(R"([{{"task_id": {}, "commit_time": "2030-06-09 12:00:00"}}])", days[0]->Id)}});
  tips.CreateTipsDict();
  EXPECT_EQ(Count("5"), 0);
  TimeManager::SyncServerTime("2030-06-10 05:00:10");
  Receive({{"character_daily_info", R"({"id": 1, "last_refersh_time": "2030-06-10 05:00:10"})"}});
  EXPECT_EQ(Count("5"), 1);
}

/// A feature that a new level opens lights its dots then, though the records they follow stay as they were.
TEST_F(Tips, ADotLightsWhenALevelOpensItsFeature) {
  // The level at which the unlock table opens the wish. If the table changes, this number must
  // follow, as the test needs the feature locked one level below and open at it.
  const int wishLevel = 16;
  Receive({{"character_info", fmt::format(R"({{"id": 1, "level": {}}})", wishLevel - 1)},
           {"character_daily_info", R"({"id": 1, "pet_wish_count": 0})"}});
  // Brings back the locks that the fixture cleared, judged by the level 15 just bound.
  SystemUnlockManager::initial();
  ASSERT_TRUE(SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH));
  tips.CreateTipsDict();
  EXPECT_EQ(Count("93"), 0);
  // Only the level changes in this reply. The wish count has been 0 all along, so the dot can
  // light only if the unlocking itself has it judged again.
  Receive({{"character_info", fmt::format(R"({{"id": 1, "level": {}}})", wishLevel)}});
  EXPECT_FALSE(SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH));
  EXPECT_EQ(Count("93"), 1);
}

/// The guide module, running that step.
struct GuideModule final : IGuideState {
  // Puts itself in the one global place where the guide is looked up. The destructor empties that
  // place and doesn't restore an earlier guide, so only one may live at a time, and it must
  // outlive the checks that use it.
  GuideModule() { IGuideState::current = this; }
  ~GuideModule() { IGuideState::current = nullptr; }
  Ref<guide_config> RunningStep() const override { return step; }
  bool GoNext(std::string_view, std::string_view) override { return false; }
  bool IsSwitchedOn() const override { return switchedOn; }

  // Null while no lesson runs.
  Ref<guide_config> step;
  bool switchedOn = true;
};

/// The chests' dots wait for their lesson, where the game has one.
TEST_F(Tips, AFreeChestWaitsOnlyForALessonThatExists) {
  constexpr int kChestLesson = 36;
  GuideModule guide;
  // The call stands left of the ||, so all ten limits are asked even after one has been free. The
  // tests need only one free chest, whichever it is.
  const auto anyFree = [&] {
    bool free = false;
    for (int limit = 1031; limit <= 1040; ++limit) free = tips.checkCondition(TIPS_SHOP_CHEST, limit, 0) || free;
    return free;
  };
  EXPECT_TRUE(anyFree()) << "without a lesson";
  // From here on the lesson exists and the player has no record of it, so the chests must wait.
  // The checks below lift that in three ways: the switch, the record with group -1, and the record
  // of group 36 itself.
  AddTableRows("guide_config", fmt::format(R"([{{"id": 3601, "group": {}, "index": 1}}])", kChestLesson));
  EXPECT_FALSE(anyFree()) << "before the lesson";
  // A player who will never have the lesson is not kept waiting for it.
  guide.switchedOn = false;
  EXPECT_TRUE(anyFree()) << "with the tutorial switched off";
  guide.switchedOn = true;
  BindReply({{"guide_info", R"([{"character_id": 1, "group": -1}])"}});
  EXPECT_TRUE(anyFree()) << "with every lesson skipped";
  BindReply({{"guide_info", fmt::format(R"([{{"character_id": 1, "group": {}}}])", kChestLesson)}});
  EXPECT_TRUE(anyFree()) << "after the lesson";
}

/// A dot that follows a lesson waits for it only where the game's guide has it, and is dark while it runs.
TEST_F(Tips, ADotWaitsForItsLessonOnlyWhereTheGameHasIt) {
  AddTableRows("system_unlock_config",
               R"j([{"id": 23, "condition": "(113>=1)"}, {"id": 52, "condition": "(113>=1)"}])j");
  AddTableRows("equipslot_star_up_config", R"([{"id": 1, "star_up_cost": ""}])");
  // Gives every case what its dot needs apart from the lesson: a piece to wear, a worn slot with a
  // star step that costs nothing, and a robbery of the player. The first check of each case proves
  // that this is enough.
  BindReply({{"character_info", R"({"id": 1, "level": 30, "progress": 5})"},
             {"item_info", R"([{"id": 2, "character_id": 1, "item_id": 111306, "bag": 1, "amount": 1}])"},
             {"equipslot_info", R"([{"character_id": 1, "equip_type": 1, "item_id": 1, "star": 0}])"},
             {"dict_rob_result_info", R"([{"id": 4, "character_id": 9, "target_id": 1}])"}});
  GuideModule guide;
  // Each case's lesson is the one row below, whatever lessons the sample game has.
  PrototypeStorage::Instance().dict_guide_config.Clear();
  const struct {
    ENUM_TIPS_TYPE type;
    int arg1;
    int arg2;
    // The group number in the guide table. TIPS_UNLOCK_SUIT_BAG stands twice, since it waits for
    // two lessons and each must hold it back alone.
    int lesson;
  } cases[] = {{TIPS_EQUIP_BETTER, 1, 2, 39},   {TIPS_EQUIP_STARUP, 1, 0, 58},        {TIPS_SKYTOWER, 1, 0, 7},
               {TIPS_UNLOCK_MAZE, 0, 0, 14},    {TIPS_MAZE_DEFENCE_RECORD, 4, 0, 14}, {TIPS_UNLOCK_SUIT_BAG, 0, 0, 34},
               {TIPS_UNLOCK_SUIT_BAG, 0, 0, 35}};
  // One step of the guide table, moved from group to group; group 0 is no lesson.
  constexpr int kStep = 9001;
  // Each case walks one lesson through four states: not in the game, not yet done, done, and
  // running again.
  for (const auto& [type, arg1, arg2, lesson] : cases) {
    const std::string name = fmt::format("type {}, lesson {}", static_cast<int>(type), lesson);
    const auto lit = [&] { return tips.checkCondition(type, arg1, arg2); };
    // Writing the same id again takes the step out of the last case's lesson, and the empty
    // guide_info below forgets that this lesson was done. Without both, a case could pass on what
    // the one before it left behind.
    AddTableRows("guide_config", fmt::format(R"([{{"id": {}, "group": 0}}])", kStep));
    BindReply({{"guide_info", "[]"}});
    EXPECT_TRUE(lit()) << name << ": a game without the lesson";
    AddTableRows("guide_config", fmt::format(R"([{{"id": {}, "group": {}, "index": 1}}])", kStep, lesson));
    EXPECT_FALSE(lit()) << name << ": before the lesson";
    BindReply({{"guide_info", fmt::format(R"([{{"character_id": 1, "group": {}}}])", lesson)}});
    EXPECT_TRUE(lit()) << name << ": after the lesson";
    // Fetched only now, after the row was written with this case's group. The lesson is already
    // recorded as done, so the dark dot shows that a running lesson outweighs a finished one.
    guide.step = PrototypeStorage::Instance().dict_guide_config.Get(kStep);
    EXPECT_FALSE(lit()) << name << ": while it runs again";
    // Reset, or the next case would begin with a lesson running.
    guide.step = nullptr;
  }
}

/// Another profession's piece is never offered in place of the worn one, and a piece above the player's level can't
/// be worn until a rebirth.
TEST_F(Tips, OnlyAPieceThePlayerMayWearIsBetter) {
  // The first three cases offer the same piece at level 20, at level 19 and at level 1 after a
  // rebirth. The last keeps level 20 and changes only the piece, so nothing but the profession can
  // refuse it.
  const struct {
    int item;
    const char* character;
    bool better;
  } cases[] = {{111306, R"({"id": 1, "career": 1, "level": 20})", true},
               {111306, R"({"id": 1, "career": 1, "level": 19})", false},
               {111306, R"({"id": 1, "career": 1, "level": 1, "reborn": 1})", true},
               {121306, R"({"id": 1, "career": 1, "level": 20})", false}};
  for (const auto& [item, character, better] : cases) {
    BindReply({{"character_info", character},
               {"item_info",
                fmt::format(R"([{{"id": 2, "character_id": 1, "item_id": {}, "bag": 1, "amount": 1}}])", item)}});
    // The arguments are the slot and the id of the item record, here 2, and not the item_id.
    EXPECT_EQ(tips.checkCondition(TIPS_EQUIP_BETTER, 1, 2), better) << item << " " << character;
  }
}

/// A guild tech's next step lights for a leader or co-leader once the guild is of its level and its funds pay for it.
TEST_F(Tips, AGuildTechLightsOnlyForAStepTheGuildCanTake) {
  // Two steps of one tech: the first costs 100 and needs guild level 1, the second costs 300 and
  // needs guild level 2.
  AddTableRows("guild_tech_config",
               R"([{"id": 9101, "skill_id": 91, "skill_level": 1, "cost": "100", "condition": "1"},
                   {"id": 9102, "skill_id": 91, "skill_level": 2, "cost": "300", "condition": "2"}])");
  // With owned at 0 the tech list is sent empty, as a guild that has never taken the tech has no
  // record of it, not one with level 0.
  const auto bind = [](int place, int level, int money, int owned) {
    BindReply({{"character_info", R"({"id": 1, "guild_id": 7})"},
               {"guild_info", fmt::format(R"({{"id": 7, "level": {}, "money": {}}})", level, money)},
               {"guild_member_info", fmt::format(R"([{{"guild_id": 7, "character_id": 1, "place": {}}}])", place)},
               {"guild_tech_info",
                owned > 0 ? fmt::format(R"([{{"guild_id": 7, "skill_id": 91, "skill_level": {}}}])", owned) : "[]"}});
  };
  const struct {
    // Places 10 and 5 may take the step, place 1 may not, even with 1000 in funds. Funds are
    // tested on both sides of the price, 99 against 100 and 299 against 300. The last two cases
    // have money enough but fail on the guild's level and on a step already taken.
    int place, level, money, owned, row;
    bool lit;
  } cases[] = {{10, 1, 100, 0, 9101, true},   {10, 1, 99, 0, 9101, false},  {5, 1, 100, 0, 9101, true},
               {1, 1, 1000, 0, 9101, false},  {10, 2, 300, 1, 9102, true},  {10, 2, 299, 1, 9102, false},
               {10, 1, 1000, 1, 9102, false}, {10, 2, 1000, 1, 9101, false}};
  for (const auto& [place, level, money, owned, row, lit] : cases) {
    bind(place, level, money, owned);
    EXPECT_EQ(tips.checkCondition(TIPS_GUILD_TECH_OPERATION, row, 0), lit)
        << "place " << place << ", guild level " << level << ", funds " << money << ", owned " << owned << ", row "
        << row;
  }
  // Funds that come in light it, with no change to the techs.
  bind(10, 1, 0, 0);
  tips.CreateTipsDict();
  EXPECT_EQ(Count("55_9101"), 0);
  // Only the guild's record is sent, so the dot has to follow the funds as well as the tech list.
  Receive({{"guild_info", R"({"id": 7, "level": 1, "money": 100})"}});
  EXPECT_EQ(Count("55_9101"), 1);
}

/// A tech's next step, the emblem's and a worn stamp's are paid in gold, so gold that comes and goes judges them again;
/// a tech's last level waits for the character's level too.
TEST_F(Tips, GoldAndLevelThatChangeJudgeTheStepsTheyPayFor) {
  // Everything the steps need is in place except gold, so the counts of 0 below are due to the
  // gold alone.
  BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 25, "gold": 0})"},
             {"profession_info", R"({"id": 1, "emblem_grade": 0, "emblem_star": 0})"},
             {"stamp_info", R"([{"id": 5, "character_id": 1, "stamp_id": 340101, "slot": 1, "part": 1, "level": 1}])"},
             {"item_info", R"([{"id": 6, "character_id": 1, "item_id": 330001, "amount": 10}])"},
             {"tech_info", R"([{"id": 7, "character_id": 1, "tech_id": 2, "level": 2}])"}});
  tips.CreateTipsDict();
  const std::vector<std::string> paid = {"83_401", "123", "1060"};
  for (const std::string& key : paid) EXPECT_EQ(Count(key), 0) << key << " without gold";
  // Gold arrives with the level at 19, one below what the tech's last step asks. The paid steps
  // light while 83_203, the step after the bound level 2 of tech 2, stays dark.
  Receive({{"character_info", R"({"id": 1, "career": 1, "level": 19, "gold": 20000})"}});
  // Several dots may add up under one of these keys, so the check asks for more than 0 and not for
  // exactly 1.
  for (const std::string& key : paid) EXPECT_GT(Count(key), 0) << key << " with gold";
  EXPECT_EQ(Count("83_203"), 0) << "below the level of the tech's last step";
  // The gold stays at 20000 and only the level moves from 19 to 20, so this reply shows that the
  // level alone has the step judged again.
  Receive({{"character_info", R"({"id": 1, "career": 1, "level": 20, "gold": 20000})"}});
  EXPECT_EQ(Count("83_203"), 1) << "at its level";
  Receive({{"character_info", R"({"id": 1, "career": 1, "level": 20, "gold": 0})"}});
  for (const std::string& key : paid) EXPECT_EQ(Count(key), 0) << key << " once the gold is spent";
  EXPECT_EQ(Count("83_203"), 0) << "once the gold is spent";
}

/// The guild's features open with a level, and only a guild's member can pray, fight its battle or read what opened
/// there: their dots light on joining and go out on leaving.
TEST_F(Tips, TheGuildsOwnDotsLightOnlyInAGuild) {
  // Sends the whole character each time with the same level and creation date, so that the guild
  // is all that differs. Guild 0 means none.
  const auto member_of = [](int guild) {
    Receive(
        {{"character_info",
          fmt::format(R"({{"id": 1, "level": 30, "guild_id": {}, "create_time": "2030-06-09 12:00:00"}})", guild)}});
  };
  member_of(0);
  tips.CreateTipsDict();
  // The day's prayer and battles, and the raids, donations and training opening.
  const std::vector<std::string> guilds = {"57", "130", "65", "66", "67"};
  for (const std::string& key : guilds) EXPECT_EQ(Count(key), 0) << key << " outside a guild";
  member_of(7);
  for (const std::string& key : guilds) EXPECT_EQ(Count(key), 1) << key << " in a guild";
  Receive({{"character_daily_info", R"({"id": 1, "guild_pray_count": 1})"}});
  EXPECT_EQ(Count("57"), 0) << "once prayed";
  // Gives the prayer back before the player leaves. Otherwise 57 would already be dark and the
  // last loop would prove nothing about leaving.
  Receive({{"character_daily_info", R"({"id": 1, "guild_pray_count": 0})"}});
  member_of(0);
  for (const std::string& key : guilds) EXPECT_EQ(Count(key), 0) << key << " after leaving";
}

TEST_F(Tips, PetStarsCountOwnAndUniversalPieces) {
  // The second row asks for 10 pieces: 6 of the pet's own fall short, and 4 universal ones make up
  // the rest.
  AddTableRows("pet_star_upgrade_config", R"([{"id": 1}, {"id": 2, "segment_need": 10}])");
  tips.CreateTipsDict();
  const auto pet = MakeRef<pet_info>();
  pet->pet_id = 301;
  pet->rare = 2;
  // Put straight into the store, which is not a reply. The item reply that follows is what has the
  // pet judged.
  DataStorage::Instance().my_pet_info_arr.Add(pet);
  Receive({{"item_info", R"([{"id": 1, "character_id": 1, "item_id": 500301, "amount": 6}])"}});
  EXPECT_EQ(Count("14"), 0);
  Receive({{"item_info", R"([{"id": 1, "character_id": 1, "item_id": 500301, "amount": 6},
                             {"id": 2, "character_id": 1, "item_id": 391002, "amount": 4}])"}});
  EXPECT_EQ(Count("14_301_2"), 1);
  EXPECT_EQ(Count("14"), 1);
  // The parameter is the key without its type, so this read record puts out 14_301_2 alone.
  Receive({{"tips_info", R"([{"character_id": 1, "tips_type": 14, "parameter": "301_2", "read": 1}])"}});
  EXPECT_EQ(Count("14"), 0);
}

TEST_F(Tips, ASocketRollsUpThroughItsSlotEvenWhenOnlyItsOwnTypeIsDue) {
  // Level 0 and no rebirth, so the first socket is open to any player.
  AddTableRows("jewelslot_unlock_config", R"([{"id": 1, "level": 0, "reborn": 0}])");
  tips.CreateTipsDict();
  const auto slot = MakeRef<equipslot_info>();
  slot->equip_type = 2;
  slot->item_id = 1;
  slot->slot_num = 0;
  DataStorage::Instance().my_equipslot_info_arr.Add(slot);
  // The slot was added without a reply, so the two steps are made by hand: the first judges this
  // one type, the second adds up the tree. The slot's containers 1036_2 and 1035_2 must come into
  // being from this type alone, though no other type of the slot is judged with it.
  tips.UpdateTipsDict(TIPS_JEWEL_SLOT_UNLOCK);
  tips.UpdateDictCount();
  for (const char* key : {"32_2_1", "1036_2", "1035_2", "1035"}) EXPECT_EQ(Count(key), 1) << key;
}

TEST_F(Tips, EveryWornSlotOfATypeIsWeighedNotOnlyTheFirst) {
  // The upgrade row has to be for the local player's own profession, so it is read from the player
  // and not written as a number.
  const int career = static_cast<int>(PlayerManager::LocalPlayer()->ClassType);
  AddTableRows("equipslot_upgrade_config",
               fmt::format(R"([{{"id": 1, "grade": 1, "levellimit": 5, "career": {}, "part": 2, "upgrade_cost": ""}}])",
                           career));
  AddTableRows("jewelslot_unlock_config", R"([{"id": 2, "level": 0, "reborn": 0}])");
  // The first record of type 2 can take none of the three steps, the second each of them.
  for (const auto& [grade, level, sockets] : {std::tuple(0, 0, 0), std::tuple(1, 5, 1)}) {
    const auto slot = MakeRef<equipslot_info>();
    slot->equip_type = 2;
    slot->item_id = 1;
    slot->grade = grade;
    slot->level = level;
    slot->slot_num = sockets;
    DataStorage::Instance().my_equipslot_info_arr.Add(slot);
  }
  const auto jewel = MakeRef<item_info>();
  jewel->item_id = 9;
  jewel->bag = ENUM_ITEM_TYPE_JEWEL;
  jewel->amount = 1;
  DataStorage::Instance().my_item_info_arr.Add(jewel);

  // The second record stands at grade 1 on the row's level limit of 5 and has one socket. So its
  // grade can go up, the jewel fits socket 1, and socket 2 is the next to open. The first record,
  // with no socket, would answer no.
  EXPECT_TRUE(tips.isActive(TIPS_SLOT_UPGRADE, 2, 2));
  EXPECT_TRUE(tips.isActive(TIPS_JEWEL_SLOT, 2, 1));
  EXPECT_TRUE(tips.isActive(TIPS_JEWEL_SLOT_UNLOCK, 2, 2));
}

TEST_F(Tips, NodesThatNameThemselvesOrEachOtherAreCountedOnce) {
  // Each row names the other as its parent, so building the tree must end although there is no top
  // to reach.
  AddTableRows("tips_config", R"([{"id": 2001, "parent": 2002}, {"id": 2002, "parent": 2001}])");
  tips.CreateTipsDict();
  // This node is its own parent. Adding up must stop at a key it has already passed: climbing on
  // would never end, and adding the node to itself would give 2.
  tips.AddTipsItem(TIPS_PARENT, 0, 0, true, "loop", "loop");
  tips.UpdateDictCount();
  EXPECT_EQ(Count("loop"), 1);
}

/// A training, its award and a donation end with the clock, with no record that changes: their dots light then.
TEST_F(Tips, WhatEndsWithTheClockLightsItsDotWhenTheTimeComes) {
  BindReply({{"character_info", R"({"id": 1, "level": 30, "guild_id": 7, "create_time": "2030-06-09 12:00:00"})"}});
  tips.CreateTipsDict();
  Receive({{"guild_train_info", R"([{"character_id": 1, "start_time": "2030-06-10 11:50:00", "duration": 20}])"},
           {"guild_train_award_info", R"([{"character_id": 1, "end_time": "2030-06-10 12:05:00"}])"},
           {"guild_request_info",
            R"([{"guild_id": 7, "character_id": 1, "pet_piece_id": 3, "end_time": "2030-06-10 12:07:00"}])"}});
  // The training starts at 11:50 and lasts 20 minutes, so it ends at 12:10; the award ends at
  // 12:05 and the donation at 12:07. The moments lie a second before the first end and a second
  // after each, and a dot once lit stays lit.
  const struct {
    std::string_view now;
    int training, award, donation;
  } times[] = {{"2030-06-10 12:04:59", 0, 0, 0},
               {"2030-06-10 12:05:01", 0, 1, 0},
               {"2030-06-10 12:07:01", 0, 1, 1},
               {"2030-06-10 12:10:01", 1, 1, 1}};
  for (const auto& at : times) {
    // Moves the clock and sends nothing, so the manager has to notice the passed time by itself in
    // the frames that follow.
    TimeManager::SyncServerTime(at.now);
    StepSeconds(0.2f);
    EXPECT_EQ(Count("53"), at.training) << at.now;
    EXPECT_EQ(Count("45"), at.award) << at.now;
    EXPECT_EQ(Count("54"), at.donation) << at.now;
  }
}

TEST_F(Tips, ABadDateDarkensOnlyItsOwnTip) {
  tips.CreateTipsDict();
  // The unreadable date is reported under the tip's number, and the test expects that report.
  const ExpectedError error("Tip 53");
  // Both records come in one reply, so the mail is judged in the same pass as the broken training
  // and must still light.
  Receive({{"guild_train_info", R"([{"character_id": 1, "start_time": "soon"}])"},
           {"mail_info", R"j([{"id": 8, "character_id": 1, "attachment": "(1,5)"}])j"}});
  EXPECT_EQ(Count("53"), 0);
  EXPECT_EQ(Count("1001"), 1);
}

TEST_F(Tips, NoticesExpireWithoutAStartButActivitiesDoNot) {
  // "0" and the empty string both mean that no date is set. The first case tells the two apart:
  // with no start and an end already past, the notice is dark and the activity is lit.
  const struct {
    const char* start;
    const char* end;
    bool notice;
    bool activity;
  } cases[] = {{"0", "2030-06-01", false, true},
               {"", "0", true, true},
               {"2030-06-01", "2030-06-20", true, true},
               {"2030-06-01", "2030-06-02", false, false},
               {"2030-06-11", "0", false, false}};
  for (const auto& [start, end, notice, activity] : cases) {
    // Both tables get the very same row, so a different answer can come only from the two
    // conditions.
    const std::string row = fmt::format(R"([{{"id": 9, "starttime": "{}", "expiretime": "{}"}}])", start, end);
    AddTableRows("notice_config", row);
    AddTableRows("activity_config", row);
    EXPECT_EQ(tips.checkCondition(TIPS_NOTICE, 9, 0), notice) << row;
    EXPECT_EQ(tips.checkCondition(TIPS_ACTIVITY, 9, 0), activity) << row;
  }
}

TEST_F(Tips, ADaysQuestsAreJudgedEachAlone) {
  AddTableRows("activity_config", R"([{"id": 50, "catalog": 11, "parent": 50, "starttime": "2030-06-01",
                                       "expiretime": "2030-06-20", "visible_end_time": "2030-06-20"}])");
  AddTableRows("activity_quest_config", R"j([{"id": 1, "activity_id": 50, "activity_progress": 5},
                                             {"id": 2, "activity_id": 50, "activity_progress": 9}])j");
  const auto progress = [](int amount) {
    BindReply({{"activity_progress_info",
                fmt::format(R"([{{"character_id": 1, "activity_id": 50, "progress": {}, "end_time": "2030-06-20"}}])",
                            amount)}});
  };
  // Quest 1, which needs progress 5, is already completed, while quest 2, which needs 9, has no
  // record.
  BindReply(
      {{"activity_quest_info",
        R"([{"character_id": 1, "activity_id": 50, "activity_quest_id": 1, "complete_count": 1, "end_time": "2030-06-20"}])"}});
  // At 5 only the completed quest is within reach, so nothing is left to collect. At 9 quest 2 is
  // reached too, and the finished quest 1 must not hide it.
  progress(5);
  EXPECT_FALSE(tips.isActive(TIPS_ACTIVITY_QUEST3, 1, 50));
  progress(9);
  EXPECT_TRUE(tips.isActive(TIPS_ACTIVITY_QUEST3, 1, 50));
}

TEST_F(Tips, AdmiringAllThreeClearsTheDot) {
  tips.CreateTipsDict();
  // Two entries leave two dots and not one, so the count is not simply three less the length of
  // the list.
  Receive({{"character_daily_info", R"({"id": 1, "prestige_admire": "4,1"})"}});
  EXPECT_EQ(Count("118"), 2);
  Receive({{"character_daily_info", R"({"id": 1, "prestige_admire": "4,5,6"})"}});
  EXPECT_EQ(Count("118"), 0);
}

// Runs against the test server and without the fixture, so the read mark makes the whole trip:
// request, reply, stored record, darkened dot.
TEST(TipsOnServer, ReadingATipDarkensIt) {
  EnteredPlayer game;
  AddTableRows("system_unlock_config", R"j([{"id": 51, "condition": "(113>=1)"}])j");
  SystemUnlockManager::Clear();
  TipsManager::Instance().CreateTipsDict();
  ASSERT_EQ(Count("97"), 1);
  Protocol_character::TipsRead(97, "");
  EXPECT_EQ(AwaitReplies(), 0);
  // The reply only changes the records. The count follows in a later frame, so it is waited for
  // and not read at once.
  EXPECT_TRUE(StepUntil([] { return Count("97") == 0; }, 1));
}

}  // namespace
}  // namespace tavu

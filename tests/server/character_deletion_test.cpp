/*
 * Deletes characters through the login protocol on a live server and checks what is left in its
 * store and its saves. A test first plants rows through `Edit` or plays a little through client
 * calls, then sends the deletion, waits on `AwaitReplies`, and only then looks again. The lists
 * kept apart are driven from one table of add and count functions, so a single loop can plant and
 * recount rows of many types. One test also reads the saved database directly through SQLite, past
 * the server's own view of it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/reflect.h"
#include "protocol/requests.h"
#include "server/core/chat_hub.h"
#include "server/features/gm_automation.h"
#include "server/features/gm_batch.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Request;

// Used both as the owner the two shared boss lists are filed under and as the `boss_id` in their
// rows, so planting and reading must agree on it.
constexpr int kBoss = 1;

// What the server keeps of a character apart from its own records, under the names it keeps them by: enough of each
// to count its rows.
#define KEPT_APART(type, base) \
  struct type : Record {       \
    TAVU_REFLECTED(type);      \
    int counted = 0;           \
  };                           \
  TAVU_REFLECT(type, base, counted)

// Every struct derives from `Record` in C++; the second argument changes only the base told to the
// reflection. The names must match the server's own: a misspelt one would plant and count rows in
// a list that the deletion knows nothing of.
KEPT_APART(arena_matching, void);
KEPT_APART(friend_gift_sent, Record);
KEPT_APART(help_counted_ahead, Record);
KEPT_APART(raid_begun, void);
KEPT_APART(pending_offline_award, void);
KEPT_APART(started_battle, void);
KEPT_APART(group_win_pace, void);
KEPT_APART(blessing_quest, void);
KEPT_APART(guide_award_due, Record);
KEPT_APART(guide_step_told, Record);
KEPT_APART(guided_grant, Record);
KEPT_APART(guide_step_offered, Record);
KEPT_APART(melting_shop_stocked, Record);
KEPT_APART(pet_hunt_offer, Record);
KEPT_APART(redeemed_gift, Record);
KEPT_APART(guild_day_claim, Record);
KEPT_APART(pending_guild_raid, void);
KEPT_APART(guild_battle_fight, void);
KEPT_APART(guild_train_awards_told, void);
KEPT_APART(guild_raid_resets_told, Record);
KEPT_APART(granted_order, Record);
#undef KEPT_APART

/// Each list kept apart for a character: how to add a row to it, and how many it has.
struct KeptList {
  // Printed when an expectation on the list fails; no lookup goes by it.
  const char* name;
  std::function<void(Request&, int)> add;
  std::function<std::size_t(Request&, int)> count;
};

// Binds the row type into two plain functions, so lists of unrelated types fit in one vector. The
// row added has no field filled in here: the owner it is filed under is what ties it to a
// character.
template <class T>
KeptList Kept(const char* name) {
  return {name, [](Request& request, int owner) { request.store.Shared<T>(owner).Add(MakeRef<T>()); },
          [](Request& request, int owner) { return request.store.Shared<T>(owner).size(); }};
}

// Built once and handed out by reference, so the order is the same on every call. The deletion
// test relies on that when it matches counts to lists by position.
const std::vector<KeptList>& KeptLists() {
  static const std::vector<KeptList> lists{
      Kept<arena_matching>("arena matching"),
      Kept<friend_gift_sent>("gifts sent"),
      Kept<help_counted_ahead>("helps counted ahead"),
      Kept<raid_begun>("raid starts"),
      Kept<pending_offline_award>("offline award"),
      Kept<started_battle>("started battle"),
      Kept<group_win_pace>("group win pace"),
      Kept<blessing_quest>("blessing quest"),
      Kept<guide_award_due>("guide award due"),
      Kept<guide_step_told>("guide steps told"),
      Kept<guided_grant>("guided grant"),
      Kept<guide_step_offered>("guide steps offered"),
      Kept<melting_shop_stocked>("smelter's stock"),
      Kept<pet_hunt_offer>("pet hunt offer"),
      Kept<redeemed_gift>("gift codes redeemed"),
      Kept<guild_day_claim>("guild day awards claimed"),
      Kept<pending_guild_raid>("guild raid started"),
      Kept<guild_battle_fight>("guild battle fight granted"),
      Kept<guild_train_awards_told>("training awards told"),
      Kept<guild_raid_resets_told>("guild raid resets told"),
      Kept<granted_order>("store orders granted"),
      Kept<batch_battle_info>("batch battle runs"),
      Kept<server::automation_log>("automation log"),
      Kept<server::offline_chat_message>("chat kept for it"),
  };
  return lists;
}

// Plants a ranking row and a log line for one character. The rank is stored as given, not worked
// out from the damage, so callers have to pass ranks that agree with it: 900 damage as first, 500
// as second.
void Rank(Request& request, int character, int damage, int rank) {
  auto row = MakeRef<world_boss_rank_info>();
  row->id = row->character_id = character;
  row->boss_id = kBoss;
  row->total_damage = damage;
  row->rank = rank;
  request.store.Shared<world_boss_rank_info>(kBoss).Add(row);
  auto line = MakeRef<world_boss_daily_log_info>();
  line->character_id = character;
  line->boss_id = kBoss;
  line->damage = damage;
  request.store.Shared<world_boss_daily_log_info>(kBoss).Add(line);
}

// The row lies among the receiver's records and names the sender in `my_character_id`.
// `Gift(request, goes, stays)` is thus a row of `stays`, which the deletion of `goes` has to reach
// into another character's records to remove.
void Gift(Request& request, int from, int to) {
  friends_gift_log_info& gift = request.Character(to).Add<friends_gift_log_info>();
  gift.my_character_id = from;
  gift.type = 1;
}

/// A deleted character leaves the world boss's ranking, which those below move up in, and its log; its gifts leave
/// the lists of those it sent them to; and all the server kept of it apart goes too. A deletion refused keeps it all.
TEST(CharacterDeletion, TakesTheCharactersRankingsGiftsAndAllKeptOfItApartInItsOneTransaction) {
  LiveServer server;
  const int stays = server.EnterNewCharacter("Stays");
  const int goes = server.CreateCharacter("Goes");
  const int other = server.CreateCharacter("Other");
  server->Edit([&](Request& request) {
    // The one to be deleted ranks first, so that its going leaves somebody to move up.
    Rank(request, goes, 900, 1);
    Rank(request, stays, 500, 2);
    Gift(request, goes, stays);
    Gift(request, other, stays);
    for (const KeptList& list : KeptLists()) {
      list.add(request, goes);
      list.add(request, stays);
    }
    // Membership is what gets the first deletion refused. Only the field is set; no guild is made
    // for it here.
    request.Character(goes).Info().guild_id = 1;
  });
  // Gives the rows in the order of the list, so the comparisons check the order as well as the
  // rank each row carries.
  const auto ranked = [&](Request& request) {
    std::vector<std::pair<int, int>> rows;
    for (const Ref<world_boss_rank_info>& row : request.store.Shared<world_boss_rank_info>(kBoss)) {
      rows.emplace_back(row->character_id, row->rank);
    }
    return rows;
  };
  const auto logged = [&](Request& request) {
    std::vector<int> ids;
    for (const Ref<world_boss_daily_log_info>& line : request.store.Shared<world_boss_daily_log_info>(kBoss)) {
      ids.push_back(line->character_id);
    }
    return ids;
  };
  const auto giftsFrom = [&](Request& request, int sender) {
    return request.Character(stays)
        .Rows<friends_gift_log_info>()
        .FindAll(&friends_gift_log_info::my_character_id, sender)
        .size();
  };
  // Filled in the order of `KeptLists()` while the deletion is still refused, and compared by
  // index once it has gone through.
  std::vector<std::size_t> others_kept;

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "a member of a guild";
  server->Edit([&](Request& request) {
    EXPECT_EQ(ranked(request), (std::vector<std::pair<int, int>>{{goes, 1}, {stays, 2}}));
    EXPECT_EQ(logged(request), (std::vector<int>{goes, stays}));
    EXPECT_EQ(giftsFrom(request, goes), 1U);
    for (const KeptList& list : KeptLists()) {
      // At least one, not exactly one, since playing may have filed rows besides the planted one.
      // For the same reason the survivor's counts are recorded rather than taken to be 1.
      EXPECT_GE(list.count(request, goes), 1U) << list.name;
      others_kept.push_back(list.count(request, stays));
    }
    // Takes away the one reason for the refusal, so the same request sent again goes through.
    request.Character(goes).Info().guild_id = 0;
  });

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  server->Edit([&](Request& request) {
    EXPECT_FALSE(request.Character(goes).Exists());
    // The survivor's row was {stays, 2} and is now {stays, 1}: the row above it is gone and its
    // own rank was rewritten.
    EXPECT_EQ(ranked(request), (std::vector<std::pair<int, int>>{{stays, 1}})) << "the one below moves up";
    EXPECT_EQ(logged(request), std::vector<int>{stays});
    EXPECT_EQ(giftsFrom(request, goes), 0U);
    EXPECT_EQ(giftsFrom(request, other), 1U) << "another's gift stays";
    for (std::size_t n = 0; n < KeptLists().size(); ++n) {
      const KeptList& list = KeptLists()[n];
      EXPECT_EQ(list.count(request, goes), 0U) << list.name;
      EXPECT_EQ(list.count(request, stays), others_kept[n]) << list.name << " of another";
    }
  });
}

/// What the saves hold under a character's id, or its negative (a private voice's room): each list's type, and a
/// line for each reply kept for it.
std::vector<std::string> SavedUnder(const std::filesystem::path& file, int id) {
  sqlite3* opened = nullptr;
  // Read-only, so that a wrong path fails instead of creating an empty database, and the look
  // can't alter what the running server works on.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection(opened, sqlite3_close);
  std::vector<std::string> found;
  // Collects the first column of every row. That column must not be NULL, as a string can't be
  // made from a null pointer.
  const auto read = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr), SQLITE_OK) << sql;
    // Finalizes the statement when the lambda returns, before the connection closes:
    // `sqlite3_close` refuses to close while a statement is still open.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, sqlite3_finalize);
    sqlite3_bind_int(statement, 1, id);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // The text is copied at once, because SQLite's pointer to it holds only until the next step
      // or the finalizing.
      found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
  };
  // One binding fills both places of `?1`: for id 7 this finds owners 7 and -7. A type is listed
  // once for each of its rows, so it can come up several times.
  read("SELECT type FROM records WHERE owner = ?1 OR owner = -?1");
  read("SELECT 'kept reply ' || number FROM kept_replies WHERE character_id = ?1");
  return found;
}

/// A character that has played leaves nothing saved under its id: its session, its moved clock, the replies kept for
/// its requests, its batch runs and their reports, and its automation log go with its records.
TEST(CharacterDeletion, LeavesNothingSavedUnderItsIdOnceItHasPlayed) {
  LiveServer server;
  const int goes = server.EnterNewCharacter("Goes");
  Protocol_gm::GMTimeForward(90, 0);
  Protocol_gm::GMSaveAutomationLog("line", "", "");
  Protocol_gm::GMBatchStart(1);
  // One wait serves all the requests above. It has to come before the next line, which reads the
  // run's id from the client's storage.
  ASSERT_EQ(AwaitReplies(), 0);
  const int run = DataStorage::Instance().my_batch_battle_info->id;
  Protocol_gm::GMBatchReport(run, 200002, 200003, 500, 600, 0.25f, 0, 1, 7, "");
  ASSERT_EQ(AwaitReplies(), 0);
  const std::filesystem::path saves = server.options.data_dir / "server.db";
  // Read before the deletion as well, so that finding nothing afterwards means rows were removed
  // and not that they were never there.
  const std::vector<std::string> played = SavedUnder(saves, goes);
  for (const char* kept : {"character/character_session", "character/character_clock", "shared/automation_log",
                           "shared/batch_battle_info"}) {
    EXPECT_NE(std::ranges::count(played, kept), 0) << kept;
  }
  EXPECT_NE(std::ranges::count_if(played, [](const std::string& row) { return row.starts_with("kept reply"); }), 0);
  // Reports are looked up by the run's id, not by the character's, so the server is asked for them
  // rather than the saves searched under `goes`.
  const auto reports = [&] {
    std::size_t count = 0;
    server->Edit([&](Request& request) { count = server::BatchReports(request, run).size(); });
    return count;
  };
  EXPECT_EQ(reports(), 1U);

  // Another character is entered first, so the one deleted is no longer the one being played. It
  // also serves as the survivor of the last check.
  const int stays = server.CreateCharacter("Stays");
  server.Enter(stays);
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  // Compared with an empty list rather than by its size, so that a failure prints the types left
  // behind.
  EXPECT_EQ(SavedUnder(saves, goes), std::vector<std::string>{});
  EXPECT_EQ(reports(), 0U) << "the run's reports";
  // Shows that the query still finds rows where there are some, so the empty result above counts
  // for something.
  EXPECT_FALSE(SavedUnder(saves, stays).empty());
}

/// The pets a deleted character lent leave those who borrowed them; its borrows leave its lenders' help lists, the
/// income they had not collected yet paid to them, and what they collected already staying theirs.
TEST(CharacterDeletion, TakesThePetsItLentAndPaysItsLendersTheHelpIncomeItStillOwedThem) {
  LiveServer server;
  const int stays = server.EnterNewCharacter("Stays");
  const int goes = server.CreateCharacter("Goes");
  const int other = server.CreateCharacter("Other");
  // A lent pet is a row of the borrower with the lender in `friend_id`: after `lend(request, goes,
  // stays)` it is `stays` who holds the row.
  const auto lend = [](Request& request, int lender, int borrower) {
    pet_info& pet = request.Character(borrower).Add<pet_info>();
    pet.pet_id = 1;
    pet.friend_id = lender;
    pet.slot = 6;
  };
  // The other way round from a pet: the help is a row of the lender and names the borrower. Status
  // 0 is income not collected yet and 1 is income collected, each row being worth 10 friend money.
  const auto help = [](Request& request, int lender, int borrower, int status) {
    friends_help_info& row = request.Character(lender).Add<friends_help_info>();
    row.target_character_id = borrower;
    row.award = "(" + std::to_string(ENUM_CONDITION_FRIEND_MONEY) + ",10)";
    row.status = status;
  };
  int coins = 0;
  server->Edit([&](Request& request) {
    lend(request, goes, stays);
    lend(request, other, goes);
    help(request, stays, goes, 0);
    help(request, stays, goes, 1);
    help(request, stays, other, 0);
    // Taken as the starting point, so the checks don't depend on what a new character holds.
    coins = request.Character(stays).Info().friend_money;
  });
  const auto borrowedFrom = [&](Request& request, int lender) {
    return request.Character(stays).Rows<pet_info>().FindAll(&pet_info::friend_id, lender).size();
  };
  const auto helpsOf = [&](Request& request, int borrower) {
    return request.Character(stays)
        .Rows<friends_help_info>()
        .FindAll(&friends_help_info::target_character_id, borrower)
        .size();
  };

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  server->Edit([&](Request& request) {
    EXPECT_EQ(borrowedFrom(request, goes), 0U) << "no pet of a lender who is gone";
    EXPECT_EQ(helpsOf(request, goes), 0U) << "no help of a borrower who is gone";
    EXPECT_EQ(helpsOf(request, other), 1U) << "another's help stays";
    // Of the two helps for `goes`, the one with status 0 pays its 10 and the one with status 1
    // pays nothing; paying both would give `coins + 20`.
    EXPECT_EQ(request.Character(stays).Info().friend_money, coins + 10) << "the income owed, once";
    lend(request, other, stays);
  });
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), other);
  ASSERT_EQ(AwaitReplies(), 0);
  server->Edit([&](Request& request) {
    EXPECT_EQ(borrowedFrom(request, other), 0U);
    // The 10 from the first deletion plus 10 for the help of `other`, which was planted at the
    // start and stayed uncollected through that deletion.
    EXPECT_EQ(request.Character(stays).Info().friend_money, coins + 20);
  });
}

}  // namespace
}  // namespace tavu

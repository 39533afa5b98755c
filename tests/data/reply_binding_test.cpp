/*
 * Binds server replies, given as pairs of a name and its JSON, into the two singleton stores, then
 * checks what was stored and which notices went out, in order. The fixture listens for the notice
 * of each store slot, for each slot joined with eight field names, and for error codes; they all
 * land in one list that Notices drains. Most tests enter as a player first, because the player's
 * id and guild decide which rows count as their own. The last three tests need no fixture and
 * cover notice names, the order of a RecordMap and the comparison of records.
 */
#include <gmock/gmock.h>

#include "data/events.h"
#include "data/local_pack.h"
#include "data/record_differences.h"
#include "data/special_notify.h"
#include "engine/core/reflect.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Keeps the order in which the container iterates, so a comparison with ElementsAre checks the
// order of rows as well as their content. It takes lists and maps alike, since both iterate as
// Ref<T>.
template <class Rows, class T>
std::vector<int> Column(const Rows& rows, int T::* field) {
  std::vector<int> values;
  for (const Ref<T>& row : rows) values.push_back((*row).*field);
  return values;
}

class ReplyBinding : public testing::Test, public Tracked {
 public:
  // Every slot gets all eight field names, whether or not such a notice is ever sent. An exact
  // match on Notices therefore also proves that none of the other names was announced.
  ReplyBinding() {
    for (const auto* slots : {&store.Slots(), &tables.Slots()}) {
      for (const StoreSlot& slot : *slots) {
        Listen(std::string(slot.Name()));
        for (const char* field : {"gold", "diamond", "exp", "stage", "level", "other", "last_online", "name"}) {
          Listen(fmt::format("{}_{}", slot.Name(), field));
        }
      }
    }
    // Errors go into the same list as the storage notices, so a test can see that an error came
    // before the rows bound from the same reply.
    NotifyMgr::AddListener(Events::StorageErrorCode, this,
                           [this](int code) { notices_.push_back(fmt::format("error {}", code)); });
  }

  /// The notices since the last call, without "Storage_".
  std::vector<std::string> Notices() { return std::exchange(notices_, {}); }

  // Makes the player 7 of guild 3 by default and throws away the notices of entering, so the next
  // call of Notices holds only what the test itself caused.
  void Enter(std::string_view character = R"({"id": 7, "guild_id": 3})") {
    BindReply({{"character_info", character}}, "EnterCharacter");
    Notices();
  }

  DataStorage& store = DataStorage::Instance();
  PrototypeStorage& tables = PrototypeStorage::Instance();

 private:
  void Listen(const std::string& name) {
    Messenger::AddListener("Storage_" + name, this, [this, name] { notices_.push_back(name); });
  }

  // Filled by the listeners in order of arrival and emptied by each call of Notices.
  std::vector<std::string> notices_;
};

// The second entry carries two rows, and the first, 8, becomes the player although 7 was the
// player before. Neither row sets gold, exp or the like, so the field notices here come from
// entering itself and not from a difference in values.
TEST_F(ReplyBinding, EnteringTakesTheFirstRowAndAnnouncesEverySpecialField) {
  Enter();
  BindReply({{"character_info", R"([{"id": 8}, {"id": 7}])"}}, "EnterCharacter");

  EXPECT_EQ(DataManager::my_character_id(), 8);
  EXPECT_THAT(Notices(),
              ElementsAre("my_character_info", "my_character_info_gold", "my_character_info_diamond",
                          "my_character_info_exp", "my_character_info_stage", "my_character_info_level",
                          "my_character_info_other", "my_character_info_last_online", "dict_character_info"));
}

TEST_F(ReplyBinding, AnErrorIsAnnouncedAtOnceAndPreventsOnlyTheEntry) {
  Enter();
  // The error stands second in the reply but is announced first, and its code is what the call
  // returns. The members around it are still bound.
  EXPECT_EQ(BindReply({{"account_info", "{}"},
                       {"error_code", R"({"code": 4707, "desc": "No"})"},
                       {"character_info", R"([{"id": 8}])"}},
                      "EnterCharacter"),
            4707);

  // Row 8 reaches only the dictionary: there is no my_character_info notice, and the player stays
  // 7.
  EXPECT_THAT(Notices(), ElementsAre("error 4707", "my_account_info", "dict_character_info"));
  EXPECT_EQ(DataManager::my_character_id(), 7);
  // A reply without an error returns 0 but doesn't wipe the last error, which the next line still
  // reads.
  EXPECT_EQ(BindReply({}), 0);
  EXPECT_EQ(DataManager::getLastError()->desc, "No");
}

TEST_F(ReplyBinding, AnOwnRecordAnnouncesWhatDiffersAndLeavesTheOldRowAlone) {
  Enter(R"({"id": 7})");
  // Held across the binding to show that a new row replaces the old one. Code that kept the old
  // reference still reads gold 0 afterwards, not 5.
  const Ref<character_info> old = store.my_character_info;
  BindReply({{"character_info", R"({"id": 7, "name": "Ada", "gold": 5})"}});
  // The name has no notice of its own and is reported as "other". Field notices come before the
  // one for the whole record, and the dictionary comes last.
  EXPECT_THAT(Notices(), ElementsAre("my_character_info_gold", "my_character_info_other", "my_character_info",
                                     "dict_character_info"));
  EXPECT_EQ(old->gold, 0);

  // Name and gold equal what is already stored, so exp is the only field announced. Row 9 belongs
  // to somebody else and goes only into the dictionary, even though it comes first.
  BindReply({{"character_info", R"([{"id": 9}, {"id": 7, "name": "Ada", "gold": 5, "exp": 1}])"}});
  EXPECT_THAT(Notices(), ElementsAre("my_character_info_exp", "my_character_info", "dict_character_info"));

  // Two members of the same name give one notice. The dict_ prefix keeps row 7 away from the
  // player's own record, so that keeps gold 5 while the dictionary's row 7 is replaced by one with
  // gold 0.
  BindReply({{"account_info", "{}"}, {"account_info", "{}"}, {"dict_character_info", R"({"id": 7})"}});
  EXPECT_THAT(Notices(), ElementsAre("my_account_info", "dict_character_info"));
  EXPECT_EQ(store.my_character_info->gold, 5);
  EXPECT_THAT(store.dict_character_info.Keys(), ElementsAre(7, 9));
  EXPECT_EQ(store.dict_character_info.Get(7)->gold, 0);
}

TEST_F(ReplyBinding, ThePrefixChoosesTheOwnListTheKeyedListsOrBoth) {
  Enter();
  // One row of the player's, one of another player's and one whose key is 0. Without a prefix only
  // the first is kept; with dict_ the rows of 7 and 8 are, and key 0 makes no entry.
  constexpr const char* kRows =
      R"([{"character_id": 7, "skill_id": 1}, {"character_id": 8, "skill_id": 2}, {"character_id": 0}])";
  BindReply({{"skill_info", kRows}});
  EXPECT_THAT(Notices(), ElementsAre("my_skill_info_arr"));
  EXPECT_THAT(Column(store.my_skill_info_arr, &skill_info::skill_id), ElementsAre(1));
  EXPECT_TRUE(store.dict_skill_info_arr.empty());

  BindReply({{"dict_skill_info", kRows}});
  EXPECT_THAT(Notices(), ElementsAre("dict_skill_info_arr"));
  EXPECT_THAT(store.dict_skill_info_arr.Keys(), ElementsAre(7, 8));

  // The two copies behave differently on purpose. The player's own list is exchanged for a new
  // one, so this copy still counts 1 after the store's list is empty; the list under key 8 is
  // refilled in place, so the copy taken below shows skills 3 and 4.
  const RecordList<skill_info> own = store.my_skill_info_arr;
  const RecordList<skill_info> others = store.dict_skill_info_arr.Get(8);
  BindReply({{"both_skill_info", R"([{"character_id": 8, "skill_id": 3}, {"character_id": 8, "skill_id": 4}])"}});
  EXPECT_THAT(Notices(), ElementsAre("my_skill_info_arr", "dict_skill_info_arr"));
  // With both_ the reply replaces the player's own list even when none of its rows is theirs,
  // which leaves that list empty.
  EXPECT_TRUE(store.my_skill_info_arr.empty());
  EXPECT_EQ(own.Count(), 1);
  EXPECT_THAT(Column(others, &skill_info::skill_id), ElementsAre(3, 4));
  // Only keys that occur in the reply are touched: 7 isn't in it and keeps its row.
  EXPECT_EQ(store.dict_skill_info_arr.Get(7).Count(), 1);
}

// Enter put the player into guild 3. Member rows are matched by guild_id and the guild itself by
// its id, so guild 7 is passed over in both. The log row names character 99 and is kept all the
// same, as that type isn't filtered by owner.
TEST_F(ReplyBinding, GuildRowsBelongToThePlayersGuildAndKeylessOnesToAnybody) {
  Enter();
  BindReply({{"guild_member_info", R"([{"guild_id": 7}, {"guild_id": 3, "id": 2}])"},
             {"guild_info", R"([{"id": 7}, {"id": 3}])"},
             {"luckcat_log_info", R"({"character_id": 99})"}});

  EXPECT_THAT(Column(store.my_guild_member_info_arr, &guild_member_info::id), ElementsAre(2));
  EXPECT_EQ(store.my_guild_info->id, 3);
  EXPECT_EQ(store.my_luckcat_log_info_arr.Count(), 1);
}

TEST_F(ReplyBinding, TablesAreReplacedAndRecordedWhenTheirShapeFits) {
  // Id 0 is dropped, and of the two rows with id 7 the first wins, which leaves 7 and 2 in the
  // order they were sent.
  constexpr const char* kItems = R"([{"id": 7, "name": "first"}, {"id": 0}, {"id": 7}, {"id": 2}])";
  // Taken before the binding and still empty after it: the table is replaced, not filled in place.
  const RecordMap<item_config> old = tables.dict_item_config;
  // The second item_config is an object where rows are needed, so it changes neither the table nor
  // its recorded text. The battle setting has the opposite mismatch, a list for a single record,
  // and stays unset. The chat setting fits and is stored, but no notice is expected for it.
  BindReply({{"item_config", kItems},
             {"item_config", R"({"id": 9})"},
             {"chat_setting", R"({"max_room": 3})"},
             {"battle_setting", "[{}]"},
             {"prototype_config", R"([{"id": 1}])"}});

  EXPECT_THAT(Notices(), ElementsAre("dict_item_config", "dict_prototype_config"));
  EXPECT_THAT(Column(tables.dict_item_config, &item_config::id), ElementsAre(7, 2));
  EXPECT_EQ(tables.dict_item_config.Get(7)->name, "first");
  EXPECT_TRUE(old.empty());
  EXPECT_EQ(tables.s_chat_setting->max_room, 3);
  EXPECT_FALSE(tables.s_battle_setting);
  // The rows of this table aren't kept, yet its notice is sent and its text is recorded below.
  EXPECT_TRUE(tables.dict_prototype_config.empty());
  EXPECT_EQ(DataManager::s_fileDataDict().Get("dict_item_config").text, kItems);
  EXPECT_EQ(DataManager::s_fileDataDict().Get("dict_prototype_config").text, R"([{"id": 1}])");
}

TEST_F(ReplyBinding, WhatIsUnknownOrEmptyIsSkipped) {
  // The text under the unknown name is broken JSON, so this would throw if it were parsed before
  // the name is looked up. The last member shows the conversions: the string "4" becomes the id 4,
  // the number 12 the text "12", and the key auto fills auto_.
  DataManager::parseServerData(
      MakeReply({{"no_info", "{"},
                 {"account_info", ""},
                 {"world_global_info", R"({"id": "4", "new": [1], "auto": 0, "content": 12, "arg1": null})"}}),
      "Any");
  EXPECT_THAT(Notices(), ElementsAre("my_world_global_info", "dict_world_global_info"));
  EXPECT_EQ(store.dict_world_global_info.Get(4)->auto_, 0);
  EXPECT_EQ(store.my_world_global_info->content, "12");
  // For this request, text that isn't JSON returns 0, whereas an empty reply to "Any" throws in
  // the next test.
  EXPECT_EQ(DataManager::parseServerData("not JSON", "GetPrototypeStorage"), 0);
}

TEST_F(ReplyBinding, AMalformedMemberKeepsEarlierOnesAndSendsNoNotice) {
  // The broken replies fail at different depths: the outer text, its type, the inner JSON, a
  // member that isn't a string, and a row that isn't an object.
  for (const char* reply : {"", "[]", R"({"account_info": "{}", "item_info": "[{\"id\":"})",
                            R"({"account_info": "{}", "item_info": []})", R"({"item_info": "[1]"})", R"({"a": "b)"}) {
    EXPECT_THROW(DataManager::parseServerData(reply, "Any"), std::runtime_error) << reply;
  }
  // The account came before the broken member and stays stored, but even its notice is missing:
  // notices wait until the whole reply has been bound.
  EXPECT_TRUE(store.my_account_info);
  EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(ReplyBinding, ClearingKeepsTheAccountAndOtherPlayersAndIsSafeInsideALoop) {
  Enter();
  BindReply(
      {{"account_info", "{}"}, {"version_info", "{}"}, {"item_info", R"([{"character_id": 7}, {"character_id": 7}])"}});
  Notices();

  int visited = 0;
  // The first pass already empties the store's list. The loop must still reach both rows, which
  // only works if it keeps hold of the rows it began with.
  for (const Ref<item_info>& item : store.my_item_info_arr) {
    DataManager::ClearMyStorageData();
    visited += item->character_id == 7;
  }

  EXPECT_EQ(visited, 2);
  EXPECT_TRUE(store.my_account_info && store.my_version_info && store.dict_character_info.Contains(7));
  EXPECT_TRUE(store.my_item_info_arr.empty());
  EXPECT_EQ(DataManager::my_character_id(), 0);
  EXPECT_EQ(DataManager::my_access_token(), "");
  // Clearing is silent, so views that rely on notices don't hear of it.
  EXPECT_THAT(Notices(), IsEmpty());
}

TEST(SpecialNotify, NamesTheNoticeOfACondition) {
  // Gold has a notice of its own, while a field without one, such as vip_exp, falls back to
  // "other". Records not split by field, such as the daily info, give the record's notice for any
  // field, and lists get the _arr suffix.
  EXPECT_EQ(SpecialNotify::NotifyNameOf("character_info", "gold"), "Storage_my_character_info_gold");
  EXPECT_EQ(SpecialNotify::NotifyNameOf("character_info", "vip_exp"), "Storage_my_character_info_other");
  EXPECT_EQ(SpecialNotify::NotifyNameOf("character_info", ""), "Storage_my_character_info");
  EXPECT_EQ(SpecialNotify::NotifyNameOf("character_daily_info", "rob_count"), "Storage_my_character_daily_info");
  EXPECT_EQ(SpecialNotify::NotifyNameOf("item_info", ""), "Storage_my_item_info_arr");
  EXPECT_EQ(SpecialNotify::getConditionNotifyName(-5), "");
}

TEST(RecordMap, KeepsItsOrderThroughReplacementAndRemoval) {
  RecordMap<item_config> map;
  // The second row with id 1 replaces the first but keeps its place between 5 and 9. So here the
  // last duplicate wins, unlike in a table bound from a reply.
  DataManager::AppendToDictFromJson(map, R"([{"id": 5}, {"id": 1}, {"id": 9}, {"id": 1, "name": "last"}])",
                                    item_config::StaticType(), "id");
  map.Remove(5);
  // Removing a key that isn't there changes nothing.
  map.Remove(404);

  EXPECT_THAT(Column(map.ToVector(), &item_config::id), ElementsAre(1, 9));
  EXPECT_EQ(map.Get(1)->name, "last");
  EXPECT_EQ(map.Find(&item_config::id, 9), map.Get(9));
  EXPECT_FALSE(map.Get(5));
}

TEST(RecordDifferences, PairsRowsByKeyAndNumbersRepeatedPaths) {
  const auto rows = [](std::string_view json) { return AnyRecordList(RecordsFromJson(json, suit_info::StaticType())); };
  // Rows with the same key are paired in the order they occur, so the two rows with id 2 give 0=>3
  // and 0=>4, and the repeated path gets _1. Results follow the order of the new list, and removed
  // rows come at the end.
  EXPECT_THAT(
      DataManager::CompareListObject(rows(R"([{"id": 1}, {"id": 2}, {"id": 2}])"),
                                     rows(R"([{"id": 2, "level": 3}, {"id": 2, "level": 4}, {"id": 5}, {"id": 5}])")),
      ElementsAre(Pair("[id=2].level", "0=>3"), Pair("[id=2]_1.level", "0=>4"), Pair("[id=5]", "Added"),
                  Pair("[id=5]_1", "Added"), Pair("[id=1]", "Removed")));
  // With null on one side there is nothing to pair, and the result is empty instead of one entry
  // for each field.
  EXPECT_THAT(DataManager::CompareObject(nullptr, MakeRef<suit_info>()), IsEmpty());
}

}  // namespace
}  // namespace tavu

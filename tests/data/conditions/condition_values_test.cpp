/*
 * Checks which number or text a condition id yields from stored records, config tables and the
 * server clock. The tests put JSON rows into the singleton data store, set the clock where time
 * matters, and then read back through the condition helpers. Where a test enters the fixture's
 * character, its gold, level and guild decide part of the expected results.
 */
#include <map>

#include <gmock/gmock.h>

#include "data/conditions/automation_command_helper.h"
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/localization.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace DataGetHelper;

template <class T>
void Fill(RecordList<T>& list, std::string_view rows) {
  // The list's own record type decides how the rows are read. Rows are appended, so a second call
  // adds to the first.
  for (const Ref<Record>& row : RecordsFromJson(rows, T::StaticType())) list.AddRow(row);
}

void ExpectValues(const std::map<int, int>& values) {
  for (const auto [id, value] : values) EXPECT_EQ(GetConditionValue(id), value) << "condition " << id;
}

class ConditionValues : public testing::Test {
 protected:
  // Guild 3 and character 7 recur in the rows of the guild tests, so a change here reaches them
  // too.
  void Enter() {
    store.my_character_info = RecordFromJson<character_info>(
        R"({"id":7,"gold":750,"level":5,"profession":203,"guild_id":3,"create_time":"2026-03-09 05:30:00"})");
  }

  DataStorage& store = DataStorage::Instance();
};

TEST_F(ConditionValues, EveryStoredIdNamesARealFieldAndNoneNeedsACharacter) {
  int stored = 0;
  for (int id = 0; id < 4000; ++id) {
    stored += EnumConditionHelper::getValueFromEnum(id) == 0 ? 1 : 0;
    // The value is dropped: the call only has to return while no character has been entered.
    GetConditionValue(id);
  }
  EXPECT_EQ(stored, 285);
  ExpectValues({{0, -1}, {201, -1}, {211, -1}, {214, -1}, {2006, -1}, {2111, -1}, {2201, -1}, {2502, 1}, {100000, 0}});
}

TEST_F(ConditionValues, CountItemsSlotsAndOwnPets) {
  Enter();
  // Item 100001 has two rows, yet 3 is expected and not 5: the row with part 5 stays out of the
  // count.
  Fill(store.my_item_info_arr, R"([{"item_id":100001,"amount":3,"part":0,"bag":1},
      {"item_id":100001,"amount":2,"part":5,"bag":1}, {"item_id":200101,"amount":10,"bag":2},
      {"item_id":200201,"amount":1,"bag":2}])");
  Fill(store.my_equipslot_info_arr, R"([{"equip_type":1,"level":5,"star":0}, {"equip_type":7,"level":3,"star":0},
      {"equip_type":8,"level":1,"star":4,"slot1":9}])");
  // The level 99 pet has a friend_id, so id 2002 gives 60 and id 2003 gives 19, the levels of the
  // other two.
  Fill(store.my_pet_info_arr, R"([{"rare":3,"level":60,"friend_id":0}, {"rare":4,"level":19,"friend_id":0},
      {"rare":6,"level":99,"friend_id":8}])");
  ExpectValues({{1, 750},
                {104, 203},
                {2201, 3},
                {100001, 3},
                {2101, 2},
                {2001, 3},
                {2501, 4},
                {2213, 0},
                {2002, 60},
                {2003, 19},
                {2004, 0},
                {2010, 2},
                {2022, 1}});
}

TEST_F(ConditionValues, TheGameDayTurnsAtFive) {
  Enter();
  Fill(store.my_guild_stage_progress_info_arr,
       R"([{"guild_id":3,"time":"2026-03-09 05:00:00","guild_stage_progress":6}])");
  // One minute before five the game day of 9 March still runs, so id 2211 finds the progress of 6.
  // At 05:00 that same row moves to id 2210, and id 2209 steps from 1 to 2.
  TimeManager::SyncServerTime("2026-03-10 04:59:00");
  ExpectValues({{2209, 1}, {2211, 6}, {2210, 0}, {2310, 1}, {2208, 0}});
  TimeManager::SyncServerTime("2026-03-10 05:00:00");
  ExpectValues({{2209, 2}, {2211, 0}, {2210, 6}});
  TimeManager::SyncServerTime("2026-03-09 04:59:00");
  ExpectValues({{2310, 0}});
  TimeManager::SyncServerTime("2026-03-09 21:59:00");
  ExpectValues({{2310, 1}, {2208, 1}});
}

TEST_F(ConditionValues, AGuildChapterCountsOnlyIfClearedAfterJoining) {
  Enter();
  Fill(store.my_guild_member_info_arr,
       R"([{"character_id":7,"enter_time":"2026-03-05 00:00:00","contribution_money":40}])");
  // Joining was on 5 March, so chapter 1, cleared on the 4th, gives 0 and chapter 2 gives 1. An
  // empty clear_time counts as not cleared.
  Fill(store.my_guild_chapter_info_arr, R"([{"chapter":1,"clear_time":"2026-03-04 00:00:00"},
      {"chapter":2,"clear_time":"2026-03-06 00:00:00"}, {"chapter":3,"clear_time":""}])");
  ExpectValues({{2401, 0}, {2402, 1}, {2403, 0}, {214, 40}});
}

TEST_F(ConditionValues, ExpressionsCombineFromLeftToRight) {
  Enter();
  AutomationCommandHelper::setString("count", "3");
  // No operator binds tighter: true | false & false ends false, where a stronger & would give
  // true. The leading | works as if the result began as true, which also fits the empty text.
  // Brackets without an operator between them are joined by &.
  const std::map<std::string, bool> cases = {{"", true},
                                             {"(gold>=750)|(level>9)&(level=1)", false},
                                             {"(gold>750)|(level<9)&(level!=1)", true},
                                             {"|(gold<0)&(level<=5)", true},
                                             {"(%count%>=3)(%gold%=750)", true},
                                             {"(%unset%>0)", false}};
  for (const auto& [text, holds] : cases) EXPECT_EQ(CheckConditionString(text), holds) << text;
  EXPECT_THAT(getConditionNotifyStringList("(gold>1)(gold<9)(career=1)(2002>1)(201>1)"),
              testing::ElementsAre("Storage_my_character_info_gold", "Storage_my_character_info_other",
                                   "Storage_my_pet_info_arr"));
}

TEST_F(ConditionValues, AreDescribedFromTheirRows) {
  using namespace DataParserHelper;
  Enter();
  AddTableRows("item_config", R"([{"id":390001,"name":"Ember"}])");
  AddTableRows("profession_config", R"([{"id":1,"profession_id":201,"name":"Mage"}])");
  // The 300000 row serves item 390001. In the career row the inner %target% is filled first,
  // making %career_2%, which finds Mage. Condition 2 has no row and still keeps its place as an
  // empty text.
  AddTableRows("condition_desc_config", R"([{"id":300000,"base_desc":"%enum% %comp% %target%"},
      {"id":103,"base_desc":"%career_%target%%"}, {"id":1,"enum_name":"Gold","base_desc":"%enum% %value% %comp_reverse%"}])");
  EXPECT_THAT(getAllConditionsDesctription("(390001*4)(career=2)(gold=9)(2>1)", ConditionText::Base),
              testing::ElementsAre("Ember great_equal 4", "Mage", "Gold 750 unequal", ""));
}

TEST_F(ConditionValues, MessagesComeFromTheTable) {
  AddTableRows("message_config",
               R"([{"id":1,"chs":"a b\\nc","eng":"<[2]>"}, {"id":2,"eng":"two"}, {"id":3,"eng":"[3]"}])");
  EXPECT_EQ(DataParserHelper::getMessage(1), "a\u00A0b\nc");
  EXPECT_EQ(DataParserHelper::getMessage(9), "");
  TextManager::Instance().Language = LanguageType::ENG;
  // References are followed inside messages, so [1] becomes <two>. Message 3 names itself and
  // stays [3] instead of being followed forever, while empty and unclosed brackets are left as
  // they are.
  EXPECT_EQ(TextManager::Instance().GetText("[1] [] [3] [9] [2"), "<two> [] [3] ENG Text:9 [2");
}

}  // namespace
}  // namespace tavu

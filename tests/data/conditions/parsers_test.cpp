/*
 * Checks how short texts become conditions, amounts, loot, keys, placeholders and commands,
 * largely through tables of input and expected result. Malformed pieces are mostly dropped or read
 * as 0 while their neighbours survive, so many inputs mix good and bad pieces. The display types,
 * the random seed and the command strings are set through global calls before the parsers that
 * read them run.
 */
#include <map>

#include <gmock/gmock.h>

#include "data/conditions/automation_command_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_short.h"
#include "data/conditions/eval_manager.h"
#include "engine/core/random.h"

namespace tavu {
namespace {

using namespace DataParserHelper;
using testing::ElementsAre;
using testing::IsEmpty;
using TextCases = std::vector<std::pair<std::string, std::string>>;
using Amounts = std::vector<id_and_num>;

TEST(ConditionParser, ReadsEverySpellingAndDropsWhatItCannot) {
  // Comma, * and >= all mean "at least", and both <> and >< become !=. Conditions with an unknown
  // key, a second operator or an id below 1 vanish, while an unreadable target such as x becomes
  // 0.
  const TextCases cases = {{"", ""},
                           {"(abc)(5>=1>=2)(0>=1)(-3>=1)(nokey>=1)(((", ""},
                           {"(1,5),(1*5)(gold>=5)", "(1>=5)&(1>=5)&(1>=5)"},
                           {"(1==5)&(1<>5)&(1><5)", "(1=5)&(1!=5)&(1!=5)"},
                           {"( 2 < 0.5 )|(bp<=3)&(7>x)", "(2<0.5)&(106<=3)&(7>0)"}};
  for (const auto& [text, canonical] : cases) {
    EXPECT_EQ(getStringFromCondition(getConditionsFromString(text)), canonical) << text;
  }
}

TEST(ListParsers, ReadTheirFormsAndSkipMalformedPieces) {
  // The range 3~5 expands to 3, 4, 5. The four pieces after it leave a single 0, and the largest
  // int is still read whole.
  EXPECT_THAT(getIntListFromString("(1,3~5,,x,5~3,1~2~3,2147483647)"), ElementsAre(1, 3, 4, 5, 0, 2147483647));
  // The span of four billion does not fit an int, and the list stays empty rather than being
  // filled.
  EXPECT_THAT(getIntListFromString("-2000000000~2000000000"), IsEmpty());
  EXPECT_THAT(getFloatListFromString("0.5,,2"), ElementsAre(0.5f, 0, 2));
  EXPECT_EQ(getRangeFromString("(0.5~1.5)"), (float_range{0.5f, 1.5f}));
  EXPECT_EQ(getRangeFromString("(-1~5)"), float_range{});
  // A short key may stand for an id, so diamond gives 2. The lone (7) is dropped, but 8 stays with
  // amount 0 because 5~10 is no plain number here.
  EXPECT_EQ(getIdAndNumsFromString("(1001,5)&(diamond,3),(7)(8*5~10)"), (Amounts{{1001, 5}, {2, 3}, {8, 0}}));
  EXPECT_THAT(getIdAndFloatsFromString("(3,0.05)&(4,1,2)"), ElementsAre(id_and_float{3, 0.05f}));
}

TEST(ListParsers, ReadAndPrintStatBonuses) {
  using enum StatModifierType;
  // The third field picks the modifier: without it the bonus is a BaseAdd, and 4 makes it a
  // TotalAdd. The last three entries yield nothing, the final one lacking its closing bracket.
  EXPECT_THAT(GetAttribDataList("(3,0.05),(9,150,4),(3,12.5),(1,2,10),(1,2"),
              ElementsAre(AttribData{ActorStatType::Strength, 0.05f, StatModifierBaseAdd},
                          AttribData{ActorStatType::ArmorClass, 150, StatModifierTotalAdd}));

  SetStatDisplayTypes([](ActorStatType stat) {
    return stat == ActorStatType::CriticalRate ? ActorStatDisplayType::Percentage : ActorStatDisplayType::IntValue;
  });
  // Modifier 5 is shown by its excess over one, so 1.1 reads 10%. Percentages keep one decimal:
  // 0.12345 reads 12.3%.
  const TextCases cases = {{"(11,0.05)", "5%"},  {"(11,0.12345,2)", "12.3%"}, {"(7,1.1,5)", "10%"},
                           {"(7,0.2,1)", "20%"}, {"(9,150)", "150"},          {"(9,150,4)", "150"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(GetIdAndNumStrFromString(text).at(0).numStr, shown) << text;
}

TEST(RollParser, GivesCertainPossibleAndWeightedItems) {
  // The mark @ puts an item into a group, # gives its weight, and the square brackets hold each
  // group's chance. Possible lists every item with the lowest amount of its range.
  const std::string loot = "(20003 * 2),(1*10@2),(2*20@2),(20001*(1~3)#80@1),(20002*(5~8)#160@1),[1=0.2,2=0.5]";
  EXPECT_EQ(getIdAndNumsFromRollString(loot, RollResult::Certain), (Amounts{{20003, 2}}));
  EXPECT_EQ(getIdAndNumsFromRollString(loot, RollResult::Possible),
            (Amounts{{20003, 2}, {1, 10}, {2, 20}, {20001, 1}, {20002, 5}}));

  // A fixed seed keeps the measured shares the same from run to run.
  Random::Seed(1);
  constexpr int kRolls = 6000;
  std::map<int, float> chance, most;
  for (int roll = 0; roll < kRolls; ++roll) {
    for (const auto [id, num] : getIdAndNumsFromRollString("(9#0.3)&" + loot, RollResult::Rolled)) {
      chance[id] += 1.0f / kRolls;
      most[id] = std::max<float>(most[id], num);
    }
  }
  // A share is the group's chance times the item's part of the weight: 0.2 * 80 / 240 is 0.067 for
  // item 20001. Item 1 splits 0.5 evenly with item 2, and item 9 has its own chance of 0.3 outside
  // any group.
  const std::map<int, float> expected = {{9, 0.3f}, {20003, 1}, {1, 0.25f}, {20001, 0.067f}, {20002, 0.133f}};
  for (const auto [id, share] : expected) EXPECT_NEAR(chance[id], share, 0.02f) << id;
  // The upper end of 5~8 can be rolled.
  EXPECT_EQ(most[20002], 8);
}

TEST(ShortKeys, ComeFromEveryTable) {
  // Keys are case-sensitive and unknown ones give -1. Values are not unique across keys: gold and
  // tips_mail both give 1.
  const std::map<std::string, int> cases = {{"gold", 1},
                                            {"Gold", -1},
                                            {"", -1},
                                            {"bp", 106},
                                            {"battle_power", -1},
                                            {"sky_20", 140},
                                            {"tips_mail", 1},
                                            {"room_chest_10", 20},
                                            {"coleader", 5},
                                            {"chest_normal", 81},
                                            {"guild_battle_income", 111}};
  for (const auto& [key, value] : cases) EXPECT_EQ(EnumShort::getEnumFromShort(key), value) << key;
}

TEST(Placeholders, FillNumbersPercentagesAndFormulas) {
  // Placeholders count parameters from one, so %p5% and %n9% lie beyond the four given and stay as
  // text. Extra decimals are cut, not rounded: 0.33339 reads 33.33%. The lone % in "50% off" must
  // not pair with the one that opens %p1%.
  const TextCases cases = {{"%p1% for %n2% s", "25% for 3 s"}, {"%percent1%", "25%"},
                           {"%p1*2% %-p1%", "50% -25%"},       {"%num2/2%", "1.5"},
                           {"%percent3%", "33.33%"},           {"50% off, %p1% more", "50% off, 25% more"},
                           {"%n9% %name%", "%n9% %name%"},     {"%p5% and %p1%", "%p5% and 25%"}};
  for (const auto& [text, filled] : cases) EXPECT_EQ(getStrReplaceParams(text, 0.25f, 3, 0.33339f, 0), filled);
  EXPECT_EQ(EvalManager::DoEval("1/3", false), "0.3333333");
  EXPECT_EQ(EvalManager::DoEval("1+(", false), "0");
}

TEST(CommandStrings, SplitIntoNameArgumentsAndOutput) {
  using namespace AutomationCommandHelper;
  setString("life", "12");
  EXPECT_EQ(parseCommandBody("Wait (2)"), "Wait");
  // Variables are filled in before the split, and an unset one becomes empty, so %unset%x leaves
  // x.
  EXPECT_THAT(parseCommandArgs("Set(%life%+5, %unset%x)"), ElementsAre("12+5", "x"));
  EXPECT_THAT(parseCommandArgs("Add 1, 2 To %x%"), ElementsAre("1", "2"));
  for (const char* command : {"Wait", "Wait()", "Wait)2(", "GoTo 3"}) EXPECT_THAT(parseCommandArgs(command), IsEmpty());
  std::string output;
  EXPECT_TRUE(setCommandOutput("Add 1,2 To %x%", output));
  EXPECT_FALSE(setCommandOutput("Add 1,2", output));
  // The name comes without its percent signs, and the failed second call has left it untouched.
  EXPECT_EQ(output, "x");
  EXPECT_EQ(replaceString("a%%b%rand[4~5]%c%open"), "ab4c");

  // A text that cannot be calculated comes back as its operands joined by commas: 7/0 gives 7,0. A
  // leading minus counts as an operator with nothing before it, hence ,3,2.
  const TextCases sums = {{"12 + 5", "17"}, {"10-4", "6"},    {"7/0", "7,0"},
                          {"3", "3"},       {"-3+2", ",3,2"}, {"1/4", "0.25"}};
  for (const auto& [text, result] : sums) EXPECT_EQ(parseBasicMath(text), result);
}

}  // namespace
}  // namespace tavu

// The parse page of the manual protocol console: the condition and data-string language, with no request.
#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "engine/core/log.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

constexpr float kWidth = 200;
constexpr std::array<const char*, 6> kOperators{"!=", ">=", "<=", "=", ">", "<"};
constexpr const char* kSuffix = "(111101>=1)&(111220>=1)&(121302>=1)&(200410>=3)&(390001>=4)&(411016>=5)&";
constexpr std::array<const char*, 4> kRolls{
    "(20001@1),(20002@1),(20003@1),[2=0.1]",
    "(20001@2),(20002@1),(20003),(20003@3)",
    "(20003*2),(1*10@2),(2*20@2),(20001*(1~3)#80@1),(20002*(5~8)#160@1),[1=0.2,2=0.5]",
    "(200012*1),(gold*10)",
};

std::string AnyOperator() { return kOperators[Between(0, static_cast<int>(kOperators.size()) - 1)]; }

/// 81 conditions over the condition kinds, with drawn operators and values.
std::vector<condition> DrawnConditions() {
  std::vector<condition> conditions;
  const auto add = [&](int id, bool any_operator) {
    condition entry;
    entry.id = id;
    entry.compare = any_operator ? AnyOperator() : ">=";
    entry.value = static_cast<float>(Between(1, 9));
    if (id == 103) entry.value = static_cast<float>(Between(1, 2));
    if (id == 104) {
      const int hundreds = Between(1, 2);
      entry.value = static_cast<float>(100 * hundreds + Between(1, 4));
    }
    conditions.push_back(entry);
  };
  for (int id = 1; id <= 6; ++id) add(id, true);
  for (int id = 101; id <= 113; ++id) add(id, false);
  for (int id = 301; id <= 314; ++id) add(id, false);
  for (int id = 1001; id <= 1023; ++id) add(id, false);
  for (int id = 1111; id <= 1113; ++id) add(id, false);
  for (int round = 0; round < 2; ++round) {
    for (int id = 2001; id <= 2011; ++id) add(id, true);
  }
  return conditions;
}

void ShowConditionDescriptions() {
  LogInfo("=======Show Condition Description START======");
  for (const DataParserHelper::ConditionText mode :
       {DataParserHelper::ConditionText::Base, DataParserHelper::ConditionText::Failed,
        DataParserHelper::ConditionText::Reached}) {
    const std::string text = DataParserHelper::getStringFromCondition(DrawnConditions()) + kSuffix;
    std::string message = fmt::format("====Mode {}====\n\n", static_cast<int>(mode));
    for (const std::string& description : DataParserHelper::getAllConditionsDesctription(text, mode)) {
      message += description + "\n";
    }
    LogInfo(message);
  }
  LogInfo("=======Show Condition Description END======");
}

void RunParsers() {
  for (const char* text : {"(1,10.5)", "18~305"}) DataParserHelper::getRangeFromString(text);
  for (const char* text : {"(200012*1)&(2*10)", "(1*50),(310001*1)", "(200012*1)(2*10)", "(200012*1),(gold*10)"}) {
    DataParserHelper::getIdAndNumsFromString(text);
  }
  for (const char* text : {"(200012>=1)&(2>10)&(1>100)", "(200012>=1)&(2<10)", "(200012,1)(2,10)", "(gold><10)",
                           "(200012,1)|(2!=10)", "(200012=1)|(2==10)&(exp<=1000)"}) {
    DataParserHelper::getConditionsFromString(text);
  }
}

void ShowRolls(DataParserHelper::RollResult result) {
  for (const char* roll : kRolls) {
    const std::vector<id_and_num> entries = DataParserHelper::getIdAndNumsFromRollString(roll, result);
    LogInfo(roll);
    for (const id_and_num& entry : entries) LogInfo("ID :{} Num :{}", entry.id, entry.num);
  }
}

void ShowValue(std::string_view heading, int condition) {
  LogInfo("{}{}", heading, EnumConditionHelper::getValueFromEnum(condition));
}

}  // namespace

void ProtocolTestManual::show_parse_module() {
  if (Row("Show Condition Description ", kWidth)) ShowConditionDescriptions();
  if (Row("getValueFromEnum 1 ", kWidth)) ShowValue("getValueFromEnum 1 = ", 1);
  if (Row("getValueFromEnum 2 ", kWidth)) ShowValue("getValueFromEnum 2 = ", 2);
  if (Row("getValueFromEnum 102 ", kWidth)) ShowValue("getValueFromEnum 102= ", 102);
  if (Row("getValueFromEnum 1002 ", kWidth)) ShowValue("getValueFromEnum 1002 = ", 1002);
  if (Row("getValueFromEnum 1101 ", kWidth)) ShowValue("getValueFromEnum 1101 = ", 1101);
  if (Row("getBuyCountValueFromEnum 1002 ", kWidth)) ShowValue("getValueFromEnum 1002 = ", 1002);
  if (Row("getBuyCountValueFromEnum 1022 ", kWidth)) ShowValue("getValueFromEnum 1022 = ", 1022);
  if (Row("DataParserHelper", kWidth)) RunParsers();
  if (Row("RollItem_0", kWidth)) ShowRolls(DataParserHelper::RollResult::Certain);
  if (Row("RollItem_1", kWidth)) ShowRolls(DataParserHelper::RollResult::Possible);
  if (Row("RollItem_2", kWidth)) ShowRolls(DataParserHelper::RollResult::Rolled);
}

}  // namespace tavu

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/stat_types.h"
#include "engine/core/signal.h"

namespace tavu {

struct condition_desc_config;

/// The id of a row of the message table: `constexpr MessageId kAtMaxLevel{4378};`.
enum class MessageId : int {};

/// One comparison of a condition expression.
struct condition {
  int id = 0;
  float value = 0;
  /// The left side, when it is a variable such as "%count%" rather than an id.
  std::string left_str;
  std::string compare = ">=";
  /// How it joins the comparisons before it: "&" or "|".
  std::string left_operation = "&";
};

struct id_and_num {
  int id = 0;
  int num = 0;
  bool operator==(const id_and_num&) const = default;
};

struct id_and_float {
  int id = 0;
  float value = 0;
  bool operator==(const id_and_float&) const = default;
};

struct float_range {
  float min = 0;
  float max = 0;
  bool operator==(const float_range&) const = default;
};

struct AttribData {
  ActorStatType statType{};
  float statValue = 0;
  StatModifierType modType{};
  bool operator==(const AttribData&) const = default;
};

/// Reads the small languages of the configuration tables. Nothing here fails: a number that can't be read is 0 and a
/// piece of the wrong shape is skipped. A result given by reference is cached for the whole run. The functions for
/// texts read the client's tables, and so are for the main thread only.
namespace DataParserHelper {

inline constexpr std::string_view no_breaking_space = "\u00A0";
/// A developer switch that the console flips; no lookup reads it.
inline bool DisplayId = false;

// Conditions: "(level>=5)&(390001*4)|(%count%<3)"

const std::vector<condition>& getConditionsFromString(std::string_view text);
std::string getStringFromCondition(const std::vector<condition>& conditions);

// Lists

/// "1,3~5,7"
const std::vector<int>& getIntListFromString(std::string_view text);
const std::vector<float>& getFloatListFromString(std::string_view text);
std::vector<std::string> getStringListFromString(std::string_view text);
/// "(0.5~1.5)"
float_range getRangeFromString(std::string_view text);
/// "(1001,5)&(gold*300)"
const std::vector<id_and_num>& getIdAndNumsFromString(std::string_view text);
const std::vector<id_and_float>& getIdAndFloatsFromString(std::string_view text);

// Stat bonuses: "(stat,value)" or "(stat,value,modifier type)"

struct id_and_str {
  int id = 0;
  std::string numStr;
  bool operator==(const id_and_str&) const = default;
};

const std::vector<AttribData>& GetAttribDataList(std::string_view text);
/// Each value as a panel prints it.
std::vector<id_and_str> GetIdAndNumStrFromString(std::string_view text);
/// The stat database, which lies above, says how each stat is displayed.
void SetStatDisplayTypes(std::function<ActorStatDisplayType(ActorStatType)> display_type_of);

// Loot: "(20003*2),(20001*(1~3)#80@1),(20002@1),[1=0.2]", with *amount, @group, #weight and [group=chance]

enum class RollResult { Certain, Possible, Rolled };
std::vector<id_and_num> getIdAndNumsFromRollString(std::string_view text, RollResult result_type);

// Texts

/// "" if there is no such message. Its spaces come back as `no_breaking_space`.
std::string getMessage(int id);
inline std::string getMessage(MessageId id) { return getMessage(static_cast<int>(id)); }
/// A missing message is no error to the player, but play tests want to know.
Signal<int>& OnMissingMessage();

/// Fills "%n1%" (a number), "%p1%" (a percentage) and formulas over them such as "%p1*2%".
std::string getStrReplaceParams(std::string_view text, float param1, float param2, float param3, float param4);

enum class ConditionText { Base = 1, Failed = 2, Reached = 3 };
std::string getConditionDescription(const condition& comparison, ConditionText output_format);
std::string getConditionDescription(int condition_id, int value, ConditionText output_format);
std::vector<std::string> getAllConditionsDesctription(std::string_view text, ConditionText output_format);
/// The row's word for an operator or, with `reverse`, for its contrary.
std::string getCompStr(const condition_desc_config& desc_row, std::string_view compare, bool reverse);
/// Fills "%profession_101%" and "%career_1%" with profession names.
std::string getSpeicalReplace(std::string text);

}  // namespace DataParserHelper
}  // namespace tavu

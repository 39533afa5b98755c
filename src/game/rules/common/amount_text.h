#pragma once

#include <string>
#include <string_view>

#include "data/name_rules.h"

/// The house style for amounts, and the checks of typed names.
namespace tavu::UIFeatureCommon {

/// The short form of a large amount, in the distribution's language.
std::string GetAmountStyle(double val);
/// "1.5K", "2M", "3B".
std::string GetAmountStyle_en(double val);
/// Four significant figures and the unit; empty from 10000 on.
std::string ParseAmount(float f, std::string_view levDesc);
/// "Gold ×150": the name, a blank that keeps it on the amount's line, the separator message and the amount. The
/// message itself has no blank, since counts shown alone ("×3") use it too.
std::string NameTimes(std::string_view name, int amount);
/// "+5", "0", "-7".
std::string SignedText(int number);
/// "3/5", in the shortage colour when `cur` is below `max`.
std::string GetCountColorInfo(int cur, int max);
/// The label of a price cut to `disc` tenths; empty above 9.
std::string GetDiscountStr(float disc);

/// The length limits of text inputs.
enum UI_Limit_Number : int {
  NONE = 0,
  LIMIT_GUILD_NAME = 8,
  LIMIT_VALID_INPUT = NameRules::kWidestChosenName,
  LIMIT_GUILD_RECRUIT_INFO = 40,
  LIMIT_GUILD_NOTICE = 80,
  LIMIT_GUILD_TRAINING = 30,
};

/// ASCII counts 1 and anything else 1.5; rounded up.
float CalWordsLength(std::string_view str);
int GetCharCount(std::string_view text);
/// True when the text holds a forbidden character, and so must be *rejected*.
bool IsLegalWord(std::string_view str);
bool IsSensitiveWord(std::string_view str);

}  // namespace tavu::UIFeatureCommon

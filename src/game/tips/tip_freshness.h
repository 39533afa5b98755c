#pragma once

#include "data/conditions/enum_condition_helper.h"
#include "engine/core/date_time.h"

/// What the player's `tips_info` records say of a tip.
namespace tavu::tips {

/// Only some types can be dismissed by reading.
bool IsRead(ENUM_TIPS_TYPE type, int arg1, int arg2);
/// When the type was last read; failing that, when the character was made.
DateTime GetReadTime(ENUM_TIPS_TYPE type);
/// Its subject is younger than that. True for the types whose subjects have no date.
bool IsNewTime(ENUM_TIPS_TYPE type, int arg1, int arg2);
/// For the types that only the server lights.
bool isServerEnable(ENUM_TIPS_TYPE type, int arg1, int arg2);

}  // namespace tavu::tips

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/rules/social/chat_rules.h"

namespace tavu::UIFeatureChat {

/// What the chat keeps for the whole run, as `Start` leaves it.
struct ChatState {
  bool ExpandFromBattle = false;
  int currentRoom = 0;
  int lastRoom = 0;
  Messages allmessageInfo;
  bool isFirstTime = false;
  std::map<int, Messages> chat_log_dict;
  float lastSpeakTime = 0;
  std::vector<std::string> badWords;
  tsl::ordered_map<std::string, std::string> ExpressionKeys;
  int ExpressionPages = 0;
  /// The last reading's reply never came, as against one that the server refused.
  bool readLost = false;
};

ChatState& State();

}  // namespace tavu::UIFeatureChat

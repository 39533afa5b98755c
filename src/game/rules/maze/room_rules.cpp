/*
 * Looks up shop goods, quiz prizes and buffs for the maze in the config tables and the player's
 * store. Nothing is kept between calls, so an answer reflects the stores and the clock at that
 * moment. A lookup that finds nothing gives an empty list, `nullopt`, null or empty text, except
 * the random question, which falls back to 1.
 */
#include "game/rules/maze/room_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePlunder {
namespace {

constexpr MessageId kMinutes{211002};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// The pointer leads into the setting row that the storage holds, so use it at once and don't keep
// it. Null means that the setting is absent or the question isn't 1 to 3.
const std::string* QuestionLoot(int question) {
  const Ref<maze_gamble_setting>& setting = PrototypeStorage::Instance().s_maze_gamble_setting;
  if (!setting) return nullptr;
  switch (question) {
    case 1:
      return &setting->question_loot_1;
    case 2:
      return &setting->question_loot_2;
    case 3:
      return &setting->question_loot_3;
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<int> GetMazeShopType() {
  std::vector<int> types;
  for (const Ref<maze_shop_config>& row : PrototypeStorage::Instance().dict_maze_shop_config) {
    if (std::ranges::find(types, row->type) == types.end()) types.push_back(row->type);
  }
  return types;
}

std::vector<Ref<maze_shop_config>> GetMazeShopByMazeShopType(int type) {
  std::vector<Ref<maze_shop_config>> goods;
  for (const Ref<maze_shop_config>& row : PrototypeStorage::Instance().dict_maze_shop_config) {
    // A row without a condition is on sale regardless; the checker is asked only about text that
    // isn't empty.
    if (row->type == type && (row->condition.empty() || DataGetHelper::CheckConditionString(row->condition)))
      goods.push_back(row);
  }
  return goods;
}

std::optional<std::vector<Ref<Item>>> GetCurrentQuestionAward(int QuestionIndex) {
  const std::string* loot = QuestionLoot(QuestionIndex);
  if (!loot) return std::nullopt;
  return GetItemsByIdAndNumString(*loot);
}

std::optional<std::vector<Ref<Item>>> GetAllCanGetQuestionAward(int AnsweredQuestionNum) {
  // Testing question 1 covers the later dereferences too: all three loot texts sit in the same
  // setting row, so they are present or absent together.
  if (AnsweredQuestionNum < 1 || AnsweredQuestionNum > 3 || !QuestionLoot(1)) return std::nullopt;
  std::vector<Ref<Item>> items = GetItemsByIdAndNumString(*QuestionLoot(1));
  // Three answers start from prize 1 and fold in prizes 2 and 3; one answer skips the loop.
  for (int question = 2; question <= AnsweredQuestionNum; ++question)
    CombineItems(items, GetItemsByIdAndNumString(*QuestionLoot(question)));
  return items;
}

int GetMazeQuestionRandamIndex(int difficulty) {
  std::vector<int> ids;
  for (const Ref<maze_question_config>& row : PrototypeStorage::Instance().dict_maze_question_config) {
    if (row->difficult == difficulty) ids.push_back(row->id);
  }
  // This also keeps the draw below from running on an empty list.
  if (ids.empty()) return 1;
  return ids[Random::Range(0, static_cast<int>(ids.size()))];
}

// Brackets are dropped wherever they stand, so "(3,5)" and "3,5" read alike. Ids without a row are
// skipped, and an id named twice gives its row twice.
std::vector<Ref<buff_config>> GetBuffConfigsByStr(std::string_view str) {
  std::string list(str);
  std::erase_if(list, [](char c) { return c == '(' || c == ')'; });
  std::vector<Ref<buff_config>> buffs;
  for (const std::string& piece : Split(list, ',')) {
    if (piece.empty()) continue;
    if (const Ref<buff_config> row = PrototypeStorage::Instance().dict_buff_config.Get(ParseInt(piece, 0)))
      buffs.push_back(row);
  }
  return buffs;
}

Ref<buff_info> GetMyCurrentMazeBuff() {
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  if (!maze || maze->maze_buff_current.empty() || maze->maze_buff_endtime.empty()) return nullptr;
  if (DateTime::Parse(maze->maze_buff_endtime) <= TimeManager::Now()) return nullptr;
  return store.my_buff_info_arr.Find(&buff_info::buff_id, ParseInt(maze->maze_buff_current, 0));
}

std::string GetBuffLeftTimeStr(std::string_view endTime) {
  if (endTime.empty()) return {};
  const TimeSpan left = DateTime::Parse(endTime) - TimeManager::Now();
  if (left <= TimeSpan()) return {};
  const int days = left.Days(), hours = left.Hours(), minutes = left.Minutes(), seconds = left.Seconds();
  // The words and the number are set apart, which the words' text leaves to the one who joins them.
  const std::string prefix = Message(Messages::kTimeLeft) + " ";
  // At most two units are shown and the rest is cut, not rounded: 1 day 5 hours 40 minutes shows
  // days and hours, 5 hours 59 minutes only the 5 hours.
  if (days >= 1 && hours >= 1)
    return prefix + ToText(days) + Message(Messages::kDays) + ToText(hours) + Message(Messages::kHoursUnit);
  // A span of whole days and a few minutes shows its days.
  if (days >= 1) return prefix + ToText(days) + Message(Messages::kDays);
  if (hours >= 1) return prefix + ToText(hours) + Message(Messages::kHoursUnit);
  if (minutes >= 1) return prefix + ToText(minutes) + Message(kMinutes);
  if (seconds >= 1) return prefix + ToText(seconds) + Message(Messages::kSeconds);
  // Less than a second is left, which reads the same as a time that has passed.
  return {};
}

}  // namespace tavu::UIFeaturePlunder

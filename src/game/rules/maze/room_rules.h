#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct buff_config;
struct buff_info;
struct maze_shop_config;

namespace UIFeaturePlunder {

/// The kinds of maze shop, in the order each first appears.
std::vector<int> GetMazeShopType();
/// The goods of that shop whose condition holds, in table order.
std::vector<Ref<maze_shop_config>> GetMazeShopByMazeShopType(int type);

/// The prize of the quiz's question 1, 2 or 3; none for any other.
std::optional<std::vector<Ref<Item>>> GetCurrentQuestionAward(int QuestionIndex);
/// What that many right answers have earned, one item an id; none for 0 or more than 3.
std::optional<std::vector<Ref<Item>>> GetAllCanGetQuestionAward(int AnsweredQuestionNum);
/// A question of that difficulty, drawn at random; 1 when there is none.
int GetMazeQuestionRandamIndex(int difficulty);

/// The buff rows of a list of ids, in its order.
std::vector<Ref<buff_config>> GetBuffConfigsByStr(std::string_view str);
/// The maze buff the hero carries, while it lasts; may be empty.
Ref<buff_info> GetMyCurrentMazeBuff();
/// What is left until then, in its largest unit; empty once it has passed.
std::string GetBuffLeftTimeStr(std::string_view endTime);

}  // namespace UIFeaturePlunder

/// The room types from here on hold chests.
inline constexpr int kFirstChestRoom = 11;

/// The rows at either end of the floor that the small map doesn't centre on.
inline constexpr int kEdgeRows = 4;

}  // namespace tavu

/*
 * Turns leaderboard records of different types into one plain row type that a list can show.
 * MakeDetails walks a store map in its own order and passes each record to MakeDetail, which
 * copies the fields over through setValue. Both are templates, so a record type fits if it has the
 * fields that MakeDetail reads.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/records/containers.h"
#include "engine/core/text.h"
#include "game/rules/common/lookups.h"

namespace tavu {

/// One row of a leaderboard, whichever board it comes from.
struct UserDetail {
  int _rank = 0;
  std::string _avar;
  int _userId = 0;
  std::string _characterName;
  std::string _nickName;
  int _power = 0;
  int _level = 0;
  int _tower = 0;
  std::string _pushFigure;
  std::string _groupName;
  int ladder_value = 0;
  int isvip = 0;
  int reborn = 0;
  std::string _maze_star;

  // The arguments go by position and many neighbours share a type, so swapping two of them
  // compiles without complaint.
  void setValue(int rank, std::string avar, int userId, std::string characterName, std::string nickName, int power,
                int level, int tower, std::string pushFigure, std::string groupName, int ladderValue, int vip,
                int rebornIndex, std::string mazeStar) {
    _rank = rank;
    _avar = std::move(avar);
    _userId = userId;
    _characterName = std::move(characterName);
    _nickName = std::move(nickName);
    _power = power;
    _level = level;
    _tower = tower;
    _pushFigure = std::move(pushFigure);
    _groupName = std::move(groupName);
    ladder_value = ladderValue;
    isvip = vip;
    reborn = rebornIndex;
    _maze_star = std::move(mazeStar);
  }
};

/// Any board's row, as the power board's tab shows it.
template <class Row>
UserDetail MakeDetail(const Row& row, std::string mazeStar) {
  UserDetail detail;
  // The names differ from what they receive: the nickname gets the career's name, the push figure
  // the stage, and the group name the ladder level, the last two as text.
  detail.setValue(row.order, row.avatar_url, row.character_id, row.name, UIFeatureCommon::GetCareer(row.career),
                  row.battle_power, row.level, row.tower, ToText(row.stage), ToText(row.ladder_level), row.ladder_score,
                  row.is_vip, row.reborn, std::move(mazeStar));
  return detail;
}

/// Every row in the store's order; `most` rows at most when it is above 0.
template <class Row>
std::vector<UserDetail> MakeDetails(const RecordMap<Row>& rows, int most = 0) {
  std::vector<UserDetail> details;
  for (const Ref<Row>& row : rows) {
    // Checked before adding: with `most` at 50, the loop stops on reaching the 51st row.
    if (most > 0 && static_cast<int>(details.size()) >= most) break;
    details.push_back(MakeDetail(*row, ""));
  }
  return details;
}

}  // namespace tavu

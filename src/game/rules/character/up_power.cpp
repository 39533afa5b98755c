/*
 * Grades a score by its ratio to a suggested standard and fetches the table rows that the power-up
 * guide shows. The grade comes in several forms, a number, a letter, an icon and a bar sprite, and
 * each function works out the ratio afresh from the same two inputs. The band edges are written
 * out in each chain of tests, so a change to one edge must be made in all of them. The score rows
 * are picked by the local character's level at the time of the call.
 */
#include "game/rules/character/up_power.h"

#include <array>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"

namespace tavu::UIFeatureUpPower {
namespace {

constexpr int kWholePower = 0;

struct Band {
  const char* letter;
  const char* icon;
  float value;
};
constexpr std::array kBands{Band{"C", "Icon_SC", 0}, Band{"B", "Icon_SB", 0.5f},   Band{"A", "Icon_SA", 0.9f},
                            Band{"S", "Icon_SS", 1}, Band{"SS", "Icon_SS2", 1.2f}, Band{"SSS", "Icon_SS3", 2}};

// With a standard of 0, a positive score gives infinity, which lands in the top band.
float Ratio(float suggest, float current) { return current / suggest; }

/// The letter and icon weigh the ratio against 0.9 and 1.2 in double precision: a ratio of exactly 0.9f, which is
/// below 0.9, is a B there though its value is 0.9.
const Band& WordBand(float suggest, float current) {
  const double r = Ratio(suggest, current);
  if (r < 0.5) return kBands[0];
  if (r < 0.9) return kBands[1];
  if (r < 1) return kBands[2];
  if (r < 1.2) return kBands[3];
  if (r < 2) return kBands[4];
  return kBands[5];  // Also an unrated standard: no number fails every test.
}

// Without a character the level is 0, and the score lookups then ask for rows of level 0.
int MyLevel() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->level : 0;
}

}  // namespace

float GetScoreLevelFloat(float suggest, float current) {
  // The tests stay in float, unlike those of WordBand. A score of 9 against 10 gives 0.9f, which
  // is not below 0.9f, so the result here is 0.9 while the letter is B.
  const float r = Ratio(suggest, current);
  if (r < 0.5f) return 0;
  if (r < 0.9f) return 0.5f;
  if (r < 1) return 0.9f;
  if (r < 1.2f) return 1;
  if (r < 2) return 1.2f;
  return 2;
}

// Nothing is put between the message and the letter, so a blank there has to come from the message
// itself.
std::string GetScoreLevelTxt(float suggest, float current) {
  return DataParserHelper::getMessage(Messages::kGrade) + WordBand(suggest, current).letter;
}

std::string GetScoreLevelIcon(float suggest, float current) { return WordBand(suggest, current).icon; }

std::string GetProInImg(float suggest, float current) {
  // Double precision, as in WordBand, so the bar changes its look at the same ratio at which the
  // letter goes from B to A.
  const double r = Ratio(suggest, current);
  if (r < 0.5) return "UI_Progress_006_O";
  if (r < 0.9) return "UI_Progress_006_Y";
  return "UI_Progress_006_G";
}

Ref<attrib_score_config> GetAttrScoreConfigByAttrModeAndLevel(int mode, int level) {
  return PrototypeStorage::Instance().dict_attrib_score_config.Find(
      [&](const attrib_score_config& row) { return row.level == level && row.module == mode; });
}

std::vector<Ref<attrib_score_config>> GetAttribScoreConfig() {
  const int level = MyLevel();
  return PrototypeStorage::Instance().dict_attrib_score_config.FindAll(
      [&](const attrib_score_config& row) { return row.level == level && row.module != kWholePower; });
}

Ref<attrib_score_config> GetBattlePowerAttribScoreConfig() {
  return GetAttrScoreConfigByAttrModeAndLevel(kWholePower, MyLevel());
}

// Rows of one module are told apart by `sub_module`: filled in for advice, empty for the head row
// that GetFatherStrongJumpConfigByType looks for.
std::vector<Ref<stronger_jump_config>> GetStrongJumpConfigByType(int type) {
  return PrototypeStorage::Instance().dict_stronger_jump_config.FindAll(
      [&](const stronger_jump_config& row) { return row.module == type && !row.sub_module.empty(); });
}

Ref<stronger_jump_config> GetFatherStrongJumpConfigByType(int type) {
  return PrototypeStorage::Instance().dict_stronger_jump_config.Find(
      [&](const stronger_jump_config& row) { return row.module == type && row.sub_module.empty(); });
}

}  // namespace tavu::UIFeatureUpPower

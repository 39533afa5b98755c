/*
 * Looks up emblem and stamp rows and writes the text of the emblem grades' extra effects. Emblem
 * lookups are narrowed to the career in the player's character record, because grade and star
 * alone don't pick out one class's row. Stamp lookups depend only on their arguments, and a tier
 * is found in two steps, from the stamp to its set and from there to the row.
 */
#include "game/rules/character/emblems_and_stamps.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/equipment/slots.h"

namespace tavu::UIFeatureChara {
namespace {

// Message id of a grade's title, less the grade: grade 1 uses 10620, grade 2 uses 10621.
constexpr int kGradeTitleBase = 10619;
constexpr const char* kReachedColour = "<color=#5AAADEFF>";
constexpr const char* kAheadColour = "<color=#909090ff>";

}  // namespace

Ref<emblem_config> GetEmblemConfigByEmblemGradeAndEmblemStar(int grade, int star) {
  const int career = DataStorage::Instance().my_character_info->career;
  return PrototypeStorage::Instance().dict_emblem_config.Find(
      [&](const emblem_config& row) { return row.career == career && row.grade == grade && row.star == star; });
}

Ref<emblem_config> GetMyEmblemConfig() {
  const Ref<profession_info> mine = DataStorage::Instance().my_profession_info;
  return mine ? GetEmblemConfigByEmblemGradeAndEmblemStar(mine->emblem_grade, mine->emblem_star) : nullptr;
}

// Returns the first match, not the smallest larger id, so it is the next step only while the table
// lists a class's rows by rising id.
Ref<emblem_config> GetNextEmblemConfigId(int id) {
  const int career = DataStorage::Instance().my_character_info->career;
  return PrototypeStorage::Instance().dict_emblem_config.Find(
      [&](const emblem_config& row) { return row.career == career && row.id > id; });
}

int GetMaxEmblemConfigId() {
  const int career = DataStorage::Instance().my_character_info->career;
  // Taking the maximum makes the result independent of table order, and the start value of 0 is
  // what remains for a class without rows.
  int largest = 0;
  for (const Ref<emblem_config>& row : PrototypeStorage::Instance().dict_emblem_config) {
    if (row->career == career) largest = std::max(largest, row->id);
  }
  return largest;
}

std::string GetEmblemAditionalEffect() {
  const int career = DataStorage::Instance().my_character_info->career;
  const profession_info& mine = *DataStorage::Instance().my_profession_info;
  std::string text;
  for (const Ref<emblem_config>& row : PrototypeStorage::Instance().dict_emblem_config) {
    // Rows without display text are skipped before the line break is added, so they leave no blank
    // lines.
    if (row->career != career || row->grade_attrib_display.empty()) continue;
    if (!text.empty()) text += "\n";
    // A higher grade counts whatever its star; within the same grade the star decides. A player at
    // grade 3, star 2 has reached grade 2, star 5 and grade 3, star 2, but not grade 3, star 3.
    const bool reached =
        mine.emblem_grade > row->grade || (mine.emblem_grade == row->grade && mine.emblem_star >= row->star);
    std::string entries;
    for (const DataParserHelper::id_and_str& entry :
         DataParserHelper::GetIdAndNumStrFromString(row->grade_attrib_display)) {
      if (!entries.empty()) entries += ",";
      const std::string name = UIFeatureChara_Equip::GetPaperAttrName(entry.id);
      // For a reached effect the colour tag opens after the name, so only the number is blue; for
      // one ahead it opens before the name and greys both.
      entries += reached ? name + kReachedColour + "+" + entry.numStr + "</color>"
                         : std::string(kAheadColour) + name + "+" + entry.numStr + "</color>";
    }
    text += DataParserHelper::getMessage(MessageId{row->grade + kGradeTitleBase}) + entries;
  }
  return text;
}

Ref<stamp_config> GetStampConfigByStampId(int id) { return PrototypeStorage::Instance().dict_stamp_config.Get(id); }

Ref<stamp_level_config> GetStampLevelConfigByStampIdAndStampLevel(int stampId, int level) {
  return PrototypeStorage::Instance().dict_stamp_level_config.Find(
      [&](const stamp_level_config& row) { return row.stamp_id == stampId && row.level == level; });
}

Ref<stamp_tier_config> GetStampTierConfigByStampIdAndLevel(int stampId, int tierLevel) {
  const Ref<stamp_config> stamp = GetStampConfigByStampId(stampId);
  // An unknown stamp has no set to search by, so the lookup stops before its tier is read.
  if (!stamp) return nullptr;
  return PrototypeStorage::Instance().dict_stamp_tier_config.Find(
      [&](const stamp_tier_config& row) { return row.tier_id == stamp->tier && row.tier_level == tierLevel; });
}

}  // namespace tavu::UIFeatureChara

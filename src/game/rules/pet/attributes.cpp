/*
 * Works out what pets lend in a fight and on adventures: stat values, specials and traits. Rows
 * come from PrototypeStorage and the player's pets from DataStorage, and neither is changed here.
 * A special is found in two steps: GetCurrentSpecialId picks an id by big star, then a lookup in
 * pet_rules finds the row for that id and level. The totals over several pets pass over lent pets
 * and those without a slot. Missing rows end in null, an empty list or a fallback number, so
 * callers must check the references they get.
 */
#include "game/rules/pet/attributes.h"

#include <cmath>
#include <map>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/pet/pet_rules.h"

namespace tavu::UIFeaturePet {
namespace {

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

// The column number is one below the rarity: rarity 3 reads pet_attrib_rate_2. Other rarities, and
// a missing settings row, give the factor 1, which leaves the value as it is.
float RarityRate(int rare) {
  const Ref<pet_attrib_rate_setting>& setting = Tables().s_pet_attrib_rate_setting;
  if (!setting) return 1;
  switch (rare) {
    case 2:
      return setting->pet_attrib_rate_1;
    case 3:
      return setting->pet_attrib_rate_2;
    case 4:
      return setting->pet_attrib_rate_3;
    case 5:
      return setting->pet_attrib_rate_4;
    default:
      return 1;
  }
}

// Without the settings row the threshold is 0, which a big star of 0 already meets.
int SpecialThreshold(int pet_setting::* field) {
  const Ref<pet_setting>& setting = Tables().s_pet_setting;
  return setting ? (*setting).*field : 0;
}

template <class Row>
std::vector<Ref<Row>> Traits(const RecordMap<Row>& table, std::initializer_list<int> ids) {
  std::vector<Ref<Row>> rows;
  for (const int id : ids) {
    // Empty places and ids without a row are both dropped, so a position in the result doesn't
    // tell which slot a trait came from.
    if (id <= 0) continue;
    if (const Ref<Row> row = table.Get(id)) rows.push_back(row);
  }
  return rows;
}

}  // namespace

int GetCurrentSpecialId(const pet_config& kind, int bigStar) {
  // Without a second special the first one stays current, even if a third is set. The third is
  // tested before the second because a big star that meets both thresholds must get the third.
  // With thresholds of 2 and 4, big star 1 gives special_id, 3 gives special_2_id and 4 gives
  // special_3_id.
  if (kind.special_2_id == 0) return kind.special_id;
  if (kind.special_3_id != 0 && bigStar >= SpecialThreshold(&pet_setting::pet_unlock_special_3)) {
    return kind.special_3_id;
  }
  return bigStar < SpecialThreshold(&pet_setting::pet_unlock_special_2) ? kind.special_id : kind.special_2_id;
}

float GetPetAttrValue(const pet_attrib_config& petAttrConfig, int level, float attrib_rate, int rare,
                      float star_value) {
  // The rate is an exponent on the level. Level 9, rate 0.5, star value 2, constant 1.5 and rarity
  // factor 1 give (3 + 5 + 2) * 1.5 = 15.
  float a = std::pow(static_cast<float>(level), attrib_rate);
  a = ((a + 5.0f) + star_value) * petAttrConfig.attrib_const * RarityRate(rare);
  return std::nearbyint(a);
}

Ref<pet_attrib_config> GetPetFightAttrByPetid(int petid) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(petid);
  if (!kind) return nullptr;
  // The kind's attrib_id is matched against the attrib_type column, so it names a stat and not a
  // row id.
  return Tables().dict_pet_attrib_config.Find(&pet_attrib_config::attrib_type, kind->attrib_id);
}

std::vector<std::string> GetAllMyPetsFightAttr() {
  // Keeps the order in which stats are first met, which the map, sorted by name, would lose.
  std::vector<std::string> names;
  std::map<std::string, float> sums;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
    if (pet->friend_id != 0 || pet->slot == 0) continue;
    const Ref<pet_attrib_config> row = GetPetFightAttrByPetid(pet->pet_id);
    if (!row) continue;
    const Ref<pet_star_upgrade_config> step = GetPetUpStarUpgradeConfig(pet->star);
    const std::string name =
        ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(row->attrib_type));
    if (!sums.contains(name)) names.push_back(name);
    // A star without an upgrade row passes a rate of 0, so the level no longer counts and the pet
    // adds 6 * attrib_const * its rarity factor. Each value is rounded before it is summed: 2.4
    // and 2.4 make 4, not 5.
    sums[name] +=
        GetPetAttrValue(*row, pet->level, step ? step->attrib_rate : 0, pet->rare, step ? step->attrib_value : 0);
  }
  std::vector<std::string> lines;
  for (const std::string& name : names) lines.push_back(name + "+" + ToText(sums[name]));
  return lines;
}

Ref<pet_self_attrib_config> GetPetSelfAttribConfigByModeId(int modeId) {
  return Tables().dict_pet_self_attrib_config.Find(&pet_self_attrib_config::id, modeId);
}

std::string GetBasicAttrScoreIcon(float curr) {
  const Ref<pet_attrib_rate_setting>& setting = Tables().s_pet_attrib_rate_setting;
  if (!setting) return "Icon_Star_D";
  // Tested from the highest score down, so the thresholds must not rise from S to C. A score equal
  // to a threshold earns that icon.
  if (curr >= setting->pet_self_attrib_score_s) return "Icon_Star_S";
  if (curr >= setting->pet_self_attrib_score_a) return "Icon_Star_A";
  if (curr >= setting->pet_self_attrib_score_b) return "Icon_Star_B";
  if (curr >= setting->pet_self_attrib_score_c) return "Icon_Star_C";
  return "Icon_Star_D";
}

Ref<pet_special_config> GetPetFightSpecialByPetInfo(const pet_info& pet) {
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(pet.pet_id);
  if (!kind) return nullptr;
  return GetPetFightSpecialSpecialIdAndSpecialLevel(GetCurrentSpecialId(*kind, pet.big_star), pet.battle_special_level);
}

std::vector<Ref<pet_special_config>> GetMyAllPetsFightSpecials() {
  std::vector<Ref<pet_special_config>> specials;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
    if (pet->friend_id != 0 || pet->slot == 0) continue;
    if (const Ref<pet_special_config> special =
            GetPetFightSpecialByPetIdAndSpecialLevel(pet->pet_id, pet->battle_special_level)) {
      specials.push_back(special);
    }
  }
  return specials;
}

std::vector<pet_special_config_result> GetPetFightSpecialsByPetIdAndSpecialLevel(int pet_id, int Level) {
  std::vector<pet_special_config_result> track;
  const Ref<pet_config> kind = Tables().dict_pet_config.Get(pet_id);
  if (!kind) return track;
  const Ref<pet_info> own = GetPetInfoByPetId(pet_id);
  const bool owned = own != nullptr;
  const int b = owned ? own->big_star : 0;
  const int u2 = SpecialThreshold(&pet_setting::pet_unlock_special_2);
  const int u3 = SpecialThreshold(&pet_setting::pet_unlock_special_3);
  // A special without a row at this level is left out, so the track may lack a current entry.
  const auto add = [&](int id, bool current) {
    const Ref<pet_special_config> row = GetPetFightSpecialSpecialIdAndSpecialLevel(id, Level);
    if (row) track.push_back({current, row});
  };
  if (kind->special_2_id != 0 && kind->special_3_id != 0) {
    // One flag of the three holds for whatever big star. With u2 = 2 and u3 = 4, an own pet at 1
    // marks the first, at 3 the second and at 4 the third. A kind not owned marks the first even
    // if a threshold is 0.
    add(kind->special_id, !owned || (b < u3 && b < u2));
    add(kind->special_2_id, owned && u2 <= b && b < u3);
    add(kind->special_3_id, owned && b >= u3);
  } else if (kind->special_2_id != 0) {
    add(kind->special_id, !(owned && b >= u2));
    add(kind->special_2_id, owned && b >= u2);
  } else {
    // Also taken by a kind with a third special but no second, in step with GetCurrentSpecialId.
    track.push_back({true, GetPetFightSpecialSpecialIdAndSpecialLevel(kind->special_id, Level)});
  }
  return track;
}

std::vector<Ref<pet_adventure_attrib_config>> GetPetAdventureAttrs(const pet_info& pet) {
  const Ref<pet_info> own = GetPetInfoByPetId(pet.pet_id);
  if (!own) return {};
  // Open and locked slots aren't told apart here; GetPetSeekAttrResult does that.
  return Traits(Tables().dict_pet_adventure_attrib_config,
                {own->adventure_attrib_1, own->adventure_attrib_2, own->adventure_attrib_3});
}

std::vector<Ref<pet_adventure_skill_config>> GetPetAdventureSkills(const pet_info& pet) {
  const Ref<pet_info> own = GetPetInfoByPetId(pet.pet_id);
  if (!own) return {};
  return Traits(Tables().dict_pet_adventure_skill_config, {own->adventure_skill_1, own->adventure_skill_2});
}

std::vector<Ref<pet_star_buff_config>> GetPetStarBuffConfigs() { return Tables().dict_pet_star_buff_config.ToVector(); }

}  // namespace tavu::UIFeaturePet

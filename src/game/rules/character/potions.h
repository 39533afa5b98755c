#pragma once

#include <string>
#include <vector>
#include "data/conditions/data_parser_helper.h"

namespace tavu {

struct potion_config;

namespace UIFeatureCommon {

/// The `potion_type` of potions that raise a stat for good.
inline constexpr int kPermanentPotion = 2;

/// How often the player has drunk each of them. A record whose uses can't be read counts as none.
std::vector<id_and_num> GetMyPotionType2id_and_num();
/// What all those uses add, by stat, in the order the stats first come.
std::vector<id_and_float> GetMyPotionAttribInfo();
/// The potions of a type: those that can be drunk, those not held, those drunk to their limit; each from the rarest.
std::vector<int> GetPotionIdsByType(int Type);
/// Held, and not yet seen in the potion panel.
bool CheckPotionIdHaveNew(int PotionId);
/// Its first two effects, "Strength +20  Critical +5%": a value of 1 or less is a share.
std::string GetPotionEffectText(const potion_config& row);
/// What is held, with the one that the potion lesson lends.
int GetPotionHeldWithGuide(int PotionId);

}  // namespace UIFeatureCommon

/// In `TD::obj`: the potions whose detail has been read, which no longer show a red dot.
inline constexpr std::string_view kReadListKey = "PotionReadList";

}  // namespace tavu

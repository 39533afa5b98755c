#pragma once

#include <optional>
#include <vector>

#include "data/conditions/shared_rules.h"

namespace tavu {

struct ladder_shop_config;
struct ladder_suit_shop_config;
struct rune_config;
struct skill_config;
class Skill;

namespace UIFeatureArena {

// The arena shop: the runes of the player's career by skill, and the suit pieces. A filter that is absent lists
// everything, an empty one nothing.

/// Rows of the player's career, in table order, whose skill the filter holds.
std::vector<Ref<ladder_shop_config>> GetRunesLstInShopByFilter(const std::optional<std::vector<int>>& filters);
/// Rows of the player's career for that skill, in table order.
std::vector<Ref<ladder_shop_config>> GetSkillRuneInShop(int skillId);
/// For each row of the skill: the learnt runes of its rune, or else 1 when its item is held.
int GetRuneOwnedCount(int skillId);
/// The rune is learnt, or its item is held.
bool CheckRuneHaveOwned(const ladder_shop_config& shop);
Ref<rune_config> GetRuneNameByRuneId(int Runeid);
/// The skills of the player's career that have runes for sale, in order of first appearance.
std::vector<int> GetSkilliIdList();
/// The same list, the rune filter that selects every skill.
std::vector<int> GetDefaultSkilliIdList();
std::vector<Ref<skill_config>> GetSkillConfigList();
/// A skill to show, not to cast: the player's level of it (0 without it), and its name, icon and description.
Ref<Skill> GetSkillBySkillId(int skillId);

/// Rows of every career, or those whose piece belongs to a suit that the filter holds.
std::vector<Ref<ladder_suit_shop_config>> GetSuitesLstInShop(const std::optional<std::vector<int>>& suits);
/// The suits of the pieces for sale, in order of first appearance; the filter that selects every suit.
std::vector<int> GetSuitIdsLst();

}  // namespace UIFeatureArena
}  // namespace tavu

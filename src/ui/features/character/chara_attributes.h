#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Character;
class Player;

/// The player whom a character card shows: the local one for the player's own id, else one built from the stored
/// records for that card alone, which goes back to its pool when the card lets it go.
struct CardPlayer {
  /// Empty when the stores hold nothing of that character. One borrowed before goes back first.
  void Take(int id);
  void Release();

  Ref<Player> player;
  /// Built for the card, not the local player.
  bool borrowed = false;
};

/// The stat lists that the character card and the attribute panel share: (display name, value) in a fixed order.
namespace UIFeatureCharaAttributes {

using PropList = std::vector<std::pair<std::string, std::string>>;

/// Strength, agility, intelligence and endurance, as whole numbers.
PropList BasicProps(Character& chara);
/// Fourteen battle stats, whole numbers but for attack and move speed, which keep two decimals.
PropList BattleProps(Character& chara);
/// The local player's uid; 0 before a character is entered.
int LocalPlayerUid();
/// Rewrites each entry's value from the stat of the same display name, in the entry's own format.
void Refresh(PropList& list, Character& chara);

}  // namespace UIFeatureCharaAttributes
}  // namespace tavu

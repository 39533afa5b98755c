#include "data/conditions/data_parser_helper.h"
#include "data/wire/item_ids.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/pets.h"

namespace tavu::server {
namespace {

constexpr int kMostOpenedAtOnce = 50;
constexpr int kHoldsPets = 1;

/// Opens chests and eggs, which the player must have, or renames the character with a rename card: `arg` is the new
/// name, which must pass as a new character's. A pet's card from an egg hatches into its pet, and the reply still lists
/// the card, which the client celebrates as the new pet; a card of a kind the player has comes as the kind's shards.
void UseItem(Request& request, int id, int num, const std::string& arg, int /*is_guide*/) {
  if (id == kRenameCard) {
    Require(num == 1, "One card renames you once.");
    RenameForCard(request, request.Me(), arg);
    return;
  }
  for (const auto& use : request.features.item_uses) {
    if (use(request, request.Me(), id, num)) return;
  }
  const Ref<chest_config> chest = Require(request.tables.dict_chest_config.Get(id), "That item can't be opened.");
  Require(num > 0 && num <= kMostOpenedAtOnce, "That is not a number of chests to open.");
  const Player me = request.Me();
  me.Pay(id, num);
  const bool pets = chest->special == kHoldsPets;
  for (int opened = 0; opened < num; ++opened) {
    using DataParserHelper::RollResult;
    for (const auto [item, amount] : DataParserHelper::getIdAndNumsFromRollString(chest->loot, RollResult::Rolled)) {
      if (item <= 0) continue;
      if (pets) {
        GiveFromEgg(request, me, item, amount, "chest_pet_egg");
      } else {
        me.Give(item, amount, "chest_normal");
      }
    }
  }
}

}  // namespace

void RegisterChests(Features& features) { features.On("UseItem", UseItem); }

}  // namespace tavu::server

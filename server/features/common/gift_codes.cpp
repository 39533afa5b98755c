#include <algorithm>

#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

struct Gift {
  std::string_view code;
  std::string_view rewards;
};

/// Public sample codes, which docs/dialogs.md lists. Add new ones at the end: a redeemed one is saved by its place.
constexpr Gift kGifts[] = {
    {"WELCOME", "(diamond,200)&(gold,20000)"},
    {"ADVENTURE", "(390001,5)&(310001,20)"},
};

struct redeemed_gift : Record {
  TAVU_REFLECTED(redeemed_gift);
  int gift = 0;
};
TAVU_REFLECT(redeemed_gift, Record, gift);

/// The settings lock the button to the gift codes until their system opens.
void GiftCodeExchange(Request& request, const std::string& gift_code) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GIFT_CODE);
  const Gift* const gift = std::ranges::find(kGifts, ToUpper(Trim(gift_code)), &Gift::code);
  Require(gift != std::end(kGifts), "That gift code is not valid.");
  const int place = gift - kGifts;
  auto redeemed = request.store.Shared<redeemed_gift>(request.CharacterId());
  Require(!redeemed.Find(&redeemed_gift::gift, place), "You have already used that gift code.");
  redeemed.Add(MakeRef<redeemed_gift>());
  redeemed.Last()->gift = place;
  request.Me().Give(gift->rewards, "gift_code");
}

}  // namespace

void RegisterGiftCodes(Features& features) {
  features.On("GiftCodeExchange", GiftCodeExchange);
  // A code is once per character (message 4205), so a deleted one's redemptions go with it.
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<redeemed_gift>(gone.Id()); });
}

}  // namespace tavu::server

// Real-money products. A stand-in store signs each checkout; a purchase is granted only for a receipt that it signed,
// for the requester, once.
#include "server/features/shop/recharge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/enum_condition_helper.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/core/secrets.h"

namespace tavu::server {
namespace {

// Every purchase is a signed receipt text. CheckOut makes it from a row of the product table, and
// it comes back either from the client through ShopBuyIAP or from the store through
// GrantPaidOrder. Both read it with ReadReceipt, hold it against the product table and end in
// Grant, which notes the order under the character and then gives diamonds or subscription days.
// Because the two share that note, they may bring the same receipt in either order and only the
// first one gives. ShopIAPCheck looks the order up in the same list.
constexpr int kDiamondPack = 1, kVip = 2, kSvip = 4;
constexpr int kVipSubscription = 1, kSvipSubscription = 2;
constexpr int kCountedPacks = 9;
constexpr int kSubscriptionDays = 30;
constexpr char kKeyFile[] = "store.key";
constexpr char kRefused[] = "The store has not confirmed this purchase.";

/// An order that has been granted, by the store's order id.
struct granted_order : Record {
  TAVU_REFLECTED(granted_order);
  std::string order;
  int iap_id = 0;
};
TAVU_REFLECT(granted_order, Record, order, iap_id);

// The field order is a contract: Signed writes the fields in it, and ReadReceipt and CheckOut fill
// them by position. The price stays text, so that it is compared exactly as the product table
// spells it.
struct Receipt {
  std::string order;
  int iap_id = 0;
  std::string product_id;
  std::string price;
  int character_id = 0;
  std::string time;
};

// The signature covers this exact text. No field may contain '|', since ReadReceipt splits on it
// and accepts exactly six parts.
std::string Signed(const Receipt& receipt) {
  return fmt::format("{}|{}|{}|{}|{}|{}", receipt.order, receipt.iap_id, receipt.product_id, receipt.price,
                     receipt.character_id, receipt.time);
}

/// Nothing unless the store signed it.
std::optional<Receipt> ReadReceipt(const std::string& key, const std::string& text) {
  // The signature follows the last '|': in "a|1|p|9|7|100|s" the body is "a|1|p|9|7|100" and the
  // signature is "s".
  const std::size_t cut = text.rfind('|');
  if (cut == std::string::npos) return std::nullopt;
  const std::string body = text.substr(0, cut);
  // Checked before the body is split, so no field is used from a text that the key did not sign.
  if (!SameSecret(Sign(key, body), std::string_view(text).substr(cut + 1))) return std::nullopt;
  const std::vector<std::string> parts = Split(body, '|');
  if (parts.size() != 6) return std::nullopt;
  return Receipt{parts[0], ParseInt(parts[1]), parts[2], parts[3], ParseInt(parts[4]), parts[5]};
}

// Takes the highest level whose threshold is reached, whatever the order of the rows, and never
// lowers one. With thresholds of 100 for level 2 and 300 for level 3, a player of level 1 who
// reaches 350 goes straight to 3.
void RaiseVip(Request& request, Player me, int exp) {
  character_info& info = me.Info();
  info.vip_exp += exp;
  int vip = info.is_vip;
  for (const Ref<vip_config>& level : request.tables.dict_vip_config) {
    if (info.vip_exp >= level->exp && level->id > vip) vip = level->id;
  }
  if (vip == info.is_vip) return;
  // The hooks must run while is_vip still holds the old level; set first, they would see the new
  // one.
  for (const Features::PlayerHook& hook : request.features.before_rates_change) hook(request, me);
  info.is_vip = vip;
}

void GivePack(Request& request, Player me, const iap_product_config& product) {
  const bool is_counted = product.id >= 1 && product.id <= kCountedPacks;
  // Relies on the counters of the packs being consecutive in the enum: product 3 uses the first
  // counter plus 2. Outside the counted ids the number means nothing and is not used.
  const int purchases = ENUM_CONDITION_SHOP_DIAMOND_PACK_1_COUNT + product.id - 1;
  // Read before the next line raises the counter, after which it would no longer be zero.
  const bool is_first = is_counted && me.Amount(purchases) == 0;
  if (is_counted) me.Give(purchases, 1);
  me.One<character_statistic_info>().shop_diamond_count += product.num;
  // With num 60 and first_time 60, the first purchase gives 120 diamonds and later ones 60. VIP
  // experience grows by 60 each time, as the bonus does not count.
  me.Give(ENUM_CONDITION_DIAMOND, product.num + (is_first ? product.first_time : 0), "iap_free");
  RaiseVip(request, me, product.num);
}

/// A running subscription is lengthened from its end, a lapsed one starts anew. The first card of all brings its
/// product's first-purchase diamonds, the gift that the card's page promises until one is bought.
void GiveSubscription(Request& request, Player me, const iap_product_config& product, int subscription_id) {
  subscription_info& row = me.FindOrAdd(&subscription_info::subscription_id, subscription_id);
  const DateTime end = DateTime::Parse(row.end_time);
  if (row.start_time.empty() || end < request.now) row.start_time = request.now.ToString();
  // With ten days left the new end is forty days away; after a lapse it is thirty.
  row.end_time = (end < request.now ? request.now : end).AddDays(kSubscriptionDays).ToString();
  character_statistic_info& counts = me.One<character_statistic_info>();
  // The counter is shared by both kinds of subscription, so a first card of either kind uses up
  // the gift for the other.
  if (counts.shop_vip_count == 0 && product.first_time > 0)
    me.Give(ENUM_CONDITION_DIAMOND, product.first_time, "iap_free");
  counts.shop_vip_count += 1;
}

/// False, with nothing given, for an order that was granted before.
bool Grant(Request& request, Player me, const Receipt& receipt, const iap_product_config& product) {
  // The list belongs to one character. That is enough to find a repeat, because the receipt names
  // its character and both callers grant to that one.
  auto granted = request.store.Shared<granted_order>(me.Id());
  if (granted.Find([&](const granted_order& row) { return row.order == receipt.order; })) return false;
  granted.Add(MakeRef<granted_order>());
  granted.Last()->order = receipt.order;
  granted.Last()->iap_id = product.id;

  switch (product.type) {
    case kDiamondPack:
      GivePack(request, me, product);
      return true;
    case kVip:
      GiveSubscription(request, me, product, kVipSubscription);
      return true;
    case kSvip:
      GiveSubscription(request, me, product, kSvipSubscription);
      return true;
    default:
      throw Refusal("This is not for sale.");
  }
}

// Compares with the table as it is now: a receipt signed before a change of price or product_id no
// longer matches. Prices are compared as text, so "5.0" and "5.00" differ.
bool Matches(const Receipt& receipt, const iap_product_config& product) {
  return receipt.iap_id == product.id && receipt.product_id == product.product_id && receipt.price == product.price;
}

void ShopBuyIAP(Request& request, int iap_id, const std::string& product_id, const std::string& recipe) {
  const Player me = request.Me();
  const Ref<iap_product_config> product = request.tables.dict_iap_product_config.Get(iap_id);
  Require(product && product->product_id == product_id, "This is not for sale.");
  const std::optional<Receipt> receipt = ReadReceipt(request.content.store_key, recipe);
  // The order of the tests matters: the receipt is looked into only once it is known to be there.
  // A receipt made out to another character is refused like an unsigned one.
  Require(receipt && Matches(*receipt, *product) && receipt->character_id == me.Id(), kRefused);
  // The same receipt again is answered as the first one was, and gives nothing.
  Grant(request, me, *receipt, *product);
}

/// Confirms only an order of the requester's that has been granted. A store's notice granted it without the client,
/// which learns here what it was given.
void ShopIAPCheck(Request& request, const std::string& order_sn) {
  const auto granted = request.store.Shared<granted_order>(request.Me().Id());
  Require(!order_sn.empty() && granted.Find([&](const granted_order& row) { return row.order == order_sn; }), kRefused);
  // These are the rows that GivePack, RaiseVip and GiveSubscription write to.
  for (const TypeInfo* type :
       {&character_info::StaticType(), &character_statistic_info::StaticType(), &subscription_info::StaticType()}) {
    request.SendMine(*type);
  }
}

}  // namespace

std::string LoadStoreKey(const std::filesystem::path& data_dir) {
  const std::filesystem::path file = data_dir / kKeyFile;
  if (std::ifstream in(file); in) {
    std::string key;
    // Only the first line is the key; a file whose first line is empty counts as having none, and
    // is overwritten below.
    if (std::getline(in, key) && !key.empty()) return key;
  }
  const std::string key = NewToken() + NewToken();
  std::filesystem::create_directories(data_dir);
  // A new key ends the validity of receipts signed with an earlier one, so losing this file loses
  // the purchases not yet granted.
  std::ofstream(file, std::ios::trunc) << key << '\n';
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return key;
}

std::string CheckOut(Request& request, int iap_id) {
  const Ref<iap_product_config> product = request.tables.dict_iap_product_config.Get(iap_id);
  // The same three types that Grant can give; a new type has to be added in both places.
  Require(product && (product->type == kDiamondPack || product->type == kVip || product->type == kSvip),
          "This is not for sale.");
  Receipt receipt{
      NewToken(), iap_id, product->product_id, product->price, request.Me().Id(), ToText(request.now.UnixSeconds())};
  const std::string body = Signed(receipt);
  return body + '|' + Sign(request.content.store_key, body);
}

PaidOrder GrantPaidOrder(Request& request, const std::string& receipt_text) {
  const std::optional<Receipt> receipt = ReadReceipt(request.content.store_key, receipt_text);
  Require(receipt.has_value(), kRefused);
  const Ref<iap_product_config> product = request.tables.dict_iap_product_config.Get(receipt->iap_id);
  Require(product && Matches(*receipt, *product), kRefused);
  const std::vector<int> characters = request.CharacterIds();
  // Checked before the character is looked up, since the id comes from the receipt and not from
  // the requester's current character.
  Require(std::ranges::find(characters, receipt->character_id) != characters.end(), kRefused);
  const bool granted = Grant(request, request.Character(receipt->character_id), *receipt, *product);
  return {receipt->character_id, receipt->iap_id, receipt->order, granted};
}

void RegisterRecharge(Features& features) {
  features.On("ShopBuyIAP", ShopBuyIAP);
  features.On("ShopIAPCheck", ShopIAPCheck);
  // Its orders can't be granted again: a receipt for a character that is gone is refused.
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<granted_order>(gone.Id()); });
}

}  // namespace tavu::server

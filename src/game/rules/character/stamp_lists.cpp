// The stamps' set bonuses and the lists that the stamp panels choose from.
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/equipment/slots.h"

namespace tavu::UIFeatureChara {
namespace {

constexpr int kShownTierRows = 3;
constexpr MessageId kNeeds{9503};
constexpr int kFirstTierName = 10783;
constexpr std::string_view kInForce = "<color=#D35E1BFF>";

/// Trades each record with every later one that beats it on rarity, then tier level, then level. Not a stable sort:
/// the panels show the order this leaves. The pass trades copies of the three keys, side by side, rather than reach
/// two records through their pointers at each of its n * n / 2 steps.
void ExchangePass(std::vector<Ref<stamp_info>>& stamps) {
  struct Keys {
    int rare, tier, level;
    std::size_t at;
  };
  std::vector<Keys> keys;
  keys.reserve(stamps.size());
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    keys.push_back({stamps[i]->rare, stamps[i]->tier_level, stamps[i]->level, i});
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    Keys held = keys[i];
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      const Keys& other = keys[j];
      if (held.rare < other.rare || held.tier < other.tier || held.level < other.level) std::swap(held, keys[j]);
    }
    keys[i] = held;
  }
  // Each record moves to its place along the cycles of the trade, within the list itself.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].at == i) continue;
    Ref<stamp_info> first = std::move(stamps[i]);
    std::size_t to = i;
    while (keys[to].at != i) {
      const std::size_t from = keys[to].at;
      stamps[to] = std::move(stamps[from]);
      keys[to].at = to;
      to = from;
    }
    stamps[to] = std::move(first);
    keys[to].at = to;
  }
}

std::string TierRowBody(const stamp_tier_config& row) {
  std::string body = DataParserHelper::getMessage(Messages::kLevelWord) + ToText(row.tier_level);
  for (const DataParserHelper::id_and_str& attrib : DataParserHelper::GetIdAndNumStrFromString(row.attrib)) {
    body += " " + UIFeatureChara_Equip::GetPaperAttrName(attrib.id) + "+" + attrib.numStr;
  }
  return body;
}

}  // namespace

Ref<stamp_tier_config> GetStampTierConfigByStampTierIdAndLevel(int tierId, int tierLevel) {
  return PrototypeStorage::Instance().dict_stamp_tier_config.Find(
      [&](const stamp_tier_config& row) { return row.tier_id == tierId && row.tier_level == tierLevel; });
}

std::string GetStampTierConfigDesByStampIdAndLevel(int stampId, int /*level*/) {
  const Ref<stamp_config> kind = GetStampConfigByStampId(stampId);
  if (!kind) return {};
  int placed = 0, lowest = 0;
  for (const Ref<stamp_info>& stamp : DataStorage::Instance().my_stamp_info_arr) {
    if (stamp->slot <= 0) continue;
    const Ref<stamp_config> own = GetStampConfigByStampId(stamp->stamp_id);
    if (!own || own->tier != kind->tier) continue;
    ++placed;
    if (lowest == 0 || lowest > stamp->tier_level) lowest = stamp->tier_level;
  }
  const bool active = placed >= kSetSize;
  if (!active) lowest = 0;

  std::vector<std::string> lines;
  for (const Ref<stamp_tier_config>& row : PrototypeStorage::Instance().dict_stamp_tier_config) {
    if (std::ssize(lines) >= kShownTierRows) break;
    if (row->tier_id != kind->tier || row->tier_level < lowest) continue;
    const std::string body = TierRowBody(*row);
    if (active && row->tier_level <= lowest) {
      lines.push_back(std::string(kInForce) + body + "</color>");
      continue;
    }
    std::string needs = Replace(DataParserHelper::getMessage(kNeeds), "%level%", ToText(row->tier_level));
    needs = Replace(needs, "%grade%", DataParserHelper::getMessage(kFirstTierName + row->tier_level));
    lines.push_back(body + " (" + needs + ")");
  }
  return Join(lines, "\n");
}

std::vector<Ref<stamp_info>> GetStampInfoList(int part) {
  std::vector<Ref<stamp_info>> placed, spare;
  for (const Ref<stamp_info>& stamp : DataStorage::Instance().my_stamp_info_arr) {
    if (stamp->part != part) continue;
    (stamp->slot >= 1 ? placed : spare).push_back(stamp);
  }
  ExchangePass(spare);
  placed.insert(placed.end(), spare.begin(), spare.end());
  return placed;
}

std::vector<Ref<stamp_info>> GetSellStampInfoList() {
  const auto& stamps = DataStorage::Instance().my_stamp_info_arr;
  // One allocation for the list rather than one at each doubling.
  std::vector<Ref<stamp_info>> spare;
  spare.reserve(stamps.Count());
  for (const Ref<stamp_info>& stamp : stamps) {
    if (stamp->slot == 0) spare.push_back(stamp);
  }
  ExchangePass(spare);
  return spare;
}

}  // namespace tavu::UIFeatureChara

/*
 * Decides which character slots the account may use and which servers the login panels list, and
 * how each server's status looks. Slot rules and status looks are small tables indexed by slot and
 * by status, so a new rule or look is a new entry. Server rows come from the prototype tables,
 * while their statuses come from the data store and may be missing, which the ordering, the looks
 * and the closed test each allow for.
 */
#include "game/rules/login/account_rules.h"

#include <array>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureAccount {
namespace {

/// One of the account's characters must have come so far.
struct SlotRule {
  // A pointer to the field to compare, so one loop can test a level for one slot and the rebirths
  // for another.
  int character_info::* progress;
  int least;
  MessageId refusal;
};
/// From the second slot on.
constexpr std::array kSlotRules{SlotRule{&character_info::raw_level, 50, MessageId{4580}},
                                SlotRule{&character_info::reborn, 1, MessageId{4581}},
                                SlotRule{&character_info::reborn, 2, MessageId{4582}}};

struct StatusLook {
  MessageId text;
  std::string_view frame;
};
/// By `server_stat_info::stat`.
constexpr std::array kStatusLooks{
    StatusLook{MessageId{10312}, "UI_IconFrame_Gray"}, StatusLook{MessageId{10313}, "UI_IconFrame_Green"},
    StatusLook{MessageId{10314}, "UI_IconFrame_Orange"}, StatusLook{MessageId{10315}, "UI_IconFrame_Red"}};
// Also the index of the gray look above, so the two must change together.
constexpr int kClosed = 0;

const DataStorage& Store() { return DataStorage::Instance(); }

const StatusLook* LookOf(int serverId) {
  const Ref<server_stat_info> status = GetServerStatInfoByServerId(serverId);
  // Checked at both ends before indexing, so a status without a look gives null, and its callers
  // turn that into empty text.
  return status && status->stat >= 0 && status->stat < std::ssize(kStatusLooks) ? &kStatusLooks[status->stat] : nullptr;
}

bool ComesBefore(const server_config& later, const server_config& earlier) {
  const Ref<server_stat_info> earlierStatus = GetServerStatInfoByServerId(earlier.id);
  const Ref<server_stat_info> laterStatus = GetServerStatInfoByServerId(later.id);
  // Only two known statuses can be compared. In any other case the answer is false, which leaves
  // the pair as it stands.
  if (earlierStatus && laterStatus) return laterStatus->display_order < earlierStatus->display_order;
  LogInfo("not find server_stat_info server name = {}", earlierStatus ? later.name : earlier.name);
  return false;
}

}  // namespace

int GetHistoryCharaSelectIdx2EnterGame() { return LD::Has(kSelectedSlotKey) ? LD::GetInt(kSelectedSlotKey) : 0; }

void SetCharaSelectIdx2EnterGame(int curIdx) { LD::Set(kSelectedSlotKey, curIdx); }

int GetRawLevel(int charaID) { return Store().dict_character_info.Get(charaID)->raw_level; }

std::optional<SlotCondition> CheckCharaCreateCondition(int slotIdx) {
  const Ref<account_info> account = Store().my_account_info;
  // No answer at all, which differs from a refusal: the account isn't there to be judged.
  if (!account) return std::nullopt;
  // Slot 0 has no rule and is free, as is a slot past the last rule.
  if (slotIdx < 1 || slotIdx > std::ssize(kSlotRules)) return SlotCondition{};
  // Slot 1 asks for a raw level of 50, slot 2 for one rebirth and slot 3 for two.
  const SlotRule& rule = kSlotRules[slotIdx - 1];
  for (const Ref<character_info>& character : Store().dict_character_info) {
    // One character that meets the rule is enough. The account is compared because the store isn't
    // taken to hold only the player's own characters.
    if (character->account_id == account->id && (*character).*rule.progress >= rule.least) return SlotCondition{};
  }
  return SlotCondition{false, DataParserHelper::getMessage(rule.refusal)};
}

std::vector<Ref<server_config>> GetAllServers() {
  std::vector<Ref<server_config>> servers;
  for (const Ref<server_config>& server : PrototypeStorage::Instance().dict_server_config) {
    // A server whose opening time is exactly now isn't listed yet.
    if (DateTime::Parse(server->open_time) < TimeManager::Now()) servers.push_back(server);
  }
  // Servers without a status are not ordered against the others, which rules out std::sort.
  for (std::size_t i = 0; i < servers.size(); ++i) {
    for (std::size_t j = i + 1; j < servers.size(); ++j) {
      // With display orders 3, none, 1, the first and last change places and the one without a
      // status stays in the middle.
      if (ComesBefore(*servers[j], *servers[i])) std::swap(servers[i], servers[j]);
    }
  }
  return servers;
}

std::vector<Ref<server_config>> GetRecentServers() {
  const Ref<account_info> account = Store().my_account_info;
  std::vector<Ref<server_config>> servers;
  for (const int id : {account->last_server_id, account->last_server_id_2}) {
    // An id of 0 means no server, and an id that the table doesn't know is skipped, so the list
    // may be empty.
    if (const auto server = id != 0 ? GetServerConfigByServerId(id) : nullptr) servers.push_back(server);
  }
  return servers;
}

Ref<server_config> GetServerConfigByServerId(int serverId) {
  return PrototypeStorage::Instance().dict_server_config.Find(&server_config::id, serverId);
}

Ref<server_stat_info> GetServerStatInfoByServerId(int serverId) {
  return Store().dict_server_stat_info.Find(&server_stat_info::id, serverId);
}

std::string GetServerStatStringByServerId(int id) {
  const StatusLook* look = LookOf(id);
  return look ? DataParserHelper::getMessage(look->text) : "";
}

std::string GetServerStatBgByServerId(int id) {
  const StatusLook* look = LookOf(id);
  return std::string(look ? look->frame : "");
}

bool IsServerClosed(int id) {
  const Ref<server_stat_info> status = GetServerStatInfoByServerId(id);
  // Both parts are needed: a missing status must not pass for stat 0.
  return status && status->stat == kClosed;
}

int GetMyAcountNumberInServer(int server) {
  for (const Ref<character_count_info>& row : Store().dict_character_count_info) {
    // The rows cover several accounts and servers, so both must match; the first match gives the
    // count, and no match gives 0.
    if (row->account_id == Store().my_account_info->id && row->server_id == server) return row->character_count;
  }
  return 0;
}

}  // namespace tavu::UIFeatureAccount

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct server_config;
struct server_stat_info;

/// The account's character slots and servers, as the login panels show them.
namespace UIFeatureAccount {

/// The preference that holds the slot selected last.
inline constexpr std::string_view kSelectedSlotKey = "Login-Chara-Select-Idx";

int GetHistoryCharaSelectIdx2EnterGame();
void SetCharaSelectIdx2EnterGame(int curIdx);
int GetRawLevel(int charaID);

struct SlotCondition {
  bool allowed = true;
  /// Why not.
  std::string reason;
};
/// Whether a character may be created in that slot. Nothing without an account.
std::optional<SlotCondition> CheckCharaCreateCondition(int slotIdx);

/// Those that have opened, in display order. One without a status keeps its place in the table.
std::vector<Ref<server_config>> GetAllServers();
/// At most two, the latest first.
std::vector<Ref<server_config>> GetRecentServers();
Ref<server_config> GetServerConfigByServerId(int serverId);
Ref<server_stat_info> GetServerStatInfoByServerId(int serverId);
/// Both are empty for a missing or unknown status.
std::string GetServerStatStringByServerId(int id);
std::string GetServerStatBgByServerId(int id);
/// A server without a status counts as open.
bool IsServerClosed(int id);
int GetMyAcountNumberInServer(int server);

}  // namespace UIFeatureAccount
}  // namespace tavu

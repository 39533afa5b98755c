// The guild pages of the manual protocol console.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "protocol/requests.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

/// Members above this place (the lowest rank) are never acted on.
constexpr int kLowestEligiblePlace = 9;
constexpr int kRecommended = 1;

DataStorage& Mine() { return DataStorage::Instance(); }

std::vector<int> EligibleMembers() {
  std::vector<int> members;
  for (const Ref<guild_member_info>& member : Mine().my_guild_member_info_arr) {
    if (member->place <= kLowestEligiblePlace) members.push_back(member->character_id);
  }
  return members;
}

std::string Applications() {
  std::vector<int> ids;
  for (const Ref<guild_received_application_info>& application : Mine().my_guild_received_application_info_arr) {
    ids.push_back(application->id);
  }
  return fmt::format("{}", fmt::join(ids, ","));
}

void ShowGuildLists() {
  std::string text;
  const std::pair<const char*, int> lists[] = {
      {"=====Recommend=====\n", 1}, {"=====Top=====\n", 2}, {"=====Search=====\n", 3}};
  for (const auto& [heading, kind] : lists) {
    text += heading;
    if (!Mine().dict_guild_result_info_arr.Contains(kind)) continue;
    for (const Ref<guild_result_info>& entry : Mine().dict_guild_result_info_arr.Get(kind)) {
      if (const Ref<guild_info> guild = Mine().dict_guild_info.Get(entry->guild_id)) {
        text += fmt::format("=Guild=ID:{} Name:{}\n", entry->guild_id, guild->name);
      }
    }
  }
  LogInfo(text);
}

/// Runs `act` on the first eligible member, or on each.
template <class Act>
void ForMembers(bool every, Act act) {
  for (const int member : EligibleMembers()) {
    act(member);
    if (!every) return;
  }
}

}  // namespace

void ProtocolTestManual::show_guild_base_module() {
  if (Row("LoginRandomGuildTester", kButtonWidth)) {
    const int character = Between(1000, 1099);
    LogInfo("Login.. {}", character);
    Protocol_login::EnterCharacter(DataManager::my_account_token(), character);
  }
  if (Row("Add Diamond 200", kButtonWidth)) Protocol_gm::GMAddItem(2, 200);
  if (Row("guild.GuildCreate", kButtonWidth))
    Protocol_guild::GuildCreate(fmt::format("RandomGuild_{}", Between(0, 9999)), "0");
  if (Row("guild.GuildDismiss", kButtonWidth)) Protocol_guild::GuildDismiss();
  if (Row("guild.GuildJoin", kButtonWidth) && Mine().dict_guild_result_info_arr.Contains(kRecommended)) {
    for (const Ref<guild_result_info>& entry : Mine().dict_guild_result_info_arr.Get(kRecommended)) {
      Protocol_guild::GuildJoin(entry->guild_id);
    }
  }
  if (Row("guild.GuildQuit", kButtonWidth)) Protocol_guild::GuildQuit();
  if (Row("guild.GuildGetList 1", kButtonWidth)) Protocol_guild::GuildGetList(1);
  if (Row("guild.GuildGetList 2", kButtonWidth)) Protocol_guild::GuildGetList(2);
  if (Row("guild.GuildSearch", kButtonWidth)) Protocol_guild::GuildSearch("1");
  if (Row("guild.PrintSearchResult", kButtonWidth)) ShowGuildLists();
  if (Row("guild.GuildApplicationGet", kButtonWidth)) Protocol_guild::GuildApplicationGet(0, 10);
  if (Row("guild.GuildApplicationAccept", kButtonWidth)) Protocol_guild::GuildApplicationAccept(Applications());
  if (Row("guild.GuildApplicationDecline", kButtonWidth)) Protocol_guild::GuildApplicationDecline(Applications());
  if (Row("guild.GuildMemberGetList", kButtonWidth)) Protocol_guild::GuildMemberGetList();
  if (Row("guild.GuildMemberGetDetail", kButtonWidth)) ForMembers(false, Protocol_guild::GuildMemberGetDetail);
  if (Row("guild.GuildMemberPromote", kButtonWidth)) ForMembers(true, Protocol_guild::GuildMemberPromote);
  if (Row("guild.GuildMemberDemotion", kButtonWidth)) ForMembers(true, Protocol_guild::GuildMemberDemotion);
  if (Row("guild.GuildMemberKick", kButtonWidth)) ForMembers(false, Protocol_guild::GuildMemberKick);
  if (Row("guild.GuildChangeNotice", kButtonWidth))
    Protocol_guild::GuildChangeNotice(fmt::format("Notice{}", Between(1, 999)), 0);
  if (Row("guild.GuildChangeIcon", kButtonWidth))
    Protocol_guild::GuildChangeIcon(fmt::format("Icon{}", Between(1, 999)));
  if (Row("guild.GuildChangeLeader", kButtonWidth)) ForMembers(false, Protocol_guild::GuildChangeLeader);
  if (Row("guild.GuildCaptureLeader", kButtonWidth)) Protocol_guild::GuildCaptureLeader();
}

void ProtocolTestManual::show_guild_advance_module() {
  if (Row("guild.GuildPray", kButtonWidth)) Protocol_guild::GuildPray(0);
  if (Row("guild.GuildPrayLog", kButtonWidth)) Protocol_guild::GuildPrayLog();
  if (Row("guild.GuildTechGetList", kButtonWidth)) Protocol_guild::GuildTechGetList();
  if (Row("guild.GuildTechUnlock", kButtonWidth)) Protocol_guild::GuildTechUnlock(0);
  if (Row("guild.GuildTechUpgrade", kButtonWidth)) Protocol_guild::GuildTechUpgrade(0);
  if (Row("guild.GuildShopRefresh", kButtonWidth)) Protocol_guild::GuildShopRefresh(0);
  if (Row("guild.GuildShopBuy", kButtonWidth)) Protocol_guild::GuildShopBuy(0, 0);
  if (Row("guild.GuildTrainStart", kButtonWidth)) Protocol_guild::GuildTrainStart(0, 0);
  if (Row("guild.GuildTrainCommit", kButtonWidth)) Protocol_guild::GuildTrainCommit(0, 0);
  if (Row("guild.GuildTrainGetResultList", kButtonWidth)) Protocol_guild::GuildTrainGetResultList();
  if (Row("guild.GuildTrainGetAward", kButtonWidth)) Protocol_guild::GuildTrainGetAward(0, 0);
}

}  // namespace tavu

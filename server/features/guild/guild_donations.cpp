// Pet donations: a member asks for pieces of one pet, and the others give theirs, within the day's allowance.
#include <algorithm>
#include <climits>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {
namespace {

constexpr int kRequestHours = 8;
constexpr int kMostRarity = 5;
enum DonationBonus { kMoreDonations = 5 };

RecordList<guild_request_info> Requests(Request& request, int guild_id) {
  return request.store.Shared<guild_request_info>(guild_id);
}
RecordList<guild_donate_info> Donations(Request& request, int guild_id) {
  return request.store.Shared<guild_donate_info>(guild_id);
}

/// A request's hours run by the server's calendar: the asker's moved clock would end it early for a new one.
bool Ended(const Request& request, const guild_request_info& row) {
  return DateTime::Parse(row.end_time) < request.ServerNow();
}

/// A request that has ended goes once its member asks again; so do its donations.
void Withdraw(Request& request, int guild_id, int request_id) {
  Requests(request, guild_id).RemoveIf([&](const guild_request_info& row) { return row.id == request_id; });
  Donations(request, guild_id).RemoveIf([&](const guild_donate_info& row) { return row.request_id == request_id; });
}

/// A member who has left keeps no request in the guild.
bool AskerIsMember(Request& request, const guild_request_info& row) {
  return static_cast<bool>(Members(request, row.guild_id).Find(&guild_member_info::character_id, row.character_id));
}

/// The members' requests still open, the requester's own also once ended, with the donations made to them.
void SendRequests(Request& request, int guild_id) {
  RecordList<guild_request_info> shown;
  for (const Ref<guild_request_info>& row : Requests(request, guild_id)) {
    if (!AskerIsMember(request, *row)) continue;
    if (!Ended(request, *row) || row->character_id == request.Me().Id()) shown.Add(row);
  }
  request.reply.SendAll(shown);
  request.reply.SendAll(Donations(request, guild_id));
}

void GuildDonateGetList(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE);
  SendRequests(request, RequireMyGuild(request).id);
}

/// A member whose last request has ended, or who has none, asks for one kind of piece that they hold or whose pet is
/// theirs.
Ref<guild_request_info> Ask(Request& request, const guild_info& guild, Player asker, int piece) {
  const Ref<guild_donate_config> config =
      Require(request.tables.dict_guild_donate_config.Get(piece), "Nobody may ask for that.", ErrorCode::BadRequest);
  for (const Ref<guild_request_info>& mine :
       Requests(request, guild.id).FindAll(&guild_request_info::character_id, asker.Id())) {
    Require(Ended(request, *mine), "Your request is still open.");
    Withdraw(request, guild.id, mine->id);
  }
  const Ref<pet_piece_config> shard = request.tables.dict_pet_piece_config.Get(piece);
  Require((shard && OwnsKind(asker, shard->pet_id)) || asker.Amount(piece) > 0,
          "Ask for the pieces of a pet you have.");
  const Ref<guild_request_info> row = MakeRef<guild_request_info>();
  row->id = request.store.NextId("guild_request");
  row->guild_id = guild.id;
  row->character_id = asker.Id();
  row->pet_piece_id = piece;
  row->rare = config->rare;
  row->max = config->request_limit;
  row->current = 0;
  row->start_time = request.ServerNow().ToString();
  row->end_time = request.ServerNow().AddHours(kRequestHours).ToString();
  Requests(request, guild.id).Add(row);
  character_daily_info& daily = asker.One<character_daily_info>();
  int* counters[] = {&daily.guild_donate_request_rare_1, &daily.guild_donate_request_rare_2,
                     &daily.guild_donate_request_rare_3, &daily.guild_donate_request_rare_4,
                     &daily.guild_donate_request_rare_5};
  ++*counters[std::clamp(config->rare, 1, kMostRarity) - 1];
  return row;
}

void GuildDonateRequest(Request& request, int pet_piece_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE);
  const guild_info& guild = RequireMyGuild(request);
  Ask(request, guild, me, pet_piece_id);
  SendRequests(request, guild.id);
}

/// Gives pieces to another member's request: the donor's own, never to a request of theirs, within what the request
/// still wants, what the donor may give to it and the day's donations.
void Donate(Request& request, guild_info& guild, Player donor, int request_id, int num, bool checkDay) {
  Require(num >= 1, "That is no amount.", ErrorCode::BadRequest);
  const Ref<guild_request_info> asked =
      Require(Requests(request, guild.id).Find(&guild_request_info::id, request_id), "That request is no more.");
  Require(asked->character_id != donor.Id(), "You can't give to your own request.");
  Require(AskerIsMember(request, *asked), "They have left the guild.");
  Require(!Ended(request, *asked), "That request has ended.");
  // Counted as what is left, so that a huge count can't overflow past the check.
  Require(num <= asked->max - asked->current, "That request needs no more.");
  const guild_donate_config& config =
      *Require(request.tables.dict_guild_donate_config.Get(asked->pet_piece_id), "Nobody may give that.");
  const int bonus = GuildTechBonus(request, guild.id, kMoreDonations);
  if (checkDay) {
    // The research adds to the allowance, not to what is left of it once spent.
    const int left = FreeUsesLeft(request, donor, ENUM_CONDITION_DAILY_GUILD_DONATE, bonus);
    Require(num <= left, "You have no donations left today.");
  }
  RecordList<guild_donate_info> donations = Donations(request, guild.id);
  Ref<guild_donate_info> given = donations.Find(
      [&](const guild_donate_info& row) { return row.request_id == request_id && row.character_id == donor.Id(); });
  Require((given ? given->num : 0) + num <= config.donate_limit + bonus, "You have given all you may to it.");
  donor.Pay(asked->pet_piece_id, num);
  request.Character(asked->character_id).Give(asked->pet_piece_id, num);
  if (!given) {
    given = MakeRef<guild_donate_info>();
    given->id = request.store.NextId("guild_donation");
    given->guild_id = guild.id;
    given->character_id = donor.Id();
    given->request_id = request_id;
    donations.Add(given);
  }
  given->num += num;
  given->guild_activity += config.guild_activity * num;
  given->guild_money += config.guild_money * num;
  given->last_refresh_time = request.now.ToString();
  asked->current += num;
  GainActivity(request, guild, config.guild_activity * num);
  guild.money += config.guild_money * num;
  if (const Ref<guild_member_info> member =
          Members(request, guild.id).Find(&guild_member_info::character_id, donor.Id())) {
    member->money += config.contribution * num;
    member->contribution_money += config.contribution * num;
    member->contribution_total += config.contribution * num;
    member->activity += config.guild_activity * num;
  }
  donor.One<character_daily_info>().guild_donate_count += num;
  donor.Give(config.award, "guild_donate_income", num);
}

void GuildDonateSend(Request& request, int request_id, int num) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE);
  guild_info& guild = RequireMyGuild(request);
  Donate(request, guild, me, request_id, num, true);
  SendRequests(request, guild.id);
  SendMyGuild(request);
}

std::vector<Ref<guild_member_info>> Others(Request& request, const guild_info& guild) {
  return Members(request, guild.id).FindAll([&](const guild_member_info& row) {
    return row.character_id != request.Me().Id();
  });
}

/// Another member of the player's guild, one whose request has ended or who has none, asks for pieces.
void GMAskGuildPetRequest(Request& request, int pet_piece_id) {
  const guild_info& guild = RequireMyGuild(request);
  const Ref<pet_piece_config> shard =
      Require(request.tables.dict_pet_piece_config.Get(pet_piece_id), "No pet has that piece.", ErrorCode::BadRequest);
  const auto open = [&](const guild_member_info& member) {
    return static_cast<bool>(Requests(request, guild.id).Find([&](const guild_request_info& row) {
      return row.character_id == member.character_id && !Ended(request, row);
    }));
  };
  for (const Ref<guild_member_info>& member : Others(request, guild)) {
    if (open(*member)) continue;
    const Player asker = request.Character(member->character_id);
    if (!OwnsKind(asker, shard->pet_id)) asker.Give(pet_piece_id, 1);
    Ask(request, guild, asker, pet_piece_id);
    return SendRequests(request, guild.id);
  }
  throw Refusal("Every other member is asking already.");
}

/// The other members give to the player's request (0 for the latest), each as much as they may, until `num` pieces
/// are given.
void GMAskGuildPetDonate(Request& request, int request_id, int num) {
  guild_info& guild = RequireMyGuild(request);
  const Ref<guild_request_info> asked = Require(Requests(request, guild.id).Find([&](const guild_request_info& row) {
    return row.character_id == request.Me().Id() && (request_id == 0 || row.id == request_id);
  }),
                                                "You have no such request.");
  const Ref<guild_donate_config> config =
      Require(request.tables.dict_guild_donate_config.Get(asked->pet_piece_id), "Nobody may give that.");
  for (const Ref<guild_member_info>& member : Others(request, guild)) {
    const int now = std::min({num, config->donate_limit, asked->max - asked->current});
    if (now <= 0) break;
    const Player donor = request.Character(member->character_id);
    donor.Give(asked->pet_piece_id, now);
    Donate(request, guild, donor, asked->id, now, false);
    num -= now;
  }
  Require(num == 0, "Not enough members to give so many.");
  SendRequests(request, guild.id);
}

}  // namespace

void RegisterGuildDonations(Features& features) {
  features.On("GuildDonateGetList", GuildDonateGetList);
  features.On("GuildDonateRequest", GuildDonateRequest);
  features.On("GuildDonateSend", GuildDonateSend);
  features.On("GMAskGuildPetRequest", GMAskGuildPetRequest);
  features.On("GMAskGuildPetDonate", GMAskGuildPetDonate);
}

}  // namespace tavu::server

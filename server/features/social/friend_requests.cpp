#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kApplied = 1, kFriends = 2, kBlocked = 9;
constexpr int kMostBlocked = 50;
constexpr int kFriendsSystem = 4;
constexpr int kChatSystem = 44;
constexpr int kRecommended = 1, kSearched = 2;
constexpr int kLargestPage = 50;
/// Names are at most 16 units; an id is shorter.
constexpr int kLongestSearch = 32;
constexpr int kFriendLimitTech = 13;

/// Characters the server plays so that a new player's friend screens have someone on them.
struct SampleCharacter {
  const char* name;
  int career;
  int level;
  const char* avatar;
};
constexpr SampleCharacter kSampleFriend{"Mira Fenwick", 2, 9, "Icon_Avatar_2_2"};
constexpr SampleCharacter kSampleApplicant{"Tobin Reed", 3, 7, "Icon_Avatar_3_1"};
constexpr int kSampleFriendliness = 20;

Ref<friends_info> RowTo(Player owner, int target) {
  return owner.Rows<friends_info>().Find(&friends_info::target_character_id, target);
}

void RequireOtherCharacter(Request& request, int target) {
  Require(target != request.Me().Id(), "That is you.", ErrorCode::BadRequest);
  Require(request.Character(target).Exists(), "There is no such character.", ErrorCode::BadRequest);
}

/// The setting's limit, or what the research into friend lists has raised it to, as the client reckons it.
int FriendLimit(const Request& request, Player player) {
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  const int most = setting ? setting->friend_max : 0;
  const Ref<tech_info> learnt = player.Rows<tech_info>().Find(&tech_info::tech_id, kFriendLimitTech);
  if (!learnt) return most;
  const Ref<tech_level_config> level = request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& row) { return row.tech_id == kFriendLimitTech && row.level == learnt->level; });
  return level ? static_cast<int>(level->effect) : most;
}

bool HasRoomForAFriend(const Request& request, Player player) {
  const int most = FriendLimit(request, player);
  return static_cast<int>(player.Rows<friends_info>().FindAll(&friends_info::relationship, kFriends).size()) < most;
}

/// Sends that character's card, which the friend lists are drawn from.
void SendCard(Request& request, int character_id) {
  request.reply.SendOthers(request.Character(character_id).Rows<character_info>());
}

/// The rows by which others ask the player to be friends, oldest character first.
std::vector<Ref<friends_info>> ApplicationsTo(Request& request, int me) {
  std::vector<Ref<friends_info>> found;
  for (const int id : request.CharacterIds()) {
    if (id == me) continue;
    if (const Ref<friends_info> row = RowTo(request.Character(id), me); row && row->relationship == kApplied) {
      found.push_back(row);
    }
  }
  return found;
}

/// Only the rows addressed to the player: whom else the applicants asked or blocked is theirs.
void SendApplications(Request& request, const std::vector<Ref<friends_info>>& rows) {
  RecordList<friends_info> list;
  for (const Ref<friends_info>& row : rows) {
    list.Add(row);
    SendCard(request, row->my_character_id);
  }
  request.reply.SendOthers(list);
}

/// Asks a character to be friends: the request is the applicant's row, which the other side sees.
void FriendApply(Request& request, int target_id) {
  RequireOtherCharacter(request, target_id);
  const Player me = request.Me();
  RequireSystemOpen(request, me, kFriendsSystem);
  const Ref<friends_info> mine = RowTo(me, target_id);
  Require(!mine || mine->relationship != kBlocked, "Unblock them first.");
  Require(!mine || mine->relationship != kFriends, "You are friends already.");
  Require(!mine, "You have asked them already.");
  const Ref<friends_info> theirs = RowTo(request.Character(target_id), me.Id());
  Require(!theirs || theirs->relationship != kBlocked, "They aren't taking friend requests from you.");
  Require(HasRoomForAFriend(request, me), "Your friend list is full.");
  friends_info& row = me.Add<friends_info>();
  row.target_character_id = target_id;
  row.relationship = kApplied;
  row.like_time = request.now.ToString();
}

/// Blocks a character, or unblocks one already blocked. A block ends a friendship and its requests both ways.
void BlockCharacter(Request& request, int character_id) {
  RequireOtherCharacter(request, character_id);
  const Player me = request.Me();
  const auto toIt = [&](const friends_info& row) { return row.target_character_id == character_id; };
  if (const Ref<friends_info> mine = RowTo(me, character_id); mine && mine->relationship == kBlocked) {
    me.Rows<friends_info>().RemoveIf(toIt);
    return;
  }
  Require(static_cast<int>(me.Rows<friends_info>()
                               .FindAll([&](const friends_info& row) {
                                 return row.relationship == kBlocked && row.target_character_id != me.Id();
                               })
                               .size()) < kMostBlocked,
          "You have blocked as many as you can.");
  me.Rows<friends_info>().RemoveIf(toIt);
  request.Character(character_id).Rows<friends_info>().RemoveIf([&](const friends_info& row) {
    return row.target_character_id == me.Id() && row.relationship != kBlocked;
  });
  friends_info& row = me.Add<friends_info>();
  row.target_character_id = character_id;
  row.relationship = kBlocked;
}

/// The player's rows, also under the owner's key where the block list reads them, and the cards of friends and of
/// blocked players. The chat's block list reads them before friends open, as blocking is open from the start.
void FriendGetMyFriends(Request& request) {
  const Player me = request.Me();
  Require(SystemOpen(request, me, kFriendsSystem) || SystemOpen(request, me, kChatSystem),
          "Friends and chat are not open to you yet.");
  request.SendMine<friends_info>();
  const RecordList<friends_info> mine = me.Rows<friends_info>();
  request.reply.SendOthers(mine);
  for (const Ref<friends_info>& row : mine) {
    if (row->relationship == kFriends || row->relationship == kBlocked) SendCard(request, row->target_character_id);
  }
}

void FriendGetApplyList(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, kFriendsSystem);
  SendApplications(request, ApplicationsTo(request, me.Id()));
}

/// Agrees to or refuses one application by its row's id, or all of them with 0. Agreeing to all takes as many as
/// the player's list holds, skipping applicants whose own list has filled since.
void FriendAccept(Request& request, int friends_info_id, int agree) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, kFriendsSystem);
  std::vector<Ref<friends_info>> applications = ApplicationsTo(request, me.Id());
  if (friends_info_id != 0) {
    std::erase_if(applications, [&](const Ref<friends_info>& row) { return row->id != friends_info_id; });
    Require(!applications.empty(), "That application is no longer there.");
  }
  Require(!applications.empty(), "There are no applications.");
  const bool one = friends_info_id != 0;
  if (agree == 0) {
    for (const Ref<friends_info>& row : applications) {
      const int applicant = row->my_character_id;
      request.Character(applicant).Rows<friends_info>().RemoveIf(
          [&](const friends_info& theirs) { return theirs.target_character_id == me.Id(); });
    }
    return;
  }
  Require(agree == 1, "There is no such answer.", ErrorCode::BadRequest);
  std::vector<Ref<friends_info>> accepted;
  for (const Ref<friends_info>& row : applications) {
    const Player applicant = request.Character(row->my_character_id);
    Require(HasRoomForAFriend(request, me), "Your friend list is full.");
    if (!HasRoomForAFriend(request, applicant)) {
      Require(!one, "Their friend list is full.");
      continue;
    }
    row->relationship = kFriends;
    row->like_time = request.now.ToString();
    friends_info& mine = me.FindOrAdd(&friends_info::target_character_id, applicant.Id());
    mine.relationship = kFriends;
    mine.like_time = row->like_time;
    accepted.push_back(row);
  }
  Require(!accepted.empty(), "Their friend lists are full.");
  SendApplications(request, accepted);
}

/// Ends friendships with the characters listed by id, separated by ",", on both sides.
void FriendDelete(Request& request, const std::string& friend_ids) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, kFriendsSystem);
  std::set<int> ids;
  for (const std::string& piece : Split(friend_ids, ',')) {
    const std::optional<int> id = TryParseInt(piece);
    Require(id.has_value(), "That is no list of friends.", ErrorCode::BadRequest);
    const Ref<friends_info> row = RowTo(me, *id);
    Require(row && row->relationship == kFriends && *id != me.Id(), "They aren't your friend.");
    ids.insert(*id);
  }
  for (const int id : ids) {
    const auto friendship = [](int target) {
      return [target](const friends_info& row) {
        return row.target_character_id == target && row.relationship == kFriends;
      };
    };
    me.Rows<friends_info>().RemoveIf(friendship(id));
    request.Character(id).Rows<friends_info>().RemoveIf(friendship(me.Id()));
  }
}

/// That sample character on the server, made on first need under a name no player has.
int SampleOn(Request& request, int server_id, const SampleCharacter& sample) {
  for (const int id : request.CharacterIds()) {
    const character_info& info = request.Character(id).Info();
    if (info.server_id == server_id && info.account_id == 0 && info.name.starts_with(sample.name)) return id;
  }
  const Player made = NewCharacter(request, 0, server_id, FreeName(request, server_id, sample.name), sample.career);
  made.SetLevel(sample.level);
  made.Info().avatar = sample.avatar;
  made.Info().last_online = request.now.ToString();
  return made.Id();
}

/// A new player starts with one friend and one application.
void GiveSampleFriends(Request& request, Player player) {
  if (player.Info().account_id == 0) return;
  const int server_id = player.Info().server_id;
  const Player mira = request.Character(SampleOn(request, server_id, kSampleFriend));
  for (const auto& [from, to] : {std::pair{player, mira}, std::pair{mira, player}}) {
    friends_info& row = from.Add<friends_info>();
    row.target_character_id = to.Id();
    row.relationship = kFriends;
    row.relationship_point = kSampleFriendliness;
    row.like_time = request.now.ToString();
  }
  friends_info& application = request.Character(SampleOn(request, server_id, kSampleApplicant)).Add<friends_info>();
  application.target_character_id = player.Id();
  application.relationship = kApplied;
  application.like_time = request.now.ToString();
}

}  // namespace

/// With no text, a page of the players of the player's server whom the player has not asked, befriended or blocked,
/// the pages going round; with one, those whose name holds it, whatever its case, or whose number it is.
void FriendSearch(Request& request, const std::string& search_info, int start, int count) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, kFriendsSystem);
  Require(start >= 1 && count >= 1 && count <= kLargestPage, "That is no page of players.", ErrorCode::BadRequest);
  RequireFits(search_info, kLongestSearch, "search");
  const bool recommending = search_info.empty();
  const std::string wanted = ToLower(search_info);
  std::vector<int> found;
  for (const int id : request.CharacterIds()) {
    const Player other = request.Character(id);
    if (id == me.Id() || other.Info().server_id != me.Info().server_id) continue;
    if (recommending ? !RowTo(me, id)
                     : ToLower(other.Info().name).find(wanted) != std::string::npos || ToText(id) == search_info) {
      found.push_back(id);
    }
  }
  RecordList<search_result_info> page;
  const int shown = std::min(count, static_cast<int>(found.size()));
  for (int n = 0; n < shown; ++n) {
    const std::size_t at = recommending ? (static_cast<std::size_t>(start) - 1 + n) % found.size() : n;
    const character_info& info = request.Character(found[at]).Info();
    auto row = MakeRef<search_result_info>();
    row->id = info.id;
    row->name = info.name;
    row->avatar = info.avatar;
    row->career = info.career;
    row->level = info.level;
    row->battle_power = info.battle_power;
    row->is_vip = info.is_vip;
    row->search_type = recommending ? kRecommended : kSearched;
    page.Add(row);
    SendCard(request, info.id);
  }
  request.reply.SendOthers(page);
}

void RegisterFriendRequests(Features& features) {
  features.On("FriendApply", FriendApply);
  features.On("FriendSearch", FriendSearch);
  features.On("BlockCharacter", BlockCharacter);
  features.On("FriendGetMyFriends", FriendGetMyFriends);
  features.On("FriendGetApplyList", FriendGetApplyList);
  features.On("FriendAccept", FriendAccept);
  features.On("FriendDelete", FriendDelete);
  features.on_new_character.push_back(GiveSampleFriends);
}

}  // namespace tavu::server

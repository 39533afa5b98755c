#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/chat_hub.h"
#include "server/core/features.h"
#include "server/core/player.h"
#include "server/features/common/characters.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kMostBlocked = 50;
constexpr int kRecommended = 1, kSearched = 2;
constexpr int kLargestPage = 50;
/// Names are at most 16 units; an id is shorter.
constexpr int kLongestSearch = 32;
constexpr int kFriendLimitTech = 13;
/// Research raising what a player's gifts bring: friend coins and friendliness, by so many per cent.
constexpr int kGiftCoinsTech = 14, kGiftFriendlinessTech = 15;
constexpr int kNormalGift = 1, kDiamondGift = 2;
constexpr int kEveryone = 0, kEveryKind = 0;
constexpr int kDiamonds = 2;
/// Where a borrowed pet sits: the slot no pet screen gives the player's own pets, so it never takes an own pet's place.
constexpr int kBorrowedSlot = 6;
constexpr int kHelpIncome = 1;
constexpr int kUncollected = 0, kCollected = 1;
/// The sample friend lends two kinds: the first, which a new player has in a slot already, and the next.
constexpr int kSampleLentKinds = 2;

/// Characters the server plays so that a new player's friend screens have someone on them. A sample is never played,
/// so no client sends its power: `power` is what the client reckons from a new character of that career and level.
struct SampleCharacter {
  const char* name;
  int career;
  int level;
  int power;
  const char* avatar;
};
constexpr SampleCharacter kSampleFriend{"Mira Fenwick", 2, 9, 1433, "Icon_Avatar_2_2"};
constexpr SampleCharacter kSampleApplicants[] = {{"Tobin Reed", 3, 7, 1346, "Icon_Avatar_3_1"},
                                                 {"Wren Hollis", 1, 6, 1322, "Icon_Avatar_1_1"}};
/// Enough for the sample friend to lend a pet, and grant the bonus of the level below.
constexpr int kSampleFriendliness = 6000;

Ref<friends_info> RowTo(Player owner, int target) {
  return owner.Rows<friends_info>().Find(&friends_info::target_character_id, target);
}

void RequireOtherCharacter(Request& request, int target) {
  Require(target != request.Me().Id(), "That is you.", ErrorCode::BadRequest);
  Require(request.Character(target).Exists(), "There is no such character.", ErrorCode::BadRequest);
}

/// The row of the level the player has reached in a research; none without it.
Ref<tech_level_config> TechLevel(const Request& request, Player player, int tech_id) {
  const Ref<tech_info> learnt = player.Rows<tech_info>().Find(&tech_info::tech_id, tech_id);
  if (!learnt) return nullptr;
  return request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& row) { return row.tech_id == tech_id && row.level == learnt->level; });
}

/// The setting's limit, or what the research into friend lists has raised it to, as the client reckons it.
int FriendLimit(const Request& request, Player player) {
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  const Ref<tech_level_config> level = TechLevel(request, player, kFriendLimitTech);
  return level ? static_cast<int>(level->effect) : setting ? setting->friend_max : 0;
}

/// An amount raised by the per cent that the player's research of that kind adds (the whole part of its
/// `delta_effect`, as the client reads it).
int WithResearch(const Request& request, Player player, int tech_id, int amount) {
  const Ref<tech_level_config> level = TechLevel(request, player, tech_id);
  const int percent = level ? static_cast<int>(level->delta_effect) : 0;
  return amount + amount * percent / 100;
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

/// Whether a time written by the server lies in the current game day; an empty one or one that can't be read doesn't.
bool Today(const Request& request, std::string_view time) {
  const std::optional<DateTime> when = time.empty() ? std::nullopt : DateTime::TryParse(time);
  return when && GameDay(*when) == GameDay(request.now);
}

/// The gifts sent to the player, also those of others, which the received list reads with the senders' cards.
void SendGiftLog(Request& request) {
  request.SendMine<friends_gift_log_info>();
  for (const Ref<friends_gift_log_info>& gift : request.Me().Rows<friends_gift_log_info>()) {
    SendCard(request, gift->my_character_id);
  }
}

/// Whether a time that the server wrote lies in its current game day.
bool ServersToday(const Request& request, std::string_view time) {
  const std::optional<DateTime> when = time.empty() ? std::nullopt : DateTime::TryParse(time);
  return when && GameDay(*when) == GameDay(request.ServerNow());
}

/// A gift the player has sent, on the server's calendar. It lives apart from the friend row so that ending a
/// friendship and making it again doesn't let the same gift go twice in a day.
struct friend_gift_sent : Record {
  TAVU_REFLECTED(friend_gift_sent);
  int friend_id = 0;
  int gift_type = 0;
  std::string time;
};
TAVU_REFLECT(friend_gift_sent, Record, friend_id, gift_type, time);

/// When the sender sent that gift to that character on the server's game day; empty if not. A gift goes to a friend,
/// who is paid for it, so its day is the one both share: a day of the sender's that a moved clock began sends none
/// again.
std::string SentToday(Request& request, Player sender, int friend_id, int gift_type) {
  const Ref<friend_gift_sent> sent =
      request.store.Shared<friend_gift_sent>(sender.Id()).Find([&](const friend_gift_sent& gift) {
        return gift.friend_id == friend_id && gift.gift_type == gift_type && ServersToday(request, gift.time);
      });
  return sent ? sent->time : std::string();
}

/// The owner's row toward a new friend shows the gifts the owner sent them today, which the server refuses to send
/// again, so that the friend list's marks and buttons read as the server answers.
void Befriend(Request& request, Player owner, friends_info& row, const std::string& since) {
  row.relationship = kFriends;
  row.like_time = since;
  row.send_normal_gift_time = SentToday(request, owner, row.target_character_id, kNormalGift);
  row.send_diamond_gift_time = SentToday(request, owner, row.target_character_id, kDiamondGift);
}

/// Asks a character to be friends: the request is the applicant's row, which the other side sees.
void FriendApply(Request& request, int target_id) {
  RequireOtherCharacter(request, target_id);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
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

/// The player's rows, also under the owner's key where the block list reads them, the friends' rows toward the player,
/// the gifts received, and the cards of friends and of blocked players. The chat's block list reads them before friends
/// open, as blocking is open from the start. The help rows go with the day's count of helps, as friends' borrows
/// raise both from their own requests, whose replies the player never sees.
void FriendGetMyFriends(Request& request) {
  const Player me = request.Me();
  Require(SystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND) ||
              SystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT),
          "Friends and chat are not open to you yet.");
  request.SendMine<friends_info>();
  request.SendMine<friends_help_info>();
  request.SendMine<character_daily_info>();
  SendGiftLog(request);
  const RecordList<friends_info> mine = me.Rows<friends_info>();
  request.reply.SendOthers(mine);
  RecordList<friends_info> theirs;
  for (const Ref<friends_info>& row : mine) {
    if (row->relationship == kFriends || row->relationship == kBlocked) SendCard(request, row->target_character_id);
    if (row->relationship != kFriends) continue;
    if (const Ref<friends_info> back = RowTo(request.Character(row->target_character_id), me.Id())) theirs.Add(back);
  }
  // The friends' rows toward the player, under their keys, which the received gifts are listed from.
  request.reply.SendOthers(theirs);
}

void FriendGetApplyList(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
  SendApplications(request, ApplicationsTo(request, me.Id()));
}

/// Agrees to or refuses one application by its row's id, or all of them with 0. Agreeing to all takes as many as
/// the player's list holds, skipping applicants whose own list has filled since.
void FriendAccept(Request& request, int friends_info_id, int agree) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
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
    if (!HasRoomForAFriend(request, me)) {
      // Those taken before the list filled stay taken; the rest wait.
      Require(!accepted.empty(), "Your friend list is full.");
      break;
    }
    if (!HasRoomForAFriend(request, applicant)) {
      Require(!one, "Their friend list is full.");
      continue;
    }
    const std::string since = request.now.ToString();
    Befriend(request, applicant, *row, since);
    Befriend(request, me, me.FindOrAdd(&friends_info::target_character_id, applicant.Id()), since);
    accepted.push_back(row);
  }
  Require(!accepted.empty(), "Their friend lists are full.");
  SendApplications(request, accepted);
}

/// Ends friendships with the characters listed by id, separated by ",", on both sides.
void FriendDelete(Request& request, const std::string& friend_ids) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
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

struct GiftKind {
  std::string friends_info::* sent;
  int sends_limit, receives_limit;
  int coins, points;
};

GiftKind KindOf(const Request& request, int gift_type) {
  const friend_gift_setting& setting = *request.tables.s_friend_gift_setting;
  if (gift_type == kNormalGift) {
    return {&friends_info::send_normal_gift_time, ENUM_CONDITION_DAILY_NORMAL_SEND_GIFT,
            ENUM_CONDITION_DAILY_NORMAL_RECEIVE_GIFT, setting.normal_gift_friend_money,
            setting.normal_gift_relationship_point};
  }
  return {&friends_info::send_diamond_gift_time, ENUM_CONDITION_DAILY_DIAMOND_SEND_GIFT,
          ENUM_CONDITION_DAILY_DIAMOND_RECEIVE_GIFT, setting.diamond_gift_friend_money,
          setting.diamond_gift_relationship_point};
}

/// Sent on the server's game day, by what the sender has sent, a friendship made again too.
bool Sent(Request& request, Player sender, const friends_info& row, int gift_type) {
  return !SentToday(request, sender, row.target_character_id, gift_type).empty();
}

/// The gift in the receiver's log, sent at `sent`, and its day on the sender's row toward them.
void LogGift(Request& request, Player sender, Player receiver, int gift_type, const DateTime& sent) {
  // Gifts taken before today are of no more use to anyone.
  receiver.Rows<friends_gift_log_info>().RemoveIf(
      [&](const friends_gift_log_info& gift) { return gift.taken == 1 && !Today(request, gift.send_time); });
  friends_gift_log_info& gift = receiver.Add<friends_gift_log_info>();
  gift.my_character_id = sender.Id();
  gift.type = gift_type;
  const friend_gift_setting& setting = *request.tables.s_friend_gift_setting;
  gift.gift_id = gift_type == kNormalGift ? setting.normal_gift_item : setting.diamond_gift_item;
  gift.send_time = sent.ToString();
  if (const Ref<friends_info> row = RowTo(sender, receiver.Id()))
    (*row).*KindOf(request, gift_type).sent = gift.send_time;
}

/// Counts one use of today's limit: past it, a gift still brings friendliness but no friend coins.
bool CountWithinLimit(const Request& request, Player player, int limit) {
  const bool within = FreeUsesLeft(request, player, limit) > 0;
  player.Give(limit, 1);
  return within;
}

/// The highest level of friendship that so much friendliness reaches; 0 below the first.
int HelpLevel(const Request& request, int points) {
  int level = 0;
  for (const Ref<friend_help_config>& row : request.tables.dict_friend_help_config) {
    if (row->friend_relation <= points) level = std::max(level, row->id);
  }
  return level;
}

/// Friendliness grows on both sides of the friendship, and with it the friendship's level.
void AddFriendliness(Request& request, Player one, int other, int points) {
  for (const auto& [owner, target] : {std::pair{one, other}, std::pair{request.Character(other), one.Id()}}) {
    if (const Ref<friends_info> row = RowTo(owner, target); row && row->relationship == kFriends) {
      row->relationship_point += points;
      row->friend_help_level = HelpLevel(request, row->relationship_point);
    }
  }
}

friend_gift_result_info& GiftResult(Request& request) {
  auto result = MakeRef<friend_gift_result_info>();
  result->my_character_id = request.Me().Id();
  // The record's defaults are not nothing.
  result->normal_gift = result->giamond_gift = result->friend_money = result->friend_relation = 0;
  request.reply.Send(result);
  return *result;
}

/// A gift to one friend, or the hello to every friend not yet greeted today with 0. Each friend gets one gift of a
/// kind a game day; a diamond gift costs diamonds. The sender's research raises what each gift brings them.
void FriendSendGift(Request& request, int friend_id, int gift_type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
  Require(gift_type == kNormalGift || gift_type == kDiamondGift, "There is no such gift.", ErrorCode::BadRequest);
  Require(friend_id != kEveryone || gift_type == kNormalGift, "Diamond gifts go to one friend at a time.",
          ErrorCode::BadRequest);
  const GiftKind kind = KindOf(request, gift_type);
  std::vector<Ref<friends_info>> to;
  if (friend_id == kEveryone) {
    for (const Ref<friends_info>& row : me.Rows<friends_info>().FindAll(&friends_info::relationship, kFriends)) {
      const int target = row->target_character_id;
      if (target != me.Id() && !Sent(request, me, *row, gift_type)) to.push_back(row);
    }
    Require(!to.empty(), "You have greeted every friend today.");
  } else {
    const Ref<friends_info> row = RowTo(me, friend_id);
    Require(row && row->relationship == kFriends && friend_id != me.Id(), "They aren't your friend.");
    Require(!Sent(request, me, *row, gift_type), "You have sent them that gift today.");
    to.push_back(row);
  }
  if (gift_type == kDiamondGift) me.Pay(kDiamonds, request.tables.s_friend_gift_setting->diamond_price);
  friend_gift_result_info& result = GiftResult(request);
  const int coins = WithResearch(request, me, kGiftCoinsTech, kind.coins);
  const int points = WithResearch(request, me, kGiftFriendlinessTech, kind.points);
  RecordList<friend_gift_sent> sent = request.store.Shared<friend_gift_sent>(me.Id());
  for (const Ref<friends_info>& row : to) {
    const Player receiver = request.Character(row->target_character_id);
    LogGift(request, me, receiver, gift_type, request.now);
    sent.Add(MakeRef<friend_gift_sent>());
    sent.Last()->friend_id = receiver.Id();
    sent.Last()->gift_type = gift_type;
    sent.Last()->time = request.ServerNow().ToString();
    if (CountWithinLimit(request, me, kind.sends_limit)) result.friend_money += coins;
    result.friend_relation += points;
    AddFriendliness(request, me, receiver.Id(), points);
  }
  me.Give(ENUM_CONDITION_TASK_SEND_GIFT_COUNT, static_cast<int>(to.size()));
  me.Give(ENUM_CONDITION_FRIEND_MONEY, result.friend_money);
}

/// Each gift passes to another player on the server's day, which is when it may go again, so the day's limits past
/// which gifts sent and taken bring no friend coins are the server's day's too.
constexpr std::array<SharedDayCount, 4> kSharedGiftCounts{{
    {"normal_gifts_sent", &character_daily_info::normal_gift_send_count},
    {"diamond_gifts_sent", &character_daily_info::diamond_gift_send_count},
    {"normal_gifts_taken", &character_daily_info::normal_gift_receive_count},
    {"diamond_gifts_taken", &character_daily_info::diamond_gift_receive_count},
}};

void KeepGiftCountsOnTheServersDay(Request& request, Player me) {
  KeepCountsOnTheServersDay(request, me, kSharedGiftCounts);
}

/// The server's new day lets every gift go again. The friend list marks a gift sent by its row's time on the player's
/// own day, so a row shows what went on the server's day: a day of the player's that a moved clock began still shows
/// it sent, and the server's new day shows it unsent, whatever the player's clock says.
void ShowGiftsOfTheServersDay(Request& request, Player me) {
  RecordList<friend_gift_sent> sent = request.store.Shared<friend_gift_sent>(me.Id());
  sent.RemoveIf([&](const friend_gift_sent& gift) { return !ServersToday(request, gift.time); });
  for (const Ref<friends_info>& row : me.Rows<friends_info>()) {
    for (const int gift_type : {kNormalGift, kDiamondGift}) {
      std::string& shown = (*row).*KindOf(request, gift_type).sent;
      const bool went = static_cast<bool>(sent.Find([&](const friend_gift_sent& gift) {
        return gift.friend_id == row->target_character_id && gift.gift_type == gift_type;
      }));
      if (!went && !shown.empty()) shown.clear();
      if (went && !Today(request, shown)) shown = request.now.ToString();
    }
  }
}

/// Takes a friend's gift of a kind, or every gift waiting with 0 and kind 0. Past the day's limit of a kind, a gift
/// brings friendliness but no friend coins; a VIP's coins are raised by the setting's rate.
void FriendReceiveGift(Request& request, int friend_id, int gift_type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
  const bool all = friend_id == kEveryone;
  Require(all ? gift_type == kEveryKind : gift_type == kNormalGift || gift_type == kDiamondGift,
          "There is no such gift.", ErrorCode::BadRequest);
  std::vector<Ref<friends_gift_log_info>> gifts;
  for (const Ref<friends_gift_log_info>& gift : me.Rows<friends_gift_log_info>()) {
    const Ref<friends_info> sender = RowTo(request.Character(gift->my_character_id), me.Id());
    if (gift->taken == 1 || !sender || sender->relationship != kFriends) continue;
    if (all || (gift->my_character_id == friend_id && gift->type == gift_type)) gifts.push_back(gift);
    if (!all && !gifts.empty()) break;
  }
  Require(!gifts.empty(), all ? "There are no gifts to take." : "That gift is no longer there.");
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  const float rate = me.Info().is_vip > 0 && setting ? setting->vip_gift_rate : 1.0f;
  friend_gift_result_info& result = GiftResult(request);
  for (const Ref<friends_gift_log_info>& gift : gifts) {
    const GiftKind kind = KindOf(request, gift->type);
    gift->taken = 1;
    gift->receive_time = request.now.ToString();
    ++(gift->type == kNormalGift ? result.normal_gift : result.giamond_gift);
    if (CountWithinLimit(request, me, kind.receives_limit))
      result.friend_money += WithResearch(request, me, kGiftCoinsTech, static_cast<int>(kind.coins * rate));
    const int points = WithResearch(request, me, kGiftFriendlinessTech, static_cast<int>(kind.points * rate));
    result.friend_relation += points;
    AddFriendliness(request, me, gift->my_character_id, points);
  }
  me.Give(ENUM_CONDITION_FRIEND_MONEY, result.friend_money);
  SendGiftLog(request);
  request.SendMine<friends_info>();
}

/// The level whose bonus a friendship grants: its own, or for a level that lends pets the nearest below that grants
/// one, as the friend list shows it.
Ref<friend_help_config> BonusLevel(const Request& request, int level) {
  const auto& levels = request.tables.dict_friend_help_config;
  const Ref<friend_help_config> own = levels.Get(level);
  if (!own || own->pet_rare <= 0) return own;
  for (int below = level - 1; below >= 1; --below) {
    if (const Ref<friend_help_config> row = levels.Get(below); row && row->pet_rare == 0) return row;
  }
  return own;
}

/// A friend's daily bonus, once a game day from each friend of a friendship level.
void FriendReceiveBuff(Request& request, int friend_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FIREND_HELPER);
  const Ref<friends_info> row = RowTo(me, friend_id);
  Require(row && row->relationship == kFriends && friend_id != me.Id(), "They aren't your friend.");
  Require(row->friend_help_level > 0, "Your friendship is not strong enough for a bonus yet.");
  Require(!Today(request, row->buff_time), "You have had this friend's bonus today.");
  const Ref<friend_help_config> level = BonusLevel(request, row->friend_help_level);
  const Ref<buff_config> buff = Require(level ? request.tables.dict_buff_config.Get(level->buff_id) : nullptr,
                                        "This friendship grants no bonus.");
  row->buff_time = request.now.ToString();
  buff_info& bonus = me.FindOrAdd(&buff_info::buff_id, buff->id);
  bonus.buff_type = kSystemBuff;
  bonus.start_time = request.now.ToString();
  bonus.end_time = request.now.AddSeconds(buff->last_time).ToString();
}

/// A friend strong enough to lend pets; refuses anyone else.
Player Lender(Request& request, Player me, int friend_id) {
  const Ref<friends_info> row = RowTo(me, friend_id);
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  Require(row && row->relationship == kFriends && friend_id != me.Id(), "They aren't your friend.");
  Require(setting && row->relationship_point >= setting->relationship_point_lv3,
          "Your friendship is not strong enough to borrow this friend's pets yet.");
  return request.Character(friend_id);
}

/// A lender's pets, for the player to choose one to borrow.
void FriendGetPetsInfo(Request& request, int friend_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND_PET);
  const Player lender = Lender(request, me, friend_id);
  RecordList<pet_info> own;
  for (const Ref<pet_info>& pet : lender.Rows<pet_info>()) {
    if (pet->friend_id == 0) own.Add(pet);
  }
  request.reply.SendOthers(own);
}

constexpr int kHelpLimit = ENUM_CONDITION_DAILY_NORMAL_FRIEND_BE_HELPED;

/// Helps that borrows earned a lender on a game day that the lender's own requests had not begun yet. The lender's
/// day begins only with their own request, whose reply then carries the new day and this count: begun by another's
/// request, it would reach the lender's open client only when they enter again.
struct help_counted_ahead : Record {
  TAVU_REFLECTED(help_counted_ahead);
  std::string day;
  int count = 0;
};
TAVU_REFLECT(help_counted_ahead, Record, day, count);

/// Counts one help against the lender's daily limit, on the lender's own day or, before it begins, aside. The day is
/// the lender's by their own clock: a borrower's moved on would count each of its days aside afresh.
bool CountHelpWithinLimit(Request& request, Player lender) {
  const DateTime lenders_now = request.NowOf(lender.Id());
  const DateTime last = DateTime::Parse(lender.One<character_daily_info>().last_refersh_time);
  if (GameDay(last) >= GameDay(lenders_now)) return CountWithinLimit(request, lender, kHelpLimit);
  RecordList<help_counted_ahead> ahead = request.store.Shared<help_counted_ahead>(lender.Id());
  const std::string today = GameDay(lenders_now).ToString();
  if (ahead.empty() || ahead.First()->day != today) {
    ahead.Clear();
    ahead.Add(MakeRef<help_counted_ahead>());
    ahead.Last()->day = today;
  }
  help_counted_ahead& counted = *ahead.First();
  const auto allowances = DailyRules::Allowances(request.tables, kHelpLimit, lender.Info().is_vip);
  const bool within = !allowances.empty() && (allowances.front()->num < 0 || counted.count < allowances.front()->num);
  ++counted.count;
  return within;
}

/// The lender's own new day takes over the helps counted aside for it.
void TakeHelpsCountedAhead(Request& request, Player me) {
  RecordList<help_counted_ahead> ahead = request.store.Shared<help_counted_ahead>(me.Id());
  if (ahead.empty()) return;
  if (ahead.First()->day == GameDay(request.now).ToString() && ahead.First()->count > 0) {
    me.Give(kHelpLimit, ahead.First()->count);
  }
  ahead.Clear();
}

/// What lending a pet earns the lender: friend coins to collect, while the day's help income lasts.
void EarnHelpIncome(Request& request, Player lender, Player borrower) {
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  if (!setting || !CountHelpWithinLimit(request, lender)) return;
  // Collected income of the lender's earlier days is of no more use; the list shows the oldest rows first. The day is
  // the lender's own, which the borrower's clock, moved on by a time jump, may be past; so is the help's time.
  const DateTime lenders_day = GameDay(DateTime::Parse(lender.One<character_daily_info>().last_refersh_time));
  lender.Rows<friends_help_info>().RemoveIf([&](const friends_help_info& help) {
    const std::optional<DateTime> earned = DateTime::TryParse(help.start_time);
    return help.status == kCollected && (!earned || GameDay(*earned) < lenders_day);
  });
  friends_help_info& help = lender.Add<friends_help_info>();
  help.target_character_id = borrower.Id();
  help.stage_id = borrower.Info().stage;
  help.award = "(" + ToText(ENUM_CONDITION_FRIEND_MONEY) + "," + ToText(setting->friend_help_income) + ")";
  help.start_time = request.NowOf(lender.Id()).ToString();
  help.income_type = kHelpIncome;
  help.status = kUncollected;
}

/// The income one help record holds, or with 0 that of every record not yet collected; each is given once.
void FriendReceiveAssistIncome(Request& request, int friends_help_info_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
  std::vector<Ref<friends_help_info>> owed;
  for (const Ref<friends_help_info>& help : me.Rows<friends_help_info>()) {
    if (help->status == kUncollected && (friends_help_info_id == 0 || help->id == friends_help_info_id))
      owed.push_back(help);
  }
  Require(!owed.empty(),
          friends_help_info_id == 0 ? "There is no help income to collect." : "That help income is collected already.");
  for (const Ref<friends_help_info>& help : owed) {
    help->status = kCollected;
    me.Give(help->award, "frriend_help_receive_income");
  }
  request.SendMine<friends_help_info>();
}

/// A copy of a lender's pet becomes the player's one borrowed pet, in place of any earlier one.
void FriendPetToSlot(Request& request, int pet_uid) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND_PET);
  Ref<pet_info> lent;
  for (const Ref<friends_info>& row : me.Rows<friends_info>()) {
    if (row->relationship != kFriends || row->target_character_id == me.Id()) continue;
    const Player other = request.Character(row->target_character_id);
    if (!other.Exists()) continue;
    const Ref<pet_info> pet = other.Rows<pet_info>().Find(
        [&](const pet_info& candidate) { return candidate.id == pet_uid && candidate.friend_id == 0; });
    if (pet) lent = pet;
  }
  Require(lent, "Your friends have no such pet.", ErrorCode::BadRequest);
  const Player lender = Lender(request, me, lent->character_id);
  RecordList<pet_info> mine = me.Rows<pet_info>();
  Require(!mine.Find(
              [&](const pet_info& pet) { return pet.friend_id == 0 && pet.slot != 0 && pet.pet_id == lent->pet_id; }),
          "You have a pet of this kind in a slot already.");
  Require(!mine.Find([&](const pet_info& pet) { return pet.friend_id == lender.Id() && pet.pet_id == lent->pet_id; }),
          "You are borrowing this pet already.");
  mine.RemoveIf([](const pet_info& pet) { return pet.friend_id != 0; });
  pet_info& borrowed = me.Add<pet_info>();
  const int id = borrowed.id;
  borrowed = *lent;
  borrowed.id = id;
  borrowed.character_id = me.Id();
  borrowed.friend_id = lender.Id();
  borrowed.slot = kBorrowedSlot;
  borrowed.adventure = 0;
  borrowed.elite_stage_id = 0;
  EarnHelpIncome(request, lender, me);
}

/// That sample character on the server, made on first need under a name no player has.
int SampleOn(Request& request, int server_id, const SampleCharacter& sample) {
  for (const int id : request.CharacterIds()) {
    const character_info& info = request.Character(id).Info();
    if (info.server_id == server_id && info.account_id == 0 && info.name.starts_with(sample.name)) return id;
  }
  const Player made = NewCharacter(request, 0, server_id, FreeName(request, server_id, sample.name), sample.career);
  made.SetLevel(sample.level);
  made.Info().battle_power = sample.power;
  made.Info().avatar = sample.avatar;
  made.Info().last_online = request.now.ToString();
  return made.Id();
}

/// A new player starts with a friend, who has sent both gifts, and two applications.
void GiveSampleFriends(Request& request, Player player) {
  if (player.Info().account_id == 0) return;
  const int server_id = player.Info().server_id;
  const Player mira = request.Character(SampleOn(request, server_id, kSampleFriend));
  for (const auto& [from, to] : {std::pair{player, mira}, std::pair{mira, player}}) {
    friends_info& row = from.Add<friends_info>();
    row.target_character_id = to.Id();
    row.relationship = kFriends;
    row.relationship_point = kSampleFriendliness;
    row.friend_help_level = HelpLevel(request, kSampleFriendliness);
    row.like_time = request.now.ToString();
  }
  // Sent a moment after the player was made, so that they are news to the player: the client lights a gift or a
  // request only if it came after the character's making.
  const DateTime after_making = request.now.AddSeconds(1);
  for (const int kind : {kNormalGift, kDiamondGift}) LogGift(request, mira, player, kind, after_making);
  // As if she had borrowed one of the player's pets.
  EarnHelpIncome(request, player, mira);
  int lent = 0;
  for (const Ref<pet_config>& pet : request.tables.dict_pet_config) {
    if (lent++ == kSampleLentKinds) break;
    if (!OwnsKind(mira, pet->id)) AddPet(request, mira, pet->id).level = mira.Info().level;
  }
  for (const SampleCharacter& applicant : kSampleApplicants) {
    friends_info& application = request.Character(SampleOn(request, server_id, applicant)).Add<friends_info>();
    application.target_character_id = player.Id();
    application.relationship = kApplied;
    application.like_time = after_making.ToString();
  }
}

/// A deleted character is no one's friend, applicant or blocked player any more, the gifts it sent are gone from
/// the lists of those it sent them to, and the pets it lent from those who borrowed them. Its borrows leave its
/// lenders' help lists, the income not yet collected paid to the lender, as it was earned.
void ForgetCharacter(Request& request, Player gone) {
  for (const int id : request.CharacterIds()) {
    if (id == gone.Id()) continue;
    const Player other = request.Character(id);
    other.Rows<friends_info>().RemoveIf([&](const friends_info& row) { return row.target_character_id == gone.Id(); });
    other.Rows<friends_gift_log_info>().RemoveIf(
        [&](const friends_gift_log_info& gift) { return gift.my_character_id == gone.Id(); });
    other.Rows<pet_info>().RemoveIf([&](const pet_info& pet) { return pet.friend_id == gone.Id(); });
    other.Rows<friends_help_info>().RemoveIf([&](const friends_help_info& help) {
      if (help.target_character_id != gone.Id()) return false;
      if (help.status == kUncollected) other.Give(help.award, "frriend_help_receive_income");
      return true;
    });
  }
  request.store.DropShared<friend_gift_sent>(gone.Id());
  request.store.DropShared<help_counted_ahead>(gone.Id());
}

}  // namespace

/// With no text, a page of the players of the player's server whom the player has not asked, befriended or blocked,
/// the pages going round; with one, those whose name holds it, whatever its case, or whose number it is.
void FriendSearch(Request& request, const std::string& search_info, int start, int count) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND);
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
  features.On("FriendSendGift", FriendSendGift);
  features.before_operation.push_back(ShowGiftsOfTheServersDay);
  features.after_operation.push_back(ShowGiftsOfTheServersDay);
  features.before_operation.push_back(KeepGiftCountsOnTheServersDay);
  features.after_operation.push_back(KeepGiftCountsOnTheServersDay);
  features.on_new_day.push_back(TakeHelpsCountedAhead);
  features.On("FriendReceiveGift", FriendReceiveGift);
  features.On("FriendReceiveBuff", FriendReceiveBuff);
  features.On("FriendGetPetsInfo", FriendGetPetsInfo);
  features.On("FriendPetToSlot", FriendPetToSlot);
  features.On("FriendReceiveAssistIncome", FriendReceiveAssistIncome);
  features.on_new_character.push_back(GiveSampleFriends);
  features.on_delete_character.push_back(ForgetCharacter);
}

}  // namespace tavu::server

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/name_rules.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {

/// A computer character of the server who has looked for a guild, so that they keep their name in the next call.
struct guild_applicant : Record {
  TAVU_REFLECTED(guild_applicant);
  int character_id = 0;
};

TAVU_REFLECT(guild_applicant, void, character_id);

namespace {

constexpr int kGuildNumberDigits = 6;
constexpr int kLongestSearch = 16;
constexpr int kShownGuilds = 20;
constexpr ErrorCode kGuildFull = static_cast<ErrorCode>(3053);
constexpr int kEmblemPart = 201;
constexpr const char* kFirstEmblem = "Guild_Emblem_1";
constexpr int kLongestNotice = 80, kLongestRecruiting = 40;
enum NoticeType { kNotice = 0, kRecruiting = 1 };

/// The guilds that the server's own characters run, so that a new player has somewhere to go.
struct ComputerGuild {
  const char* name;
  const char* leader;
  const char* notice;
  /// What the guild lists say of it to those looking for one.
  const char* recruiting;
  int activity;
  int members;
};
constexpr ComputerGuild kComputerGuilds[] = {
    {"Lanternfolk", "Liora", "We light the way for new adventurers. All are welcome!",
     "New adventurers welcome, any level.", 620, 3},
    {"Oakshields", "Hadrian", "Steady hands, steady blades. Raids every evening.", "Raiders wanted for evening runs.",
     540, 2},
    {"Ember Court", "Seraphine", "Pray daily, fight together, rise as one.", "Daily prayers, shared rewards.", 480, 4},
    {"Moonwardens", "Tiberon", "Quiet folk who guard the night roads.", "Night owls wanted.", 310, 1},
    {"Stormcrows", "Rowena", "Loud, proud and always looking for more hands.", "More hands wanted, all welcome!", 150,
     2},
};
// Every sample character of a server has a name of its own (the rivals, boards and ladder take others), and there
// are applicants enough to fill the largest guild.
constexpr const char* kComputerMembers[] = {"Alden", "Brisa", "Cadoc", "Dara", "Edric", "Fiora", "Galen", "Ivo"};
constexpr const char* kApplicants[] = {
    "Aveline", "Bram",    "Caspian", "Delphine", "Emeric",   "Fionn",   "Gwenna",  "Ingram", "Jessamy", "Lysa",
    "Mirela",  "Nessa",   "Osric",   "Piet",     "Quill",    "Roderic", "Solenne", "Thane",  "Una",     "Yorick",
    "Anselm",  "Beatrix", "Cormac",  "Darragh",  "Eluned",   "Fergus",  "Gisela",  "Idris",  "Juniper", "Leoric",
    "Marisol", "Niamh",   "Odette",  "Percival", "Rosalind", "Silas",   "Ulla",    "Viggo",  "Xanthe",  "Zora"};
constexpr int kComputerCareer = 1;
/// The computer's characters are never played, so no client sends their power: this is what the client reckons from a
/// new warrior of that level.
constexpr int ComputerPower(int level) { return 788 + 89 * level; }
/// The portraits of that career, which the computer's members wear in turn.
constexpr int kComputerPortraits = 4;

const guild_setting& Settings(const Request& request) {
  static const guild_setting defaults;
  return request.tables.s_guild_setting ? *request.tables.s_guild_setting : defaults;
}

/// An emblem is the icon of a costume row of the guild's part that is also an item.
bool IsEmblem(const Request& request, std::string_view icon) {
  return static_cast<bool>(request.tables.dict_dress_config.Find([&](const dress_config& row) {
    return row.dress_part == kEmblemPart && row.effect == icon && request.tables.dict_item_config.Get(row.id);
  }));
}

void RequireNoGuild(Player me) { Require(me.Info().guild_id <= 0, "You are already in a guild."); }

void RequireNoForbiddenWord(const Request& request, std::string_view text) {
  Require(!NameRules::HasForbiddenWord(request.tables, text), "That holds a word that isn't allowed.",
          ErrorCode::BadRequest);
}

/// A member's row as the guild shows it, taken afresh from the character.
void CopyCharacter(Request& request, guild_member_info& member) {
  const Player who = request.Character(member.character_id);
  if (!who.Exists()) return;
  const character_info& info = who.Info();
  member.name = info.name;
  member.avatar = info.avatar;
  member.is_vip = info.is_vip;
  member.reborn = info.reborn;
  member.career = info.career;
  member.battle_power = info.battle_power;
  member.raw_level = info.reborn * 1000 + info.level;
  member.last_online = who.Id() == request.CharacterId() ? request.now.ToString() : info.last_online;
}

guild_member_info& AddMember(Request& request, guild_info& guild, int character_id, int place) {
  const Ref<guild_member_info> member = MakeRef<guild_member_info>();
  member->id = request.store.NextId("guild_member");
  member->guild_id = guild.id;
  member->character_id = character_id;
  member->place = place;
  // The guild's calendar, which its raid's clears and its battle's counts keep: whoever accepts may have moved their
  // clock on.
  member->enter_time = request.ServerNow().ToString();
  CopyCharacter(request, *member);
  Members(request, guild.id).Add(member);
  character_info& info = request.Character(character_id).Info();
  info.guild_id = guild.id;
  info.guild_name = guild.name;
  guild.member_num = static_cast<int>(Members(request, guild.id).Count());
  return *member;
}

/// Whoever joins a guild withdraws every application of theirs.
void WithdrawApplications(Request& request, int character_id) {
  Player who = request.Character(character_id);
  for (const Ref<guild_application_info>& mine : who.Rows<guild_application_info>().ToVector()) {
    Applications(request, mine->guild_id).RemoveIf([&](const guild_received_application_info& row) {
      return row.character_id == character_id;
    });
  }
  who.Rows<guild_application_info>().RemoveIf([](const guild_application_info&) { return true; });
}

/// Files an application both where its applicant sees it and where the guild does.
void FileApplication(Request& request, const guild_info& guild, Player applicant) {
  guild_application_info& theirs = applicant.Add<guild_application_info>();
  theirs.id = request.store.NextId("guild_application");
  theirs.guild_id = guild.id;
  theirs.request_time = request.now.ToString();
  theirs.guild_name = guild.name;
  const Ref<guild_received_application_info> row = MakeRef<guild_received_application_info>();
  row->id = theirs.id;
  row->guild_id = guild.id;
  row->character_id = applicant.Id();
  row->request_time = theirs.request_time;
  row->guild_name = guild.name;
  Applications(request, guild.id).Add(row);
}

void RemoveMember(Request& request, guild_info& guild, int character_id) {
  if (const Ref<guild_member_info> leaving =
          Members(request, guild.id).Find(&guild_member_info::character_id, character_id)) {
    NoteGuildDeparture(request, *leaving);
  }
  Members(request, guild.id).RemoveIf([&](const guild_member_info& row) { return row.character_id == character_id; });
  character_info& info = request.Character(character_id).Info();
  info.guild_id = 0;
  info.guild_name.clear();
  guild.member_num = static_cast<int>(Members(request, guild.id).Count());
}

Ref<guild_info> NewGuild(Request& request, int server_id, const std::string& name) {
  const Ref<guild_info> guild = MakeRef<guild_info>();
  guild->id = server_id * 100000 + request.store.NextId("guild_" + ToText(server_id));
  guild->name = name;
  guild->icon = kFirstEmblem;
  guild->notice = "";
  guild->notice_extenal = "";
  guild->level = 1;
  if (const Ref<guild_level_config> level = request.tables.dict_guild_level_config.Get(1)) {
    guild->member_max = level->member_max;
    guild->epic_member_max = level->epic_member_max;
  }
  guild->server_id = server_id;
  guild->activity_update_time = request.now.ToString();
  Guilds(request).Add(guild);
  return guild;
}

/// Makes the computer guilds of a server the first time anyone there looks for one or founds one, so they come first.
void EnsureComputerGuilds(Request& request, int server_id) {
  const auto onServer = [&](const guild_info& row) { return row.server_id == server_id; };
  if (Guilds(request).Find(onServer)) return;
  int next_member = 0;
  for (const ComputerGuild& made : kComputerGuilds) {
    const Ref<guild_info> guild = NewGuild(request, server_id, made.name);
    guild->icon = "Guild_Emblem_" + ToText(static_cast<int>(&made - kComputerGuilds) + 1);
    guild->notice = made.notice;
    guild->notice_extenal = made.recruiting;
    guild->activity = made.activity;
    for (int i = 0; i < made.members; ++i) {
      const std::string stem = i == 0 ? made.leader : kComputerMembers[next_member++ % std::size(kComputerMembers)];
      const Player who = NewCharacter(request, 0, server_id, FreeName(request, server_id, stem), kComputerCareer);
      who.SetLevel(20 + 3 * i);
      who.Info().battle_power = ComputerPower(who.Info().level);
      who.Info().avatar = "Icon_Avatar_" + ToText(kComputerCareer) + "_" + ToText(1 + next_member % kComputerPortraits);
      who.Info().last_online = request.now.AddDays(-i).ToString();
      guild_member_info& member = AddMember(request, *guild, who.Id(), i == 0 ? kLeader : kMember);
      member.activity = made.activity / made.members;
      if (i == 0) {
        guild->leader = who.Id();
        guild->leader_name = who.Info().name;
      }
    }
  }
}

/// Sends guilds as a list of a search type, most recent list of that type replacing the rows it names.
void SendList(Request& request, int search_type, const std::vector<Ref<guild_info>>& guilds) {
  RecordList<guild_result_info> results;
  RecordList<guild_info> shown;
  for (const Ref<guild_info>& guild : guilds) {
    NameLeader(request, *guild);
    const Ref<guild_result_info> row = MakeRef<guild_result_info>();
    row->id = search_type * 1000000 + guild->id % 1000000;
    row->search_type = search_type;
    row->guild_id = guild->id;
    results.Add(row);
    shown.Add(guild);
  }
  request.reply.SendOthers(shown);
  request.reply.SendOthers(results);
}

std::vector<Ref<guild_info>> GuildsOf(Request& request, int server_id) {
  return Guilds(request).FindAll([&](const guild_info& row) { return row.server_id == server_id; });
}

/// Servers stand apart: a guild of another is none to the player, even by its number.
Ref<guild_info> GuildOnMyServer(Request& request, int guild_id) {
  const Ref<guild_info> guild = Guilds(request).Find(&guild_info::id, guild_id);
  return guild && guild->server_id == request.Me().Info().server_id ? guild : nullptr;
}

void GuildGetList(Request& request, int search_type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  Require(search_type == kRecommendList || search_type == kTopList, "There is no such list.", ErrorCode::BadRequest);
  const int server_id = me.Info().server_id;
  EnsureComputerGuilds(request, server_id);
  std::vector<Ref<guild_info>> guilds = GuildsOf(request, server_id);
  if (search_type == kRecommendList) {
    std::erase_if(guilds, [](const Ref<guild_info>& row) { return row->member_num >= row->member_max; });
  }
  std::stable_sort(guilds.begin(), guilds.end(),
                   [](const Ref<guild_info>& a, const Ref<guild_info>& b) { return a->activity > b->activity; });
  if (static_cast<int>(guilds.size()) > kShownGuilds) guilds.resize(kShownGuilds);
  SendList(request, search_type, guilds);
}

/// By the guild's number, or by a part of its name.
void GuildSearch(Request& request, const std::string& keyword) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  Require(!keyword.empty(), "Enter a guild's name or number.", ErrorCode::BadRequest);
  RequireFits(keyword, kLongestSearch, "search");
  const int server_id = me.Info().server_id;
  EnsureComputerGuilds(request, server_id);
  std::vector<Ref<guild_info>> found;
  if (NameRules::IsDigitsOnly(keyword)) {
    Require(keyword.size() == kGuildNumberDigits, "A guild's number has six digits.", ErrorCode::BadRequest);
    if (const Ref<guild_info> guild = GuildOnMyServer(request, ParseInt(keyword))) {
      found.push_back(guild);
    }
  } else {
    const std::string wanted = ToLower(keyword);
    for (const Ref<guild_info>& guild : GuildsOf(request, server_id)) {
      if (ToLower(guild->name).find(wanted) != std::string::npos) found.push_back(guild);
    }
  }
  SendList(request, kSearchList, found);
}

void GuildCreate(Request& request, const std::string& name, const std::string& icon) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  RequireNoGuild(me);
  EnsureComputerGuilds(request, me.Info().server_id);
  Require(!name.empty(), "Give the guild a name.", ErrorCode::BadRequest);
  Require(!NameRules::IsDigitsOnly(name), "A guild's name can't be only digits.", ErrorCode::BadRequest);
  // Measured as the client's field measures it, so that no name is founded that the field could not hold.
  Require(NameRules::Width(name) <= NameRules::kWidestChosenName, "That name is too long.", ErrorCode::BadRequest);
  Require(!NameRules::HasRefusedCharacter(name), "A guild's name can't hold that character.", ErrorCode::BadRequest);
  RequireNoForbiddenWord(request, name);
  Require(!Guilds(request).Find([&](const guild_info& row) { return ToLower(row.name) == ToLower(name); }),
          "Another guild has that name.");
  Require(icon.empty() || IsEmblem(request, icon), "There is no such emblem.", ErrorCode::BadRequest);
  me.Pay(ENUM_CONDITION_DIAMOND, Settings(request).create_guild_money);
  const Ref<guild_info> guild = NewGuild(request, me.Info().server_id, name);
  guild->icon = icon.empty() ? kFirstEmblem : icon;
  guild->leader = me.Id();
  guild->leader_name = me.Info().name;
  WithdrawApplications(request, me.Id());
  AddMember(request, *guild, me.Id(), kLeader);
  SendMyGuild(request);
}

void GuildJoin(Request& request, int guild_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD);
  RequireNoGuild(me);
  const Ref<guild_info> guild = Require(GuildOnMyServer(request, guild_id), "There is no such guild.");
  Require(guild->member_num < guild->member_max, "That guild is full.", kGuildFull);
  Require(!me.Rows<guild_application_info>().Find(&guild_application_info::guild_id, guild_id),
          "You have applied to that guild already.");
  Require(static_cast<int>(Applications(request, guild_id).Count()) < Settings(request).max_application,
          "That guild has too many applications waiting.");
  FileApplication(request, *guild, me);
}

void GuildQuit(Request& request) {
  const Player me = request.Me();
  guild_info& guild = RequireMyGuild(request);
  const guild_member_info& mine = MyMember(request, guild);
  Require(mine.place != kLeader, "Hand the guild over first: its leader can't leave it.");
  RemoveMember(request, guild, me.Id());
  request.reply.SendAll(RecordList<guild_member_info>());
}

void GuildDismiss(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  Require(MyMember(request, guild).place == kLeader, "Only the leader can dismiss the guild.");
  Require(guild.member_num <= 1, "Only a guild with no other members can be dismissed.");
  for (const Ref<guild_received_application_info>& row : Applications(request, guild.id).ToVector()) {
    request.Character(row->character_id).Rows<guild_application_info>().RemoveIf([&](const guild_application_info& a) {
      return a.guild_id == guild.id;
    });
  }
  Applications(request, guild.id).RemoveIf([](const guild_received_application_info&) { return true; });
  const int id = guild.id;
  RemoveMember(request, guild, request.Me().Id());
  Guilds(request).RemoveIf([&](const guild_info& row) { return row.id == id; });
  request.reply.SendAll(RecordList<guild_member_info>());
}

void GuildMemberGetList(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  for (const Ref<guild_member_info>& member : Members(request, guild.id)) CopyCharacter(request, *member);
  SendMyGuild(request);
}

/// The target of a manager's act: another member of the requester's own guild, never its leader.
guild_member_info& ManagedMember(Request& request, guild_info& guild, int character_id) {
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders may do that.");
  Require(character_id != request.Me().Id(), "Not on yourself.", ErrorCode::BadRequest);
  const Ref<guild_member_info> target = Require(
      Members(request, guild.id).Find(&guild_member_info::character_id, character_id), "They aren't in your guild.");
  Require(target->place != kLeader, "Nobody can do that to the leader.");
  return *target;
}

int CountPlace(Request& request, int guild_id, int place) {
  return static_cast<int>(Members(request, guild_id).FindAll(&guild_member_info::place, place).size());
}

void GuildMemberPromote(Request& request, int character_id) {
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& target = ManagedMember(request, guild, character_id);
  Require(target.place != kCoLeader, "A co-leader is as high as a member can be raised.");
  if (target.place == kMember) {
    Require(CountPlace(request, guild.id, kElite) < guild.epic_member_max, "The guild has all the elites it may.");
    target.place = kElite;
  } else {
    Require(CountPlace(request, guild.id, kCoLeader) < Settings(request).max_co_leader,
            "The guild has all the co-leaders it may.");
    target.place = kCoLeader;
  }
  SendMyGuild(request);
}

void GuildMemberDemotion(Request& request, int character_id) {
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& target = ManagedMember(request, guild, character_id);
  Require(target.place != kMember, "They are a plain member already.");
  // A co-leader lowered takes an elite's seat, of which the guild's level gives so many.
  Require(target.place != kCoLeader || CountPlace(request, guild.id, kElite) < guild.epic_member_max,
          "The guild has all the elites it may.");
  target.place = target.place == kCoLeader ? kElite : kMember;
  SendMyGuild(request);
}

void GuildMemberKick(Request& request, int character_id) {
  guild_info& guild = RequireMyGuild(request);
  ManagedMember(request, guild, character_id);
  RemoveMember(request, guild, character_id);
  SendMyGuild(request);
}

void HandOver(guild_info& guild, guild_member_info& from, guild_member_info& to) {
  from.place = kMember;
  to.place = kLeader;
  guild.leader = to.character_id;
  guild.leader_name = to.name;
}

void GuildChangeLeader(Request& request, int character_id) {
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  Require(mine.place == kLeader, "Only the leader can hand the guild over.");
  Require(character_id != mine.character_id, "You lead it already.", ErrorCode::BadRequest);
  const Ref<guild_member_info> target = Require(
      Members(request, guild.id).Find(&guild_member_info::character_id, character_id), "They aren't in your guild.");
  HandOver(guild, mine, *target);
  SendMyGuild(request);
}

/// A member near the top of the list may take over from a leader who has long been away.
void GuildCaptureLeader(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  Require(mine.place != kLeader, "You lead the guild already.");
  RecordList<guild_member_info> members = Members(request, guild.id);
  const Ref<guild_member_info> leader =
      Require(members.Find(&guild_member_info::place, kLeader), "The guild has no leader.");
  // By when the leader was last heard from, not by the row as the list last showed it.
  CopyCharacter(request, *leader);
  const guild_setting& settings = Settings(request);
  const std::optional<DateTime> seen = DateTime::TryParse(leader->last_online);
  // Away by the leader's own clock, which wrote when they were last seen: a member's moved on would take the chair
  // from a leader who is here.
  Require(seen && (request.NowOf(leader->character_id) - *seen).TotalDays() > settings.capture_leader_offline_day,
          "The leader hasn't been away long enough.");
  int index = 0;
  while (index < members.Count() && members[index]->character_id != mine.character_id) ++index;
  Require(index <= settings.capture_leader_top_member + 1, "Only the guild's foremost members may take over.");
  HandOver(guild, *leader, mine);
  SendMyGuild(request);
}

void GuildApplicationGet(Request& request, int, int) {
  guild_info& guild = RequireMyGuild(request);
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders see applications.");
  RecordList<guild_received_application_info> received = Applications(request, guild.id);
  for (const Ref<guild_received_application_info>& row : received) {
    const Player who = request.Character(row->character_id);
    if (!who.Exists()) continue;
    const character_info& info = who.Info();
    row->character_name = info.name;
    row->avatar = info.avatar;
    row->is_vip = info.is_vip;
    row->reborn = info.reborn;
    row->career = info.career;
    row->battle_power = info.battle_power;
    row->raw_level = info.reborn * 1000 + info.level;
    row->last_online = info.last_online;
  }
  request.reply.SendAll(received);
}

std::vector<Ref<guild_received_application_info>> NamedApplications(Request& request, const guild_info& guild,
                                                                    const std::string& ids) {
  std::vector<Ref<guild_received_application_info>> named;
  for (const std::string& text : Split(ids, ',')) {
    if (text.empty()) continue;
    const Ref<guild_received_application_info> row =
        Require(Applications(request, guild.id).Find(&guild_received_application_info::id, ParseInt(text)),
                "That application has been withdrawn.");
    if (std::find(named.begin(), named.end(), row) == named.end()) named.push_back(row);
  }
  Require(!named.empty(), "Choose an application first.", ErrorCode::BadRequest);
  return named;
}

void GuildApplicationAccept(Request& request, const std::string& ids) {
  guild_info& guild = RequireMyGuild(request);
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders accept members.");
  for (const Ref<guild_received_application_info>& row : NamedApplications(request, guild, ids)) {
    Require(guild.member_num < guild.member_max, "The guild is full.", kGuildFull);
    const int applicant = row->character_id;
    Require(request.Character(applicant).Info().guild_id <= 0, "They have joined another guild.");
    WithdrawApplications(request, applicant);
    AddMember(request, guild, applicant, kMember);
  }
  GuildApplicationGet(request, 0, 0);
  SendMyGuild(request);
}

void GuildApplicationDecline(Request& request, const std::string& ids) {
  guild_info& guild = RequireMyGuild(request);
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders decline members.");
  for (const Ref<guild_received_application_info>& row : NamedApplications(request, guild, ids)) {
    request.Character(row->character_id).Rows<guild_application_info>().RemoveIf([&](const guild_application_info& a) {
      return a.guild_id == guild.id;
    });
    Applications(request, guild.id).RemoveIf([&](const guild_received_application_info& a) { return a.id == row->id; });
  }
  GuildApplicationGet(request, 0, 0);
}

void RequireLeader(Request& request, guild_info& guild) {
  Require(MyMember(request, guild).place == kLeader, "Only the guild's leader may change that.");
}

/// The notice for the members, or the recruiting text for those looking for a guild.
void GuildChangeNotice(Request& request, const std::string& notice, int type) {
  guild_info& guild = RequireMyGuild(request);
  RequireLeader(request, guild);
  Require(type == kNotice || type == kRecruiting, "There is no such text.", ErrorCode::BadRequest);
  RequireFits(notice, type == kNotice ? kLongestNotice : kLongestRecruiting, "text");
  RequireNoForbiddenWord(request, notice);
  (type == kNotice ? guild.notice : guild.notice_extenal) = notice;
  SendMyGuild(request);
}

void GuildChangeIcon(Request& request, const std::string& icon) {
  guild_info& guild = RequireMyGuild(request);
  RequireLeader(request, guild);
  Require(IsEmblem(request, icon), "There is no such emblem.", ErrorCode::BadRequest);
  guild.icon = icon;
  SendMyGuild(request);
}

/// Computer characters apply to the player's guild: first those of the server who already looked for one and are in
/// none, under the names they had, then new ones.
void GMAskGuildApplication(Request& request, int num) {
  guild_info& guild = RequireMyGuild(request);
  Require(num > 0 && num <= 20, "Between 1 and 20.", ErrorCode::BadRequest);
  const int server_id = guild.server_id;
  RecordList<guild_applicant> kept = request.store.Shared<guild_applicant>(server_id);
  std::vector<Player> applying;
  std::vector<std::string> taken;
  for (const Ref<guild_applicant>& row : kept) {
    const Player who = request.Character(row->character_id);
    if (!who.Exists()) continue;
    taken.push_back(who.Info().name);
    const bool applied =
        static_cast<bool>(who.Rows<guild_application_info>().Find(&guild_application_info::guild_id, guild.id));
    if (std::ssize(applying) < num && who.Info().guild_id <= 0 && !applied) applying.push_back(who);
  }
  std::vector<std::string> fresh;
  for (const char* stem : kApplicants) {
    if (std::ssize(applying) + std::ssize(fresh) == num) break;
    if (std::ranges::find(taken, stem) != taken.end()) continue;
    // A player who took the name keeps it; the applicant of that name is left out rather than numbered.
    if (FreeName(request, server_id, stem) == stem) fresh.emplace_back(stem);
  }
  Require(std::ssize(applying) + std::ssize(fresh) == num, "No one else is looking for a guild now.");
  for (const std::string& name : fresh) {
    const Player who = NewCharacter(request, 0, server_id, name, kComputerCareer);
    who.SetLevel(10 + 3 * (kept.Count() % 10));
    // Each applicant wears a portrait of their own, not the leader's face.
    who.Info().avatar = "Icon_Avatar_" + ToText(kComputerCareer) + "_" + ToText(1 + kept.Count() % kComputerPortraits);
    who.Info().battle_power = ComputerPower(who.Info().level);
    const Ref<guild_applicant> row = MakeRef<guild_applicant>();
    row->character_id = who.Id();
    kept.Add(row);
    applying.push_back(who);
  }
  for (const Player& who : applying) {
    who.Info().last_online = request.now.ToString();
    FileApplication(request, guild, who);
  }
  GuildApplicationGet(request, 0, 0);
}

/// The guild's leader was last seen longer ago than a capture needs.
void GMAskGuildLeaderSleep(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  const Ref<guild_member_info> leader =
      Require(Members(request, guild.id).Find(&guild_member_info::place, kLeader), "The guild has no leader.");
  const DateTime away =
      request.NowOf(leader->character_id).AddDays(-(Settings(request).capture_leader_offline_day + 1));
  leader->last_online = away.ToString();
  request.Character(leader->character_id).Info().last_online = leader->last_online;
  SendMyGuild(request);
}

/// Activity for the requester's guild, so that a journey can see what the guild's later levels open.
void GMGuildActivityAdd(Request& request, int num) {
  Require(num > 0, "That is no activity.", ErrorCode::BadRequest);
  GainActivity(request, RequireMyGuild(request), num);
  SendMyGuild(request);
}

/// Computer characters join every guild of the requester's server up to its room, so that a journey can look for a
/// guild where none has room.
void GMGuildsFill(Request& request) {
  const int server_id = request.Me().Info().server_id;
  EnsureComputerGuilds(request, server_id);
  int next_member = 0;
  for (const Ref<guild_info>& guild : GuildsOf(request, server_id)) {
    while (guild->member_num < guild->member_max) {
      const char* stem = kComputerMembers[next_member++ % std::size(kComputerMembers)];
      const Player who = NewCharacter(request, 0, server_id, FreeName(request, server_id, stem), kComputerCareer);
      who.SetLevel(20 + next_member % 30);
      who.Info().battle_power = ComputerPower(who.Info().level);
      who.Info().avatar = "Icon_Avatar_" + ToText(kComputerCareer) + "_" + ToText(1 + next_member % kComputerPortraits);
      who.Info().last_online = request.now.ToString();
      AddMember(request, *guild, who.Id(), kMember);
    }
  }
}

/// The leader raises the requester one step, so that a journey can play an elite and a co-leader.
void GMAskGuildPromoteMe(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  Require(mine.place < kCoLeader, "A co-leader is as high as a member can be raised.");
  mine.place = mine.place == kMember ? kElite : kCoLeader;
  SendMyGuild(request);
}

/// What a member does for the guild on its day, which is the server's game day: its raid fights, battle challenges,
/// prayers, donations and trainings, the raid fights and battle challenges bought, and the battle's refreshes of
/// opponents, free and bought, which choose whom the round's fights are against, and its wins, which its daily tasks
/// count.
constexpr std::array<SharedDayCount, 10> kGuildDayCounts{{
    {"guild_raid_fights", &character_daily_info::guild_stage_count},
    {"guild_battle_challenges", &character_daily_info::guild_battle_count},
    {"guild_battle_wins", &character_daily_info::guild_battle_win_count},
    {"guild_battle_refreshes", &character_daily_info::guild_battle_refresh_count},
    {"guild_battle_refreshes_bought", &character_daily_buy_info::daily_buy_guild_battle_refresh_count},
    {"guild_prayers", &character_daily_info::guild_pray_count},
    {"guild_donations", &character_daily_info::guild_donate_count},
    {"guild_trainings", &character_daily_info::guild_training_count},
    {"guild_raid_fights_bought", &character_daily_buy_info::guild_stage_count},
    {"guild_battle_challenges_bought", &character_daily_buy_info::daily_buy_guild_battle_count},
}};

/// A day of the member's that a moved clock began brings none of them back while the guild's day lasts.
void KeepCountsOfTheGuildsDay(Request& request, Player me) { KeepCountsOnTheServersDay(request, me, kGuildDayCounts); }

}  // namespace

void RegisterGuilds(Features& features) {
  features.On("GuildGetList", GuildGetList);
  features.On("GuildSearch", GuildSearch);
  features.On("GuildCreate", GuildCreate);
  features.On("GuildJoin", GuildJoin);
  features.On("GuildQuit", GuildQuit);
  features.On("GuildDismiss", GuildDismiss);
  features.On("GuildMemberGetList", GuildMemberGetList);
  features.On("GuildMemberPromote", GuildMemberPromote);
  features.On("GuildMemberDemotion", GuildMemberDemotion);
  features.On("GuildMemberKick", GuildMemberKick);
  features.On("GuildChangeLeader", GuildChangeLeader);
  features.On("GuildCaptureLeader", GuildCaptureLeader);
  features.On("GuildApplicationGet", GuildApplicationGet);
  features.On("GuildApplicationAccept", GuildApplicationAccept);
  features.On("GuildApplicationDecline", GuildApplicationDecline);
  features.On("GuildChangeNotice", GuildChangeNotice);
  features.On("GuildChangeIcon", GuildChangeIcon);
  features.On("GMAskGuildApplication", GMAskGuildApplication);
  features.On("GMAskGuildLeaderSleep", GMAskGuildLeaderSleep);
  features.On("GMAskGuildPromoteMe", GMAskGuildPromoteMe);
  features.On("GMGuildActivityAdd", GMGuildActivityAdd);
  features.On("GMGuildsFill", GMGuildsFill);
  features.before_operation.push_back(KeepCountsOfTheGuildsDay);
  features.after_operation.push_back(KeepCountsOfTheGuildsDay);
  features.on_enter.push_back([](Request& request, Player me) {
    if (me.Info().guild_id > 0 && Guilds(request).Find(&guild_info::id, me.Info().guild_id)) SendMyGuild(request);
  });
  // A member nobody can reach could be neither managed nor counted, so one leaves first; an application just goes.
  features.on_delete_character.push_back([](Request& request, Player gone) {
    Require(gone.Info().guild_id <= 0, "Leave your guild before you delete this character.");
    WithdrawApplications(request, gone.Id());
    ForgetGuildDayClaims(request, gone);
  });
}

}  // namespace tavu::server

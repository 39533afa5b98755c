#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/chat_hub.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/social/player_reports.h"

namespace tavu::server {
namespace {

constexpr int kCheatReportChat = 11;
constexpr int kLongestReport = 256;
/// As many as feedback: the chat sends one each time its guard stops a repeated line.
constexpr int kMostCheatReportsADay = 10;
constexpr std::string_view kGreeting = "Welcome to the realm! Shall we clear a stage together?";

struct cheat_report : Record {
  TAVU_REFLECTED(cheat_report);
  int kind = 0;
  std::string content;
  std::string time;
};
TAVU_REFLECT(cheat_report, Record, kind, content, time);

Ref<chat_recent_info> RecentWith(Player me, int target_id) {
  return me.Rows<chat_recent_info>().Find(&chat_recent_info::target_id, target_id);
}

/// What came while the player was away, given once.
void GetOfflineMessage(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT);
  auto kept = request.store.Shared<offline_chat_message>(me.Id());
  RecordList<chat_message_info> messages;
  for (const Ref<offline_chat_message>& message : kept) {
    messages.Add(RecordFromJson<chat_message_info>(message->message));
  }
  kept.RemoveIf([](const offline_chat_message&) { return true; });
  request.reply.SendAll(messages);
  // The partners as they are called now: a rename card changes a name, and a portrait may change any time.
  for (const Ref<chat_recent_info>& recent : me.Rows<chat_recent_info>()) {
    const Player partner = request.Character(recent->target_id);
    if (!partner.Exists()) continue;
    recent->target_name = partner.Info().name;
    recent->target_avatar = partner.Info().avatar;
  }
  request.SendMine<chat_recent_info>();
}

/// Adds the partner, or shows it again; talking to someone is no news to oneself.
void ChatUpdateRecent(Request& request, int target_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRIVATE_CHAT);
  Require(target_id != me.Id(), "That is you.", ErrorCode::BadRequest);
  const Player partner = request.Character(target_id);
  Require(partner.Exists(), "There is no such character.", ErrorCode::BadRequest);
  chat_recent_info& recent = me.FindOrAdd(&chat_recent_info::target_id, target_id);
  recent.character_id = me.Id();
  recent.target_name = partner.Info().name;
  recent.target_avatar = partner.Info().avatar;
  if (recent.activetime.empty()) recent.activetime = recent.readtime = request.now.ToString();
  recent.enable = 1;
}

void ChatRead(Request& request, int target_id) {
  const Ref<chat_recent_info> recent =
      Require(RecentWith(request.Me(), target_id), "You have not talked with them.", ErrorCode::BadRequest);
  recent->readtime = recent->activetime;
}

void ChatHide(Request& request, int target_id) {
  const Ref<chat_recent_info> recent =
      Require(RecentWith(request.Me(), target_id), "You have not talked with them.", ErrorCode::BadRequest);
  recent->enable = 0;
}

/// Kept for the team to look into; the player is told nothing, nor when the day's are enough and no more are kept.
void CheatReport(Request& request, int type, const std::string& content) {
  Require(type == kCheatReportChat, "There is no such report.", ErrorCode::BadRequest);
  RequireFits(content, kLongestReport, "report");
  if (const Ref<cheat_report> report = KeepReport<cheat_report>(request, kMostCheatReportsADay)) {
    report->kind = type;
    report->content = content;
  }
}

/// The new player's friend has said hello while they were away.
void GreetFromAFriend(Request& request, Player player) {
  const Ref<friends_info> row = player.Rows<friends_info>().Find(&friends_info::relationship, kFriends);
  if (!row) return;
  const character_info& sender = request.Character(row->target_character_id).Info();
  chat_message_info message;
  SignAs(request, message, sender);
  message.receiver_id = player.Id();
  message.content = std::string(kGreeting);
  DeliverPrivate(request, message, false);
}

/// A deleted character is nobody's recent partner: none could reach them. What waited for it to come back goes too,
/// and the voices it sent or that were kept for it.
void ForgetPartner(Request& request, Player gone) {
  for (const int id : request.CharacterIds()) {
    if (id == gone.Id()) continue;
    request.Character(id).Rows<chat_recent_info>().RemoveIf(
        [&](const chat_recent_info& row) { return row.target_id == gone.Id(); });
  }
  request.store.DropShared<offline_chat_message>(gone.Id());
  ForgetVoices(request, gone.Id());
}

}  // namespace

void RegisterChat(Features& features) {
  features.on_new_character.push_back(GreetFromAFriend);
  features.on_delete_character.push_back(ForgetPartner);
  features.On("GetOfflineMessage", GetOfflineMessage);
  features.On("ChatUpdateRecent", ChatUpdateRecent);
  features.On("ChatRead", ChatRead);
  features.On("ChatHide", ChatHide);
  features.On("CheatReport", CheatReport);
}

}  // namespace tavu::server

// What reaches the chat: room lines, private lines and their logs on the device, and the recent partners.
#include <algorithm>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "game/account/json_helper.h"
#include "game/events.h"
#include "game/rules/social/chat_rules.h"
#include "game/rules/social/chat_state.h"
#include "game/rules/social/friend_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureChat {
namespace {

/// The log keeps one more than this, as the file always has.
constexpr std::size_t kLogKept = 100;
constexpr std::size_t kRoomListed = 50;
/// A shorter file holds no message.
constexpr std::size_t kShortestLog = 6;
/// Reading is shown at once, ahead of the reply, and never offers a retry.
constexpr int kReadTries = 4;

int Me() { return DataManager::my_character_id(); }

bool Blocked(int id) { return UIFeatureFriend::CheckHaveIsShield(id); }

files::Path LogFolder() { return files::DataFolder() / "ChatLog" / ToText(Me()); }

/// The messages between the player and the peer that the text holds; a log that can't be read counts as empty.
Messages ReadLog(int peer, const std::string& text) {
  Messages kept;
  if (text.size() < kShortestLog) return kept;
  try {
    for (const Ref<chat_message_info>& message : JsonHelper::getJsonArray<chat_message_info>(text)) {
      if (message->sender_id == peer || (message->sender_id == Me() && message->receiver_id == peer)) {
        kept.push_back(message);
      }
    }
  } catch (const std::exception& error) {
    LogWarning("The chat log with " + ToText(peer) + " can't be read, so it starts again: " + error.what());
    kept.clear();
  }
  return kept;
}

}  // namespace

void UpdateStorage_NewMessage() { Server_NewMessage(0); }

void Server_NewMessage(int errorCode) {
  if (errorCode != 0) return;
  RecordList<chat_message_info>& pending = DataStorage::Instance().my_chat_message_info_arr;
  // Appending may bring more, so the list is taken first.
  const std::vector<Ref<chat_message_info>> arrived = pending.ToVector();
  pending.Clear();
  for (const Ref<chat_message_info>& message : arrived) AppendMessage(message);
}

void Server_GetOffLineMessage(int errorCode) {
  Server_NewMessage(errorCode);
  NotifyMgr::Broadcast(Events::UpdatePrivateUsersChatMain);
}

void AppendMessage(const Ref<chat_message_info>& info) {
  if (!info) return;
  if (info->message_type == "voice") {
    NotifyMgr::Broadcast(Events::ChatVoiceArrived, info);
    return;
  }
  if (info->receiver_id > 0 && info->sender_id > 0) {
    int peer = info->receiver_id == Me() ? 0 : info->receiver_id;
    if (info->sender_id != Me()) {
      peer = info->sender_id;
      ActiveLocalRecent(info->sender_id);
    }
    if (!Blocked(peer)) SaveMessageLog(peer, info);
  } else if (!Blocked(info->sender_id)) {
    State().allmessageInfo.push_back(info);
  }
  NotifyMgr::Broadcast(Events::UpdateChatsChatMain);
}

Messages GetRoomChatMessageInfo(int roomid) {
  Messages listed;
  for (const Ref<chat_message_info>& message : State().allmessageInfo) {
    const bool ofRoom = (message->receiver_group_id == roomid && roomid != 0) || message->sender_id == 0;
    if (!ofRoom || Blocked(message->sender_id)) continue;
    if (listed.size() == kRoomListed) listed.erase(listed.begin());
    listed.push_back(message);
  }
  return listed;
}

void ActiveLocalRecent(int target_id) {
  bool found = false;
  for (const Ref<chat_recent_info>& recent : DataStorage::Instance().my_chat_recent_info_arr) {
    if (recent->target_id != target_id) continue;
    found = true;
    recent->activetime = TimeManager::Now().ToString();
    recent->enable = 1;
    NotifyMgr::Broadcast(Events::StorageMyChatRecentInfoArr);
  }
  if (!found) Protocol_utility::ChatUpdateRecent(target_id);
}

std::string MessageLogPath(int peer) { return (LogFolder() / (ToText(peer) + ".txt")).string(); }

void SaveMessageLog(int sender_id, const Ref<chat_message_info>& info) {
  if (sender_id == 0) return;
  Messages& log = GetMessageLog(sender_id);
  if (log.size() > kLogKept) log.erase(log.begin());
  log.push_back(info);
  // Written whole by replacing the file, so that a crash leaves the old log or the new one.
  if (!files::Write(MessageLogPath(sender_id), JsonHelper::ArrayToJson(log))) {
    LogWarning("error: SaveMessageLog CreateDirectory failed");
  }
}

Messages& GetMessageLog(int sender_id) {
  std::map<int, Messages>& logs = State().chat_log_dict;
  if (const auto cached = logs.find(sender_id); cached != logs.end()) return cached->second;
  const std::optional<std::string> text = files::Read(MessageLogPath(sender_id));
  return logs[sender_id] = text ? ReadLog(sender_id, *text) : Messages();
}

Messages GetMessageLogRemoveShiledPerson(const Messages& chat_log_list) {
  Messages kept;
  for (const Ref<chat_message_info>& message : chat_log_list) {
    if (!Blocked(message->sender_id)) kept.push_back(message);
  }
  return kept;
}

void ClearwhenLogout() { State().chat_log_dict.clear(); }

std::vector<Ref<chat_recent_info>> GetRecentChat() {
  return DataStorage::Instance().my_chat_recent_info_arr.FindAll(
      [](const chat_recent_info& recent) { return recent.enable == 1 && !Blocked(recent.target_id); });
}

void StartPrivateChat(int target_id) { Protocol_utility::ChatUpdateRecent(target_id); }

void ReadLocalRecent(int target_id) {
  for (const Ref<chat_recent_info>& recent : DataStorage::Instance().my_chat_recent_info_arr) {
    if (recent->target_id != target_id) continue;
    recent->readtime = recent->activetime;
    NotifyMgr::Broadcast(Events::StorageMyChatRecentInfoArr);
  }
}

bool CheckPrivateChat(int target_id) {
  return DataStorage::Instance().my_chat_recent_info_arr.Find([&](const chat_recent_info& recent) {
    return recent.target_id == target_id && recent.enable == 1;
  }) != nullptr;
}

namespace {
/// A reading that the server never heard of would come back unread with the next start; reading twice changes
/// nothing, so a lost one goes again, quietly. A refused one has had its answer, and its tip, once.
void Read(int target_id, int tries_left) {
  Protocol_utility::ChatRead(target_id);
  ProtocolManager::SetHttpCallback({}, [target_id, tries_left] {
    if (tries_left > 1 && State().readLost) Read(target_id, tries_left - 1);
  });
}
}  // namespace

void ReadPrivateChat(int target_id) { Read(target_id, kReadTries); }
void HidePrivateChat(int target_id) { Protocol_utility::ChatHide(target_id); }

}  // namespace tavu::UIFeatureChat

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"

namespace tavu {

struct chat_message_info;
struct chat_recent_info;
struct chat_room_info;

/// The chat's rules and the state that all chat screens share for the whole run: the rooms, sending, emotes, the
/// messages by room and the private logs kept on the device. What shows a tip gives back its text instead, which the
/// caller shows; empty when there is none.
namespace UIFeatureChat {

using Messages = std::vector<Ref<chat_message_info>>;

/// Guild channels are numbered by their guild; configured rooms lie below.
inline constexpr int kFirstGuildRoom = 100000;
inline constexpr int ExpressionCountInOnePage = 14;

/// Forgets the run's chat and hears the socket, the offline messages and reloaded tables; once, as the interface
/// starts.
void Start();

/// Set while the chat panel was opened from the battle's strip, which gets its camera and sound back when it closes.
bool ExpandFromBattle();
void SetExpandFromBattle(bool fromBattle);
/// The room that the server confirmed last, or 0.
int currentRoom();
/// The last room confirmed, kept when the socket leaves it: the world lists show it.
int lastRoom();
/// The room and system lines since the last room change.
const Messages& allmessageInfo();
int ExpressionPages();

// Rooms

/// The server's confirmation; 0 when the socket left the room or closed.
void Server_EnterRoom(int room_id);
/// The player's recent rooms, newest first, to the server.
void SyncRecent(int room_id);
std::string GetRoomName(int room_id);
void PrintSystemMessage(std::string content);
/// The offline messages again.
void GetChatList();
/// Gives the refusal when the room's condition doesn't hold; the room counts as entered once the server confirms it.
std::string EnterRoom(int room_id);
inline std::string Connect(int room_id) { return EnterRoom(room_id); }
int GetRoomStatus(int room_id);
/// The configured rooms of that channel, or of all for "", without the hidden ones; "recent" adds the recent ones.
std::vector<int> GetRoomIdList(std::string_view filter);
Ref<chat_room_info> GetRoomInfo(int room_id);
int GetRecommondRoom();
/// The guild chat's locked text while it is locked.
std::string ShowGuildUnLockInfo();

// Sending and emotes

/// Sends to the room when `recevier_id` is 0. Gives the refusal; a text's length is its own.
std::string Say(std::string content, int recevier_id, const std::string& msgtype, float length);
std::string ReplaceEmoji(std::string str);
/// Keys such as "[e0]" to what they stand for, loaded once from the "emoji" resource.
const tsl::ordered_map<std::string, std::string>& GetExpressionKeys();
std::vector<std::string> GetPageExpressionKeys(int PageIndex);
/// Forbidden words masked in place; a word that is no valid pattern is matched as it is written.
std::string MaskForbiddenWords(std::string text);
/// The cosine of the two texts' counts of Han characters; not a number when either has none. Throws for a text that
/// is missing or blank.
double getSimilarity(std::string_view doc1, std::string_view doc2);
bool isHanZi(char32_t ch);
/// Its place in GB2312, or -1.
short getGB2312Id(char32_t ch);

// Messages

void UpdateStorage_NewMessage();
void Server_NewMessage(int errorCode);
void Server_GetOffLineMessage(int errorCode);
/// Voice data goes to the message cells, private lines to their peer's log, the rest to the rooms.
void AppendMessage(const Ref<chat_message_info>& info);
/// The room's last 50 messages and the system lines, oldest first, without blocked senders.
Messages GetRoomChatMessageInfo(int roomid);
void ActiveLocalRecent(int target_id);
void SaveMessageLog(int sender_id, const Ref<chat_message_info>& info);
/// The peer's log, oldest first, read from its file the first time.
Messages& GetMessageLog(int sender_id);
Messages GetMessageLogRemoveShiledPerson(const Messages& chat_log_list);
void ClearwhenLogout();
std::vector<Ref<chat_recent_info>> GetRecentChat();
void StartPrivateChat(int target_id);
void ReadLocalRecent(int target_id);
bool CheckPrivateChat(int target_id);
void ReadPrivateChat(int target_id);
void HidePrivateChat(int target_id);

/// The log's file for the player's peer.
std::string MessageLogPath(int peer);

}  // namespace UIFeatureChat
}  // namespace tavu

// The chat's shared state, its rooms, sending and emotes; chat_messages.cpp routes what arrives.
#include "game/rules/social/chat_rules.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/unicode_text.h"
#include "game/events.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/social/chat_state.h"
#include "net/events.h"
#include "net/http_manager.h"
#include "net/protocol_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"

namespace tavu::UIFeatureChat {
namespace {

constexpr MessageId kLeftRoom{10078};
constexpr MessageId kRoomLocked{10080};
constexpr MessageId kEnteredRoom{10096};
constexpr MessageId kGuildChannel{10098};
constexpr MessageId kTooSoon{10076};
constexpr MessageId kTooLong{10077};
constexpr MessageId kNoRoom{10082};
constexpr char kRecentRoomsSetting[] = "last_chat_room_list";
constexpr int kRecentRoomsSynced = 3;
constexpr int kAlwaysOpen = 1;

// Null for a room without a row, such as a guild channel, so callers test the result.
Ref<chat_room_config> Configured(int room_id) {
  return PrototypeStorage::Instance().dict_chat_room_config.Get(room_id);
}

// Ids as text, newest first, as SyncRecent puts the entered room in front; empty while the
// player's settings aren't there.
std::vector<std::string> RecentRooms() {
  const Ref<character_setting_info>& setting = DataStorage::Instance().my_character_setting_info;
  return setting ? Split(setting->last_chat_room_list, ',') : std::vector<std::string>();
}

bool Allowed(const chat_room_config& room) { return DataGetHelper::CheckConditionString(room.condition); }

const chat_setting& Setting() {
  // Static because a reference to it is returned; it stands in while the settings table isn't
  // loaded.
  static const chat_setting defaults;
  const Ref<chat_setting>& setting = PrototypeStorage::Instance().s_chat_setting;
  return setting ? *setting : defaults;
}

/// A reloaded table may keep its number of rows, so a reload forgets the words too.
void ForgetWordsOnReload(int code) {
  // Emptying is enough: MaskForbiddenWords then sees that the counts differ and reads the rows
  // again at the next text.
  if (code == 0) State().badWords.clear();
}

}  // namespace

ChatState& State() {
  static ChatState state;
  return state;
}

void Start() {
  /// Hears for the whole run; a second start replaces its listeners rather than doubling them.
  struct Hearer final : Tracked {};
  // Static so that its address stays the same, as RemoveListeners finds the earlier listeners by
  // it.
  static Hearer hearer;
  State() = ChatState();
  NotifyMgr::RemoveListeners(&hearer);
  NotifyMgr::AddListener(Events::StorageRoomId, &hearer, [](int room_id) { Server_EnterRoom(room_id); });
  NotifyMgr::AddListener(Events::ServerGetOfflineMessage, &hearer, [](int code) { Server_GetOffLineMessage(code); });
  NotifyMgr::AddListener(Events::StorageMyChatMessageInfoArr, &hearer, [] { UpdateStorage_NewMessage(); });
  NotifyMgr::AddListener(Events::ServerGetPrototypeStorage, &hearer, [](int code) { ForgetWordsOnReload(code); });
  // Only a request lost on the way sets the flag; a success or a refusal clears it. The retry in
  // chat_messages.cpp reads it to decide whether to send the reading again.
  NotifyMgr::AddListener(Events::ServerChatRead, &hearer,
                         [](int code) { State().readLost = code == HttpManager::kTransportFailure; });
}

bool ExpandFromBattle() { return State().ExpandFromBattle; }
void SetExpandFromBattle(bool fromBattle) { State().ExpandFromBattle = fromBattle; }
int currentRoom() { return State().currentRoom; }
int lastRoom() { return State().lastRoom; }
const Messages& allmessageInfo() { return State().allmessageInfo; }
// Counted by GetExpressionKeys as it loads the emotes, so call that first.
int ExpressionPages() { return State().ExpressionPages; }

// Runs when the stored room id changes, and is where `currentRoom` takes a confirmed room.
// Leaving, with an id below 1, keeps `lastRoom` and the lines shown so far.
void Server_EnterRoom(int room_id) {
  ChatState& state = State();
  state.currentRoom = room_id;
  std::string text;
  if (room_id < 1) {
    text = DataParserHelper::getMessage(kLeftRoom);
  } else {
    state.lastRoom = room_id;
    // Must come before PrintSystemMessage below, or the line that greets the player in the new
    // room would be cleared with the old ones.
    state.allmessageInfo.clear();
    NotifyMgr::Broadcast(Events::ChageRoomChatMain);
    SyncRecent(room_id);
    text = DataParserHelper::getMessage(kEnteredRoom) + GetRoomName(room_id);
  }
  PrintSystemMessage(text);
  // The flag turns true once the offline messages have been asked for, so later room changes don't
  // ask again.
  if (!state.isFirstTime) {
    Protocol_utility::GetOfflineMessage();
    state.isFirstTime = true;
  }
}

// With "5,3,8,2" stored, entering room 3 sends 3, 5, 8. The stored setting itself isn't changed
// here.
void SyncRecent(int room_id) {
  std::vector<std::string> rooms = RecentRooms();
  const std::string id = ToText(room_id);
  // Taken out first, so that a room entered again moves to the front instead of being listed
  // twice.
  if (const auto at = std::ranges::find(rooms, id); at != rooms.end()) rooms.erase(at);
  rooms.insert(rooms.begin(), id);
  // Slots without a room are sent as 0.
  int ids[kRecentRoomsSynced] = {};
  for (int n = 0; n < kRecentRoomsSynced && n < static_cast<int>(rooms.size()); ++n) ids[n] = ParseInt(rooms[n]);
  Protocol_character::SyncSetting(kRecentRoomsSetting, ids[0], ids[1], ids[2], 0, 0);
}

std::string GetRoomName(int room_id) {
  // Guild channels have no row of their own to take a title from, so they share one name.
  if (room_id >= kFirstGuildRoom) return DataParserHelper::getMessage(kGuildChannel);
  const Ref<chat_room_config> room = Configured(room_id);
  return room ? room->title : "";
}

void PrintSystemMessage(std::string content) {
  const auto line = MakeRef<chat_message_info>();
  // A sender of 0 marks a system line: AppendMessage files it with the room lines, and
  // GetRoomChatMessageInfo lists it in whichever room is asked for.
  line->sender_id = 0;
  line->content = std::move(content);
  AppendMessage(line);
}

void GetChatList() { Protocol_utility::GetOfflineMessage(); }

std::string EnterRoom(int room_id) {
  // A room without a row, such as a guild channel, has no condition to check here and goes
  // straight to the socket.
  if (const Ref<chat_room_config> room = Configured(room_id); room && !Allowed(*room)) {
    const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(room->condition);
    if (conditions.empty()) return "";
    return DataParserHelper::getMessage(kRoomLocked) +
           DataParserHelper::getConditionDescription(conditions.front(), DataParserHelper::ConditionText::Base);
  }
  SocketManager& socket = SocketManager::Instance();
  if (socket.connected()) {
    // The player is already there, so the screens are only told to show the room again.
    if (room_id == State().currentRoom) {
      NotifyMgr::Broadcast(Events::ChageRoomChatMain);
    } else {
      socket.Login(room_id);
    }
    return "";
  }
  // The room goes along with the opening of the connection. Until the server confirms it,
  // `currentRoom` is 0 and Say refuses to send.
  socket.Open(ProtocolManager::getChatServerUrl(), room_id);
  State().currentRoom = 0;
  return "";
}

int GetRoomStatus(int) { return kAlwaysOpen; }

// A room is hidden only by a record whose `visible` is 0 or less; one without a record is listed.
std::vector<int> GetRoomIdList(std::string_view filter) {
  const auto& shown = DataStorage::Instance().dict_chat_room_info;
  // The channels are named by messages, whose spaces don't break.
  const std::string channel = Replace(filter, DataParserHelper::no_breaking_space, " ");
  std::vector<int> ids;
  for (const Ref<chat_room_config>& room : PrototypeStorage::Instance().dict_chat_room_config) {
    if (!channel.empty() && Replace(room->channel, DataParserHelper::no_breaking_space, " ") != channel) continue;
    if (const Ref<chat_room_info> info = shown.Get(room->id); info && info->visible <= 0) continue;
    ids.push_back(room->id);
  }
  // These follow whatever rooms the loop above found under that name. They aren't looked up in the
  // table, so guild channels stay in the list.
  if (filter == "recent" && DataStorage::Instance().my_character_setting_info) {
    for (const std::string& entry : RecentRooms()) {
      const int id = ParseInt(entry);
      const Ref<chat_room_info> info = shown.Get(id);
      if (!info || info->visible > 0) ids.push_back(id);
    }
  }
  return ids;
}

Ref<chat_room_info> GetRoomInfo(int room_id) {
  const Ref<chat_room_config> room = Configured(room_id);
  if (!room) return nullptr;
  // A new object on each call, so changing it doesn't touch the stored record.
  auto info = MakeRef<chat_room_info>();
  info->id = room->id;
  info->gateway_address = room->gateway_address;
  if (const Ref<chat_room_info> held = DataStorage::Instance().dict_chat_room_info.Get(room_id)) {
    // The server's address wins over the configured one, but only when it has one.
    if (!held->gateway_address.empty()) info->gateway_address = held->gateway_address;
    info->visible = held->visible;
    info->num = held->num;
  }
  return info;
}

// Prefers the newest recent room if it is configured and its condition holds, then the first
// configured room that lets the player in. If none does, it gives the recent id all the same, or 0
// without one.
int GetRecommondRoom() {
  const std::vector<std::string> recent = RecentRooms();
  const int first = recent.empty() ? 0 : ParseInt(recent.front());
  if (const Ref<chat_room_config> room = Configured(first); room && Allowed(*room)) return first;
  for (const Ref<chat_room_config>& room : PrototypeStorage::Instance().dict_chat_room_config) {
    if (Allowed(*room)) return room->id;
  }
  return first;
}

std::string ShowGuildUnLockInfo() {
  const Ref<SystemUnlockStatus> lock = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT, -1);
  return lock && !lock->enable ? lock->locked_text : "";
}

// Refusals come in the order of the checks: too soon, too long, no room. Being in a room is needed
// for private lines too. Other types than "text" go out unchanged, with the caller's length.
std::string Say(std::string content, int recevier_id, const std::string& msgtype, float length) {
  ChatState& state = State();
  const chat_setting& setting = Setting();
  if (Time::Now() - state.lastSpeakTime < setting.speak_cd) return DataParserHelper::getMessage(kTooSoon);
  if (msgtype == "text") {
    // Emotes are replaced before the count, so "[e0]" counts as what it stands for and not as four
    // units.
    content = ReplaceEmoji(std::move(content));
    const int units = Utf16Length(content);
    if (units > setting.max_text_length) return DataParserHelper::getMessage(kTooLong);
    length = static_cast<float>(units);
    // Masked after the count, so the limit and the length sent are those of the text before
    // masking.
    content = MaskForbiddenWords(std::move(content));
  }
  if (state.currentRoom == 0) return DataParserHelper::getMessage(kNoRoom);
  SocketManager::Instance().Say(content, recevier_id, msgtype, length);
  // Set only once something was sent, so a refused line doesn't start the wait again.
  state.lastSpeakTime = Time::Now();
  return "";
}

std::string MaskForbiddenWords(std::string text) {
  std::vector<std::string>& words = State().badWords;
  const auto& rows = PrototypeStorage::Instance().dict_forbidenword_config;
  // The words are kept between calls and read again when their number differs from the table's.
  if (rows.Count() != static_cast<int>(words.size())) {
    words.clear();
    for (const Ref<forbidenword_config>& row : rows) words.push_back(row->word);
  }
  for (const std::string& word : words) {
    // Matches whole words in either case, with or without a final s: "bad" masks "Bads" but leaves
    // "badge" alone.
    std::optional<std::string> masked = unicode::ReplaceAllCaseless(text, "\\b(" + word + ")(s?)\\b", "***");
    // A word that is no valid pattern would otherwise fail every text.
    if (!masked) masked = unicode::ReplaceAllCaseless(text, "\\b(" + unicode::QuotePattern(word) + ")(s?)\\b", "***");
    if (masked) text = std::move(*masked);
  }
  return text;
}

std::string ReplaceEmoji(std::string str) {
  // The closing bracket keeps "[e1]" from matching inside "[e10]".
  for (const auto& [key, text] : GetExpressionKeys()) str = Replace(str, key, text);
  return str;
}

const tsl::ordered_map<std::string, std::string>& GetExpressionKeys() {
  ChatState& state = State();
  // If nothing could be loaded the map stays empty, and the next call tries the file again.
  if (state.ExpressionKeys.empty()) {
    if (const std::optional<AssetFile> file = Assets::Read("emoji", "*.txt")) {
      int n = 0;
      for (const std::string& line : Split(Replace(file->bytes, "\r", ""), '\n')) {
        const std::vector<std::string> columns = Split(line, '\t');
        // Skips the heading, blank lines and rows whose name lacks "face". As `n` grows only for
        // rows that are kept, the keys run on without gaps.
        if (columns[0] == "Name" || columns[0].empty() || columns[0].find("face") == std::string::npos) continue;
        const std::string key = "[e" + ToText(n) + "]";
        if (!state.ExpressionKeys.contains(key)) state.ExpressionKeys[key] = columns.size() > 1 ? columns[1] : "";
        ++n;
      }
    }
    const int count = static_cast<int>(state.ExpressionKeys.size());
    // Rounds up, so a page that is partly filled counts: 30 emotes give 43 / 14 = 3 pages, 28 give
    // 2.
    state.ExpressionPages = (count + ExpressionCountInOnePage - 1) / ExpressionCountInOnePage;
  }
  return state.ExpressionKeys;
}

std::vector<std::string> GetPageExpressionKeys(int PageIndex) {
  std::vector<std::string> keys;
  int at = 0;
  for (const auto& [key, text] : GetExpressionKeys()) {
    // Pages count from 1: page 2 holds positions 14 to 27. A page outside the range gives an empty
    // list.
    if (at >= (PageIndex - 1) * ExpressionCountInOnePage && at < PageIndex * ExpressionCountInOnePage) {
      keys.push_back(key);
    }
    ++at;
  }
  return keys;
}

double getSimilarity(std::string_view doc1, std::string_view doc2) {
  if (Trim(doc1).empty() || Trim(doc2).empty()) throw std::invalid_argument("getSimilarity: a text is blank");
  // For each character's place in GB2312, how often it stands in the first and in the second text.
  // `side` picks which of the two to raise.
  std::map<int, std::pair<int, int>> counts;
  const auto count = [&](std::string_view doc, int std::pair<int, int>::* side) {
    for (const char32_t ch : DecodeUtf8(doc)) {
      if (!isHanZi(ch)) continue;
      const int k = getGB2312Id(ch);
      // Han characters that GB2312 doesn't hold are left out of both counts.
      if (k != -1) ++(counts[k].*side);
    }
  };
  count(doc1, &std::pair<int, int>::first);
  count(doc2, &std::pair<int, int>::second);
  double products = 0, firsts = 0, seconds = 0;
  for (const auto& [key, both] : counts) {
    products += static_cast<double>(both.first) * both.second;
    firsts += static_cast<double>(both.first) * both.first;
    seconds += static_cast<double>(both.second) * both.second;
  }
  // Two texts of two different characters each that share one give 1 / sqrt(2 * 2) = 0.5. Without
  // counted characters in one of them this is 0 / 0, which is not a number.
  return products / std::sqrt(seconds * firsts);
}

bool isHanZi(char32_t ch) { return ch >= 0x4E00 && ch <= 0x9FA5; }

short getGB2312Id(char32_t ch) {
  const std::string bytes = unicode::EncodeGB2312(ch);
  // Characters that don't encode to two bytes, such as ASCII letters, have no place in the table.
  if (bytes.size() != 2) return -1;
  // Through unsigned char, as these bytes lie above 0x7F and would be negative where char is
  // signed.
  const int b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  // Rows and columns both start at 0xA1, with 94 columns to a row: bytes B0 A1 give 15 * 94 + 0 =
  // 1410. The highest place, 8835, fits a short.
  return static_cast<short>((b0 - 0xA1) * 94 + (b1 - 0xA1));
}

}  // namespace tavu::UIFeatureChat

/*
 * Runs the chat rules for character 1 at a fixed server time, with a temporary folder for the log
 * files. Messages go in through AppendMessage and come back through the room and private log
 * getters. ClearwhenLogout stands between a write and a read where a case has to prove that the
 * lines come from a file. The word list and the logs are kept between calls, so the order of steps
 * within a case matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "game/events.h"
#include "game/rules/social/chat_rules.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

using namespace UIFeatureChat;

// kMe has to equal the id bound by the fixture, because that decides which end of a private line
// is the peer.
constexpr int kMe = 1, kPeer = 7, kStranger = 8;

// A receiver with room 0 makes a private line, and a room with receiver 0 makes a room line.
// Sender 0 with neither is a system line.
Ref<chat_message_info> Line(int sender, int receiver, int room, std::string content) {
  auto message = MakeRef<chat_message_info>();
  message->sender_id = sender;
  message->receiver_id = receiver;
  message->receiver_group_id = room;
  message->content = std::move(content);
  return message;
}

std::vector<std::string> Contents(const Messages& messages) {
  std::vector<std::string> texts;
  for (const auto& message : messages) texts.push_back(message->content);
  return texts;
}

class ChatRules : public testing::Test {
 protected:
  ChatRules() {
    BindReply({{"character_info", R"({"id": 1})"}});
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
    Start();
  }

  // As a member it is constructed before the constructor's body runs, so the folder is in place by
  // the time Start is called.
  TempDataFolder folder_;
};

// Matching ignores case and accepts a trailing s, but needs a word edge on both sides. Han
// characters, accented letters and the underscore count as part of a word, so they shield the text
// next to them. The mask is three stars whatever the length, as "BADS" shows.
TEST_F(ChatRules, ForbiddenWordsAreMaskedWholeWithAPluralAndAnInvalidPatternAsWritten) {
  AddTableRows("forbidenword_config", R"([{"id": 1, "word": "bad"}, {"id": 2, "word": "ba[d"}])");
  for (const auto& [text, masked] : std::vector<std::pair<std::string, std::string>>{
           {"bad", "***"},
           {"BADS", "***"},
           {"badass abad", "badass abad"},
           {"bad, bad!", "***, ***!"},
           {"坏bad坏", "坏bad坏"},
           {"Ünbad bad_x", "Ünbad bad_x"},
           {"so ba[d here", "so *** here"},
       }) {
    EXPECT_EQ(MaskForbiddenWords(text), masked) << text;
  }
}

TEST_F(ChatRules, AReloadedTableOfTheSameSizeIsReadAgain) {
  AddTableRows("forbidenword_config", R"([{"id": 1, "word": "bad"}])");
  EXPECT_EQ(MaskForbiddenWords("bad mad"), "*** mad");
  // The new row has the same id and replaces the old one, so the count stays at 1 and the cached
  // list is kept until the broadcast below.
  AddTableRows("forbidenword_config", R"([{"id": 1, "word": "mad"}])");
  EXPECT_EQ(MaskForbiddenWords("bad mad"), "*** mad") << "the same number of rows keeps the cache";
  NotifyMgr::Broadcast(Events::ServerGetPrototypeStorage, 0);
  EXPECT_EQ(MaskForbiddenWords("bad mad"), "bad ***");
}

TEST_F(ChatRules, HanTextsCompareByTheirCharactersAndOthersAreNoNumber) {
  // Order plays no part: the same four characters rearranged score 1, and texts with no character
  // in common score 0. Blank text throws instead of giving NaN.
  EXPECT_DOUBLE_EQ(getSimilarity("你好世界", "世界你好"), 1);
  EXPECT_DOUBLE_EQ(getSimilarity("你好", "世界"), 0);
  EXPECT_TRUE(std::isnan(getSimilarity("hello", "你好")));
  EXPECT_THROW(getSimilarity("  ", "你好"), std::invalid_argument);
  // Rows have 94 columns and both indexes count from zero here, so row 16, column 1 is 15 * 94 + 0
  // = 1410.
  EXPECT_EQ(getGB2312Id(U'啊'), 1410) << "row 16, column 1";
  EXPECT_EQ(getGB2312Id(U'a'), -1) << "one byte";
  EXPECT_FALSE(isHanZi(U'a'));
  EXPECT_TRUE(isHanZi(U'\u9FA5'));
}

TEST_F(ChatRules, TheRoomListKeepsTheNewestFiftyAndSystemLinesShowInEveryRoom) {
  for (int n = 0; n < 60; ++n) AppendMessage(Line(kStranger, 0, 3, ToText(n)));
  AppendMessage(Line(0, 0, 0, "system"));
  AppendMessage(Line(kStranger, 0, 0, "nowhere"));
  const Messages room = GetRoomChatMessageInfo(3);
  ASSERT_EQ(room.size(), 50u);
  EXPECT_EQ(room.front()->content, "11");
  EXPECT_EQ(room.back()->content, "system");
  EXPECT_EQ(Contents(GetRoomChatMessageInfo(4)), std::vector<std::string>{"system"});
}

TEST_F(ChatRules, APrivateLogKeepsItsPeersLinesInAFileOfAtMost101) {
  // Even numbers are sent by the player and odd ones by the peer, and both directions share one
  // log. Of the 102 lines, "0" is dropped to keep 101.
  for (int n = 0; n < 102; ++n) AppendMessage(Line(n % 2 ? kPeer : kMe, n % 2 ? kMe : kPeer, 0, ToText(n)));
  AppendMessage(Line(kMe, kMe, 0, "to myself"));
  ASSERT_EQ(GetMessageLog(kPeer).size(), 101u);
  EXPECT_EQ(GetMessageLog(kPeer).front()->content, "1");
  EXPECT_TRUE(GetMessageLog(0).empty()) << "a line to oneself is no one's log";

  // Clears what is held in memory, so that the next read has to use the file.
  ClearwhenLogout();
  const Messages read = GetMessageLog(kPeer);
  ASSERT_EQ(read.size(), 101u) << "read back from its file";
  EXPECT_EQ(read.back()->content, "101");
}

TEST_F(ChatRules, ALogFileThatCantBeReadStartsEmpty) {
  ASSERT_TRUE(files::Write(MessageLogPath(kPeer), "{\"array\": [ not json"));
  ASSERT_TRUE(files::Write(MessageLogPath(kStranger),
                           R"([{"sender_id": 8, "content": "theirs"}, {"sender_id": 9, "content": "another's"}])"));
  // A broken file reads as an empty log and doesn't stop later writes: the line appended below is
  // stored and read back alone. In the other file, the line of sender 9 is left out because it
  // doesn't involve that peer.
  EXPECT_TRUE(GetMessageLog(kPeer).empty());
  EXPECT_EQ(Contents(GetMessageLog(kStranger)), std::vector<std::string>{"theirs"});
  AppendMessage(Line(kPeer, kMe, 0, "fresh"));
  ClearwhenLogout();
  EXPECT_EQ(Contents(GetMessageLog(kPeer)), std::vector<std::string>{"fresh"});
}

TEST_F(ChatRules, EmotesArePagedFourteenAtATime) {
  const auto& keys = GetExpressionKeys();
  ASSERT_EQ(keys.size(), 15u) << "the sample's emotes";
  // Fifteen emotes at fourteen a page need two pages. Pages count from 1, so page 2 holds just the
  // fifteenth, and a page past the end is empty.
  EXPECT_EQ(ExpressionPages(), 2);
  EXPECT_EQ(GetPageExpressionKeys(2), std::vector<std::string>{"[e14]"});
  EXPECT_TRUE(GetPageExpressionKeys(3).empty());
  EXPECT_EQ(ReplaceEmoji("hi [e0][e0]"), "hi 😀😀");
}

TEST_F(ChatRules, RecentRoomsPutTheNewestFirstAndRecommendAnOpenOne) {
  AddTableRows("chat_room_config", R"j([{"id": 1, "channel": "Public rooms"}, {"id": 3, "condition": "(113>=20)"},
                                        {"id": 4, "channel": "Event rooms"}])j");
  BindReply({{"character_info", R"({"id": 1, "level": 1})"},
             {"character_setting_info", R"({"last_chat_room_list": "3,0,5"})"}});
  EXPECT_EQ(GetRoomIdList("recent"), (std::vector<int>{3, 0, 5})) << "only the recent ones, unknown or not";
  EXPECT_EQ(GetRoomIdList("Public rooms"), std::vector<int>{1}) << "a channel named by a message";
  EXPECT_EQ(GetRoomIdList(""), (std::vector<int>{1, 3, 4}));
  // Room 3 comes first in the recent list, but the level 1 player doesn't meet its condition, so
  // the choice falls on room 1.
  EXPECT_EQ(GetRecommondRoom(), 1) << "room 3 opens at level 20";
  EXPECT_EQ(GetRoomName(99999), "") << "not configured";
}

}  // namespace
}  // namespace tavu

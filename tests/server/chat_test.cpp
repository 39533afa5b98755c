#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/device/web_socket.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using testing::HasSubstr;

DataStorage& Mine() { return DataStorage::Instance(); }

/// A chat member of its own, logged in with the entered character's token.
struct Member {
  Member(LiveServer& server, int id) : socket(fmt::format("ws://127.0.0.1:{}/", server->Port())), id(id) {
    EXPECT_EQ(Next().kind, WebSocket::Event::Kind::Opened);
    token = DataManager::my_access_token();
  }

  WebSocket::Event Next() {
    std::optional<WebSocket::Event> event;
    EXPECT_TRUE(AwaitSocket([&] { return event || (event = socket.Poll()); }));
    return event.value_or(WebSocket::Event{});
  }
  std::string Login(int room) {
    socket.Send(fmt::format(R"({{"type": "login", "target_id": {}, "target_desc": "{},{}"}})", room, token, id));
    return Next().text;
  }
  std::string Say(const std::string& fields) {
    socket.Send(R"({"type": "say", )" + fields + "}");
    return Next().text;
  }

  WebSocket socket;
  int id;
  std::string token;
};

TEST(ChatServer, ANameChangedWithAnItemIsTakenOnlyAsTheSendersOwnAndIsNotPassedOn) {
  LiveServer server;
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));
  EXPECT_THAT(member.Say(R"("message_type": "cmd_update_name", "content": "Bob")"),
              AllOf(HasSubstr("reply"), HasSubstr("not your name")));
  member.socket.Send(R"({"type": "say", "message_type": "cmd_update_name", "content": "Ann"})");
  EXPECT_THAT(member.Say(R"("content": "hello")"), AllOf(HasSubstr("hello"), HasSubstr("\"sender_name\":\"Ann\""),
                                                         testing::Not(HasSubstr("cmd_update_name"))))
      << "the next the room hears is the line after it";
}

TEST(ChatServer, RoomsOpenByTheirConditionAndAPrivateLineWaitsForItsReceiver) {
  LiveServer server;
  const int bob = server.EnterNewCharacter("Bob");
  const int ann = server.CreateCharacter("Ann");
  server.Enter(ann);
  Member member(server, ann);
  EXPECT_THAT(member.Login(3), AllOf(HasSubstr("reply"), HasSubstr("not open to you yet")));
  EXPECT_THAT(member.Login(100001), AllOf(HasSubstr("reply"), HasSubstr("not your guild")));
  EXPECT_THAT(member.Login(77), AllOf(HasSubstr("reply"), HasSubstr("no such chat room")));
  EXPECT_THAT(member.Login(1), AllOf(HasSubstr("login"), HasSubstr("\"target_id\":1")));
  EXPECT_THAT(member.Say(fmt::format(R"("receiver_id": {}, "content": "psst", "sender_name": "Bob")", bob)),
              AllOf(HasSubstr("psst"), HasSubstr("\"sender_name\":\"Ann\"")));
  EXPECT_THAT(member.Say(R"("message_type": "html", "content": "<b>")"), HasSubstr("carries texts and voices"));

  server.Enter(bob);
  Protocol_utility::GetOfflineMessage();
  ASSERT_EQ(AwaitReplies(), 0);
  const auto lines = Mine().my_chat_message_info_arr.FindAll(&chat_message_info::sender_id, ann);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->content, "psst");
  const Ref<chat_recent_info> recent = Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, ann);
  ASSERT_TRUE(recent);
  EXPECT_GT(recent->activetime, recent->readtime) << "unread";
  EXPECT_EQ(recent->enable, 1);

  Mine().my_chat_message_info_arr.Clear();
  Protocol_utility::GetOfflineMessage();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(Mine().my_chat_message_info_arr.FindAll(&chat_message_info::sender_id, ann).empty()) << "given once";

  Protocol_utility::ChatRead(ann);
  Protocol_utility::ChatHide(ann);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<chat_recent_info> read = Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, ann);
  EXPECT_EQ(read->readtime, read->activetime);
  EXPECT_EQ(read->enable, 0);
  Protocol_utility::ChatRead(999999);
  EXPECT_NE(AwaitReplies(), 0) << "no one talked with them";
}

TEST(ChatServer, ABigVoiceTravelsAsItsKeyAndOnlyThoseWhoCouldHearItFetchIt) {
  LiveServer server;
  const int cara = server.EnterNewCharacter("Cara");
  Member other(server, cara);
  EXPECT_THAT(other.Login(2), HasSubstr("login"));
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));

  std::string samples(40000, '\0');
  for (char& byte : samples) byte = static_cast<char>(Random::Range(0, 256));
  const std::string voice = WireCodec::Compress(samples);
  EXPECT_THAT(member.Say(R"("message_type": "voice", "length": 3, "content": "not a voice")"), HasSubstr("no voice"));
  EXPECT_THAT(member.Say(R"("message_type": "voice", "length": 30, "content": ")" + voice + "\""),
              HasSubstr("one to ten seconds"));
  const std::string passed = member.Say(R"("message_type": "voice", "length": 3, "content": ")" + voice + "\"");
  EXPECT_THAT(passed, HasSubstr("voice_redis"));
  const JsonDocument json(passed);
  const std::string key = std::string(json["content"].AsString());
  EXPECT_THAT(key, HasSubstr("voice_data_" + ToText(ann) + "_"));

  const std::string ask = fmt::format(R"({{"type": "voice_data", "target_desc": "{}"}})", key);
  member.socket.Send(ask);
  const std::string fetched = member.Next().text;
  EXPECT_THAT(fetched, AllOf(HasSubstr("\"message_type\":\"voice\""), HasSubstr(voice)));
  other.socket.Send(ask);
  EXPECT_THAT(other.Next().text, AllOf(HasSubstr("reply"), HasSubstr("not for you")));
}

}  // namespace
}  // namespace tavu

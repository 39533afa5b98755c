/*
 * Drives the socket manager against a scripted server and checks logging in, turning messages into
 * events, and reconnecting. Open connects and logs in to a room, but the room counts as joined
 * only when the server's own login message comes back. Room changes are heard through
 * StorageRoomId, with 0 for none.
 */
#include "net/socket_manager.h"
#include "data/events.h"
#include "net/events.h"

#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"

namespace tavu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Socket : public ::testing::Test {
 protected:
  Socket() {
    // The login message carries this token and id as "key,200001".
    BindReply({{"character_info", R"({"id": 200001, "access_token": "key", "name": "Ann"})"}});
    NotifyMgr::AddListener(Events::StorageRoomId, [this](int room) { rooms.push_back(room); });
  }

  // The push must wait for the client's login, which shows that the connection is up.
  void JoinRoom() {
    socket.Open(server.SocketUrl(), 3);
    ASSERT_TRUE(AwaitSocket([&] { return !server.SocketMessages().empty(); }));
    server.Push(R"({"type": "login", "target_id": 3})");
    ASSERT_TRUE(AwaitSocket([&] { return socket.RoomId() == 3; }));
  }

  ScriptedServer server;
  SocketManager& socket = SocketManager::Instance();
  std::vector<int> rooms;
};

TEST_F(Socket, MessagesBecomeEventsAndStoreChanges) {
  struct Messages : ISocketMessages {
    void OnRuns(const std::string& json) override { events.push_back("runs " + json); }
    void OnPublish() override { events.push_back("publish"); }
    std::vector<std::string> events;
  };
  const auto heard = MakeRef<Messages>();
  socket.SetMessages(heard);
  NotifyMgr::AddListener(Events::ServerPayResult, [&](int product, const std::string& order) {
    heard->events.push_back(ToText(product) + order);
  });
  NotifyMgr::AddListener(Events::StorageErrorCode, [&](int code) { heard->events.push_back(ToText(code)); });
  JoinRoom();

  // The first text isn't JSON; its error is expected, and the messages after it must still be
  // handled.
  const ExpectedError garbage("SocketManager.ParseMessage");
  for (const char* text :
       {"garbage", R"({"type": "reply"})", R"({"type": "reply", "target_id": 9})", R"({"type": "login"})",
        R"({"type": "runs", "target_desc": "{}"})", R"({"type": "publish", "id": 2})",
        R"({"type": "publish", "id": 1, "target_id": 5, "target_desc": "sn"})",
        R"({"type": "say", "content": "hello"})", R"({"type": "ping"})"}) {
    server.Push(text);
  }
  // Ping is pushed last, so its pong, the second message after the login, shows that the earlier
  // texts have arrived.
  ASSERT_TRUE(AwaitSocket([&] { return server.SocketMessages().size() == 2; }));

  EXPECT_THAT(server.SocketMessages(),
              ElementsAre(R"({"id":0,"type":"login","server_id":1,"target_id":3,"target_desc":"key,200001"})",
                          HasSubstr(R"("type":"pong")")));
  // The reply without a target_id raises no error code, and of the two publish messages only the
  // one with id 1 reports a payment.
  EXPECT_THAT(heard->events, ElementsAre("9", "runs {}", "publish", "publish", "5sn"));
  EXPECT_EQ(DataStorage::Instance().my_chat_message_info_arr.Last()->content, "hello");
  EXPECT_THAT(rooms, ElementsAre(3));
}

TEST_F(Socket, ADroppedConnectionRejoinsItsRoomButAClosedOneDoesNot) {
  JoinRoom();
  StepSeconds(6);
  server.DropSocket();
  ASSERT_TRUE(AwaitSocket([&] { return server.SocketMessages().size() == 2; }));
  // The server never answers the second login, so the room stays at 0.
  EXPECT_THAT(rooms, ElementsAre(3, 0));
  EXPECT_EQ(server.SocketMessages()[1], server.SocketMessages()[0]);

  socket.Close(true);
  StepSeconds(30);
  EXPECT_FALSE(socket.connected());
  EXPECT_THAT(rooms, ElementsAre(3, 0));
}

TEST_F(Socket, AttemptsSlowDownToOneAMinute) {
  auto doomed = std::make_unique<server::Listener>(0);
  // Echoes the login, which the client takes for the server's answer.
  doomed->Start({.on_message = [&](int peer, const std::string& login) { doomed->Send(peer, login); }});
  socket.Open(fmt::format("ws://127.0.0.1:{}/", doomed->Port()), 0);
  EXPECT_TRUE(socket.connected());
  socket.Login(3);
  ASSERT_TRUE(AwaitSocket([&] { return socket.RoomId() == 3; }));

  std::vector<int> pauses;
  float last_attempt = Time::Now();
  // Attempts are recognised by their log line, so a change to its wording breaks this test.
  const int observer = AddLogObserver([&](LogSeverity, std::string_view line) {
    if (!line.starts_with("Try reconnect after:")) return;
    pauses.push_back(static_cast<int>(Time::Now() - last_attempt));
    last_attempt = Time::Now();
  });
  doomed.reset();
  ASSERT_TRUE(AwaitSocket([&] { return !socket.connected(); }));
  // 460 seconds in all. The pauses from 5 to 55 make 330, and two of 60 bring it to 450, so the
  // next attempt at 510 falls outside.
  StepFrames(4 * 460, 0.25f);
  // The observer refers to locals of this test and must go before they do.
  RemoveLogObserver(observer);
  EXPECT_THAT(pauses, ElementsAre(5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60));
}

TEST_F(Socket, ClosingWhileConnectingNeverLogsIn) {
  socket.Open(server.SocketUrl(), 3);
  socket.Close(true);
  // A later connection gives the first all the time it would have needed.
  WebSocket witness(server.SocketUrl());
  witness.Settle(std::chrono::seconds(10));
  witness.Send("witness");
  ASSERT_TRUE(AwaitSocket([&] { return !server.SocketMessages().empty(); }));
  StepFrames();
  EXPECT_FALSE(socket.connected());
  // The witness's own message is all the server got, so the closed connection sent no login.
  EXPECT_THAT(server.SocketMessages(), ElementsAre("witness"));
}

}  // namespace
}  // namespace tavu

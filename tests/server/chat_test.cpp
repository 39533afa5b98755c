/*
 * Drives a live server's chat over real web sockets and checks what members hear, what is refused
 * and what is saved. A character is entered through LiveServer first, then a Member opens a socket
 * with that character's token. A line comes back to its sender as the room hears it or as a reply
 * that refuses it, so the tests read events strictly in the order they came. Other requests go out
 * beside the sockets, and AwaitReplies must run before the shared DataStorage shows their result.
 * The saved lists are read straight from the server's database file, and Later moves the calendar
 * instead of waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/item_ids.h"
#include "data/wire/wire_codec.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/web_socket.h"
#include "protocol/requests.h"
#include "server/core/database.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using testing::HasSubstr;

// The client's storage is one for the whole process, so it holds the data of whichever character
// was entered last.
DataStorage& Mine() { return DataStorage::Instance(); }

std::filesystem::path SavedFile(const LiveServer& server) { return server.options.data_dir / "server.db"; }
/// The rows of one of the lists that the server has saved.
std::vector<JsonValue> Saved(const LiveServer& server, std::string_view list, int owner, JsonDocument& holder) {
  // Opens the file on a connection of its own while the server runs. A list that was never saved
  // reads as an empty array, hence as no rows. The parsed document goes into the caller's holder,
  // so that it is still there while the returned values are read.
  server::Database saved(SavedFile(server));
  holder = JsonDocument(saved.Load(list, owner).value_or("[]"));
  return holder.Root().Items();
}
int SavedCount(const LiveServer& server, std::string_view list, int owner) {
  JsonDocument holder("[]");
  return static_cast<int>(Saved(server, list, owner, holder).size());
}
/// Moves the calendar, which the server reads, on by so many seconds.
void Later(int seconds) { Time::StepDateFrom(Time::UnixMilliseconds() + seconds * 1000LL, Time::UtcOffsetSeconds()); }
/// The Base64 of a voice that compresses to about `bytes`.
std::string AVoice(int bytes) {
  // Random bytes hardly compress, so the length follows `bytes` and Base64 then adds at least a
  // third: 345000 bytes give more than 470000 characters. A string of equal bytes would shrink to
  // almost nothing and test no size limit.
  std::string samples(bytes, '\0');
  for (char& byte : samples) byte = static_cast<char>(Random::Range(0, 256));
  return WireCodec::Compress(samples);
}
// Once a voice has been passed on, its content is the key to fetch it by and no longer the voice
// itself.
std::string KeyOf(const std::string& passed) {
  const JsonDocument json(passed);
  return std::string(json["content"].AsString());
}
// Gives only the fields, without braces, so that Say or a hand-built line can wrap them and a
// receiver can be put before them. The length of 3 lies within the one to ten seconds that the
// server takes.
std::string VoiceLine(const std::string& voice) {
  return R"("message_type": "voice", "length": 3, "content": ")" + voice + "\"";
}

/// A chat member of its own, logged in with the entered character's token.
struct Member {
  // The token is read from the client's shared state, so the character must be entered before its
  // Member is made. The copy stays with the Member, which lets an earlier one go on talking after
  // another character has entered.
  Member(LiveServer& server, int id) : socket(fmt::format("ws://127.0.0.1:{}/", server->Port())), id(id) {
    EXPECT_EQ(Next().kind, WebSocket::Event::Kind::Opened);
    token = DataManager::my_access_token();
  }

  /// The next event but the hub's pings, which are answered as the client does, so that a long test stays in.
  WebSocket::Event Next() {
    // Lives outside the polling lambda, which runs again and again until it returns true, so an
    // event found in one run is kept for the return.
    std::optional<WebSocket::Event> event;
    const auto isPing = [](const WebSocket::Event& each) {
      return each.text.find(R"("type":"ping")") != std::string::npos;
    };
    EXPECT_TRUE(AwaitSocket([&] {
      if (!event) event = socket.Poll();
      // A ping is answered and dropped, and the wait goes on to the next event. The match is on
      // the exact text without spaces, so the "pong" that answers a member's own ping is not
      // swallowed.
      if (event && isPing(*event)) {
        socket.Send(R"({"type": "pong"})");
        event.reset();
      }
      return event.has_value();
    }));
    // When nothing comes, the expectation above has already failed and the caller gets a default
    // event instead of reading an empty optional.
    return event.value_or(WebSocket::Event{});
  }
  // Returns the next event's text whether the room let the member in or not: a "login" event for
  // success, a "reply" with the reason for a refusal. The caller has to check which it was.
  std::string Login(int room) {
    socket.Send(fmt::format(R"({{"type": "login", "target_id": {}, "target_desc": "{},{}"}})", room, token, id));
    return Next().text;
  }
  // Sends the line and takes the next event as its answer, so earlier events must have been read
  // already. A line that brings the sender nothing back has to go through the socket directly, or
  // this would wait in vain.
  std::string Say(const std::string& fields) {
    socket.Send(R"({"type": "say", )" + fields + "}");
    return Next().text;
  }

  WebSocket socket;
  int id;
  std::string token;
};

// A rename command must carry the sender's own name. "Bob" is refused with a reply, while "Ann" is
// taken silently.
TEST(ChatServer, ANameChangedWithAnItemIsTakenOnlyAsTheSendersOwnAndIsNotPassedOn) {
  LiveServer server;
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));
  EXPECT_THAT(member.Say(R"("message_type": "cmd_update_name", "content": "Bob")"),
              AllOf(HasSubstr("reply"), HasSubstr("not your name")));
  // Sent without Say, because an accepted rename has no answer to wait for. Had it been passed on,
  // it would be the event that the following Say reads in place of "hello".
  member.socket.Send(R"({"type": "say", "message_type": "cmd_update_name", "content": "Ann"})");
  EXPECT_THAT(member.Say(R"("content": "hello")"), AllOf(HasSubstr("hello"), HasSubstr("\"sender_name\":\"Ann\""),
                                                         testing::Not(HasSubstr("cmd_update_name"))))
      << "the next the room hears is the line after it";
}

// Covers the entry rules of rooms first, then a private line from its sending to its being read
// and hidden by a receiver who had no socket open.
TEST(ChatServer, RoomsOpenByTheirConditionAndAPrivateLineWaitsForItsReceiver) {
  LiveServer server;
  const int bob = server.EnterNewCharacter("Bob");
  const int ann = server.CreateCharacter("Ann");
  server.Enter(ann);
  Member member(server, ann);
  // Three refusals in a row, each for a different reason, leave the socket usable: the login to
  // room 1 after them succeeds.
  EXPECT_THAT(member.Login(3), AllOf(HasSubstr("reply"), HasSubstr("not open to you yet")));
  EXPECT_THAT(member.Login(100001), AllOf(HasSubstr("reply"), HasSubstr("not your guild")));
  EXPECT_THAT(member.Login(77), AllOf(HasSubstr("reply"), HasSubstr("no such chat room")));
  EXPECT_THAT(member.Login(1), AllOf(HasSubstr("login"), HasSubstr("\"target_id\":1")));
  // The line claims to come from Bob, but it goes out under Ann's name, so the name is not taken
  // from what the sender writes.
  EXPECT_THAT(member.Say(fmt::format(R"("receiver_id": {}, "content": "psst", "sender_name": "Bob")", bob)),
              AllOf(HasSubstr("psst"), HasSubstr("\"sender_name\":\"Ann\"")));
  EXPECT_THAT(member.Say(R"("message_type": "html", "content": "<b>")"), HasSubstr("carries texts and voices"));

  // From here the client is Bob, and the storage shows his side: Ann is now the partner he looks
  // up.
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

  // Emptying the client's copy makes the next check mean something: a line found afterwards could
  // only have been delivered a second time.
  Mine().my_chat_message_info_arr.Clear();
  Protocol_utility::GetOfflineMessage();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(Mine().my_chat_message_info_arr.FindAll(&chat_message_info::sender_id, ann).empty()) << "given once";

  // Both requests are sent before the one wait. Reading brings readtime up to activetime, and
  // hiding sets enable to 0 without removing the entry, which is still found below.
  Protocol_utility::ChatRead(ann);
  Protocol_utility::ChatHide(ann);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<chat_recent_info> read = Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, ann);
  EXPECT_EQ(read->readtime, read->activetime);
  EXPECT_EQ(read->enable, 0);
  Protocol_utility::ChatRead(999999);
  EXPECT_NE(AwaitReplies(), 0) << "no one talked with them";
}

// Cara sits in room 2 and Ann speaks in room 1, so Cara never could have heard the voice that she
// later asks for.
TEST(ChatServer, ABigVoiceTravelsAsItsKeyAndOnlyThoseWhoCouldHearItFetchIt) {
  LiveServer server;
  const int cara = server.EnterNewCharacter("Cara");
  Member other(server, cara);
  EXPECT_THAT(other.Login(2), HasSubstr("login"));
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));

  const std::string voice = AVoice(40000);
  // Neither refused voice starts the pause between voices, since the good one right after them is
  // passed on with no step of the calendar.
  EXPECT_THAT(member.Say(R"("message_type": "voice", "length": 3, "content": "not a voice")"), HasSubstr("no voice"));
  EXPECT_THAT(member.Say(R"("message_type": "voice", "length": 30, "content": ")" + voice + "\""),
              HasSubstr("one to ten seconds"));
  const std::string passed = member.Say(R"("message_type": "voice", "length": 3, "content": ")" + voice + "\"");
  EXPECT_THAT(passed, HasSubstr("voice_redis"));
  const JsonDocument json(passed);
  const std::string key = std::string(json["content"].AsString());
  // The key carries the sender's id, followed by a part that the test leaves open.
  EXPECT_THAT(key, HasSubstr("voice_data_" + ToText(ann) + "_"));

  const std::string ask = fmt::format(R"({{"type": "voice_data", "target_desc": "{}"}})", key);
  member.socket.Send(ask);
  const std::string fetched = member.Next().text;
  EXPECT_THAT(fetched, AllOf(HasSubstr("\"message_type\":\"voice\""), HasSubstr(voice)));
  // Cara sends exactly the request that worked for Ann. Knowing the key is not enough; the refusal
  // rests on who is asking.
  other.socket.Send(ask);
  EXPECT_THAT(other.Next().text, AllOf(HasSubstr("reply"), HasSubstr("not for you")));
}

// Two bounds are tried in turn: ten voices kept for a sender, then thirty for a room. Ann sends
// twelve, and three more speakers then fill the room.
TEST(ChatServer, VoicesAreKeptEachAloneTheNewestOfTheSenderAndOfTheRoomOneEveryFewSeconds) {
  LiveServer server;
  const int cara = server.EnterNewCharacter("Cara");
  Member other(server, cara);
  EXPECT_THAT(other.Login(1), HasSubstr("login"));
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));
  const std::string voice = AVoice(20000);

  const std::string first = member.Say(VoiceLine(voice));
  EXPECT_THAT(other.Next().text, HasSubstr("voice_redis"));
  // The calendar has not moved since the first voice, so the second falls within the pause and is
  // refused.
  EXPECT_THAT(member.Say(VoiceLine(voice)), AllOf(HasSubstr("reply"), HasSubstr("Wait a moment")));
  std::vector<std::string> keys{KeyOf(first)};
  // Eleven more voices, each after a step of three seconds, make twelve keys, with the oldest at
  // index 0. The other member's copy is read every round, or the fetches below would find old room
  // lines in place of their answers.
  for (int more = 1; more < 12; ++more) {
    Later(3);
    const std::string passed = member.Say(VoiceLine(voice));
    ASSERT_THAT(passed, HasSubstr("voice_redis"));
    keys.push_back(KeyOf(passed));
    other.Next();
  }
  // Each voice is a list of its own, so keeping one writes only it; the sender's newest ten are kept.
  server::Database saved(SavedFile(server));
  const std::vector<int> lists = saved.Owners("shared/kept_voice");
  EXPECT_EQ(lists.size(), 10u);
  for (const int list : lists) EXPECT_EQ(SavedCount(server, "shared/kept_voice", list), 1);
  EXPECT_EQ(SavedCount(server, "shared/voice_entry", ann), 10);

  const auto fetch = [&](const std::string& key) {
    other.socket.Send(fmt::format(R"({{"type": "voice_data", "target_desc": "{}"}})", key));
    return other.Next().text;
  };
  // Of twelve voices the newest ten stay, so keys 0 and 1 are gone and key 2 is the oldest that
  // can still be fetched.
  EXPECT_THAT(fetch(keys[0]), HasSubstr("no longer kept"));
  EXPECT_THAT(fetch(keys[1]), HasSubstr("no longer kept"));
  EXPECT_THAT(fetch(keys[2]), AllOf(HasSubstr("\"message_type\":\"voice\""), HasSubstr(voice)));
  // A key that names no sender is answered like one whose voice has expired.
  EXPECT_THAT(fetch("voice_data_x_y"), HasSubstr("no longer kept"));

  // The room keeps its newest thirty, whoever sent them.
  for (int sender = 0; sender < 3; ++sender) {
    // Three speakers with ten voices each make exactly thirty. None passes the sender's own bound,
    // so it is the room's bound that pushes out Ann's ten.
    const int id = server.EnterNewCharacter(fmt::format("Voice{}", sender + 1));
    Member speaker(server, id);
    EXPECT_THAT(speaker.Login(1), HasSubstr("login"));
    for (int n = 0; n < 10; ++n) {
      Later(3);
      ASSERT_THAT(speaker.Say(VoiceLine(voice)), HasSubstr("voice_redis"));
      // Both listeners hear every voice, and each copy is read as it comes so that none piles up
      // on their sockets.
      other.Next();
      member.Next();
    }
  }
  EXPECT_EQ(SavedCount(server, "shared/voice_entry", ann), 0) << "the room's oldest went";
  EXPECT_EQ(SavedCount(server, "shared/room_voice", 1), 30);
  EXPECT_EQ(saved.Owners("shared/kept_voice").size(), 30u);
}

// Floods the server with voices near 470 KB and checks how many are kept and how large the files
// grow. The times are measured and printed but not checked, as they depend on the machine.
TEST(ChatServer, AThousandOfTheLargestVoicesFromOnePlayerLeaveTheSavesBoundedAndHoldUpNoRequestForLong) {
  LiveServer server;
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));
  const std::string voice = AVoice(345000);
  ASSERT_GT(voice.size(), 470000u);
  Later(3);
  EXPECT_THAT(member.Say(VoiceLine(voice)), HasSubstr("voice_redis"));
  const std::string line = R"({"type": "say", )" + VoiceLine(voice) + "}";
  constexpr int kVoices = 1000, kVoicesAtOnce = 10;
  const auto took = [](auto since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
  };
  double alone = 0;
  // Measures a request on an idle server, to compare with the same one during the flood. Only the
  // time counts, so its result is not looked at.
  for (int n = 0; n < 10; ++n) {
    const auto asked = std::chrono::steady_clock::now();
    Protocol_utility::ChatRead(ann);
    AwaitReplies();
    alone = std::max(alone, took(asked));
  }
  double longest = 0, keeping = 0;
  int kept = 0;
  // Each voice comes after a full pause, so this takes the longest time for one that the server
  // should keep and pass on, not for a quick refusal.
  for (int n = 0; n < 5; ++n) {
    Later(3);
    const auto said = std::chrono::steady_clock::now();
    member.socket.Send(line);
    member.Next();
    keeping = std::max(keeping, took(said));
  }
  // A hundred rounds, one calendar second apart, send ten voices each. With one kept every three
  // seconds that makes about 100 / 3 = 33, and the bounds below allow 32 to 34.
  for (int round = 0; round < kVoices / kVoicesAtOnce; ++round) {
    Later(1);
    // All ten go out before any answer is read, so that the request after them competes with their
    // handling.
    for (int n = 0; n < kVoicesAtOnce; ++n) member.socket.Send(line);
    // A request that comes while they are being read.
    const auto asked = std::chrono::steady_clock::now();
    Protocol_utility::ChatRead(ann);
    AwaitReplies();
    longest = std::max(longest, took(asked));
    // Reads one answer for each voice sent, passed on or refused, so that every round starts with
    // nothing left over.
    for (int n = 0; n < kVoicesAtOnce; ++n) kept += member.Next().text.find("voice_redis") != std::string::npos;
  }
  EXPECT_GE(kept, kVoices / kVoicesAtOnce / 3 - 1) << "one every three seconds";
  EXPECT_LE(kept, kVoices / kVoicesAtOnce / 3 + 1);
  server::Database saved(SavedFile(server));
  EXPECT_EQ(saved.Owners("shared/kept_voice").size(), 10u);
  // Ten voices of 470 KB, and the room that freed ones leave for the next; the log runs past its 4 MB checkpoint
  // while the checkpointer waits for a busy machine. Kept unbounded, the thousand would take 470 MB.
  std::filesystem::path log = SavedFile(server);
  // Appends to the file name itself, giving "server.db-wal", where a path's / would have made a
  // folder of it.
  log += "-wal";
  const auto size = std::filesystem::file_size(SavedFile(server)) + std::filesystem::file_size(log);
  EXPECT_LT(size, 16u << 20) << size;
  // The first size is the database alone, the second the database and its log together.
  std::printf(
      "server.db %.1f MB and its log: %.1f MB; the longest a request took: %.1f ms alone, %.1f ms while the voices "
      "came; "
      "a voice kept and passed on: %.1f ms at most\n",
      static_cast<double>(std::filesystem::file_size(SavedFile(server))) / (1 << 20),
      static_cast<double>(size) / (1 << 20), alone, longest, keeping);
}

// Builds a guild of two through the ordinary requests, then has the leader put Ann out while both
// have sockets open on its channel.
TEST(ChatServer, AMemberPutOutOfTheGuildNeitherHearsNorIsHeardOnItsChannel) {
  LiveServer server;
  const int leader = server.EnterNewCharacter("Lead");
  server.Arrange([](server::Player me) {
    me.SetLevel(15);
    me.Give(ENUM_CONDITION_DIAMOND, 1000);
  });
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(AwaitReplies(), 0);
  // The guild's id is also the number of its chat room, which both members log in to below.
  const int guild = Mine().my_guild_info->id;
  const int ann = server.CreateCharacter("Ann");
  server.Enter(ann);
  server.Arrange([](server::Player me) { me.SetLevel(15); });
  Protocol_guild::GuildJoin(guild);
  ASSERT_EQ(AwaitReplies(), 0);
  // Only after the leader has fetched the applications does the client know the application's own
  // id, and accepting takes that id, not Ann's.
  server.Enter(leader);
  Protocol_guild::GuildApplicationGet(0, 20);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<guild_received_application_info> asked =
      Mine().my_guild_received_application_info_arr.Find(&guild_received_application_info::character_id, ann);
  ASSERT_TRUE(asked);
  Protocol_guild::GuildApplicationAccept(ToText(asked->id));
  ASSERT_EQ(AwaitReplies(), 0);

  server.Enter(ann);
  Member member(server, ann);
  EXPECT_THAT(member.Login(guild), HasSubstr("login"));
  server.Enter(leader);
  Member lead(server, leader);
  EXPECT_THAT(lead.Login(guild), HasSubstr("login"));
  // Say reads only the leader's copy; Ann's waits on her own socket and must be read before the
  // kick, or it would be taken for something she heard later.
  EXPECT_THAT(lead.Say(R"("content": "welcome")"), HasSubstr("welcome"));
  EXPECT_THAT(member.Next().text, HasSubstr("welcome"));

  Protocol_guild::GuildMemberKick(ann);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_THAT(lead.Say(R"("content": "farewell")"), HasSubstr("farewell"));
  // Proves a silence without waiting for one: events come in order, so a line passed on earlier
  // would be read before the pong.
  const auto nextHeard = [](Member& who) {
    who.socket.Send(R"({"type": "ping"})");
    return who.Next().text;
  };
  EXPECT_THAT(nextHeard(member), AllOf(HasSubstr("pong"), testing::Not(HasSubstr("farewell"))));
  EXPECT_THAT(member.Say(R"("content": "still here")"),
              AllOf(HasSubstr("reply"), HasSubstr("no longer in that guild")));
  EXPECT_THAT(nextHeard(lead), AllOf(HasSubstr("pong"), testing::Not(HasSubstr("still here"))));
  EXPECT_THAT(member.Say(fmt::format(R"("receiver_id": {}, "content": "psst")", leader)), HasSubstr("psst"))
      << "a private line still goes";
}

// The partner is renamed after being listed, and the asker must then see the new name and avatar,
// not those of the time of listing.
TEST(ChatServer, ARecentPartnerIsListedAsTheyAreCalledNow) {
  LiveServer server;
  const int me = server.EnterNewCharacter("Asker");
  const int partner = server.CreateCharacter("Partner");
  // Creating the partner did not enter it, so this still raises the asker.
  server.Arrange([](server::Player player) { player.SetLevel(20); });
  Protocol_utility::ChatUpdateRecent(partner);
  ASSERT_EQ(AwaitReplies(), 0);
  server.Enter(partner);
  server.Arrange([](server::Player player) { player.Give(kRenameCard, 1); });
  Protocol_login::EditCharacter("Renamed", "Icon_Avatar_1_2");
  ASSERT_EQ(AwaitReplies(), 0);

  server.Enter(me);
  Protocol_utility::GetOfflineMessage();
  ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
  const Ref<chat_recent_info> recent = Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, partner);
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->target_name, "Renamed");
  EXPECT_EQ(recent->target_avatar, "Icon_Avatar_1_2");
}

// Lists two partners and deletes one. The one who stays shows that the list itself is still
// delivered, so the other's absence is due to the deletion.
TEST(ChatServer, ADeletedCharacterIsNobodysRecentPartner) {
  LiveServer server;
  const int me = server.EnterNewCharacter("Asker");
  const int stays = server.CreateCharacter("Stays");
  const int goes = server.CreateCharacter("Goes");
  server.Arrange([](server::Player player) { player.SetLevel(20); });
  for (const int partner : {stays, goes}) {
    Protocol_utility::ChatUpdateRecent(partner);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  server.Enter(me);
  Protocol_utility::GetOfflineMessage();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, stays));
  EXPECT_FALSE(Mine().my_chat_recent_info_arr.Find(&chat_recent_info::target_id, goes));
}

/// A deleted character's kept voices go, those it sent to a room and those kept for it alone, which none could play
/// any more; another's voice to the room stays; and its sockets close, so that it hears the room no longer.
TEST(ChatServer, ADeletedCharactersVoicesGoAndItsSocketsClose) {
  LiveServer server;
  const int cara = server.EnterNewCharacter("Cara");
  Member other(server, cara);
  EXPECT_THAT(other.Login(1), HasSubstr("login"));
  const int ann = server.EnterNewCharacter("Ann");
  Member member(server, ann);
  EXPECT_THAT(member.Login(1), HasSubstr("login"));
  const std::string voice = AVoice(20000);
  // Ann's voice and Cara's private one follow with no step of the calendar, as the pause is
  // counted for each sender. Cara's second voice needs the step of three seconds below.
  const std::string said = KeyOf(member.Say(VoiceLine(voice)));
  EXPECT_THAT(other.Next().text, HasSubstr(said));
  const std::string told = KeyOf(other.Say(fmt::format(R"("receiver_id": {}, )", ann) + VoiceLine(voice)));
  EXPECT_THAT(member.Next().text, HasSubstr(told));
  Later(3);
  const std::string stays = KeyOf(other.Say(VoiceLine(voice)));
  EXPECT_THAT(member.Next().text, HasSubstr(stays));
  server::Database saved(SavedFile(server));
  EXPECT_EQ(saved.Owners("shared/kept_voice").size(), 3u);

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), ann);
  ASSERT_EQ(AwaitReplies(), 0);
  // Either ending counts, since the socket may report the server's closing as an error or as a
  // plain close.
  const WebSocket::Event::Kind ending = member.Next().kind;
  EXPECT_TRUE(ending == WebSocket::Event::Kind::Error || ending == WebSocket::Event::Kind::Closed);
  const auto fetch = [&](const std::string& key) {
    other.socket.Send(fmt::format(R"({{"type": "voice_data", "target_desc": "{}"}})", key));
    return other.Next().text;
  };
  EXPECT_THAT(fetch(said), HasSubstr("no longer kept"));
  EXPECT_THAT(fetch(stays), HasSubstr(voice));
  EXPECT_EQ(SavedCount(server, "shared/voice_entry", ann), 0);
  // Voices kept for one receiver are listed under the negative of that character's id, apart from
  // the rooms, which go by their own numbers.
  EXPECT_EQ(SavedCount(server, "shared/room_voice", -ann), 0);
  // Cara sent two voices; the one to Ann alone is gone from her list, and the one to the room is
  // left.
  EXPECT_EQ(SavedCount(server, "shared/voice_entry", cara), 1);
  EXPECT_EQ(SavedCount(server, "shared/room_voice", 1), 1);
  EXPECT_EQ(saved.Owners("shared/kept_voice").size(), 1u);
}

// Reports beyond the day's ten are dropped while each request still succeeds, so the sender can't
// tell. The second part checks the total of thirty.
TEST(ChatServer, CheatReportsStopAtTheDaysBoundAndTheNewestAreKept) {
  LiveServer server;
  const int ann = server.EnterNewCharacter("Ann");
  for (int n = 0; n < 3000; ++n) {
    Protocol_utility::CheatReport(11, "Repeated lines");
    ASSERT_EQ(AwaitReplies(), 0) << "the player is told nothing";
  }
  EXPECT_EQ(SavedCount(server, "shared/cheat_report", ann), 10);
  // Twelve reports on each of three more days add ten a day. With the first day's ten that would
  // be 40, so the oldest ten go and the list runs from "Day 2" to "Day 4".
  for (int day = 0; day < 3; ++day) {
    Later(24 * 3600);
    for (int n = 0; n < 12; ++n) {
      Protocol_utility::CheatReport(11, fmt::format("Day {}", day + 2));
      ASSERT_EQ(AwaitReplies(), 0);
    }
  }
  JsonDocument holder("[]");
  // The holder stands outside the call because the rows are still read below.
  const std::vector<JsonValue> kept = Saved(server, "shared/cheat_report", ann, holder);
  ASSERT_EQ(kept.size(), 30u);
  EXPECT_EQ(kept.front()["content"].AsString(), "Day 2");
  EXPECT_EQ(kept.back()["content"].AsString(), "Day 4");
}

}  // namespace
}  // namespace tavu

#pragma once

#include <map>
#include <string>

#include "server/core/kept_replies.h"
#include "server/core/listener.h"

#include "data/records/records.h"

namespace tavu::server {

/// The values of `friends_info::relationship`: a request sent, a friend, one blocked.
inline constexpr int kApplied = 1, kFriends = 2, kBlocked = 9;

/// A private line kept for a receiver who was away, as sent, until they ask for what came while they were.
struct offline_chat_message : Record {
  TAVU_REFLECTED(offline_chat_message);
  std::string message;
};

class Request;

/// Numbers the message and names its sender as the server knows them, whatever the client wrote; "now" is its time.
void SignAs(Request& request, chat_message_info& message, const character_info& sender);
/// What a private message changes for its receiver: the sender among the recent partners, unread; and for one who
/// didn't hear it, the message kept for when they come.
void DeliverPrivate(Request& request, const chat_message_info& message, bool heard);
/// A deleted character's kept voices go, and those kept for it alone: none could be played any more.
void ForgetVoices(Request& request, int character_id);

/// The chat socket's side of the server: who is in which room, and who hears what.
class ChatHub {
 public:
  explicit ChatHub(Listener& listener) : listener_(listener) {}

  /// Answers a malformed or refused message with a "reply".
  void OnMessage(Request& request, Listener::SocketId socket, const std::string& text);
  void OnClosed(Listener::SocketId socket) { members_.erase(socket); }
  /// Closes the character's sockets that logged in under an earlier session.
  void OnSessionStarted(const KeptReplies::Session& session);
  /// Closes a deleted character's sockets.
  void OnCharacterGone(int character_id);
  /// A "publish" to every socket of the character, such as a payment's result.
  void Publish(int character_id, int id, int target_id, std::string target_desc);
  /// Pings everybody, and drops those who didn't answer the last one.
  void OnHeartbeat();

 private:
  struct Member {
    int character_id = 0;
    std::string token_digest;
    int server_id = 0;
    int room_id = 0;
    bool owes_pong = false;
  };

  void Login(Request& request, Listener::SocketId socket, const chat_common_info& message);
  void Say(Request& request, const Member& sender, chat_message_info& message);
  /// A voice kept by the server, to one who could hear it.
  void SendVoice(Request& request, Listener::SocketId socket, const Member& member, const std::string& key);

  /// A guild's channel holds only its members: one who has left it or been put out since logging in neither hears
  /// nor is heard there.
  static bool InItsRoom(Request& request, const Member& member);

  void SendCommon(Listener::SocketId socket, std::string type, int target_id = 0, std::string target_desc = "");

  Listener& listener_;
  std::map<Listener::SocketId, Member> members_;
};

}  // namespace tavu::server

#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/wire/operation_table.h"
#include "engine/core/date_time.h"
#include "engine/device/http.h"
#include "engine/scene/component.h"
#include "net/protocol_manager.h"

namespace tavu {

/// An operation's reply handler. `error_code` is 0 or `HttpManager::kTransportFailure`; the result says whether the
/// request succeeded. It announces the outcome through `HttpManager::Announce`.
using ProtocolCallbackDelegate = std::function<bool(
    const std::string& data, int error_code, const std::string& protocol_name, const RequestParameters& parameters)>;

/// Carries requests to the game server, one at a time and in order, and hands each reply to its handler.
/// The text codec is `WireCodec`.
class HttpManager : public Component {
 public:
  static constexpr int kTransportFailure = 404;

  static HttpManager& Instance();

  /// Sends now, or after the requests before it. The block is held until the handler has returned or thrown.
  void SendPostRequest(std::string protocol_name, ProtocolCallbackDelegate callback, RequestParameters parameters,
                       BlockType block);
  /// Attaches callbacks to the latest request, unless it has some.
  void AddCallback(CustomCallbackDelegate successCallback, CustomCallbackDelegate failedCallback);
  /// Broadcasts "Server_" + `protocol_name` with `error_code`, for the reply being handled. A reply stage that fails
  /// before this gives its request the outcome of a lost one, so that whoever waits for "Server_" hears it once.
  void Announce(const std::string& protocol_name, int error_code);

  /// The "content" field of a compressed request. A `number` above 0 goes as "request_number": it stays the same when
  /// the request is sent again, so that the server can answer a request whose reply was lost without carrying it out
  /// twice.
  std::string GetSendContent(const std::string& protocol_name, const RequestParameters& parameters,
                             int number = 0) const;
  /// At a sign-out: the requests made so far are the character's that has gone. They are still sent, in order, and
  /// with that character's token, so that the server carries them out for it, but their replies go to nobody, not even
  /// their handlers, so that a grant that comes late starts nothing for whoever signs in next.
  void ForgetRequestsSoFar();
  /// Posted outside the queue; the outcome is ignored.
  void BugReport(const std::string& desc);

  /// Posted outside the queue; `done` gets the reply's body, which is empty when the transfer failed.
  void PostAside(const std::string& url, const FormFields& fields, std::function<void(std::string)> done);

  /// A request is in flight or waits for its retry, or one posted aside waits for its reply.
  bool IsBusy() const { return is_busy_ || !asides_.empty(); }
  /// The number of the latest request; the first is 1.
  int RequestCount() const { return request_count_; }
  /// The number of the request whose reply is being handled, 0 between replies.
  int AnsweredRequest() const { return answered_request_.number; }
  /// The frame in which that request was made.
  int AnsweredRequestFrame() const { return answered_request_.frame; }

  /// Hears each request once it has been answered or has failed for good, with the real seconds of its last transfer.
  std::function<void(const std::string& protocol_name, float seconds)> onAnswered;

  /// Off, each argument is a form field posted to the operation's own address.
  bool compress_send = true;
  /// Asks for uncompressed replies.
  bool ignore_bz = false;
  bool log_block = false;
  /// Game seconds.
  float http_timeout = 20;
  /// Injects failures and damaged replies at random.
  bool testBadNetwork = false;

  /// Device time at which the last request started.
  DateTime last_alive_time;
  /// The undecoded body of the last configuration download, which is too large to decode on the main thread.
  std::string compress_data;

  /// From 1, requests are noted in `protocol_list`; from 2, in `protocol_output` too.
  int recode_protocol = 0;
  std::vector<std::string> protocol_list;
  std::string protocol_output;

 private:
  /// The character that a request acts for.
  struct Signer {
    std::string access_token;
    int id = 0;
  };
  /// None before a character record has come, or after a sign-out.
  static std::optional<Signer> SignedIn();
  std::string SendContent(const std::string& protocol_name, const RequestParameters& parameters, int number,
                          const std::optional<Signer>& signer) const;

  struct Request {
    std::string protocol_name;
    ProtocolCallbackDelegate callback;
    RequestParameters parameters;
    BlockType block;
    int number;
    /// The frame it was made in.
    int frame = 0;
    bool has_callbacks = false;
    CustomCallbackDelegate successCallback;
    CustomCallbackDelegate failedCallback;
    /// Kept at a sign-out, after which the store holds nobody's token or the next character's.
    bool signer_kept = false;
    std::optional<Signer> signer;
  };

  void OnCreated() override;
  void Update() override;

  Routine SendPending();
  Routine SendRequest(Ref<Request> request);
  HttpRequest Post(const Request& request) const;
  std::string ReplyText(const Request& request, std::string body);
  /// False, having done nothing, for a reply that is damaged and `may_retry`. Otherwise a stage that fails before the
  /// callbacks is reported and its request fails: as a lost one when nothing was announced, else through its failure
  /// callback alone.
  bool RunReplyStage(const Request& request, std::string data, int error_code, bool may_retry = false);
  void ReportFailure(const Request& request, const std::string& data, const std::string& failure);
  void NoteRequest(const Request& request);

  /// The first is the one in flight.
  std::deque<Ref<Request>> pending_request_;
  std::vector<HttpRequest> bug_reports_;
  struct Aside {
    HttpRequest transfer;
    std::function<void(std::string)> done;
    /// Answered no sooner than the next frame, which a stepped clock has waited for: how soon the other end answers
    /// must not decide in which frame the answer is heard.
    int postedInFrame = 0;
    /// Game seconds since it was posted; past `http_timeout` it counts as failed, as a request in the queue does.
    float waited = 0;
  };
  std::vector<Aside> asides_;
  int request_count_ = 0;
  /// The number of the latest request that `ForgetRequestsSoFar` dropped.
  int forgotten_through_ = 0;
  struct Answered {
    int number = 0;
    int frame = 0;
  };
  Answered answered_request_;
  bool is_busy_ = false;
  /// The reply being handled has been announced.
  bool announced_ = false;
  /// Real seconds that the last attempt took.
  float last_http_cost_ = 0;
};

}  // namespace tavu

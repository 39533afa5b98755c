#include "net/http_manager.h"

#include <algorithm>
#include <utility>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/localization.h"
#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "net/platform_manager.h"
#include "net/redaction.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

constexpr float kRetryDelay = 1.5f;
/// How often the player is asked to send a request again whose reply came damaged. The next damaged reply is taken for
/// the server's own, since the player could only go on confirming: it is reported like one that can't be handled, and
/// the request then fails as a lost one that is never retried. Retries that nobody is asked about go on as for lost
/// replies.
constexpr int kDamagedReplyQuestions = 9;
/// How often a request of an operation that is resent quietly goes again before it fails as a lost one: enough for a
/// network that loses one reply now and then, few enough that a server that has gone holds the queue up only briefly.
constexpr int kQuietResends = 3;
constexpr int kReportedReplyLength = 500;

// Fault injection draws between 1 and 5.
constexpr float kInjectFailureAbove = 4;
constexpr float kInjectGarbageAbove = 3.5f;
constexpr float kInjectEmptyAbove = 3;

float DrawFault() { return Random::Range(1.0f, 5.0f); }

void InjectReplyFault(std::string& data) {
  const float draw = DrawFault();
  if (draw > kInjectFailureAbove) throw std::runtime_error("test bad network error");
  if (draw > kInjectEmptyAbove) data = draw > kInjectGarbageAbove ? "123" : "";
}

}  // namespace

HttpManager& HttpManager::Instance() { return Singleton<HttpManager>::FindOrCreate("HttpManager"); }

void HttpManager::OnCreated() { last_alive_time = Time::LocalNow(); }

void HttpManager::Update() {
  std::erase_if(bug_reports_, [](const HttpRequest& report) { return report.IsDone(); });
  // Taken out first: a handler may post another.
  std::vector<std::pair<std::function<void(std::string)>, std::string>> finished;
  std::erase_if(asides_, [&](Aside& aside) {
    if (aside.postedInFrame == Time::FrameCount()) return false;
    // A stalled transfer would otherwise hold its caller, and whatever waits on it, for ever.
    aside.waited += Time::Delta();
    if (!aside.transfer.IsDone() && aside.waited <= http_timeout) return false;
    const bool answered = aside.transfer.IsDone() && aside.transfer.Error().empty();
    finished.emplace_back(std::move(aside.done), answered ? aside.transfer.TakeBody() : "");
    aside.transfer.Abort();
    return true;
  });
  for (auto& [done, body] : finished) Guarded("A request posted aside", [&] { done(std::move(body)); });
}

void HttpManager::PostAside(const std::string& url, const FormFields& fields, std::function<void(std::string)> done) {
  asides_.push_back({HttpRequest::PostForm(url, fields), std::move(done), Time::FrameCount()});
}

void HttpManager::SendPostRequest(std::string protocol_name, ProtocolCallbackDelegate callback,
                                  RequestParameters parameters, BlockType block) {
  ProtocolManager::AddProtocolBlock(block);
  pending_request_.push_back(
      MakeRef<Request>(Request{std::move(protocol_name), std::move(callback), std::move(parameters), block,
                               ++request_count_, Time::FrameCount()}));
  if (!is_busy_) StartRoutine(SendPending());
}

void HttpManager::ForgetRequestsSoFar() {
  forgotten_through_ = request_count_;
  const std::optional<Signer> signer = SignedIn();
  for (const Ref<Request>& request : pending_request_) {
    if (std::exchange(request->signer_kept, true)) continue;
    request->signer = signer;
  }
}

void HttpManager::AddCallback(CustomCallbackDelegate successCallback, CustomCallbackDelegate failedCallback) {
  if (pending_request_.empty() || pending_request_.back()->has_callbacks) return;
  Request& latest = *pending_request_.back();
  latest.has_callbacks = true;
  latest.successCallback = std::move(successCallback);
  latest.failedCallback = std::move(failedCallback);
}

Routine HttpManager::SendPending() {
  is_busy_ = true;
  while (!pending_request_.empty()) {
    co_await SendRequest(pending_request_.front());
    pending_request_.pop_front();
  }
  is_busy_ = false;
}

Routine HttpManager::SendRequest(Ref<Request> request) {
  const Operation* operation = ProtocolHelper::Find(request->protocol_name);
  int quiet_resends = operation && operation->mode == RequestMode::Resent ? kQuietResends : 0;
  // What a signed-out character asked for still goes, so that the server keeps what was earned; only the reply, whoever
  // it would reach now, is dropped.
  const auto forgotten = [&] {
    if (request->number > forgotten_through_) return false;
    ProtocolManager::RemoveProtocolBlock(request->block);
    return true;
  };
  for (int asked_about_damage = 0;;) {
    last_alive_time = Time::LocalNow();
    const float started = Time::RealNow();
    HttpRequest transfer = Post(*request);

    // Always a frame, so that the caller can attach its callbacks.
    co_await NextFrame();
    for (float waited = Time::Delta(); !transfer.IsDone() && waited <= http_timeout; waited += Time::Delta()) {
      co_await NextFrame();
    }
    std::string error = transfer.IsDone() ? transfer.Error() : "Time out";
    transfer.Abort();
    last_http_cost_ = Time::RealNow() - started;
    if (forgotten()) break;

    const bool injected = testBadNetwork && DrawFault() > kInjectFailureAbove;
    const bool damaged = error.empty() && !injected;
    if (damaged) {
      const bool may_retry = asked_about_damage < kDamagedReplyQuestions;
      if (RunReplyStage(*request, ReplyText(*request, transfer.TakeBody()), 0, may_retry)) break;
      // Cut or garbled on the way: the server may well have acted, but the player can only be told as for a loss.
      error = "Damaged reply";
    }

    LogError("{} failed:{}", request->protocol_name, error);
    const auto confirmed = std::make_shared<bool>(false);
    if (!ProtocolManager::ConfirmRetryRequest(request->protocol_name, [confirmed] { *confirmed = true; })) {
      // Under the same number, so that a request that the server did carry out is answered as it was.
      if (quiet_resends-- > 0) {
        co_await WaitSeconds(kRetryDelay);
        continue;
      }
      RunReplyStage(*request, "", kTransportFailure);
      break;
    }
    // Unless the player is asked, the retry has begun already.
    if (damaged && !*confirmed) ++asked_about_damage;
    // A dialog that went away unanswered has dropped its callback, and counts as a yes.
    while (!*confirmed && confirmed.use_count() > 1) co_await NextFrame();
    co_await WaitSeconds(kRetryDelay);
    ProtocolManager::RemoveProtocolBlock(BlockType::UI);
  }
  NoteRequest(*request);
  if (onAnswered) onAnswered(request->protocol_name, last_http_cost_);
}

HttpRequest HttpManager::Post(const Request& request) const {
  const std::string server = ProtocolManager::getServerUrl();
  if (compress_send) {
    return HttpRequest::PostForm(server + "ProtocolHandle.php",
                                 {{"content", SendContent(request.protocol_name, request.parameters, request.number,
                                                          request.signer_kept ? request.signer : SignedIn())}});
  }
  FormFields form(request.parameters.begin(), request.parameters.end());
  form.emplace_back("FromClient", "1");
  if (ignore_bz) form.emplace_back("ignore_bz", "1");
  return HttpRequest::PostForm(server + request.protocol_name + ".php", form);
}

std::optional<HttpManager::Signer> HttpManager::SignedIn() {
  const Ref<character_info> character = DataStorage::Instance().my_character_info;
  if (!character) return std::nullopt;
  return Signer{character->access_token, character->id};
}

std::string HttpManager::GetSendContent(const std::string& protocol_name, const RequestParameters& parameters,
                                        int number) const {
  return SendContent(protocol_name, parameters, number, SignedIn());
}

std::string HttpManager::SendContent(const std::string& protocol_name, const RequestParameters& parameters, int number,
                                     const std::optional<Signer>& signer) const {
  RequestParameters fields;
  fields["protocol"] = protocol_name;
  fields.insert(parameters.begin(), parameters.end());
  fields["timestamp"] = Time::LocalNow().ToString("MM/dd/yyyy HH:mm:ss");
  if (protocol_name != "ServerSelect") fields["server_id"] = ToText(ProtocolManager::server_id());
  if (LocalizationManager::instance) fields["lang"] = LocalizationManager::instance->lang_str;
  if (protocol_name == "SDKCheck") {
    fields["device_id"] = PlatformManager::Instance().DeviceId();
    fields["channel"] = PlatformManager::Instance().ChannelName();
  }
  if (signer) {
    fields["access_token"] = signer->access_token;
    fields["cid"] = ToText(signer->id);
  }
  if (ignore_bz) fields["ignore_bz"] = "1";
  if (number > 0) fields["request_number"] = ToText(number);

  JsonWriter json;
  json.BeginObject();
  for (const auto& [name, value] : fields) json.Member(name, value);
  return WireCodec::Compress(json.EndObject().Text());
}

std::string HttpManager::ReplyText(const Request& request, std::string body) {
  // Moved, not copied: the tables' download may be tens of megabytes.
  if (request.protocol_name == "GetPrototypeStorage" || request.protocol_name == "GetPrototypeConfig") {
    compress_data = std::move(body);
    return "";
  }
  if (ignore_bz) return body;
  return WireCodec::DeCompress(body);
}

bool HttpManager::RunReplyStage(const Request& request, std::string data, int error_code, bool may_retry) {
  const ScopeExit answered{
      [this, outer = std::exchange(answered_request_, {request.number, request.frame})] { answered_request_ = outer; }};
  bool holds_block = true;
  announced_ = false;
  try {
    if (testBadNetwork) InjectReplyFault(data);
    const bool succeeded = request.callback(data, error_code, request.protocol_name, request.parameters);
    holds_block = false;
    ProtocolManager::RemoveProtocolBlock(request.block);
    if (const CustomCallbackDelegate& callback = succeeded ? request.successCallback : request.failedCallback) {
      callback();
    }
  } catch (const std::exception& failure) {
    const bool announced = announced_;
    // Nothing of a damaged reply is bound or announced, so its request still holds its block and can go again.
    const bool damaged = holds_block && !announced && error_code == 0 &&
                         dynamic_cast<const DataManager::DamagedReply*>(&failure) != nullptr;
    if (damaged && may_retry) return false;
    ReportFailure(request, data, failure.what());
    if (holds_block && announced) ProtocolManager::RemoveProtocolBlock(request.block);
    ProtocolManager::ShowRequestFailure();
    // A callback's failure comes after the outcome. One raised before leaves the request without any, and whoever
    // waits for it must hear one.
    if (!holds_block) return true;
    if (!announced) {
      // Nothing was announced: it fails as a lost one does, "Server_" and the failure callback.
      RunReplyStage(request, "", kTransportFailure);
    } else if (request.failedCallback) {
      // A listener of "Server_" threw: the others have heard all they will, and only the callback is left.
      Guarded(request.protocol_name + " failed callback", request.failedCallback);
    }
  }
  return true;
}

void HttpManager::Announce(const std::string& protocol_name, int error_code) {
  announced_ = true;
  NotifyMgr::Broadcast(BusEvent<int>{"Server_" + protocol_name}, error_code);
}

void HttpManager::ReportFailure(const Request& request, const std::string& data, const std::string& failure) {
  const std::string description =
      fmt::format("{} Args:{}\nResult: {}\n{}", request.protocol_name, RedactedArguments(request.parameters),
                  ToText(last_http_cost_), RedactedReply(failure));
  std::string reply = RedactedReply(data);
  LogError("PHP Result:" + reply);
  LogError(description);
  if (Utf16Length(reply) > kReportedReplyLength) reply = Utf16Substring(reply, 0, kReportedReplyLength - 1);
  BugReport(description + "\r\nPHP Result:" + reply);
}

void HttpManager::BugReport(const std::string& desc) {
  const std::string& url = Deployment::Current().bugReportUrl;
  // The server files a report only from a player whom it knows: by the character's token, or before entering one,
  // the account's.
  bug_reports_.push_back(HttpRequest::PostForm(url.empty() ? ProtocolManager::baseUrl() + "BugReport.php" : url,
                                               {{"character_id", ToText(DataManager::my_character_id())},
                                                {"access_token", DataManager::my_access_token()},
                                                {"account_token", DataManager::my_account_token()},
                                                {"bug_desc", desc}}));
}

void HttpManager::NoteRequest(const Request& request) {
  if (recode_protocol < 1) return;
  protocol_list.push_back(fmt::format("{} Args:{} time:{}", request.protocol_name,
                                      RedactedArguments(request.parameters), TimeManager::Now().ToString()));
  if (recode_protocol > 1) protocol_output = Join(protocol_list, "\r\n") + "\r\n";
}

}  // namespace tavu

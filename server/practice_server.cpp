#include "server/practice_server.h"

#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/codecs.h"
#include "engine/device/url.h"
#include "server/core/chat_hub.h"
#include "server/core/database.h"
#include "server/core/features.h"
#include "server/core/file_routes.h"
#include "server/core/kept_replies.h"
#include "server/features/all_features.h"
#include "server/features/login/accounts.h"
#include "server/features/shop/recharge.h"

namespace tavu::server {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kScriptEnding = ".php";
/// Threads that decode requests beside the server's own, which carries them out.
constexpr int kDecoders = 2;
/// The "publish" that tells a client of its payment.
constexpr int kPublishPayResult = 1;
constexpr std::string_view kOpeningFile = "realm_opening";

/// A request in either of its two modes.
struct WireRequest {
  std::string operation;
  RequestParameters fields;
  /// The reply uses the request's codec.
  bool use_lzf = true;
  /// Why it couldn't be decoded.
  std::exception_ptr failure;
};

RequestParameters FormOf(const HttpCall& call) {
  const FormFields form = DecodeForm(call.body);
  return {form.begin(), form.end()};
}

WireRequest Decode(const HttpCall& call, std::size_t expansion_limit) {
  if (call.path != "/ProtocolHandle.php") {
    return {call.path.substr(1, call.path.size() - 1 - kScriptEnding.size()), FormOf(call)};
  }
  const std::string bytes = codecs::Base64Decode(ValueOr(FormOf(call), "content")).value_or("");
  WireRequest request{.use_lzf = bytes.starts_with(WireCodec::kLzfMagic)};
  try {
    // Refused as soon as it grows past the limit, however far it would go.
    const JsonDocument content(WireCodec::DeCompressBytes(bytes, expansion_limit).value_or(""));
    for (const auto& [name, value] : content.Root().Members()) request.fields.emplace(name, value.AsText());
  } catch (const JsonError&) {
    throw Refusal("The request is malformed.", ErrorCode::BadRequest);
  }
  request.operation = ValueOr(request.fields, "protocol");
  return request;
}

std::string ErrorReply(const Refusal& refusal) {
  const auto error = MakeRef<error_code>();
  error->code = static_cast<int>(refusal.Code());
  error->desc = refusal.what();
  Reply reply;
  reply.Send(error);
  return reply.ToJson();
}

/// The realms open on the game day on which this server first ran, and keep that day in the data folder: what counts
/// from a realm's opening, as the seven-day carnival's days do, begins with the players who come to it.
DateTime RealmsOpening(const std::filesystem::path& data_dir) {
  const std::filesystem::path file = data_dir / kOpeningFile;
  if (std::ifstream in(file); in) {
    std::string text;
    if (std::getline(in, text)) {
      if (const auto opened = DateTime::TryParse(text)) return *opened;
    }
  }
  const DateTime opened = GameDay(Time::LocalNow());
  std::filesystem::create_directories(data_dir);
  std::ofstream(file, std::ios::trunc) << opened.ToString() << '\n';
  return opened;
}

}  // namespace

class PracticeServer::Service {
 public:
  explicit Service(const ServerOptions& options)
      : data_dir_(options.data_dir),
        limits_(options.limits),
        database_(options.data_dir / "server.db"),
        listener_(std::make_unique<Listener>(options.port, options.limits.listener)),
        content_(listener_->Port(), options.tables, RealmsOpening(options.data_dir)),
        chat_(*listener_) {
    content_.store_key = LoadStoreKey(data_dir_);
    RegisterAllFeatures(features_);
    features_.gm = options.gm;
    if (options.extend) options.extend(features_);
    listener_->Start({
        .on_start =
            [seed = options.seed] {
              if (seed) Random::Seed(*seed);
            },
        .on_call = [this](HttpCall call, Listener::Respond respond) { Answer(std::move(call), std::move(respond)); },
        .on_message =
            [this](Listener::SocketId socket, const std::string& text) {
              Transact([&](Request& request) { chat_.OnMessage(request, socket, text); });
            },
        .on_closed = [this](Listener::SocketId socket) { chat_.OnClosed(socket); },
        .on_heartbeat = [this] { chat_.OnHeartbeat(); },
    });
  }

  // Their threads must end before anything that the handlers use, the decoders' before the listener that they answer
  // through.
  ~Service() {
    decoders_.stop();
    decoders_.join();
    listener_.reset();
  }

  int Port() const { return listener_->Port(); }
  const std::string& Url() const { return content_.http_url; }

  /// Gives the reply's text. A request with a `number` that its session has sent before is answered as it was then.
  std::string Transact(const std::function<void(Request&)>& work, const std::string& number = "") {
    const std::scoped_lock lock(mutex_);
    std::string reply;
    std::optional<KeptReplies::Session> started;
    std::vector<int> ended;
    // The reply is kept in the same transaction: a refused request changed nothing, and is carried out if it comes
    // again.
    database_.InTransaction([&] {
      Request request(features_, content_, database_);
      request.AnswerRepeats(number);
      work(request);
      reply = request.Finish();
      if (request.StartedSession()) started = request.Session();
      ended = request.EndedCharacters();
    });
    // The earlier session has ended, and with it whatever its token opened.
    if (started) listener_->Post([this, session = *started] { chat_.OnSessionStarted(session); });
    for (const int character_id : ended) listener_->Post([this, character_id] { chat_.OnCharacterGone(character_id); });
    return reply;
  }

 private:
  /// Files and decoding, which may take a while, are dealt with beside the server's thread, so that one slow request
  /// holds up no other; the requests are carried out on it.
  void Answer(HttpCall call, Listener::Respond respond) {
    asio::post(decoders_, [this, call = std::move(call), respond = std::move(respond)] {
      // A fault costs its own call, never the server.
      if (!Guarded("Practice server", [&] { Prepare(call, respond); })) respond({.status = kFailed});
    });
  }

  void Prepare(const HttpCall& call, const Listener::Respond& respond) {
    if (!call.is_post) return respond(ServePackage(data_dir_ / "packages", call.path));
    if (!call.path.starts_with('/') || !call.path.ends_with(kScriptEnding)) return respond({kNotFound});
    if (call.path == "/BugReport.php") {
      return listener_->Post([this, form = FormOf(call), respond] { respond(FileBugReport(form)); });
    }
    if (call.path == "/Checkout.php") {
      return listener_->Post([this, form = FormOf(call), respond] { respond(CheckOut(form)); });
    }
    if (call.path == "/PayNotice.php") {
      return listener_->Post([this, form = FormOf(call), respond] { respond(PayNotice(form)); });
    }
    auto wire = std::make_shared<WireRequest>();
    try {
      *wire = Decode(call, limits_.expansion);
    } catch (const std::exception&) {
      wire->failure = std::current_exception();
    }
    listener_->Post([this, wire, respond] { respond(Serve(*wire)); });
  }

  /// Only from a player whom the server knows: by the character's token, or before entering one, the account's.
  HttpAnswer FileBugReport(const RequestParameters& form) {
    try {
      Transact([&](Request& request) {
        if (const int character_id = ParseInt(ValueOr(form, "character_id")); character_id != 0) {
          request.Authenticate(character_id, ValueOr(form, "access_token"));
        } else {
          AccountOf(request, ValueOr(form, "account_token"));
        }
      });
    } catch (const Refusal&) {
      return {kForbidden};
    }
    return server::FileBugReport(data_dir_ / "bug_reports", form);
  }

  /// The stand-in store: signs a checkout for the character whose token it is.
  HttpAnswer CheckOut(const RequestParameters& form) {
    std::string receipt;
    try {
      Transact([&](Request& request) {
        request.Authenticate(ParseInt(ValueOr(form, "character_id")), ValueOr(form, "access_token"));
        receipt = server::CheckOut(request, ParseInt(ValueOr(form, "iap_id")));
      });
    } catch (const Refusal&) {
      return {kForbidden};
    }
    return {.body = receipt};
  }

  /// The stand-in store's notice of a payment made through a publisher's SDK: its signed receipt grants the order,
  /// and the character's socket hears of it.
  HttpAnswer PayNotice(const RequestParameters& form) {
    server::PaidOrder paid;
    try {
      Transact([&](Request& request) { paid = server::GrantPaidOrder(request, ValueOr(form, "receipt")); });
    } catch (const Refusal&) {
      return {kForbidden};
    }
    if (paid.granted) chat_.Publish(paid.character_id, kPublishPayResult, paid.iap_id, paid.order);
    return {.body = "OK"};
  }

  HttpAnswer Serve(const WireRequest& wire) {
    std::string reply;
    try {
      if (wire.failure) std::rethrow_exception(wire.failure);
      reply = Transact([&](Request& request) { features_.Serve(request, wire.operation, wire.fields); },
                       ValueOr(wire.fields, "request_number"));
    } catch (const Refusal& refusal) {
      reply = ErrorReply(refusal);
    } catch (const std::exception& fault) {
      LogError("Practice server: {} failed: {}", wire.operation, fault.what());
      reply = ErrorReply(Refusal("The practice server failed; its log says why.", ErrorCode::Internal));
    }
    return {.body = ValueOr(wire.fields, "ignore_bz") == "1" ? reply : WireCodec::Compress(reply, wire.use_lzf)};
  }

  std::filesystem::path data_dir_;
  ServerLimits limits_;
  asio::thread_pool decoders_{kDecoders};
  std::mutex mutex_;
  Database database_;
  std::unique_ptr<Listener> listener_;
  ContentTables content_;
  Features features_;
  ChatHub chat_;
};

PracticeServer::PracticeServer(const ServerOptions& options) : service_(std::make_unique<Service>(options)) {}
PracticeServer::~PracticeServer() = default;

int PracticeServer::Port() const { return service_->Port(); }

const std::string& PracticeServer::Url() const { return service_->Url(); }

void PracticeServer::Edit(const std::function<void(Request&)>& work) { service_->Transact(work); }

}  // namespace tavu::server

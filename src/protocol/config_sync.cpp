/*
 * Brings the configuration tables up to date in steps that alternate between a worker and the main
 * thread: read the local pack, ask for the catalogue, download the tables whose digests differ,
 * then bind everything. The worker part reads, decodes and merges copies and writes the pack file;
 * the step it returns runs on the main thread, where the shared dictionary is changed, requests
 * are sent and tables are published. One run goes at a time and finishes through End, which also
 * starts the run that was asked for meanwhile. UpdatePrototype fetches the version record first
 * and starts a run when that succeeds.
 */
#include "protocol/config_sync.h"

#include <optional>

#include "data/data_manager.h"
#include "data/local_pack.h"
#include "data/wire/wire_codec.h"
#include "engine/core/dispatcher.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/text.h"
#include "net/http_manager.h"
#include "protocol/events.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "shell/notify_mgr.h"

namespace tavu::DataManager {
namespace {

constexpr std::string_view kCatalogue = "prototype_config";
constexpr std::string_view kCatalogueField = "dict_prototype_config";
constexpr std::string_view kMessagesField = "dict_message_config";
constexpr std::string_view kCatalogueFailed = "Get Prototype Config Failed";
constexpr std::string_view kDownloadFailed = "GetPrototypeStorage Failed";
/// A shorter answer to the catalogue request means "unchanged".
constexpr std::size_t kShortestCatalogueReply = 11;

/// The tables of a reply. Throws if it is no JSON object, or holds the server's refusal.
ConfigPack ReadTables(const std::string& text) {
  const JsonDocument reply(text);
  if (!reply.Root().IsObject()) throw JsonError("the reply is not an object");
  ConfigPack tables;
  for (const auto& [name, value] : reply.Root().Members()) {
    // A refusal throws, which discards the tables read so far. Code 0 is no refusal, and the loop
    // goes on with the other members.
    if (name == "error_code") {
      const Ref<error_code> error = RecordFromJson<error_code>(value.AsText());
      if (error->code != 0) throw std::runtime_error(fmt::format("error {}, {}", error->code, error->desc));
    } else if (const std::string field = getFieldName(name); !field.empty()) {
      tables.Set(field, value.AsText());
    }
  }
  return tables;
}

/// The tables whose text in the pack is not the one that its catalogue lists, as a request's filter.
std::string StaleTables(const ConfigPack& pack) {
  const std::string& catalogue = pack.Get(kCatalogueField).text;
  // Without a catalogue there is nothing to compare with, and the empty filter makes the caller go
  // straight on to binding.
  if (catalogue.empty()) return "";
  std::vector<std::string> stale;
  for (const Ref<Record>& entry : RecordsFromJson(catalogue, prototype_config::StaticType())) {
    const Ref<prototype_config> row = entry.As<prototype_config>();
    if (row->name == kCatalogue || row->name == "version_config") continue;
    // A table that the catalogue lists but the store has no slot for is not requested. Two stale
    // tables a and b give the filter "a|b".
    const StoreSlot* slot = PrototypeStorage::Instance().FindTable(row->name);
    if (slot && row->md5 != pack.Get(slot->Name()).digest) stale.push_back(row->name);
  }
  return Join(stale, "|");
}

/// Runs the steps of one synchronisation after another. Workers only ever see copies of the pack dictionary.
class Synchroniser {
 public:
  static Synchroniser& Instance() {
    static Synchroniser instance;
    return instance;
  }

  bool IsRunning() const { return running_; }

  void Start(bool boardcast) {
    if (running_) {
      // However many requests come in during a run, they become one further run, which broadcasts
      // if at least one of them asked for it: false and then true gives true.
      next_boardcast_ = next_boardcast_.value_or(false) || boardcast;
      return;
    }
    // Set before the first notice, so that a listener that asks for a synchronisation is queued
    // instead of starting a second run beside this one.
    running_ = true;
    boardcast_ = boardcast;
    Notice(0.01f);
    Dispatcher::Post([this] { Notice(0.1f); });
    OnWorker("Reading the configuration pack failed", [this]() -> Step {
      const ConfigPack pack = ReadPackFile();
      // The message table is prepared on the worker and bound before the first request goes out,
      // so that a failure of that request can already be shown as text.
      return [this, pack, bind_messages = PreparePrototype(pack, kMessagesField)] {
        s_fileDataDict() = pack;
        bind_messages();
        Notice(0.2f);
        // Sending the digest of the local catalogue lets the server answer with the short
        // "unchanged" reply.
        Protocol_prototype::GetPrototypeConfig(getConfigMD5(kCatalogue));
        OnReply([this] { compareAndRequest(); }, kCatalogueFailed);
      };
    });
  }

 private:
  /// What a worker leaves for the main thread.
  using Step = std::function<void()>;

  // An exception in the work becomes a step that calls Fail, so failures too are handled on the
  // main thread. The failure text is held as a view until then, so it must outlive the call, as
  // the literals and constants passed here do.
  void OnWorker(std::string_view failure, std::function<Step()> work) {
    Dispatcher::Compute(
        [this, failure, work = std::move(work)]() -> Step {
          try {
            return work();
          } catch (const std::exception& fault) {
            return [this, text = fmt::format("{}: {}", failure, fault.what())] { Fail(text); };
          }
        },
        [](const Step& step) { step(); });
  }

  /// Goes on after the request just made. A reply stage that throws runs neither callback, so any request that ends
  /// without success counts as a failure.
  void OnReply(Step next, std::string_view failure) {
    // Shared by the callback and the waiting routine. It is set only after `next` has returned, so
    // a step that throws counts as a failure.
    const auto succeeded = std::make_shared<bool>(false);
    ProtocolManager::SetHttpCallback([succeeded, next = std::move(next)] {
      next();
      *succeeded = true;
    });
    StartRoutine(FailUnless(succeeded, failure));
  }

  // While the request lives, its callback holds a second reference to the flag. Once the count
  // falls to 1 the request has let go, whether or not it ran the callback, and the flag tells
  // which. The pointer is taken by value so that the routine owns its own reference across frames.
  Routine FailUnless(std::shared_ptr<bool> succeeded, std::string_view failure) {
    while (succeeded.use_count() > 1) co_await NextFrame();
    if (!*succeeded) Fail(failure);
  }

  /// Takes the transport's last download, to be decoded on a worker.
  static std::function<std::string()> TakeReply() {
    HttpManager& transport = HttpManager::Instance();
    // The body and its format flag are taken when TakeReply is called, on the main thread, so a
    // later request cannot change them. Only the decompression is left for the worker.
    return [body = std::exchange(transport.compress_data, ""), is_plain = transport.ignore_bz] {
      return Trim(is_plain ? body : WireCodec::DeCompress(body));
    };
  }

  void compareAndRequest() {
    Notice(0.4f);
    OnWorker(kCatalogueFailed, [this, reply = TakeReply(), pack = s_fileDataDict()]() mutable -> Step {
      const std::string text = reply();
      // A reply of up to 10 characters gives an empty pack, so the merge below changes nothing.
      const ConfigPack received = text.size() < kShortestCatalogueReply ? ConfigPack() : ReadTables(text);
      pack.Merge(received);
      // Also under an unchanged catalogue: a damaged pack may have kept it and lost tables.
      const std::string filter = StaleTables(pack);
      // While tables are still to be downloaded the file is left alone; savePrototypeConfig then
      // writes catalogue and tables together. An unchanged catalogue with nothing stale needs no
      // write either.
      if (filter.empty() && !received.Tables().empty()) WritePackFile(pack);
      return [this, received, filter] {
        // Merged rather than replaced by the worker's pack, because the dictionary may have taken
        // in other tables since the copy was made.
        s_fileDataDict().Merge(received);
        if (filter.empty()) return InitPrototypeConfigDone();
        Protocol_prototype::GetPrototypeStorage(filter);
        OnReply([this] { savePrototypeConfig(); }, kDownloadFailed);
        Notice(0.6f);
      };
    });
  }

  void savePrototypeConfig() {
    OnWorker(kDownloadFailed, [this, reply = TakeReply(), pack = s_fileDataDict()]() mutable -> Step {
      // Throws on a refusal or on broken JSON, so the pack file is then left as it was.
      const ConfigPack received = ReadTables(reply());
      pack.Merge(received);
      WritePackFile(pack);
      return [this, received] {
        s_fileDataDict().Merge(received);
        InitPrototypeConfigDone();
      };
    });
  }

  void InitPrototypeConfigDone() {
    Notice(0.8f);
    OnWorker("Binding the configuration failed", [this, pack = s_fileDataDict()]() -> Step {
      // Every table is prepared before the first is published. One that cannot be read therefore
      // fails the run before this step has published any.
      std::vector<std::pair<std::string_view, Step>> bound;
      for (const StoreSlot& slot : PrototypeStorage::Instance().Slots()) {
        bound.emplace_back(slot.Name(), PreparePrototype(pack, slot.Name()));
      }
      return [this, pack, bound] {
        for (const auto& [field, publish] : bound) {
          // An ordinary reply may have brought a newer text meanwhile.
          if (pack.Get(field).digest == s_fileDataDict().Get(field).digest) publish();
        }
        Notice(1.0f);
        End(Events::ServerPrototypeCompleteProgress);
      };
    });
  }

  void Notice(float progress) const {
    // The notices are guarded so that a listener that throws cannot stop the run halfway.
    if (!boardcast_) return;
    Guarded("Synchronisation progress", [&] { NotifyMgr::Broadcast(Events::ServerPrototypeInitProgress, progress); });
  }

  void Fail(std::string_view reason) {
    LogError(reason);
    End(Events::ServerPrototypeInitFailed);
  }

  void End(const BusEvent<>& event) {
    // Cleared before the broadcast, so that a listener may start a new run at once. A queued
    // request then finds that run going and is queued behind it. The queue is emptied before
    // Start, or the same request would be served twice.
    running_ = false;
    if (boardcast_) Guarded(event.name, [&] { NotifyMgr::Broadcast(event); });
    if (const std::optional<bool> next = std::exchange(next_boardcast_, std::nullopt)) Start(*next);
  }

  bool running_ = false;
  bool boardcast_ = true;
  /// Set when another synchronisation was asked for during this one.
  std::optional<bool> next_boardcast_;
};

}  // namespace

void initPrototype(bool boardcast) { Synchroniser::Instance().Start(boardcast); }

bool IsSynchronising() { return Synchroniser::Instance().IsRunning(); }

void UpdatePrototype(std::function<void()> callback) {
  // Without a version record, baseUrl gives the build's entry address again instead of the server
  // address from the last reply.
  DataStorage::Instance().my_version_info = nullptr;
  // Has to come before AddListener, or the listener added below would go with the rest.
  NotifyMgr::Clear();
  NotifyMgr::AddListener(Events::ServerGetPrototypeEntry, [callback = std::move(callback)](int code) {
    if (const Ref<version_info> version = DataStorage::Instance().my_version_info) {
      LogInfo("Get version info. URL=" + version->server_url);
    }
    if (code != 0) {
      LogError("Get Prototype Entry Fail! error code {0}", code);
    } else {
      initPrototype(true);
    }
    // Runs after success and failure alike. On success the synchronisation has only been started
    // by then, so the callback cannot count on the new tables being bound.
    if (callback) callback();
  });
  Protocol_prototype::GetPrototypeEntry(Deployment::Current().appVersion, Deployment::Current().packageName + ".build");
}

}  // namespace tavu::DataManager

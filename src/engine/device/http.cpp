#include "engine/device/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/device/codecs.h"

namespace tavu {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kReadBufferSize = 512 * 1024;
/// The transport thread's longest sleep; a new or abandoned transfer wakes it at once.
constexpr int kIdleMilliseconds = 1000;

}  // namespace

class HttpRequest::Transfer {
 public:
  /// What all transfers share: the transport thread, which alone touches the multi handle and the easy handles that
  /// are in it, so that a body of many megabytes is received and gathered off the main thread. As when the main
  /// thread drove them, a transfer starts and is seen to end only when the main thread asks about one. Each transfer
  /// holds the pool, so it outlives them whatever the order at exit.
  struct Pool {
    Pool() {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      multi = curl_multi_init();
      thread = std::thread([this] { Run(); });
    }
    ~Pool() {
      {
        const std::scoped_lock lock(mutex);
        stopping = true;
      }
      curl_multi_wakeup(multi);
      thread.join();
      curl_multi_cleanup(multi);
    }

    static const std::shared_ptr<Pool>& Shared() {
      static const auto pool = std::make_shared<Pool>();
      return pool;
    }

    /// On the main thread: sends the transfers made since, and notes the ends that the transport has reached.
    void Advance() {
      if (!unsent.empty()) {
        {
          const std::scoped_lock lock(mutex);
          to_add.insert(to_add.end(), unsent.begin(), unsent.end());
        }
        unsent.clear();
        curl_multi_wakeup(multi);
      }
      for (Transfer* transfer : live) transfer->Observe();
    }

    /// Once it returns, the transport thread has let go of the transfer: none of its callbacks runs any more.
    void Remove(Transfer* transfer) {
      if (std::erase(unsent, transfer) > 0) return;
      std::unique_lock lock(mutex);
      if (std::erase(to_add, transfer) > 0 || std::ranges::count(running, transfer) == 0) return;
      transfer->abandoned_ = true;
      to_remove.push_back(transfer);
      curl_multi_wakeup(multi);
      changed.wait(lock, [&] { return std::ranges::count(running, transfer) == 0; });
      // Ended meanwhile, it is still listed, and its address may come back with a new transfer.
      std::erase(to_remove, transfer);
    }

    /// The main thread's: every transfer with a handle, and those not yet handed to the transport.
    std::vector<Transfer*> live;
    std::vector<Transfer*> unsent;
    /// The main thread's: transfers aborted or destroyed before they were seen to end.
    std::uint64_t given_up = 0;
    /// The main thread's, for transfers yet to be made.
    std::chrono::seconds stall_limit = kStallLimit;

    std::mutex mutex;
    /// Raised whenever transfers have been taken in, let go or finished.
    std::condition_variable changed;
    std::vector<Transfer*> to_add;
    std::vector<Transfer*> to_remove;
    std::vector<Transfer*> running;

   private:
    void Run() {
      std::unique_lock lock(mutex);
      while (!stopping) {
        // Only changes are told, so that a waiting main thread isn't woken for every piece of a body.
        const bool taken = !to_add.empty() || !to_remove.empty();
        for (Transfer* transfer : std::exchange(to_add, {})) {
          curl_multi_add_handle(multi, transfer->easy_);
          running.push_back(transfer);
        }
        for (Transfer* transfer : std::exchange(to_remove, {})) {
          if (std::erase(running, transfer) > 0) curl_multi_remove_handle(multi, transfer->easy_);
        }
        if (taken) changed.notify_all();
        lock.unlock();
        // The handles in the multi handle are only ever taken out by this thread, so the lock can wait.
        int count = 0;
        curl_multi_perform(multi, &count);
        lock.lock();
        bool ended = false;
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
          const auto owner = std::ranges::find(running, message->easy_handle, &Transfer::easy_);
          if (owner == running.end()) continue;
          Transfer* transfer = *owner;
          running.erase(owner);
          curl_multi_remove_handle(multi, transfer->easy_);
          transfer->OnEnded(message->data.result);
          ended = true;
        }
        if (ended) changed.notify_all();
        if (stopping || !to_add.empty() || !to_remove.empty()) continue;
        lock.unlock();
        curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
        lock.lock();
      }
    }

    CURLM* multi = nullptr;
    bool stopping = false;
    std::thread thread;
  };

  Transfer(const std::string& url, const std::optional<std::string>& form) {
    if (!IsWebAddress(url)) {
      done_ = true;
      error = "Not an http or https address: " + url;
      return;
    }
    easy_ = curl_easy_init();
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReadBufferSize);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(pool_->stall_limit.count()));
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, detail_.data());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (const std::string host = Url::Parse(url)->host; host == "127.0.0.1" || host == "localhost") {
      curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    }
    if (form) {
      // On a reused connection that dies libcurl would silently post a second time.
      curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
      curl_easy_setopt(easy_, CURLOPT_EXPECT_100_TIMEOUT_MS, 0L);
      curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    pool_->live.push_back(this);
    pool_->unsent.push_back(this);
  }

  ~Transfer() {
    if (easy_ == nullptr) return;
    if (!done_) ++pool_->given_up;
    pool_->Remove(this);
    std::erase(pool_->live, this);
    curl_easy_cleanup(easy_);
  }

  bool Poll() {
    if (!done_) pool_->Advance();
    return done_;
  }

  /// On the main thread.
  void Observe() {
    if (done_ || !finished_.load(std::memory_order_acquire)) return;
    done_ = true;
    error = std::move(failure_);
    body = std::move(incoming_);
  }

  float Progress() const {
    if (done_) return 1;
    const auto total = expected_.load(std::memory_order_relaxed);
    const auto size = received_.load(std::memory_order_relaxed);
    return total > 0 ? std::min(1.0F, static_cast<float>(size) / static_cast<float>(total)) : 0;
  }

  std::size_t Received() const { return done_ ? body.size() : received_.load(std::memory_order_relaxed); }

  void Abort() {
    if (done_) return;
    ++pool_->given_up;
    if (easy_ != nullptr) pool_->Remove(this);
    // Whatever the transport did meanwhile, the main thread saw it running.
    done_ = true;
    error = "Aborted";
    body = std::move(incoming_);
  }

  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::string error;
  std::string body;

 private:
  /// On the transport thread.
  static size_t OnData(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::string& body = transfer.incoming_;
    if (transfer.abandoned_ || body.size() + size > codecs::kDecodedLimit) return 0;
    // A body of many megabytes would otherwise be copied each time it outgrows its memory.
    if (body.empty()) {
      curl_off_t total = 0;
      curl_easy_getinfo(transfer.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      if (total > 0 && static_cast<size_t>(total) <= codecs::kDecodedLimit) body.reserve(static_cast<size_t>(total));
      transfer.expected_.store(total > 0 ? static_cast<std::size_t>(total) : 0, std::memory_order_relaxed);
    }
    body.append(data, size);
    transfer.received_.store(body.size(), std::memory_order_relaxed);
    return size;
  }

  /// On the transport thread, once the handle is out of the multi handle.
  void OnEnded(CURLcode result) {
    if (result != CURLE_OK) failure_ = detail_[0] != '\0' ? detail_.data() : curl_easy_strerror(result);
    finished_.store(true, std::memory_order_release);
  }

  std::shared_ptr<Pool> pool_ = Pool::Shared();
  CURL* easy_ = nullptr;
  /// The main thread's view.
  bool done_ = false;
  /// The transport thread's, handed over through `finished_`.
  std::array<char, CURL_ERROR_SIZE> detail_{};
  std::string incoming_;
  std::string failure_;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> abandoned_ = false;
  std::atomic<std::size_t> expected_ = 0;
  std::atomic<std::size_t> received_ = 0;
};

HttpRequest HttpRequest::Get(const std::string& url) {
  return HttpRequest(std::make_unique<Transfer>(url, std::nullopt));
}

HttpRequest HttpRequest::PostForm(const std::string& url, const FormFields& fields) {
  return HttpRequest(std::make_unique<Transfer>(url, EncodeForm(fields)));
}

HttpRequest::HttpRequest(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::IsDone() const { return transfer_->Poll(); }
float HttpRequest::Progress() const { return transfer_->Progress(); }
std::size_t HttpRequest::Received() const { return transfer_->Received(); }
const std::string& HttpRequest::Error() const { return transfer_->error; }
const std::string& HttpRequest::Body() const { return transfer_->body; }
std::string HttpRequest::TakeBody() { return std::move(transfer_->body); }
void HttpRequest::Abort() { transfer_->Abort(); }

void HttpRequest::WaitForAll(std::chrono::milliseconds patience) { WaitForAll(patience, {}); }

void HttpRequest::WaitForAll(std::chrono::milliseconds patience, const std::function<bool(std::size_t)>& enough) {
  Transfer::Pool& pool = *Transfer::Pool::Shared();
  pool.Advance();
  {
    // Woken only by a change, or when the first of those still awaited has had its patience; each millisecond too
    // where `enough` may change its mind meanwhile.
    std::unique_lock lock(pool.mutex);
    while (true) {
      const auto now = std::chrono::steady_clock::now();
      std::optional<std::chrono::steady_clock::time_point> until;
      for (const auto* list : {&pool.to_add, &pool.running}) {
        for (const Transfer* transfer : *list) {
          if (const auto end = transfer->started + patience; now < end) until = std::min(until.value_or(end), end);
        }
      }
      if ((enough && enough(pool.to_add.size() + pool.running.size())) || !until) break;
      pool.changed.wait_until(lock, enough ? std::min(*until, now + std::chrono::milliseconds(1)) : *until);
    }
  }
  pool.Advance();
}

std::uint64_t HttpRequest::GivenUp() { return Transfer::Pool::Shared()->given_up; }

void HttpRequest::SetStallLimit(std::chrono::seconds limit) { Transfer::Pool::Shared()->stall_limit = limit; }

}  // namespace tavu

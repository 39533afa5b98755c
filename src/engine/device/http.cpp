#include "engine/device/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/device/codecs.h"

namespace tavu {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kReadBufferSize = 512 * 1024;
constexpr long kStallSeconds = 60;
constexpr int kPollMilliseconds = 10;

}  // namespace

class HttpRequest::Transfer {
 public:
  /// What all transfers share. Each holds it, so it outlives them whatever the order at exit.
  struct Pool {
    Pool() {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      multi = curl_multi_init();
    }
    ~Pool() { curl_multi_cleanup(multi); }

    static const std::shared_ptr<Pool>& Shared() {
      static const auto pool = std::make_shared<Pool>();
      return pool;
    }

    void Advance() {
      int count = 0;
      curl_multi_perform(multi, &count);
      while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        const auto owner = std::ranges::find(running, message->easy_handle, &Transfer::easy_);
        if (owner != running.end()) (*owner)->OnEnded(message->data.result);
      }
    }

    CURLM* multi = nullptr;
    std::vector<Transfer*> running;
  };

  Transfer(const std::string& url, const std::optional<std::string>& form) {
    if (!IsWebAddress(url)) {
      Finish("Not an http or https address: " + url);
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
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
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
    curl_multi_add_handle(pool_->multi, easy_);
    pool_->running.push_back(this);
  }

  ~Transfer() { Finish(""); }

  bool Poll() {
    if (!done) pool_->Advance();
    return done;
  }

  float Progress() const {
    if (done) return 1;
    curl_off_t total = 0;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return total > 0 ? std::min(1.0F, static_cast<float>(body.size()) / total) : 0;
  }

  void Finish(std::string reason) {
    if (done) return;
    done = true;
    error = std::move(reason);
    if (easy_ == nullptr) return;
    std::erase(pool_->running, this);
    curl_multi_remove_handle(pool_->multi, easy_);
    curl_easy_cleanup(easy_);
  }

  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  bool done = false;
  std::string error;
  std::string body;

 private:
  static size_t OnData(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::string& body = transfer.body;
    if (body.size() + size > codecs::kDecodedLimit) return 0;
    // A body of many megabytes would otherwise be copied each time it outgrows its memory, all on the main thread.
    if (body.empty()) {
      curl_off_t total = 0;
      curl_easy_getinfo(transfer.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      if (total > 0 && static_cast<size_t>(total) <= codecs::kDecodedLimit) body.reserve(static_cast<size_t>(total));
    }
    body.append(data, size);
    return size;
  }

  void OnEnded(CURLcode result) {
    if (result == CURLE_OK) return Finish("");
    Finish(detail_[0] != '\0' ? detail_.data() : curl_easy_strerror(result));
  }

  std::shared_ptr<Pool> pool_ = Pool::Shared();
  CURL* easy_ = nullptr;
  std::array<char, CURL_ERROR_SIZE> detail_{};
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
const std::string& HttpRequest::Error() const { return transfer_->error; }
const std::string& HttpRequest::Body() const { return transfer_->body; }
std::string HttpRequest::TakeBody() { return std::move(transfer_->body); }
void HttpRequest::Abort() { transfer_->Finish("Aborted"); }

void HttpRequest::WaitForAll(std::chrono::milliseconds patience) {
  Transfer::Pool& pool = *Transfer::Pool::Shared();
  const auto awaited = [&](const Transfer* transfer) {
    return std::chrono::steady_clock::now() - transfer->started < patience;
  };
  for (pool.Advance(); std::ranges::any_of(pool.running, awaited); pool.Advance()) {
    curl_multi_poll(pool.multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

}  // namespace tavu

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/http.h"

namespace tavu {

/// A page shown over part of the screen. Destruction ends it.
class WebView {
 public:
  using Callback = std::function<void(const std::string&)>;
  struct Options {
    Callback on_message;  ///< From the page's scripts.
    Callback on_error;
    Callback on_loaded;  ///< Gets the address.
    std::string user_agent;
    bool transparent = false;
  };
  /// Screen pixels from each edge.
  struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  virtual ~WebView() = default;

  virtual void SetMargins(Margins margins) = 0;
  virtual void SetVisible(bool visible) = 0;
  /// An http or https address, or "file://" and a path inside the data folder.
  virtual void Load(const std::string& url) = 0;
  /// Once a frame; the callbacks run from here.
  virtual void Update() = 0;
};

/// The desktop's web view. It reduces the page to its text, which the owner shows inside
/// `CurrentMargins` together with a button that opens `Address` in the browser.
class TextWebView : public WebView {
 public:
  explicit TextWebView(Options options) : options_(std::move(options)) {}

  void SetMargins(Margins margins) override { margins_ = margins; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void Load(const std::string& url) override;
  void Update() override;

  Margins CurrentMargins() const { return margins_; }
  bool Visible() const { return visible_; }
  const std::string& Address() const { return address_; }
  const std::string& Text() const { return text_; }

 private:
  Options options_;
  Margins margins_;
  bool visible_ = false;
  bool loading_ = false;
  std::string address_;
  std::string text_;
  std::optional<HttpRequest> request_;
};

/// What a reader sees of an HTML page: no markup, scripts or styles, and a line to each block.
std::string PageText(std::string_view html);

}  // namespace tavu

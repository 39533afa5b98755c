#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/web_view.h"
#include "engine/gui/text.h"

namespace tavu {

/// A web view over the interface. On the desktop it shows the page's text and a button that opens it in the browser.
class WebViewObject : public Component {
 public:
  /// `url` is a web address or a page of the content. Destroying the result ends the view. It goes last in `layer`,
  /// the layer of the page that shows it.
  static Handle<SceneObject> Open(const std::string& url, WebView::Margins margins, SceneObject& layer);
  /// The device pixels that lie round a rectangle of the interface.
  static WebView::Margins MarginsAround(const gui::RectTransform& rect);
  /// Copies a page of the content, with its ".jpg" if it has one, to the data folder and gives the copy's address.
  /// Writes nothing for a page that is missing or a name that leads out of either folder.
  static std::optional<std::string> InstallPage(const std::string& page);

 private:
  void Load(const std::string& url, WebView::Margins margins);
  void Update() override;

  std::unique_ptr<TextWebView> view_;
  Handle<gui::Text> text_;
  bool failed_ = false;
};

}  // namespace tavu

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/web_view.h"
#include "engine/gui/text.h"

namespace tavu {

/// A web view over the interface. On the desktop it shows the page's text and a button that opens it in the browser,
/// on a sheet as tall as the page up to the placeholder's height. A placeholder that follows its content (in a window
/// with a `max-h`) is given the page's length, and the view follows it.
class WebViewObject : public Component {
 public:
  /// `url` is a web address or a page of the content, shown over `placeholder`. Destroying the result ends the view.
  /// It goes last in `layer`, the layer of the page that shows it.
  static Handle<SceneObject> Open(const std::string& url, const gui::RectTransform& placeholder, SceneObject& layer);
  /// The device pixels that lie round a rectangle of the interface.
  static WebView::Margins MarginsAround(const gui::RectTransform& rect);
  /// Copies a page of the content, with its ".jpg" if it has one, to the data folder and gives the copy's address.
  /// Writes nothing for a page that is missing or a name that leads out of either folder.
  static std::optional<std::string> InstallPage(const std::string& page);

 private:
  void Load(const std::string& url);
  void Place(WebView::Margins margins);
  void Update() override;
  /// Gives the placeholder the page's length and raises the sheet's lower edge to the end of the page, keeping its
  /// top where the placeholder's is.
  void FollowPage();

  Handle<const gui::RectTransform> placeholder_;
  std::unique_ptr<TextWebView> view_;
  Handle<gui::Text> text_;
  bool failed_ = false;
};

}  // namespace tavu

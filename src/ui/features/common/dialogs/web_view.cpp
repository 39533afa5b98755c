/*
 * Provides a closable dialog with a title and a web page. Opening it fills neither slot: the
 * opener does that by calling SetInfo through IWebViewPanel, and may call it again to change both.
 */
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"

namespace tavu {
namespace {

enum Event { CheckWebView = 1 };

/// A web page in a dialog.
class UIBinderWebView : public ClosableBinder, public IWebViewPanel {
  enum Slot { Txt_Title = 1, Con_Page = 2 };

 public:
  void SetInfo(const std::string& title, const std::string& url) override {
    onUpdateTxt(Txt_Title, title);
    onUpdateWebView(Con_Page, url);
  }
};

}  // namespace

void RegisterWebView(UIHandler& handlers) {
  handlers.Panel<UIBinderWebView>(UIPanelType::WebView).OnClose(CheckWebView);
}

}  // namespace tavu

/*
 * Shows a web address or a page of the content as scrolling text laid over a placeholder. Open
 * builds the object and calls Load, which creates the web view, places it and picks the address.
 * From then on Update copies the view's text, or a failure message, into the text element, and
 * FollowPage fits the sheet to its length. Margins in device pixels link the two sides: the web
 * view takes them as they are, and the sheet as anchors.
 */
#include "ui/framework/web_page.h"

#include "data/conditions/data_parser_helper.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/gui/button.h"
#include "engine/gui/layout.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/template.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_types.h"

namespace tavu {
namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 7_1_2 like Mac OS X) AppleWebKit/537.51.2 (KHTML, like Gecko) Version/7.0 "
    "Mobile/11D257 Safari/9537.53";

constexpr MessageId kCannotShow{20702};

Vec2 DeviceSize() { return Vec2(screen::DeviceWidth(), screen::DeviceHeight()); }

std::string EscapeBlanks(std::string_view address) { return Replace(address, " ", "%20"); }

// Gives nothing if either path is refused, the source can't be read or the copy can't be written.
// Both paths are checked before anything is read.
std::optional<files::Path> CopyToDataFolder(const std::string& name) {
  const auto source = files::SafeJoin(Assets::Root(), name);
  const auto copy = files::SafeJoin(files::DataFolder(), name);
  const auto bytes = source && copy ? files::Read(*source) : std::nullopt;
  return bytes && files::Write(*copy, *bytes) ? copy : std::nullopt;
}

}  // namespace

Handle<SceneObject> WebViewObject::Open(const std::string& url, const gui::RectTransform& placeholder,
                                        SceneObject& layer) {
  const Handle<SceneObject> object = Instantiate(gui::FindTemplate("WebViewObject"), &layer);
  const Handle<WebViewObject> view = object->AddComponent<WebViewObject>();
  // Load measures the placeholder, so it has to be set first.
  view->placeholder_ = &placeholder;
  view->Load(url);
  return object;
}

WebView::Margins WebViewObject::MarginsAround(const gui::RectTransform& rect) {
  // Measured in the view's own space, which an opening animation doesn't scale.
  Vec2 centre = rect.LocalRect().Center();
  const SceneObject* object = &rect.Object();
  for (; object->Parent(); object = object->Parent().Get()) centre += Vec2(object->GetTransform().LocalPosition());
  // One scale, taken from the width, serves both axes. On a 1080 by 1920 device with a root 540
  // wide it is 2; a 400 by 300 rectangle centred at (0, 100) then gives low (140, 860) and high
  // (140, 460).
  const float pixelsPerUnit = DeviceSize().x / gui::RectTransform::Of(*object)->Width();
  const Vec2 low = DeviceSize() / 2.0f + (centre - rect.Size() / 2.0f) * pixelsPerUnit;
  const Vec2 high = DeviceSize() - low - rect.Size() * pixelsPerUnit;
  return {static_cast<int>(low.x), static_cast<int>(high.y), static_cast<int>(high.x), static_cast<int>(low.y)};
}

std::optional<std::string> WebViewObject::InstallPage(const std::string& page) {
  if (!page.ends_with(".html")) return std::nullopt;
  const std::optional<files::Path> copy = CopyToDataFolder(page);
  if (!copy) return std::nullopt;
  // The picture is optional, so the result of this copy is ignored.
  CopyToDataFolder(Replace(page, ".html", ".jpg"));
  return "file://" + EscapeBlanks(copy->string());
}

void WebViewObject::Load(const std::string& url) {
  view_ = std::make_unique<TextWebView>(
      WebView::Options{.on_message = [](const std::string& message) { LogInfo("CallFromJS[{0}]", message); },
                       .on_error =
                           [this](const std::string& message) {
                             LogInfo("CallOnError[{0}]", message);
                             // Stays set for the life of the component, so Update goes on showing
                             // the message whatever text arrives later.
                             failed_ = true;
                           },
                       .on_loaded = [](const std::string& message) { LogInfo("CallOnLoaded[{0}]", message); },
                       .user_agent = kUserAgent});
  Place(MarginsAround(*placeholder_));
  view_->SetVisible(true);
  text_ = Object().FindInTree("Page")->GetComponent<gui::Text>();

  const bool isWeb = url.starts_with("http");
  const Handle<SceneObject> browse = Object().FindInTree("Btn_Browser");
  browse->SetActive(isWeb);
  browse->GetComponent<gui::Button>()->on_click.Add(this, [this] { platform::OpenUrl(view_->Address()); });

  if (const std::optional<std::string> address = isWeb ? EscapeBlanks(url) : InstallPage(url)) {
    view_->Load(*address);
  } else {
    UILogWarning("there is no page " + url);
    failed_ = true;
  }
}

void WebViewObject::Place(WebView::Margins margins) {
  view_->SetMargins(margins);
  // Turns pixels into fractions of the screen: at a height of 1920, a bottom margin of 860 gives
  // 0.448 and a top margin of 460 gives 1 - 0.240 = 0.760.
  GetComponent<gui::RectTransform>()->SetAnchors(Vec2(margins.left, margins.bottom) / DeviceSize(),
                                                 Vec2(1) - Vec2(margins.right, margins.top) / DeviceSize());
}

void WebViewObject::Update() {
  view_->Update();
  // A blank page would look like one still loading.
  const std::string shown = failed_ ? DataParserHelper::getMessage(kCannotShow) : view_->Text();
  if (text_->GetText() == shown) return;
  text_->SetText(shown);
  // FollowPage adds this height to the page's length, so it is set before the call.
  text_->GetRect().SetHeight(text_->PreferredHeight());
  FollowPage();
}

void WebViewObject::FollowPage() {
  gui::RectTransform& sheet = *GetComponent<gui::RectTransform>();
  const Vec2 low = sheet.OffsetMin(), high = sheet.OffsetMax();
  // Puts the lower edge back on its anchor, so that the height measured next is the full one and
  // not what an earlier text left.
  sheet.SetOffsets(Vec2(low.x, 0), high);
  // What lies round the text, and the button under it when it shows, stays whatever the page's length.
  float page = sheet.Height() - gui::RectTransform::Of(GetComponentInChildren<gui::ScrollView>()->Object())->Height();
  const Handle<SceneObject> browse = Object().FindInTree("Btn_Browser");
  if (browse->ActiveSelf()) page += gui::RectTransform::Of(*browse)->Height();
  page += text_->GetRect().Height();
  // A new placing has to come before the last line, which reads the sheet's height again.
  if (placeholder_ && gui::TemplateLayout::SetContentLength(*placeholder_, 1, page)) {
    Place(MarginsAround(*placeholder_));
  }
  // A sheet 600 high with a page of 290 has its lower edge raised by 310; a page of 990 gives 0,
  // and the sheet keeps its full height.
  sheet.SetOffsets(Vec2(low.x, std::max(sheet.Height() - page, 0.0f)), high);
}

}  // namespace tavu

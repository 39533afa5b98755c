#include <string>

#include "data/conditions/data_parser_helper.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Input_Field = 1, Txt_PlaceHolder = 2, Btn_Submmit = 3 };
// The window's own close button: on a phone with no back key, the dimmed screen around it is no visible way out.
enum Event { Submmit_FeedBack = 1, InputTxt_FeedBack = 2, Close_FeedBack = 3 };

constexpr MessageId kSend{10092};
constexpr MessageId kHint{10093};
constexpr MessageId kThanks{10094};

/// A free text for the game's customer service. The text stays in the input until it has been received.
class UIBinderFeedBack final : public ClosableBinder {
 public:
  void OnStart() override {
    // It covers the settings' window whole, round which the screen is dimmed already: once is enough.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateName(Btn_Submmit, kSend);
    onUpdateTxt(Txt_PlaceHolder, kHint);
  }

  void SetTxt(const std::string& text) { message_ = text; }

  void Submmit() {
    if (!message_.empty()) Protocol_utility::CustomerFeedback(message_);
  }

  void ShowFeedResult() {
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kThanks), UIHub::ConfirmButton(), UIHub::OnConfirm([] {
                                    for (const auto& panel : UIHub::GetBinders<UIBinderFeedBack>(UIPanelType::FeedBack))
                                      panel->Close();
                                  }));
  }

 private:
  std::string message_;
};

}  // namespace

void RegisterFeedBack(UIHandler& handlers) {
  handlers.Panel<UIBinderFeedBack>(UIPanelType::FeedBack)
      .On(Submmit_FeedBack, &UIBinderFeedBack::Submmit)
      .On(InputTxt_FeedBack, &UIBinderFeedBack::SetTxt)
      .OnClose(Close_FeedBack)
      .OnSuccess(Events::ServerCustomerFeedback, &UIBinderFeedBack::ShowFeedResult);
}

}  // namespace tavu

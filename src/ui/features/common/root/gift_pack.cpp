/*
 * Shows the gift code panel and sends the typed code to the server. Text events fill `giftCode_`
 * and the button's event reads it, so what goes out is the text of the last finished edit.
 */
#include "game/actors/audio/audio_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot { Txt_InputTip = 1, Txt_Tip = 2, Btn_Get = 4, Txt_Title = 5 };
enum Event { OnClose_GiftPack = 1, OnGet_GiftPack = 2, OnInputTextChanged_GiftPack = 3 };

constexpr MessageId kTitle{13081};
constexpr MessageId kInputTip{4204};
constexpr MessageId kTip{4205};
constexpr MessageId kRedeem{4206};
constexpr MessageId kNoCode{4207};

class UIBinderGiftPack : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_InputTip, kInputTip);
    onUpdateTxt(Txt_Tip, kTip);
    onUpdateName(Btn_Get, kRedeem);
  }

  // Text that arrives in the middle of an edit is dropped. An edit that ends empty replaces the
  // stored code too, so the button then answers with the tip.
  void SetGiftPackNumber(const std::string& code, bool editingEnded) {
    if (editingEnded) giftCode_ = code;
  }

  void OnGetGiftByNumber() {
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, !giftCode_.empty());
    // An empty code ends here, and no request goes out.
    if (giftCode_.empty()) return ShowTip(kNoCode);
    Protocol_activity::GiftCodeExchange(giftCode_);
  }

 private:
  std::string giftCode_;
};

}  // namespace

void RegisterGiftPack(UIHandler& handlers) {
  handlers.Panel<UIBinderGiftPack>(UIPanelType::GiftPack)
      .OnClose(OnClose_GiftPack)
      .On(OnGet_GiftPack, &UIBinderGiftPack::OnGetGiftByNumber)
      .On(OnInputTextChanged_GiftPack, &UIBinderGiftPack::SetGiftPackNumber);
}

}  // namespace tavu

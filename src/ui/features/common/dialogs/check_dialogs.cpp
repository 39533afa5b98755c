// The dialogs that ask and are answered: CheckDialog, CheckDialog_Notify, CheckCostDialog, CheckDialog_Warning,
// CheckDialog_OneBtn and CheckDialog_Shop.
#include "data/conditions/message_ids.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"

namespace tavu {
namespace {

using enum UIEnum_CheckDlgBtnType;

// Each dialog's buttons raise 1 (confirm), 2 (cancel) and 3 (close).
enum Event {
  // The numbers repeat because each dialog registers its events on its own panel.
  OnConfirmCheckDialog = 1,
  OnCancelCheckDialog = 2,
  OnCloseCheckDialog = 3,
  OnConfirmCheckDialog_Notify = 1,
  OnCancelCheckDialog_Notify = 2,
  OnCloseCheckDialog_Notify = 3,
  OnConfirmCheckCostDialog = 1,
  OnCancelCheckCostDialog = 2,
  OnCloseCheckCostDialog = 3,
  // In this dialog and the next, 2 is the close button, and RegisterCheckDialogs has it answer
  // Cancel.
  OnConfirmCheckDialog_Warning = 1,
  OnCloseCheckDialog_Warning = 2,
  OnConfirmCheckDialog_OneBtn = 1,
  OnCloseCheckDialog_OneBtn = 2,
  OnConfirmCheckDialog_Shop = 1,
};
// AnsweredDialog::OnStart sets this title; the one-button dialog overrides OnStart and takes its
// title from SetInfo.
constexpr MessageId kTitle{13014};

/// A dialog that closes when answered and only then tells its opener, who may open another.
class AnsweredDialog : public UIBinder {
 public:
  explicit AnsweredDialog(int titleSlot) : titleSlot_(titleSlot) {}

  void OnStart() override { onUpdateTxt(titleSlot_, kTitle); }

  void Answer(UIEnum_CheckDlgBtnType buttonPressed) {
    // The callback moves into a local before Close, so the call below needs nothing from the
    // closed dialog. A second press finds onBtnEvent_ empty and tells nobody.
    const DialogResponse respond = std::exchange(onBtnEvent_, {});
    Close();
    // An opener that wants no answer may pass an empty callback.
    if (respond) respond(buttonPressed);
  }

 protected:
  /// Shows the buttons that have a caption, and centres a lone one.
  void SetButtons(int confirmSlot, int cancelSlot, const DialogButtons& captions) const {
    // With captions for both, the buttons keep the template's places. With only a Cancel caption,
    // the confirm button is hidden and the cancel button moves to x = 0 at the confirm button's
    // height. With no captions, both are hidden.
    for (const auto& [button, slot] : {std::pair(Confirm, confirmSlot), std::pair(Cancel, cancelSlot)}) {
      onUpdateState_ShowOrHide(slot, captions.contains(button));
      if (!captions.contains(button)) continue;
      onUpdateName(slot, captions.at(button));
      if (captions.size() > 1) continue;
      // The height comes from the confirm button even when the lone button is Cancel, and from
      // loneButtonHeight_ if the template has no such button.
      const Handle<gui::RectTransform> confirm = GetRect(confirmSlot);
      onUpdatePos(slot, {0, confirm ? confirm->AnchoredPosition().y : loneButtonHeight_});
    }
  }

  // Without a Confirm caption the button keeps the template's own text. A Cancel caption is
  // ignored.
  void SetConfirmCaption(int slot, const DialogButtons& captions) const {
    if (captions.contains(Confirm)) onUpdateName(slot, captions.at(Confirm));
  }

  // Empty until SetInfo fills it, and empty again once the dialog is answered.
  DialogResponse onBtnEvent_;
  /// For a template without a confirm button.
  float loneButtonHeight_ = 88;

 private:
  int titleSlot_;
};

/// A text over up to two buttons.
class QuestionDialog : public AnsweredDialog, public ICheckDialog {
 public:
  // Slot numbers differ between templates, so each subclass passes its own set and shares the rest
  // of the code.
  struct Slots {
    int title, text, confirm, cancel;
  };
  explicit QuestionDialog(Slots slots) : AnsweredDialog(slots.title), slots_(slots) {}

  void SetInfo(const std::string& des, const DialogButtons& captions, DialogResponse respond) override {
    onUpdateTxt(slots_.text, des);
    SetButtons(slots_.confirm, slots_.cancel, captions);
    onBtnEvent_ = std::move(respond);
  }

 private:
  Slots slots_;
};

class UIBinderCheckDialog : public QuestionDialog {
 public:
  UIBinderCheckDialog() : QuestionDialog({.title = 5, .text = 1, .confirm = 3, .cancel = 4}) {}
};

class UIBinderCheckDialog_Notify : public QuestionDialog {
 public:
  UIBinderCheckDialog_Notify() : QuestionDialog({.title = 4, .text = 3, .confirm = 1, .cancel = 2}) {}
};

class UIBinderCheckCostDialog : public AnsweredDialog, public ICheckCostDialog {
  enum Slot {
    Btn_Confirm = 2,
    Btn_Cancel = 3,
    Txt_CostTitle = 4,
    Img_Cost = 5,
    Txt_Cost = 6,
    Txt_Des = 7,
    Txt_Title = 8
  };

 public:
  // Replaces the height that AnsweredDialog gives a lone button when the template lacks a confirm
  // button.
  UIBinderCheckCostDialog() : AnsweredDialog(Txt_Title) { loneButtonHeight_ = 73.5f; }

  // Here the callback comes before the captions, the other way round from ICheckDialog::SetInfo.
  void SetInfo(const std::string& costTitle, const std::string& costIcon, int cost, const std::string& des,
               DialogResponse respond, const DialogButtons& captions) override {
    onUpdateTxt(Txt_CostTitle, costTitle);
    onUpdateImg(Img_Cost, costIcon);
    onUpdateTxt(Txt_Cost, cost);
    onUpdateTxt(Txt_Des, des);
    SetButtons(Btn_Confirm, Btn_Cancel, captions);
    onBtnEvent_ = std::move(respond);
  }
};

class UIBinderCheckDialog_Warning : public AnsweredDialog, public ICheckDialog {
  enum Slot { Btn_Confirm = 1, Txt_Des = 2, Txt_Title = 3 };

 public:
  UIBinderCheckDialog_Warning() : AnsweredDialog(Txt_Title) {}

  void SetInfo(const std::string& des, const DialogButtons& captions, DialogResponse respond) override {
    onUpdateTxt(Txt_Des, des);
    // The template has one captioned button. Its close button needs no caption and answers Cancel.
    SetConfirmCaption(Btn_Confirm, captions);
    onBtnEvent_ = std::move(respond);
  }
};

/// Says what a payment has brought: diamonds, or one of the two VIP cards.
class UIBinderCheckDialog_Shop : public AnsweredDialog, public ICheckDialogShop {
  enum Slot {
    Txt_Reward = 1,
    Txt_Amount = 2,
    Txt_FirstReward = 3,
    Btn_Confirm = 4,
    Con_Diamonds = 5,
    Con_Card = 6,
    Txt_CardReward = 7,
    Txt_CardAmount = 8,
    Img_Card = 9,
    Txt_Title = 10,
  };
  // SetInfo gets the mode as an int: 0 is Diamonds, 1 is VipCard and 2 is SuperVipCard. With
  // another number both layouts stay hidden.
  enum Mode { Diamonds, VipCard, SuperVipCard };
  static constexpr int kCardSound = 900022;

 public:
  UIBinderCheckDialog_Shop() : AnsweredDialog(Txt_Title) {}

  void SetInfo(const std::string& rewardTitle, const std::string& cost, const std::string& firstRewardDes, int mode,
               const DialogButtons& captions, DialogResponse respond) override {
    // The reward and the amount are written into both layouts, and the mode then decides which one
    // is seen. Mode 2, for example, hides Con_Diamonds, shows Con_Card with the second card
    // picture and plays the card sound.
    for (const Slot slot : {Txt_Reward, Txt_CardReward}) onUpdateTxt(slot, rewardTitle);
    for (const Slot slot : {Txt_Amount, Txt_CardAmount}) onUpdateTxt(slot, cost);
    onUpdateTxt(Txt_FirstReward, firstRewardDes);
    // Without a first reward the line is hidden, so it leaves no stale text.
    onUpdateState_ShowOrHide(Txt_FirstReward, !firstRewardDes.empty());
    SetConfirmCaption(Btn_Confirm, captions);
    onBtnEvent_ = std::move(respond);

    const bool isCard = mode == VipCard || mode == SuperVipCard;
    onUpdateState_ShowOrHide(Con_Diamonds, mode == Diamonds);
    onUpdateState_ShowOrHide(Con_Card, isCard);
    if (!isCard) return;
    // Only the two card modes get this far, so a mode other than VipCard is SuperVipCard.
    onUpdateImg(Img_Card, mode == VipCard ? "UI_Icon_Vip_L2" : "UI_Icon_SVip_L2");
    AudioManager::Instance().PlayUISE(kCardSound);
  }
};

/// Shows a text or an item.
class UIBinderCheckDialog_OneBtn : public AnsweredDialog, public ICheckDialogOneBtn {
  enum Slot { Txt_Title = 1, Txt_Confirm = 2, Txt_Des = 3, Son_Item = 4, Txt_NoExtraStats = 5 };

 public:
  UIBinderCheckDialog_OneBtn() : AnsweredDialog(Txt_Title) {}

  /// The title is the opener's.
  void OnStart() override {}

  void SetInfo(const std::string& title, const AnyValue& obj, std::function<void()> onConfirm,
               std::function<void()> onCancel, const std::string& btnConfirmName) override {
    onUpdateTxt(Txt_Title, title);
    // An empty name falls back to the caption that the standard confirm button has.
    onUpdateTxt(Txt_Confirm, btnConfirmName.empty() ? UIHub::ConfirmButton().at(Confirm) : btnConfirmName);

    const Ref<Equipment> equipment = obj.Object<Equipment>();
    onUpdateTxt(Txt_NoExtraStats, Messages::kNoBonusStats);
    // The note appears only for equipment whose extra attribute text is empty. For a string or
    // another kind of item the reference is null and the note is hidden.
    onUpdateState_ShowOrHide(Txt_NoExtraStats, equipment && equipment->ExtraAttributeString().empty());

    const Ref<std::string> text = obj.Object<std::string>();
    onUpdateState_ShowOrHide(Txt_Des, static_cast<bool>(text));
    // Exactly one of the two is shown: a string goes to the text, and whatever else obj holds goes
    // to the child cell.
    onUpdateState_ShowOrHide(Son_Item, !text);
    if (text) {
      onUpdateTxt(Txt_Des, *text);
    } else {
      onUpdateSonItem(Son_Item, obj);
    }

    // Folds the opener's two callbacks into the single answer that AnsweredDialog gives. They are
    // captured by value, since the parameters end with this call and the answer comes later.
    onBtnEvent_ = [onConfirm, onCancel](UIEnum_CheckDlgBtnType button) {
      // A button other than Confirm counts as a cancel. An empty callback is passed over.
      if (const auto& action = button == Confirm ? onConfirm : onCancel) action();
    };
  }
};

// Ties the two events that most dialogs here share to Answer, and returns the registration so that
// the caller can chain a third event to it.
template <class Dialog>
PanelRegistration<Dialog> RegisterAnswers(UIHandler& handlers, UIPanelType type, Event confirm, Event cancel) {
  return handlers.Panel<Dialog>(type).On(confirm, &Dialog::Answer, Confirm).On(cancel, &Dialog::Answer, Cancel);
}

}  // namespace

void RegisterCheckDialogs(UIHandler& handlers) {
  // The close button answers Cancel, so the opener hears of it just as if the cancel button had
  // been pressed.
  RegisterAnswers<UIBinderCheckDialog>(handlers, UIPanelType::CheckDialog, OnConfirmCheckDialog, OnCancelCheckDialog)
      .On(OnCloseCheckDialog, &AnsweredDialog::Answer, Cancel);
  RegisterAnswers<UIBinderCheckDialog_Notify>(handlers, UIPanelType::CheckDialog_Notify, OnConfirmCheckDialog_Notify,
                                              OnCancelCheckDialog_Notify)
      .On(OnCloseCheckDialog_Notify, &AnsweredDialog::Answer, Cancel);
  // This close button goes to Close and not to Answer, so the opener's callback isn't called. Only
  // the confirm and cancel buttons give it an answer.
  RegisterAnswers<UIBinderCheckCostDialog>(handlers, UIPanelType::CheckCostDialog, OnConfirmCheckCostDialog,
                                           OnCancelCheckCostDialog)
      .On(OnCloseCheckCostDialog, &UIBinder::Close);
  RegisterAnswers<UIBinderCheckDialog_Warning>(handlers, UIPanelType::CheckDialog_Warning, OnConfirmCheckDialog_Warning,
                                               OnCloseCheckDialog_Warning);
  RegisterAnswers<UIBinderCheckDialog_OneBtn>(handlers, UIPanelType::CheckDialog_OneBtn, OnConfirmCheckDialog_OneBtn,
                                              OnCloseCheckDialog_OneBtn);
  // This dialog registers a single button, so Confirm is the only answer its opener can get.
  handlers.Panel<UIBinderCheckDialog_Shop>(UIPanelType::CheckDialog_Shop)
      .On(OnConfirmCheckDialog_Shop, &AnsweredDialog::Answer, Confirm);
}

}  // namespace tavu

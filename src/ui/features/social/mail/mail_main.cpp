// MailMain, the mailbox with its personal mail and notices, with its cells ItemMail, ItemSystem and ItemMailAward,
// and the notices shown at start-up.
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/mail.h"
#include "game/player/player_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/social/mail_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/features/common/helpers/feature_hooks.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows the player's mail and notices in two tabs, and puts the start-up notices on screen.
// SelectTab is the centre: it rebuilds both lists from MailManager, shows one of them, and is run
// again through UpdateAllMail when new mail or a new notice arrives. The cells draw one entry and
// send the player's requests for it. New-markers are registered under text keys while a panel or
// cell lives and are taken off when it ends or gets other data. Leaving a tab or closing the
// mailbox reports what was read. Detail panels get their content through TD entries set just
// before they load.
enum MailMainSlot {
  Txt_MailCount = 1,
  Tab_Menus = 2,
  Img_MailNew = 3,
  Img_SystemNew = 4,
  Con_Mail = 5,
  Con_SysMail = 6,
  List_Mail = 7,
  List_SysMail = 8,
  Txt_ReceiveAll = 9,
  Txt_NewMailCount = 10,
  Txt_NewSystemMailCount = 11,
  Txt_MailName = 12,
  Txt_NotifyName = 13,
  Con_NoMail = 14,
  Txt_NoMail = 15,
  Con_NoSystem = 16,
  Txt_NoSystem = 17,
  Txt_Title = 18,
};
enum MailMainEvent { Close_MailMain = 1, SelectTab_MailMain = 2, ReceiveAll_MailMain = 3 };

enum ItemMailSlot {
  Img_Icon = 1,
  Img_IconGift = 2,
  Txt_MailTitle = 3,
  Txt_Date = 4,
  Txt_Content = 5,
  Btn_Receive = 6,
  Btn_Delete = 7,
  Lst_Awards = 8,
  Img_New = 9,
};
enum ItemMailEvent { onReceive_MailItem = 1, onDelete_MailItem = 2 };

enum ItemSystemSlot { Txt_NoticeTitle = 1, Txt_NoticeContent = 2, Btn_Detail = 3, Img_NoticeNew = 4 };
enum ItemSystemEvent { onDetail_ItemSystem = 1 };

enum ItemMailAwardSlot { Img_AwardIcon = 1, Txt_Num = 2, Img_Frame = 3, Img_NumBG = 4, Img_IconOverlay = 5 };
enum ItemMailAwardEvent { ShowDetail_ItemMailAward = 1 };

constexpr MessageId kMailCount{4687};
constexpr MessageId kMailTab{4689};
constexpr MessageId kNoticeTab{4690};
constexpr MessageId kNoMail{10023};
constexpr MessageId kNoNotice{10024};
constexpr MessageId kMailboxTitle{13080};
constexpr MessageId kReceive{4324};
constexpr MessageId kDelete{4325};

constexpr std::string_view kNoPage = "0";
constexpr int kMailTip = 1;
constexpr int kNoticeTip = 2;
// ReceiveAll sends this in the place where a mail cell sends its own mail's Id.
constexpr int kEveryMail = 0;

using Notices = std::vector<Ref<SystemNotice>>;
using Mails = std::vector<Ref<MailItem>>;

Ref<MailCollection> Collection(MailType type) {
  // Without a player the mail manager is not touched. Callers take the null as no mail: the lists
  // come out empty and ShowSysMail returns.
  return PlayerManager::Instance() ? MailManager::Instance().GetMails(type) : nullptr;
}

// Ties a marker key to one slot of one panel instance. Unmark needs the same four arguments to
// undo it; here counts is true for the text slots that show a number and false for the image
// slots.
void Mark(const std::string& key, int insID, int slot, bool counts) {
  UIFeatureNew::Instance().Add(key, insID, slot, counts);
}

void Unmark(const std::string& key, int insID, int slot, bool counts) {
  UIFeatureNew::Instance().Remove(key, insID, slot, counts);
}

/// A text that holds something: neither empty nor the tables' "0".
bool Given(const std::string& text) { return !text.empty() && text != kNoPage; }

class UIBinderMailMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kMailboxTitle);
    onUpdateTxt(Txt_ReceiveAll, Messages::kCollectAll);
    // Nothing has been looked at yet. SelectTab raises these flags, and they stay up until the
    // next start.
    haveReadMail_ = false;
    haveReadSystemMail_ = false;
    Mark(newMailKey_, insID, Img_MailNew, false);
    Mark(newMailKey_, insID, Txt_NewMailCount, true);
    Mark(newSystemMailKey_, insID, Img_SystemNew, false);
    Mark(newSystemMailKey_, insID, Txt_NewSystemMailCount, true);
    onUpdateGroupNames(Tab_Menus, {DataParserHelper::getMessage(kMailTab), DataParserHelper::getMessage(kNoticeTab)});
    onUpdateTxt(Txt_MailName, kMailTab);
    onUpdateTxt(Txt_NotifyName, kNoticeTab);
    onUpdateTxt(Txt_NoMail, kNoMail);
    onUpdateTxt(Txt_NoSystem, kNoNotice);
    if (PlayerManager::Instance()) onUpdateGroupIdx(Tab_Menus, 0);
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    // Undoes the four Mark calls of OnStart one by one, with the same keys, slots and counts
    // values.
    Unmark(newMailKey_, insID, Img_MailNew, false);
    Unmark(newMailKey_, insID, Txt_NewMailCount, true);
    Unmark(newSystemMailKey_, insID, Img_SystemNew, false);
    Unmark(newSystemMailKey_, insID, Txt_NewSystemMailCount, true);
    // The tab open at closing has not been left through SelectTab, so its read report is sent from
    // here. A tab that was not opened has its flag down and sends nothing.
    CheckReadSystemMail();
    CheckReadMail();
  }

  // Each list is shown or hidden once: one hidden under a player's press loses the tap, and a new mail draws the tab
  // again.
  void SelectTab(int index) {
    // Both lists are rebuilt whichever tab is chosen: the mail count and the two empty-list hints
    // stay current, and ReceiveAll can test mailList_ while the notices are showing.
    UpdateMailList();
    UpdateSystemMailList();
    // Kept so that UpdateAllMail can redraw the same tab, and new mail does not move the player to
    // another one.
    mode_ = index;
    onUpdateState(Con_Mail, index == 0 ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Con_SysMail, index == 1 ? UIStateType::Show : UIStateType::Hide);
    if (index == 1) {
      haveReadSystemMail_ = true;
      // Opening one tab means leaving the other, so the other's report goes out now. Going from
      // mail to notices sends the mail report if mail was opened and its marker still counts above
      // 0; the notices wait until they are left in turn.
      CheckReadMail();
      onUpdateLst(List_SysMail, sysMailList_);
    } else if (index == 0) {
      haveReadMail_ = true;
      CheckReadSystemMail();
      onUpdateLst(List_Mail, mailList_);
    }
  }

  void UpdateAllMail() { SelectTab(mode_); }

  void ReceiveAll() {
    AudioManager& audio = AudioManager::Instance();
    // Set before either outcome, so that the refuse or collect sound chosen below is heard in
    // place of the usual button sound.
    audio.Skip_Default_Button_Sound = true;
    // With no mail there is nothing to collect, so no request is sent and the refuse sound plays.
    if (mailList_.empty()) {
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    Protocol_utility::OpenEmail(kEveryMail);
    audio.PlayUISE(UISound::kCollect);
  }

 private:
  void UpdateMailList() {
    mailList_.clear();
    if (const Ref<MailCollection> mails = Collection(MailType::Normal)) {
      // Walks the collection backwards, so the entry stored last stands first in the list.
      mailList_.assign(mails->Mails().rbegin(), mails->Mails().rend());
    }
    onUpdateState_ShowOrHide(Con_NoMail, mailList_.empty());
    // The message holds the placeholder %num%; with three mails it becomes 3, and without a player
    // it becomes 0.
    onUpdateTxt(Txt_MailCount,
                Replace(DataParserHelper::getMessage(kMailCount), "%num%", ToText(static_cast<int>(mailList_.size()))));
  }

  void UpdateSystemMailList() {
    Mails kept;
    if (const Ref<MailCollection> notices = Collection(MailType::System)) {
      for (auto notice = notices->Mails().rbegin(); notice != notices->Mails().rend(); ++notice) {
        // Notices that fail this test are left out before sorting, so the empty hint also appears
        // when notices exist but none of them is listed.
        if (UIFeatureMail::IsNoticeListed(**notice)) kept.push_back(*notice);
      }
    }
    sysMailList_ = std::move(UIFeatureMail::SortSystemMailByTime(kept));
    onUpdateState_ShowOrHide(Con_NoSystem, sysMailList_.empty());
  }

  void CheckReadMail() const {
    // Needs both a look at the tab and a marker value above 0, so opening a mailbox without new
    // mail causes no request.
    if (haveReadMail_ && UIFeatureTips::getTipsValue(newMailKey_) > 0) Protocol_character::TipsRead(kMailTip, "");
  }

  void CheckReadSystemMail() const {
    if (haveReadSystemMail_ && UIFeatureTips::getTipsValue(newSystemMailKey_) > 0) {
      Protocol_character::TipsRead(kNoticeTip, "");
    }
  }

  Mails mailList_;
  Mails sysMailList_;
  int mode_ = 0;
  std::string newMailKey_ = "1001";
  std::string newSystemMailKey_ = "1002";
  bool haveReadMail_ = false;
  bool haveReadSystemMail_ = false;
};

class UIBinderItemMail final : public ItemBinder<Ref<MailItem>> {
 public:
  void Refresh() override {
    // Refresh can run again with other data, so the marker of the former mail comes off before the
    // key is overwritten; after that its key would be lost and the marker could not be removed.
    if (!newMailKey_.empty()) Unmark(newMailKey_, insID, Img_New, false);
    mail_ = data;
    if (!mail_) return;
    // The prefix keeps mail and notices apart: mail 42 uses 1_42 and notice 42 uses 2_42, so
    // neither lights the other's marker.
    newMailKey_ = "1_" + ToText(mail_->Id);
    Mark(newMailKey_, insID, Img_New, false);
    onUpdateName(Btn_Receive, kReceive);
    onUpdateName(Btn_Delete, kDelete);
    // Attachments decide the look: with some, the gift icon and Receive show; with none, the plain
    // icon and Delete. One button of the pair is visible at a time.
    const bool haveAward = !mail_->Attachments.empty();
    onUpdateState_ShowOrHide(Img_IconGift, haveAward);
    onUpdateState_ShowOrHide(Btn_Receive, haveAward);
    onUpdateState_ShowOrHide(Img_Icon, !haveAward);
    onUpdateState_ShowOrHide(Btn_Delete, !haveAward);
    onUpdateTxt(Txt_MailTitle, mail_->Title);
    onUpdateTxt(Txt_Content, mail_->ContentText);
    onUpdateTxt(Txt_Date, mail_->SendTimeText);
    onUpdateLst(Lst_Awards, mail_->Attachments);
  }

  void OnEnd() override {
    // The key is empty if the cell was not given a mail, and then there is no marker to take off.
    if (!newMailKey_.empty()) Unmark(newMailKey_, insID, Img_New, false);
    UIBinder::OnEnd();
  }

  /// Receiving and deleting are one request: the server gives what the mail holds and drops it.
  void OnReceiveMailItemClick() {
    if (mail_) Protocol_utility::OpenEmail(mail_->Id);
  }

 private:
  Ref<MailItem> mail_;
  std::string newMailKey_;
};

class UIBinderItemSystem final : public ItemBinder<Ref<MailItem>> {
 public:
  void Refresh() override {
    if (!notifyNewKey_.empty()) Unmark(notifyNewKey_, insID, Img_NoticeNew, false);
    // The list hands over mail items, and this cell needs the notice type for its page and detail
    // text. A null result leaves the cell as it was, with the old marker already off.
    notice_ = data.As<SystemNotice>();
    if (!notice_) return;
    notifyNewKey_ = "2_" + ToText(notice_->Id);
    Mark(notifyNewKey_, insID, Img_NoticeNew, false);
    onUpdateTxt(Txt_NoticeTitle, notice_->Title);
    onUpdateTxt(Txt_NoticeContent, notice_->ContentText);
    // An empty page or detail is none, as at start-up: it would open an empty page.
    const bool haveDetail = Given(notice_->URL) || Given(notice_->ContentDetail);
    onUpdateState(Btn_Detail, haveDetail ? UIStateType::Show : UIStateType::Hide);
  }

  void OnEnd() override {
    if (!notifyNewKey_.empty()) Unmark(notifyNewKey_, insID, Img_NoticeNew, false);
    UIBinder::OnEnd();
  }

  void OnDetail() {
    if (!notice_) return;
    // Reports this one notice by its Id, and just while its marker is still up, so opening the
    // same detail again need not send a second report.
    if (UIFeatureTips::getTipsValue(notifyNewKey_) > 0) Protocol_character::TipsRead(kNoticeTip, ToText(notice_->Id));
    // A page wins over a detail text when a notice has both; ShowSysMail keeps the same order.
    if (Given(notice_->URL)) {
      UIHub::LoadWebViewUI(notice_->Title, notice_->URL);
      return;
    }
    // One notice still travels as a Notices vector, because ShowSysMail stores several under the
    // same key and the stored type has to match.
    TD::obj.Set(kNoticesKey, Notices{notice_});
    UIHub::LoadUI(UIPanelType::NoticeDetail);
  }

 private:
  Ref<SystemNotice> notice_;
  std::string notifyNewKey_;
};

class UIBinderItemMailAward final : public ItemBinder<Ref<Item>> {
 public:
  void Refresh() override {
    if (!data) return;
    onUpdateImg(Img_AwardIcon, data->IconName);
    const bool overlay = !data->IconOverlayName.empty();
    // Hidden when the item has no overlay, so that one from an item drawn here earlier does not
    // remain.
    onUpdateState_ShowOrHide(Img_IconOverlay, overlay);
    if (overlay) onUpdateImg(Img_IconOverlay, data->IconOverlayName);
    onUpdateTxt(Txt_Num, UIFeatureCommon::GetAmountStyle(data->Stack));
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(data->Quality.QualityType()));
    UIFeatureCommon::ReSizeNumberBg(insID, Img_NumBG, data->Stack);
  }

  void ShowDetail() {
    if (!data) return;
    // The item's Id is stored before the detail panel loads, so it is in place when that panel
    // starts.
    TD::val.Set(kItemDetailKey, data->Id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }
};

/// Web pages open at once; the notices with a detail text follow each other in one notice panel.
void ShowSysMail() {
  const Ref<MailCollection> notices = Collection(MailType::System);
  if (!notices) return;
  Notices details;
  for (const Ref<MailItem>& mail : notices->Mails()) {
    const Ref<SystemNotice> notice = mail.As<SystemNotice>();
    // The expiry moment itself counts as expired: with a StartupExpireTime of 1000 the notice
    // shows at 999 and is skipped at 1000.
    if (!notice || !notice->ShowOnStart || notice->StartupExpireTime <= TimeManager::Now()) continue;
    if (Given(notice->URL)) {
      UIHub::LoadWebViewUI(notice->Title, notice->URL);
    } else if (Given(notice->ContentDetail)) {
      details.push_back(notice);
    }
  }
  // The notice panel is loaded just when there is a detail text for it; a notice with neither page
  // nor detail is passed over.
  if (details.empty()) return;
  TD::obj.Set(kNoticesKey, std::move(details));
  UIHub::LoadUI(UIPanelType::NoticeDetail);
}

}  // namespace

void RegisterMail(UIHandler& handlers) {
  handlers.Panel<UIBinderMailMain>(UIPanelType::MailMain)
      .OnClose(Close_MailMain)
      .On(SelectTab_MailMain, &UIBinderMailMain::SelectTab)
      .On(ReceiveAll_MailMain, &UIBinderMailMain::ReceiveAll)
      .Listen(Events::GameNewMail, &UIBinderMailMain::UpdateAllMail)
      .Listen(Events::GameNewSystemMail, &UIBinderMailMain::UpdateAllMail);
  // Receive and Delete lead to the same method, so a change to it affects both buttons.
  handlers.Panel<UIBinderItemMail>(UIPanelType::ItemMail)
      .On(onReceive_MailItem, &UIBinderItemMail::OnReceiveMailItemClick)
      .On(onDelete_MailItem, &UIBinderItemMail::OnReceiveMailItemClick);
  handlers.Panel<UIBinderItemSystem>(UIPanelType::ItemSystem).On(onDetail_ItemSystem, &UIBinderItemSystem::OnDetail);
  handlers.Panel<UIBinderItemMailAward>(UIPanelType::ItemMailAward)
      .On(ShowDetail_ItemMailAward, &UIBinderItemMailAward::ShowDetail);
  // ShowSysMail is local to this file, and this hook is how code elsewhere reaches it;
  // registration therefore has to run before the start-up notices are called for.
  UIFeatureMail::ShowSysMail = ShowSysMail;
}

}  // namespace tavu

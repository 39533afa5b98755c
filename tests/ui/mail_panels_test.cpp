/*
 * Fills the notice table with rows that differ in detail, url, dates and start-up flag, then
 * checks what the player gets to see. Both tests go the same way: the rows are added, the system
 * mails are rebuilt by UpdateByStorage, and the open panels are read back through their holders.
 * One test follows the start-up hook, the other the mailbox's notice tab.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/player/mail.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/feature_hooks.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kNoticeTitle = 1;

// At start-up each page opens at once and the notices with a detail follow one another; one past its start-up end
// stays in the mailbox only.
TEST(MailPanels, StartUpShowsEachPageAndTheDetailsOneAfterAnother) {
  StartUi();
  EnteredPlayer game;
  AddTableRows("notice_config", R"([
      {"id": 11, "title": "First", "detail": "One", "url": "0", "starttime": "2020-01-01 00:00:00",
       "expiretime": "2099-01-01 00:00:00", "startup": 1, "use_expiretime": "2099-01-01 00:00:00"},
      {"id": 12, "title": "Page", "detail": "0", "url": "ui/social/patch_notes.html", "starttime": "2020-01-01 00:00:00",
       "expiretime": "2099-01-01 00:00:00", "startup": 1, "use_expiretime": "2099-01-01 00:00:00"},
      {"id": 13, "title": "Stale", "detail": "Old", "url": "0", "starttime": "2020-01-01 00:00:00",
       "expiretime": "2099-01-01 00:00:00", "startup": 1, "use_expiretime": "2021-01-01 00:00:00"},
      {"id": 14, "title": "Second", "detail": "Two", "url": "", "starttime": "2020-01-01 00:00:00",
       "expiretime": "0", "startup": 1, "use_expiretime": "2099-01-01 00:00:00"},
      {"id": 15, "title": "Quiet", "detail": "Three", "url": "0", "starttime": "2020-01-01 00:00:00",
       "expiretime": "2099-01-01 00:00:00", "startup": 0, "use_expiretime": "2099-01-01 00:00:00"}])");
  MailManager::Instance().GetMails(MailType::System)->UpdateByStorage();
  // The hook is a callable that can be empty, so the fatal assertion ends the test before the call
  // below.
  ASSERT_TRUE(UIFeatureMail::ShowSysMail);
  UIFeatureMail::ShowSysMail();
  StepSeconds(0.5f);
  // Of the start-up rows only 12 has a url other than "0" or empty, hence a single web view.
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::WebView).size(), 1u);
  std::vector<std::string> shown;
  // Up to four rounds for two expected notices: a surplus one is recorded and fails the
  // comparison, and one that refuses to close cannot hang the test.
  for (int i = 0; i < 4 && UIHub::IsOpen(UIPanelType::NoticeDetail); ++i) {
    UIHolder& notice = *UIHub::GetHolders(UIPanelType::NoticeDetail).front();
    shown.push_back(TextOf(notice, kNoticeTitle));
    Click(notice, 1);
    StepSeconds(0.5f);
  }
  // 12 has the detail "0", 13 passed its use_expiretime in 2021, and 15 has startup 0. 14 is shown
  // although its expiretime is "0".
  EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
}

// The notice tab lists the notices that last, one without an end among them; only those with a page or a detail to
// show have the button.
TEST(MailPanels, TheNoticeTabListsWhatLastsAndOffersOnlyWhatThereIsToShow) {
  StartUi();
  EnteredPlayer game;
  AddTableRows("notice_config", R"([
      {"id": 21, "title": "Plain", "detail": "0", "url": "", "starttime": "2020-01-03 00:00:00", "expiretime": ""},
      {"id": 22, "title": "Page", "detail": "", "url": "ui/social/patch_notes.html",
       "starttime": "2020-01-02 00:00:00", "expiretime": "2099-01-01 00:00:00"},
      {"id": 23, "title": "Over", "detail": "Gone", "url": "0", "starttime": "2020-01-04 00:00:00",
       "expiretime": "2021-01-01 00:00:00"}])");
  MailManager::Instance().GetMails(MailType::System)->UpdateByStorage();
  UIHolder& mailbox = OpenPanel(UIPanelType::MailMain);
  UIUpdater(mailbox.insID).onUpdateGroupIdx(2, 1);
  StepSeconds(0.5f);
  std::map<std::string, bool> detail;
  for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemSystem)) {
    detail[TextOf(*cell, 1)] = cell->GetObj(3)->ActiveSelf();
  }
  // A title that is not listed makes at() throw, so this line and the next also check that both
  // notices are there.
  EXPECT_TRUE(detail.at("Page"));
  EXPECT_FALSE(detail.at("Plain")) << "an empty page is no page";
  EXPECT_FALSE(detail.contains("Over"));
}

}  // namespace
}  // namespace tavu

/*
 * Checks how system notices are sorted and how long they stay listed. Each notice is built from a
 * configuration row through the same UpdateByStorage call, and the listing test first sets the
 * server time against which the ends are compared.
 */
#include <gtest/gtest.h>

#include "data/records/records.h"
#include "game/player/mail.h"
#include "game/rules/social/mail_rules.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

// The times stay text, so a test can also pass an empty end or "0".
Ref<MailItem> Notice(int id, std::string_view start, std::string_view end) {
  notice_config row;
  row.id = id;
  row.starttime = std::string(start);
  row.expiretime = std::string(end);
  const auto notice = MakeRef<SystemNotice>();
  notice->UpdateByStorage(row);
  return notice;
}

std::vector<int> Ids(const std::vector<Ref<MailItem>>& mails) {
  std::vector<int> ids;
  for (const Ref<MailItem>& mail : mails) ids.push_back(mail->Id);
  return ids;
}

TEST(MailRules, NoticesAreSortedNewestFirst) {
  std::vector<Ref<MailItem>> notices{Notice(1, "2024-05-01 00:00:00", ""), Notice(3, "2024-05-03 00:00:00", ""),
                                     Notice(2, "2024-05-02 00:00:00", ""), Notice(4, "2024-05-02 00:00:00", "")};
  // Notices 2 and 4 start at the same moment and come out in the order they went in.
  EXPECT_EQ(Ids(UIFeatureMail::SortSystemMailByTime(notices)), (std::vector{3, 2, 4, 1}));
  std::vector<Ref<MailItem>> none;
  EXPECT_TRUE(UIFeatureMail::SortSystemMailByTime(none).empty());
}

TEST(MailRules, ANoticeIsListedUntilItsEndAndOneWithoutAnEndStays) {
  TimeManager::SyncServerTime("2024-05-02 12:00:00");
  EXPECT_TRUE(UIFeatureMail::IsNoticeListed(*Notice(1, "2024-05-01 00:00:00", "2024-05-03 00:00:00")));
  // The end itself is excluded: at 12:00:00 a notice that ends at 12:00:00 is gone.
  EXPECT_FALSE(UIFeatureMail::IsNoticeListed(*Notice(2, "2024-05-01 00:00:00", "2024-05-02 12:00:00"))) << "ends now";
  EXPECT_FALSE(UIFeatureMail::IsNoticeListed(*Notice(3, "2024-05-01 00:00:00", "2024-05-01 23:59:59")));
  EXPECT_TRUE(UIFeatureMail::IsNoticeListed(*Notice(4, "2024-05-01 00:00:00", "")));
  // Both an empty end and "0" mean that there is no end.
  EXPECT_TRUE(UIFeatureMail::IsNoticeListed(*Notice(5, "2024-05-01 00:00:00", "0")));
}

}  // namespace
}  // namespace tavu

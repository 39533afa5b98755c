#include "game/rules/social/mail_rules.h"

#include "game/player/mail.h"
#include "game/rules/social/exchange_order.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureMail {

std::vector<Ref<MailItem>>& SortSystemMailByTime(std::vector<Ref<MailItem>>& mails) {
  return ExchangeOrder(mails, [](const Ref<MailItem>& j, const Ref<MailItem>& i) { return j->SendTime > i->SendTime; });
}

bool IsNoticeListed(const MailItem& notice) {
  // An end of "" or "0" parses as no time at all.
  return notice.ExpireTime == DateTime() || notice.ExpireTime > TimeManager::Now();
}

}  // namespace tavu::UIFeatureMail

#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct MailItem;

namespace UIFeatureMail {

/// Newest start first, in place; equal times keep the places the exchanges leave them.
std::vector<Ref<MailItem>>& SortSystemMailByTime(std::vector<Ref<MailItem>>& mails);
/// A notice's tab shows it while it lasts; one without an end lasts, as the collection keeps it.
bool IsNoticeListed(const MailItem& notice);

}  // namespace UIFeatureMail
}  // namespace tavu

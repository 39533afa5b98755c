#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct task_config;

// Guild prayer: each member's prayers of the day, free ones first and then with a ticket, fill the guild's bar.
namespace UIFeatureGuild {

/// The name of a kind of prayer; empty for any other value.
std::string GetPrayType(int type);

/// A day's prayers. The counter keeps the free ones used in its last two digits and the ticket ones above them.
struct PrayCounts {
  int dailyLeft = 0, dailyMax = 0;
  int ticketLeft = 0, ticketMax = 0;
  /// The item that a prayer past the free ones takes; 0 without a price row.
  int ticket = 0;
};
PrayCounts GetPrayCounts();
/// A free prayer is left, or a ticket is held. The ticket prayers used are not counted here.
bool CheckCanUseTicketPray();
/// The chests on the bar, lowest threshold first; equal thresholds keep the table's order.
std::vector<Ref<task_config>> GetPrayChests();

}  // namespace UIFeatureGuild
}  // namespace tavu

#pragma once

// The helpers that every feature uses. Those that only read the stores are in game/rules/common.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/common/time_text.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {

class ActorStat;

namespace UIFeatureCommon {

/// While set, errors and awards are shown as plain tips.
inline bool SimulateMode = false;

/// Shows the last error's own text; the code only chooses between a tip and a notice.
void ShowErrorCode(int errcode);
/// A notice with one button.
void OpenDialog(const std::string& str);
/// Opens the help text of a topic such as "ArenaRule_ArenaMain".
void OpenRule(std::string_view topic);
void OpenItemDetail(int itemId, bool withOwnCount = false);

/// When the player has too little of the currency or item, says so, offering the shop if that sells it.
bool CheckCostMoneyEnough(int moneytype, int num, bool needclear);
/// Writes a price in the currency `cur` into a view, in the shortage colour if the player can't pay it.
void SetCostTxt(int holderInsID, int txtObjID, int cur, int needed);

/// These fit a number's background to its digits.
void ReSizeNumberBg(int holdId, int objectId, int num);
void ReSizeNumberBgAddX(int holdId, int objectId, int num);
void ReSizeRankBg(int holdId, int objectId, int num);

/// Remembers the player's power and stats: call it as a request is sent, and one of those below after the reply.
void SaveCharacterAttribute();
/// Remembers them as the player sees them now, as on entering the town or after a tip that told a change.
void SaveShownCharacterAttribute();
/// The stats whose rounded value has changed, with the difference.
std::vector<std::pair<Ref<ActorStat>, int>> GetModifiedAttribute();
/// As coloured lines, power first.
std::vector<std::string> GetModifiedAttributeStrings();
/// Then remembers the figures shown, so that one change is told once.
void ShowModifiedAttributePairStrings();
/// For an update of the player's equipment or items: told unless it answers the request of the panel that took the
/// snapshot, which tells it itself.
void ShowPushedAttributeChanges();

}  // namespace UIFeatureCommon
}  // namespace tavu

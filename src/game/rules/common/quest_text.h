#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class CommonObjective;
class Item;
class Quest;

/// `G0` is in progress with a panel to go to; `Done` is rewarded or hidden.
enum class UIEnum_Missionstatus { Ing, G0, Reward, Done };

namespace UIFeatureCommon {

/// The progress and the target.
std::pair<int, int> GetQuestProgress(Quest& q);
std::pair<int, int> GetQuestProgress(CommonObjective& o);
UIEnum_Missionstatus GetQuestStatus(Quest& q);
UIEnum_Missionstatus GetQuestStatus(CommonObjective& o);
std::string GetQuestAwardDes(Quest& q);
std::vector<Ref<Item>> GetQuestAwardLst(Quest& q);
std::string GetQuestCompleteDes(Quest& q);
std::string GetQuestCompleteDes(CommonObjective& o);

int Check7DaysSignedDays();
bool CheckHave7DaysGiftsCanGet();

}  // namespace UIFeatureCommon

/// The days of the new player's sign-in.
inline constexpr int kSignInDays = 14;

}  // namespace tavu

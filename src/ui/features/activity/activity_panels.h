#pragma once

namespace tavu {

class UIHandler;

/// After a mission's claim, the rows under it wait so long and then rise over so long into its place.
inline constexpr float kMissionRiseWait = 0.3f, kMissionRiseDuration = 0.2f;

/// The panels of tasks, sign-ins and activities, and the jumps to them.
void RegisterActivity(UIHandler& handlers);
void RegisterActivityMain(UIHandler& handlers);
void RegisterCharaAdventureQuest(UIHandler& handlers);
void RegisterFirstPurchase(UIHandler& handlers);
void RegisterItemActivityTask(UIHandler& handlers);
void RegisterItemMission(UIHandler& handlers);
void RegisterLeftActivity(UIHandler& handlers);
void RegisterLimitTimeActivity(UIHandler& handlers);
void RegisterLotteryCells(UIHandler& handlers);
void RegisterMissionMain(UIHandler& handlers);
void RegisterSevenDayActivityMain(UIHandler& handlers);
void RegisterSevenDaySign(UIHandler& handlers);
void RegisterSignMain(UIHandler& handlers);

}  // namespace tavu

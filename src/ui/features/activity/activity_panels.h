#pragma once

namespace tavu {

class SceneObject;
class UIHandler;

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

/// What a taller screen adds to the height of the page whose column holds `inPage`, for its list's rows to share.
float PageGrowth(const SceneObject& inPage);

}  // namespace tavu

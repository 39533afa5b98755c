#pragma once

namespace tavu {

class ListBase;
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

/// Gives the list's rows, `phone` tall on a phone, each their share of what a taller screen adds to the page whose
/// column holds `inPage`, so that a short list reaches as far down it as on a phone.
void ShareAddedHeight(ListBase& list, float phone, const SceneObject& inPage, int rows);

}  // namespace tavu

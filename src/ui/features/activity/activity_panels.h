#pragma once

namespace tavu {

class UIHandler;

/// The panels of tasks, sign-ins and activities, and the jumps to them.
void RegisterActivity(UIHandler& handlers);
void RegisterItemMission(UIHandler& handlers);
void RegisterMissionMain(UIHandler& handlers);

}  // namespace tavu

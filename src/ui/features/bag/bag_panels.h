#pragma once

namespace tavu {

class UIHandler;

/// The bag's panels and the jumps to them.
void RegisterBag(UIHandler& handlers);

void RegisterBagMain(UIHandler& handlers);
void RegisterDetailProp_Bag(UIHandler& handlers);
void RegisterPropSell(UIHandler& handlers);
void RegisterOnHookSetting(UIHandler& handlers);
void RegisterWingsShow(UIHandler& handlers);
void RegisterWingsLevelUp(UIHandler& handlers);
void RegisterConstellation(UIHandler& handlers);
void RegisterConstellationMain(UIHandler& handlers);
/// The replies that the bag's shared requests get, open or not.
void RegisterBagRequests(UIHandler& handlers);

}  // namespace tavu

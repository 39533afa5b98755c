#pragma once

namespace tavu {

class UIHandler;

/// Registers the dialogs, tips and pop-ups that every feature uses, and the loading and settings screens.
void RegisterCommonDialogs(UIHandler& handlers);

void RegisterCheckDialogs(UIHandler& handlers);
void RegisterSelectBuyCount(UIHandler& handlers);
void RegisterChangeTips(UIHandler& handlers);
void RegisterRule(UIHandler& handlers);
void RegisterInformationPopups(UIHandler& handlers);
void RegisterWaiting(UIHandler& handlers);
void RegisterLoading(UIHandler& handlers);
void RegisterSettings(UIHandler& handlers);
void RegisterGiftPack(UIHandler& handlers);

}  // namespace tavu

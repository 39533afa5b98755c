#pragma once

namespace tavu {

class UIHandler;

/// Registers the dialogs, tips and pop-ups that every feature uses, and the loading and settings screens.
void RegisterCommonDialogs(UIHandler& handlers);

void RegisterCheckDialogs(UIHandler& handlers);
void RegisterSelectBuyCount(UIHandler& handlers);
void RegisterRule(UIHandler& handlers);
void RegisterShowItemDetail(UIHandler& handlers);
void RegisterNoticeDetail(UIHandler& handlers);
void RegisterWebView(UIHandler& handlers);
void RegisterSystemNotify(UIHandler& handlers);
void RegisterWaiting(UIHandler& handlers);
void RegisterLoading(UIHandler& handlers);
void RegisterSetting(UIHandler& handlers);
void RegisterGiftPack(UIHandler& handlers);

}  // namespace tavu

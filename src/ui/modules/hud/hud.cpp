/*
 * Registers the HUD's component types for reflection and puts a new `UIHudText_CacheOne` into the
 * UI hooks as the notice queue.
 */
#include "ui/modules/hud/hud.h"

#include "engine/core/reflect.h"
#include "ui/modules/hud/damage_text.h"
#include "ui/modules/hud/hud_action.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_queue.h"

namespace tavu {

void RegisterHud() {
  RegisterTypes<UIHudText, UText, UText_Damage, UIHudText_Damage, HudNotifyer, UIHudText_CacheTwo, UAction, UHUDAction,
                UIHudAction>();
  UIHooks::Get().noticeQueue = MakeRef<UIHudText_CacheOne>();
}

}  // namespace tavu

#include "ui/framework/framework.h"

#include "ui/framework/dialog_background.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_locker.h"
#include "ui/framework/ui_preview.h"
#include "ui/framework/ui_scene.h"
#include "ui/framework/ui_son_item.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

void RegisterUiFramework(UIHandler& handlers) {
  handlers.Panel<UIBinderDialogBG>(UIPanelType::DialogBG)
      .On(UIBinderDialogBG::kOnCloseDialog, &UIBinderDialogBG::CloseDialogByDarkBg);
}

}  // namespace tavu

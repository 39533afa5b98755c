/*
 * Ties the SystemNotify panel type to its binder and registers no close event.
 */
#include "ui/modules/hud/system_notify.h"

#include "ui/features/common/dialogs/dialogs.h"
#include "ui/framework/panel.h"

namespace tavu {

void RegisterSystemNotify(UIHandler& handlers) { handlers.Panel<UIBinderSystemNotify>(UIPanelType::SystemNotify); }

}  // namespace tavu

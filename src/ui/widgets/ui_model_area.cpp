/*
 * Turns pointer callbacks into bus broadcasts whose event names are read from the component's
 * fields at the moment of the call, so a changed name takes effect with the next click or drag.
 */
#include "ui/widgets/ui_model_area.h"

#include "engine/core/reflect.h"
#include "shell/notify_mgr.h"

namespace tavu {

TAVU_REFLECT(UIModelArea, Component, clickEvent, dragEvent, dragEndEvent);

void UIModelArea::OnPointerClick(const gui::PointerEvent& event) {
  if (!event.dragging) NotifyMgr::Broadcast(BusEvent<gui::PointerEvent>{clickEvent}, event);
}

void UIModelArea::OnDrag(const gui::PointerEvent& event) {
  NotifyMgr::Broadcast(BusEvent<gui::PointerEvent>{dragEvent}, event);
}

void UIModelArea::OnEndDrag(const gui::PointerEvent& event) {
  NotifyMgr::Broadcast(BusEvent<gui::PointerEvent>{dragEndEvent}, event);
}

}  // namespace tavu

/*
 * Sizes a square picture inside a list cell: it gets the cell through its holder, finds the
 * picture by name in the holder's tree and gives both axes one computed length, or changes nothing
 * when one of these pieces is absent.
 */
#include "ui/features/science/cell_picture.h"

#include <algorithm>

#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

void FitCellPicture(int cellInstance, std::string_view name, float phoneCellHeight, float phoneSide, float widest) {
  const Handle<UIHolder> holder = UIHub::GetHolder(cellInstance);
  if (!holder) return;
  const Handle<gui::RectTransform> cell = holder->Object().GetComponent<gui::RectTransform>();
  const Handle<SceneObject> picture = holder->Object().FindInTree(name);
  const Handle<gui::RectTransform> rect = picture ? picture->GetComponent<gui::RectTransform>() : nullptr;
  if (!cell || !rect) return;
  // A cell no taller than on a phone adds 0, so the picture is then phoneSide, or `widest` if that
  // is smaller.
  const float side = std::min(phoneSide + std::max(cell->Height() - phoneCellHeight, 0.0f), widest);
  gui::TemplateLayout::SetContentLength(*rect, 0, side);
  gui::TemplateLayout::SetContentLength(*rect, 1, side);
}

}  // namespace tavu

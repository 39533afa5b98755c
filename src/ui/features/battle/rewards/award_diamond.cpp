#include "ui/framework/panel.h"

namespace tavu {

void RegisterAwardDiamond(UIHandler& handlers) {
  // Its content is all in its template; its background closes it.
  handlers.Panel<ClosableBinder>(UIPanelType::AwardDiamond);
}

}  // namespace tavu

#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// Its content is all in its template.
class UIBinderCelebratePetStar : public ClosableBinder {
 public:
  enum Event { Close1 = 1, Close2 = 2 };
};

}  // namespace

void RegisterCelebratePetStar(UIHandler& handlers) {
  handlers.Panel<UIBinderCelebratePetStar>(UIPanelType::CelebratePetStar)
      .OnClose(UIBinderCelebratePetStar::Close1)
      .OnClose(UIBinderCelebratePetStar::Close2);
}

}  // namespace tavu

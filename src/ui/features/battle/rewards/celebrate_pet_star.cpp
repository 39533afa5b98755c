#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// Its content is all in its template.
class UIBinderCelebratePetStar : public ClosableBinder {
 public:
  enum Event { Close1_CelebratePetStar = 1, Close2_CelebratePetStar = 2 };
};

}  // namespace

void RegisterCelebratePetStar(UIHandler& handlers) {
  handlers.Panel<UIBinderCelebratePetStar>(UIPanelType::CelebratePetStar)
      .OnClose(UIBinderCelebratePetStar::Close1_CelebratePetStar)
      .OnClose(UIBinderCelebratePetStar::Close2_CelebratePetStar);
}

}  // namespace tavu

/*
 * The login background, whose logo hides when UICharaCreateEnterOrExit arrives with true and shows
 * again when it arrives with false.
 */
#include "ui/events.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderLoginBg : public UIBinder {
 public:
  void ShowLogo(bool isCreating) { onUpdateState_ShowOrHide(Obj_Logo, !isCreating); }

 private:
  enum Slot { Obj_Logo = 1 };
};

}  // namespace

void RegisterLoginBg(UIHandler& handlers) {
  handlers.Panel<UIBinderLoginBg>(UIPanelType::LoginBg)
      .Listen(Events::UICharaCreateEnterOrExit, &UIBinderLoginBg::ShowLogo);
}

}  // namespace tavu

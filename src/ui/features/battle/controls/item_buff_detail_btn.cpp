#include "game/buffs/buff.h"
#include "shell/notify_mgr.h"
#include "ui/events.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// A buff's button in the battle's row, which shows the buff's detail while pressed.
class UIBinderItemBuffDetailBtn : public ItemBinder<Ref<Buff>> {
 public:
  enum Event { Check_ItemBuffDetailBtn = 1 };

  void Refresh() override {}

  // Random taps found a button in the battle's row that no longer held a buff.
  void ShowBuffDetail(Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown && data) {
      NotifyMgr::Broadcast(Events::ShowBuffOrDeBuffDetailInBattleMain, data);
    }
  }
};

}  // namespace

void RegisterItemBuffDetailBtn(UIHandler& handlers) {
  handlers.Panel<UIBinderItemBuffDetailBtn>(UIPanelType::ItemBuffDetailBtn)
      .On(UIBinderItemBuffDetailBtn::Check_ItemBuffDetailBtn, &UIBinderItemBuffDetailBtn::ShowBuffDetail);
}

}  // namespace tavu

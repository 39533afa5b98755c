// FirstPurchase: what the first purchase gives, and the way to the shop.
#include "ui/features/activity/activity/first_purchase.h"

#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "game/player/items/item.h"
#include "game/player/quests/quest.h"
#include "game/rules/common/quest_text.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

class UIBinderFirstPurchase final : public ClosableBinder {
 public:
  enum Slot { Lst_Awards = 1, Btn_Jump = 2 };
  enum Event { CloseFirstPurchase = 1, JumpFunction_FirstPurchase = 2 };

  // Without a task the offer shows nothing: the key is read once.
  void OnStart() override {
    const Ref<Quest> task = TD::obj.Take<Quest>(kLeftActivityTaskKey);
    if (!task) return;
    task_ = task;
    onUpdateLst(Lst_Awards, UIFeatureCommon::GetQuestAwardLst(*task_));
    onUpdateName(Btn_Jump, Messages::kGetDiamonds);
  }

  static void DoJumpUI() {
    constexpr int kFirstTab = 0;
    UIFeatureCommon::JumpTo(UIEnum_JumpType::Purch, kFirstTab, true);
  }

 private:
  Ref<Quest> task_ = MakeRef<Quest>();
};

}  // namespace

void RegisterFirstPurchase(UIHandler& handlers) {
  using Panel = UIBinderFirstPurchase;
  handlers.Panel<Panel>(UIPanelType::FirstPurchase)
      .OnClose(Panel::CloseFirstPurchase)
      .On(Panel::JumpFunction_FirstPurchase, &Panel::DoJumpUI);
}

}  // namespace tavu

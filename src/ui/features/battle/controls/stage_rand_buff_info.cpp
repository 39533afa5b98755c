#include "game/rules/battle/battle_rules.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kRuleTitle{10507};
constexpr MessageId kRuleText{10508};

/// The rule of the stage buffs, and every buff that a stage may draw.
class UIBinderStageRandBuffInfo : public ClosableBinder {
  enum Slot { Txt_Title = 1, Txt_Rule = 2, Lst_Buffs = 3 };

 public:
  enum Event { Close_StageRandBuffInfo = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kRuleTitle);
    onUpdateTxt(Txt_Rule, kRuleText);
    onUpdateLst(Lst_Buffs, UIFeatureBattle::GetRandBuffIdList());
  }
};

}  // namespace

void RegisterStageRandBuffInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderStageRandBuffInfo>(UIPanelType::StageRandBuffInfo)
      .OnClose(UIBinderStageRandBuffInfo::Close_StageRandBuffInfo);
}

}  // namespace tavu

/*
 * Shows the name of the skill bound to the cell and counts its preparation time down to zero,
 * frame by frame.
 */
#include "data/conditions/message_ids.h"
#include "game/skills/skill.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// A skill being prepared, and the seconds until it strikes.
class UIBinderItemSequenceSkill : public ItemBinder<Ref<Skill>> {
  enum Slot { Txt_Name = 1, Txt_Seconds = 2 };

 public:
  void Refresh() override {
    if (!data) return;
    onUpdateTxt(Txt_Name, DataParserHelper::getMessage(Messages::kPreparing) + data->Name);
    cd_ = data->PrepareTime();
  }

  void OnUpdate() override {
    cd_ = std::max(0.0f, cd_ - Time::Delta());
    // Rounded up, so 2.3 seconds left shows 3 and 0 appears only once the time has run out.
    onUpdateTxt(Txt_Seconds, CeilToInt(cd_));
  }

 private:
  float cd_ = 0;
};

}  // namespace

void RegisterItemSequenceSkill(UIHandler& handlers) {
  handlers.Panel<UIBinderItemSequenceSkill>(UIPanelType::ItemSequenceSkill);
}

}  // namespace tavu

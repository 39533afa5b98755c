/*
 * Binds one skill to a cell of the skill bar and tells the SkillButton on the cell's holder which
 * bag slot to cast from. The button does the casting; this cell changes the icon and the combo
 * marker as combo events arrive. Those events carry a skill, whose id the cell compares with its
 * own skill's or the follow-up's before it reacts.
 */
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/controls/skill_button.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr int kSkillGuideGroup = 10;

/// A skill of the battle panel's bar, which shows the next skill of its combo while that is open.
class UIBinderItemSkillBattle : public ItemBinder<Ref<Skill>> {
  enum Slot { Img_Icon = 1, Obj_ComboMarker = 2 };

 public:
  void Refresh() override {
    if (!data) {
      LogError("skill info is null");
    } else {
      onUpdateImg(Img_Icon, data->IconName);
      const Ref<Character> player = PlayerInBattle();
      if (Holder() && player) Button()->SetSlotId(player->SkillMgr().activeEquipBag().GetSlotBySkill(data->Id()));
    }
    // Reset at each refresh, so a cell bound to another skill doesn't keep the marker of the last
    // one's combo.
    onUpdateState_ShowOrHide(Obj_ComboMarker, false);
  }

  void OnOpen() override {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (!guide || guide->CheckHasComplete(kSkillGuideGroup) || guide->isPlaying()) return;
    guide->CheckEnterPanel(UIPanelType::BattleMain);
    guide->TriggerEvt("Guide_BattleMain_SkillBattle");
  }

  // Tries again once the player is ready: the button's own Init at creation does nothing when
  // there is no player yet.
  void initSkillButton() {
    if (Holder()) Button()->Init();
  }

  /// For the cell of that skill.
  void SetSkillComboState(int skillid, bool isActive) {
    if (data && data->Id() == skillid) ShowComboState(isActive);
  }

  /// For the cell whose skill leads to that one.
  void SetNextSkillComboState(int skillid, bool isActive) {
    if (data && data->NextSkill && data->NextSkill->Id() == skillid) ShowComboState(isActive);
  }

 private:
  // Callers check Holder() first, as it is dereferenced here.
  Handle<SkillButton> Button() const { return Holder()->GetComponent<SkillButton>(); }

  void ShowComboState(bool isActive) {
    const bool showsNext = isActive && data->NextSkill;
    onUpdateImg(Img_Icon, (showsNext ? data->NextSkill : data)->IconName);
    onUpdateState_ShowOrHide(Obj_ComboMarker, showsNext);
  }
};

}  // namespace

void RegisterItemSkillBattle(UIHandler& handlers) {
  handlers.Panel<UIBinderItemSkillBattle>(UIPanelType::ItemSkillBattle)
      .Listen(Events::GamePlayerActiveNextSkill,
              [](UIBinderItemSkillBattle& cell, const Ref<Skill>& opener) {
                cell.SetSkillComboState(opener->BehaviourCoolDownId(), true);
              })
      .Listen(Events::GamePlayerDisableNextSkill,
              [](UIBinderItemSkillBattle& cell, const Ref<Skill>& ended) {
                // The disable event carries the follow-up, not the opener. With skill 101 leading
                // to 102, an opener id of 101 shows 102's icon, and an ended id of 102 brings
                // 101's back.
                cell.SetNextSkillComboState(ended->BehaviourCoolDownId(), false);
              })
      .Listen(Events::GameInitPlayerEnd, &UIBinderItemSkillBattle::initSkillButton);
}

}  // namespace tavu

#include "ui/features/character/character_panels.h"

#include "data/wire/system_unlock.h"
#include "ui/features/character/growth_steps.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

void RegisterCharacter(UIHandler& handlers) {
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  // The skills, the advancement, the potions, the emblem and the rebirth, with the windows they open, stand over the
  // page they are opened from, the Hero page most often, which stays in view under their dimmed screen; as pages of
  // their own they hid it and stood over the bare town. The rebirth hides the page's figure while it shows its own.
  for (const Panel type :
       {Panel::CharaSkills, Panel::SkillRune, Panel::CharaProfUp, Panel::JuNeng, Panel::Shiyongyaoji,
        Panel::shuxingjiacheng, Panel::CharaEmblem, Panel::EmbleAward, Panel::CharaReborn, Panel::CharaRebornRule}) {
    UIHub::Browsing().StandOverPages(type);
  }
  // A step's celebration stands over the page too: the page hides what it holds while it shows, but keeps its
  // backdrop, where the celebration stood over the bare town.
  UIHub::Browsing().StandOverPages(Panel::CelebrateChara);
  RegisterCharaGrowth(handlers);
  RegisterCharaMain(handlers);
  RegisterItemCharaInfoInCharaMain(handlers);
  RegisterCharaProps(handlers);
  RegisterCharaSkills(handlers);
  RegisterSkillCells(handlers);
  RegisterSkillRune(handlers);
  RegisterCharaEmblem(handlers);
  RegisterJuNeng(handlers);
  RegisterCharaProfUp(handlers);
  RegisterCharaReborn(handlers);
  RegisterCharaInfoSocial(handlers);
  RegisterItemCharaInfo(handlers);
  RegisterItemCharaInfoSocialCard(handlers);
  RegisterUpPower(handlers);
  RegisterFightPowerLevelUpNotify(handlers);
  RegisterShiyongyaoji(handlers);
  AddJumpRoute(Jump::Chara, [](int) { return JumpRoute{.page = UIEnum_MainMenu::Chara}; });
  // The skill panel does read its page from the tower's key.
  AddJumpRoute(Jump::CharaSkill, [](int id) { return Over(Panel::CharaSkills, {{kJumpFloorKey, id}}); });
  AddJump(Jump::StampDispose, [](int, bool) {
    if (Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP,
                .page = UIEnum_MainMenu::Chara,
                .panel = Panel::StampMain}))
      OpenFeature(Panel::StampSell);
  });
}

}  // namespace tavu

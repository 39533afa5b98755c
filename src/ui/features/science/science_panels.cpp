/*
 * Registers the binders of the science and stamp panels, and adds two jumps to them.
 * PersonalScience is a plain route that its callback returns; ScienceGraduate runs code, as it
 * follows that same route and then opens a further panel.
 */
#include "ui/features/science/science_panels.h"

#include "data/wire/system_unlock.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

void JumpToGraduateSchool() {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH,
               .closesEquipment = false,
               .page = UIEnum_MainMenu::Major,
               .panel = UIPanelType::PersonalScience,
               .onTop = true}))
    return;
  // Reached only when Follow returned true, so a jump that fails there neither closes this panel
  // nor opens the graduate school.
  UIHub::CloseUI(UIPanelType::DetailEquip_Chara_S);
  OpenFeature(UIPanelType::ScienceGraduateSchool);
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterScience(UIHandler& handlers) {
  RegisterPersonalScience(handlers);
  RegisterGraduateSchool(handlers);
  RegisterStampMain(handlers);
  RegisterStampDetail(handlers);
  RegisterStampLevelUp(handlers);
  RegisterStampUpGrade(handlers);
  RegisterStampSell(handlers);
  RegisterStampTemple(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  AddJumpRoute(Jump::PersonalScience, [](int) {
    return JumpRoute{
        .closesEquipment = false, .page = UIEnum_MainMenu::Major, .panel = UIPanelType::PersonalScience, .onTop = true};
  });
  AddJump(Jump::ScienceGraduate, [](int, bool) { JumpToGraduateSchool(); });
}

}  // namespace tavu

#include "data/game_variant.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "game/events.h"
#include "protocol/requests.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/feature_hooks.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kRechargeShop = 19, kSecondRechargeShop = 58, kActivities = 25;
constexpr int kRechargeShopTab = 1;
constexpr int kMailsAtOnce = 20;
constexpr char kActivityOnEntryTip[] = "70";
constexpr int kActivityOnEntry = 1026;

}  // namespace

void UIBinderBattleMain::ShowShortcuts() {
  // While they are locked, their covers say so.
  UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAIL, insID, Obj_MailLock, Txt_MailLock);
  UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SHOP, insID, Obj_ShopLock, Txt_ShopLock);
  onUpdateState_ShowOrHide(Obj_SkinMenu, GameManager::IsMajia());
}

// Under a dimming window the template's corner tag keeps them down until the window has faded out. The guide's box of
// words on its own blocks the screen as a window does, and its rims would cut the columns' captions in half; beside the
// guide's hole they stay, as the button that it points at may stand in one. No step points at the combo counter, which
// steps away from any box over it.
void UIBinderBattleMain::KeepSidesClearOfLesson() {
  const bool lesson = LessonTextShown();
  const bool under = lesson && !LessonHoleShown();
  const bool comboUnder = under || (lesson && LessonTextOver(GetObj(Obj_Combo)));
  if (under == sidesUnderLesson_ && comboUnder == comboUnderLesson_) return;
  sidesUnderLesson_ = under;
  comboUnderLesson_ = comboUnder;
  for (const Slot slot : {Obj_LeftButtons, Obj_OverFight, Obj_FightFigures}) {
    onUpdateState_ShowOrHide(slot, !under);
  }
  onUpdateState_ShowOrHide(Obj_ComboPlace, !comboUnder);
}

void UIBinderBattleMain::ShowStartingNotices() const {
  if (UIFeatureMail::ShowSysMail) UIFeatureMail::ShowSysMail();
  if (UIFeatureTips::getTipsValue(kActivityOnEntryTip) <= 0) return;
  TD::val.Set(kActivityIdKey, kActivityOnEntry);
  if (const auto activity = PrototypeStorage::Instance().dict_activity_config.Get(kActivityOnEntry)) {
    TD::val.Set(kActivityCatalogueKey, activity->catalog);
  }
  UIHub::LoadUI(UIPanelType::ActivityMain);
}

void UIBinderBattleMain::OnClickMail() {
  UINotifyMgr::Broadcast(Events::UpdateTipsManager, std::string());
  Protocol_utility::GetAllEmail(0, kMailsAtOnce);
  UIHub::LoadUI(UIPanelType::MailMain);
}

// A jump checks its system's lock, and tells the player of a feature that isn't there.
void UIBinderBattleMain::OnClickShop() { UIFeatureCommon::JumpTo(kRechargeShop, kRechargeShopTab, true); }
void UIBinderBattleMain::OnClickRMBShop() { UIFeatureCommon::JumpTo(kSecondRechargeShop, 0, true); }
void UIBinderBattleMain::OnClickActivity() { UIFeatureCommon::JumpTo(kActivities, 0, true); }

void UIBinderBattleMain::OpenBag() {
  if (!GameManager::IsMajia() || UIHub::IsOpen(UIPanelType::BagMain)) return;
  if (UIFeatureCommon::CheckAvailable(UIPanelType::BagMain)) UIHub::LoadUI(UIPanelType::BagMain);
}

void UIBinderBattleMain::OpenJueSe() {
  if (!GameManager::IsMajia() || UIHub::IsOpen(UIPanelType::CharaMain)) return;
  if (UIFeatureCommon::CheckAvailable(UIPanelType::CharaMain)) UIHub::LoadUI(UIPanelType::CharaMain);
}

void UIBinderBattleMain::Logout() {
  if (GameManager::IsMajia()) GameEntry::ExitGameState(GameState::Lobby);
}

}  // namespace tavu

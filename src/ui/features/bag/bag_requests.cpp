#include "ui/features/bag/bag_requests.h"

#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kCombined{4358};

void Succ_Server_JewelCombine(int error) {
  if (error != 0) return;
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kCombined));
  UIHub::CloseUI(UIPanelType::DetailJewel_Bag);
  UINotifyMgr::Broadcast(Events::UIUpdateJewel);
}

}  // namespace

void UIFeatureBag::JewelCombine(int compositeJewelID) { Protocol_character::JewelCombine(compositeJewelID); }

void RegisterBagRequests(UIHandler& handlers) { handlers.Listen(Events::ServerJewelCombine, Succ_Server_JewelCombine); }

}  // namespace tavu

#include "ui/features/bag/bag_panels.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "game/rules/bag/constellations.h"
#include "ui/features/bag/bag_requests.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

JumpRoute ToConstellation() {
  const auto& stars = DataStorage::Instance().my_constellation_info;
  const int next = stars ? std::min(stars->current_constellation + 1, kLastConstellation) : 1;
  return {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CONSTELLATION,
          .parameters = {{"ConstellationId_InConstellation", next}},
          .page = UIEnum_MainMenu::Chara,
          .panel = Panel::Constellation,
          .onTop = true};
}

void JumpToBag(int tab) {
  TD::val.Set(kBagTabKey, tab);
  CloseAll({Panel::EquipLvUp, Panel::EquipLvSectionUp});
  JumpToMainMenu(UIEnum_MainMenu::Bag);
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterBag(UIHandler& handlers) {
  // The constellations and their overview stand over the page they open from, the Hero page, as the sell box stands
  // over the bag and the item's window it opens from: each stays in view under their dimmed screen, where as pages of
  // their own they hid it and stood over the bare town.
  for (const UIPanelType type : {UIPanelType::Constellation, UIPanelType::ConstellationMain, UIPanelType::PropSell}) {
    UIHub::Browsing().StandOverPages(type);
  }
  RegisterBagRequests(handlers);
  RegisterBagMain(handlers);
  RegisterDetailProp_Bag(handlers);
  RegisterPropSell(handlers);
  RegisterOnHookSetting(handlers);
  RegisterWingsShow(handlers);
  RegisterWingsLevelUp(handlers);
  RegisterConstellation(handlers);
  RegisterConstellationMain(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  AddJumpRoute(Jump::Constellation, [](int) { return ToConstellation(); });
  AddJump(Jump::Bag, [](int id, bool) { JumpToBag(id); });
}

}  // namespace tavu

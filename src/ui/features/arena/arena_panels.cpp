#include "ui/features/arena/arena_panels.h"

#include "data/wire/system_unlock.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr int kArenaShopTab = 4;

JumpRoute ToArenaShop(int unlock, int tab) {
  return {.unlock = unlock,
          .parameters = {{"ArenaMain_TabIndex", kArenaShopTab}, {"ArenaShop_TabIndex", tab}},
          .panel = UIPanelType::Map_ArenaMain};
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterArena(UIHandler& handlers) {
  // Worship, and the ladder's first fifty that it opens, stand over the Arena page that its ladder tab opens it from,
  // which stays in view under their dimmed screen; as pages of another class they hid the Arena and stood over the
  // bare town. The Rankings, of their own class, still hide themselves while Worship shows.
  for (const UIPanelType type : {UIPanelType::MoBai, UIPanelType::Sports}) UIHub::Browsing().StandOverPages(type);
  RegisterMapArenaMain(handlers);
  RegisterRankingArenaMain(handlers);
  RegisterRankingArenaResult(handlers);
  RegisterRankingArenaRecord(handlers);
  RegisterRankingArenaShop(handlers);
  RegisterRankingArenaHero(handlers);
  RegisterRankingArenaRank(handlers);
  RegisterArenaShop(handlers);
  RegisterRankMain(handlers);
  RegisterArenaRank(handlers);
  RegisterMoBai(handlers);
  RegisterSports(handlers);
  RegisterMyRankMain(handlers);
  RegisterFightPower(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  AddJumpRoute(Jump::ArenaShop, [](int id) { return ToArenaShop(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA_SHOP, id); });
  AddJumpRoute(Jump::ArenaShopSuit, [](int) { return ToArenaShop(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, 1); });
  AddJumpRoute(Jump::Arena, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, .panel = Panel::Map_ArenaMain};
  });
  AddJumpRoute(Jump::FightPowerRank,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_LADDER, Panel::RankMain); });
  AddJumpRoute(Jump::Pristige_Shop,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE, Panel::RankingArenaShop); });
  AddJumpRoute(Jump::RankingArenaRank,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE, Panel::RankingArenaMain); });
}

}  // namespace tavu

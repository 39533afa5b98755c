#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/overhead_bars.h"
#include "game/character/player.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/campaign.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/modules/module_camera.h"

namespace tavu {
namespace {

/// The hero's health bar down to the hero's feet on the screen's canvas from its middle; none while the bar is hidden.
std::optional<Rect> HeroUnderBar() {
  const Player& hero = *ActorManager::Instance().player();
  const Handle<Component> bar = hero.OwnerActor->HealthBar().As<Component>();
  const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
  if (!canvas || !canvas->Object().ActiveInHierarchy()) return std::nullopt;
  const Rect area = NoticePlaces::Read().area;
  const Vec2 units = area.Size() / screen::Size();
  Rect rect{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : gui::RectTransform::Of(canvas->Object())->WorldCorners()) {
    const Vec2 point = area.min + Vec2(Camera::Main()->WorldToScreenPoint(corner)) * units;
    rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
  }
  rect.min.y = std::min(rect.min.y, area.min.y + Camera::Main()->WorldToScreenPoint(hero.Position()).y * units.y);
  return rect;
}

bool Meet(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

using NoticeFightersTest = CampaignTest;

// On a tall phone, in a fight, after a level that opens two systems, the board's two lines stood right under the box of
// what the level brought, where nothing the interface shows was in the way: over the hero's health bar. They keep off
// it, as the bar stands when the lines are placed.
TEST_F(NoticeFightersTest, OnATallPhoneTheBoardsLinesKeepOffTheHeroAndItsHealthBar) {
  screen::SetDeviceSize(1080, 2400);
  StartUi();
  Play();
  OpenPanel(UIPanelType::BattleMain);
  OpenPanel(UIPanelType::CommonTop);
  UIHub::CloseUI(UIPanelType::SevenDaySign);
  StepSeconds(1);
  ActorManager::Instance().StopAllAI();
  Hero().UpdateHealthBar();
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  StepFrames(2);
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  const std::vector<Handle<HudNotifyer>> lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  ASSERT_EQ(lines.size(), 2u);
  // As a level brings them.
  UIHudText_ValsChangeTip::Instance().Show(
      TipPairs{{"Power", "+120"}, {"Health", "+310"}, {"Attack", "+24"}, {"Defence", "+12"}, {"Hit", "+8"}},
      "Font_City_RWSJ", 1);
  board->Show("Unlocked: Pets!");
  board->Show("Unlocked: Friends!");
  StepSeconds(1.5f);
  const std::optional<Rect> bar = HeroUnderBar();
  ASSERT_TRUE(bar);
  ASSERT_FALSE(UIHub::GetHolders(UIPanelType::Tip_ValsChange).empty());
  for (const Handle<HudNotifyer>& line : lines) {
    ASSERT_FALSE(line->isComplete());
    const Rect shown = NoticePlaces::OnScreen(line->Object());
    EXPECT_FALSE(Meet(shown, *bar)) << line->msg() << " from " << shown.min.x << ", " << shown.min.y << " to "
                                    << shown.max.x << ", " << shown.max.y << " over the hero from " << bar->min.x
                                    << ", " << bar->min.y << " to " << bar->max.x << ", " << bar->max.y;
  }
}

}  // namespace
}  // namespace tavu

#include <gtest/gtest.h>

#include "engine/gui/image.h"
#include "engine/gui/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum GiftSlot { Con_Pet = 11, Img_PetStar = 16 };

/// The alpha of a sprite's pixel, at a part of its width and height from its top left.
int AlphaAt(const gui::Sprite& sprite, float across, float down) {
  const Bitmap& page = sprite.texture->Pixels();
  const int left = RoundToInt(sprite.uv.min.x * page.width), top = RoundToInt(sprite.uv.max.y * page.height);
  return page.Pixel(left + RoundToInt(across * (sprite.size.x - 1)), top + RoundToInt(down * (sprite.size.y - 1)))[3];
}

// The seventh day gives a pet card, which shows its one star as a gold star with its number, large enough to read.
TEST(FirstWeekGifts, TheSeventhDaysPetWearsAStarBadgeThatReads) {
  EnteredPlayer game;
  StartUi();
  OpenPanel(UIPanelType::SevenDaySign);
  const auto seventh = [] {
    for (const Handle<UIHolder>& gift : UIHub::GetHolders(UIPanelType::Item7DayGifts)) {
      if (gift->GetObj(Con_Pet)->ActiveInHierarchy()) return gift;
    }
    return Handle<UIHolder>();
  };
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(seventh()); }, 5));
  const SceneObject& star = *seventh()->GetObj(Img_PetStar);
  const Ref<gui::Sprite>& sprite = star.GetComponent<gui::Image>()->ShownSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "Icon_Card_star_1");
  EXPECT_EQ(AlphaAt(*sprite, 0.1F, 0.1F), 0) << "a star, not a square tile";
  EXPECT_GT(AlphaAt(*sprite, 0.5F, 0.5F), 200);

  EXPECT_GE(OnScreen(star).Height(), 30.0F);
}

}  // namespace
}  // namespace tavu

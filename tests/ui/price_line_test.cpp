#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/temp_data.h"
#include "engine/core/enum_names.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/shop/shop_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// Where a text's letters begin and end across the screen.
std::pair<float, float> Letters(const gui::Text& text) {
  const Rect local = text.GetRect().LocalRect(), shown = OnScreen(text.Object());
  const auto at = [&](int index) {
    return shown.min.x + (text.CaretRect(index).min.x - local.min.x) / local.Width() * shown.Width();
  };
  return {at(0), at(static_cast<int>(text.PlainText().size()))};
}

/// From the left of the first thing shown on a price's line to the end of the last one's letters.
std::pair<float, float> LineOf(const SceneObject& price) {
  float left = 1e9f, right = -1e9f;
  for (const Handle<SceneObject>& part : price.Parent()->Children()) {
    if (!part->ActiveSelf()) continue;
    const auto text = part->GetComponent<gui::Text>();
    const auto [from, to] = text ? Letters(*text) : std::pair(OnScreen(*part).min.x, OnScreen(*part).max.x);
    left = std::min(left, from);
    right = std::max(right, to);
  }
  return {left, right};
}

// A card's price line, its currency's picture and the amount (and the struck full price in a sale), stands in the
// middle of the card however many digits the amount has.
TEST(PriceLines, StandInTheMiddleOfTheirCardsWhateverTheAmountsLength) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  const struct {
    std::string_view name;
    UIPanelType panel, card;
    int price_slot;
  } cases[] = {
      {"shop", UIPanelType::RMBShop, UIPanelType::ItemPropGood_InRMBShop, 10},
      {"pet exchange", UIPanelType::PetExchange, UIPanelType::ItemPropGood_InRMBShop, 10},
      {"market", UIPanelType::MarketMain, UIPanelType::ItemMarketGoods, 7},
      {"recharge", UIPanelType::RMBShop2, UIPanelType::ItemGoodsDiamond, 1},
  };
  std::size_t shortest = 99, longest = 0;
  for (const auto& [name, panel, card, price_slot] : cases) {
    OpenPanel(panel);
    ASSERT_TRUE(StepUntil([&] { return !UIHub::GetHolders(card).empty(); }, 5)) << name;
    StepFrames(5);
    for (const Handle<UIHolder>& good : UIHub::GetHolders(card)) {
      const SceneObject& price = *good->GetObj(price_slot);
      const std::string amount = price.GetComponent<gui::Text>()->PlainText();
      const Rect shown = OnScreen(good->Object());
      const auto [left, right] = LineOf(price);
      EXPECT_NEAR((left + right) / 2, (shown.min.x + shown.max.x) / 2, 4) << name << " " << amount;
      if (panel == UIPanelType::RMBShop) {
        shortest = std::min(shortest, amount.size());
        longest = std::max(longest, amount.size());
      }
    }
    UIHub::CloseUI(panel);
    StepFrames(3);
  }
  EXPECT_LE(shortest, 2u);
  EXPECT_GE(longest, 4u);
}

// A line of a picture and an amount in a window, not a card, stands in the middle of its row whatever the amount: a
// draw's price over its button, what the player holds.
TEST(PriceLines, LinesOfWindowsStandInTheMiddleOfTheirRows) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  const struct {
    std::string_view name;
    UIPanelType panel, holder;
    std::vector<int> price_slots;
  } cases[] = {
      {"temple draws", UIPanelType::StampTemple, UIPanelType::StampTemple, {52, 55, 43, 46}},
      {"exchange you hold", UIPanelType::ExChangeShop, UIPanelType::ExChangeShop, {30}},
  };
  for (const auto& [name, panel, holder, price_slots] : cases) {
    OpenPanel(panel);
    ASSERT_TRUE(StepUntil([&] { return !UIHub::GetHolders(holder).empty(); }, 5)) << name;
    StepFrames(5);
    for (const Handle<UIHolder>& shown : UIHub::GetHolders(holder)) {
      if (!shown->Object().ActiveInHierarchy()) continue;
      for (const int slot : price_slots) {
        const SceneObject& price = *shown->GetObj(slot);
        const std::string amount = price.GetComponent<gui::Text>()->PlainText();
        ASSERT_FALSE(amount.empty()) << name << " " << slot;
        const Rect row = OnScreen(*price.Parent());
        const auto [left, right] = LineOf(price);
        EXPECT_NEAR((left + right) / 2, (row.min.x + row.max.x) / 2, 4) << name << " " << amount;
      }
    }
    UIHub::CloseUI(panel);
    StepFrames(3);
  }
}

// A price on sale shows the full one beside it, struck through, so that the two don't read as one figure: a shop's
// good, the VIP page's gift and, once the guild's research takes off its price, a good of the guild's shop.
TEST(PriceLines, AFullPriceOnSaleIsStruckThrough) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(60);
    me.Give(ENUM_CONDITION_DIAMOND, 1000);
  });
  // A guild of the level that opens the shop's discount, with the funds of three grand prayers to research it.
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(AwaitReplies(), 0);
  for (int i = 0; i < 3; ++i) {
    Protocol_guild::GuildPray(3);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  Protocol_gm::GMGuildActivityAdd(3000);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_guild::GuildTechUnlock(GUILD_TECH_SHOP_DISCOUNT);
  ASSERT_EQ(AwaitReplies(), 0);
  StartUi();
  const struct {
    std::string_view name;
    UIPanelType panel, holder;
    int tab, full_price;
  } cases[] = {
      {"shop", UIPanelType::RMBShop, UIPanelType::ItemPropGood_InRMBShop, -1, 9},
      {"VIP gift", UIPanelType::RMBShop2, UIPanelType::RMBShop2, 1, 39},
      {"guild shop", UIPanelType::GuildFn_ShopMain, UIPanelType::ItemGuildShop, -1, 8},
  };
  for (const auto& [name, panel, holder, tab, full_price] : cases) {
    if (tab >= 0) TD::val.Set(kShopTabKey, tab);
    OpenPanel(panel);
    ASSERT_TRUE(StepUntil([&] { return !UIHub::GetHolders(holder).empty(); }, 5)) << name;
    StepFrames(5);
    int struck = 0;
    for (const Handle<UIHolder>& shown : UIHub::GetHolders(holder)) {
      const SceneObject& full = *shown->GetObj(full_price);
      if (!full.ActiveInHierarchy()) continue;
      const auto [left, right] = Letters(*full.GetComponent<gui::Text>());
      const Rect letters = OnScreen(full);
      const bool crossed = std::ranges::any_of(full.GetComponentsInChildren<gui::Image>(), [&](const auto& image) {
        const Rect across = OnScreen(image->Object());
        return image->Object().ActiveInHierarchy() && across.Height() <= 4 && across.min.x <= left &&
               across.max.x >= right && across.min.y > letters.min.y && across.max.y < letters.max.y;
      });
      EXPECT_TRUE(crossed) << name << " " << full.GetComponent<gui::Text>()->PlainText();
      ++struck;
    }
    EXPECT_GT(struck, 0) << name << " shows a price on sale";
    UIHub::CloseUI(panel);
    StepFrames(3);
  }
}

// The prestige shops' cards have room for the four lines a good may show (a potion's two effects, a condition and the
// quota) and no more: a card's price stays below its lowest line, at most three lines' room below it where the card
// shows one; and the window is as tall as its cards.
TEST(PriceLines, APrestigeCardsPriceStaysBelowItsLines) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  constexpr int kLines[] = {15, 16, 12, 11};
  constexpr int kPrice = 10, kList = 5;
  // The card's gaps above and below the room that keeps its price at its foot, and one more line with its gap.
  constexpr float kGaps = 2 * 3, kLineRoom = 20 + 3;
  for (const UIPanelType panel : {UIPanelType::RankingArenaShop, UIPanelType::GuildBattleShop}) {
    SCOPED_TRACE(EnumName(panel));
    const UIHolder& shop = OpenPanel(panel);
    ASSERT_TRUE(StepUntil([&] { return UIHub::GetHolders(UIPanelType::ItemPropGood_InRMBShop).size() == 6; }, 5));
    StepFrames(5);
    float least = 1e9f, most = -1e9f, top = 1e9f, foot = -1e9f;
    for (const Handle<UIHolder>& good : UIHub::GetHolders(UIPanelType::ItemPropGood_InRMBShop)) {
      Rect lowest = OnScreen(*good->Object().FindInTree("Btn_Icon"));
      for (const int slot : kLines) {
        const SceneObject& line = *good->GetObj(slot);
        if (line.ActiveInHierarchy()) lowest = OnScreen(line);
      }
      const Rect price = OnScreen(*good->GetObj(kPrice)->Parent());
      const float room = std::max(price.min.y - lowest.max.y, lowest.min.y - price.max.y);
      least = std::min(least, room);
      most = std::max(most, room);
      top = std::min(top, OnScreen(good->Object()).min.y);
      foot = std::max(foot, OnScreen(good->Object()).max.y);
    }
    EXPECT_GE(least, kGaps - 1);
    EXPECT_LE(most, kGaps + 3 * kLineRoom + 1);
    constexpr float kInsetPadding = 2 * 10;
    EXPECT_LE(OnScreen(*shop.GetObj(kList)->Parent()).Height() - (foot - top), kInsetPadding + 1);
    UIHub::CloseUI(panel);
    StepFrames(3);
  }
}

}  // namespace
}  // namespace tavu

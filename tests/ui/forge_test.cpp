/*
 * Runs the forge's panels against a running UI: forging suit pieces from recipes, raising the suit
 * level, melting equipment, buying the smelter's offers and combining jewels. The panels take
 * their subject from shared stores, such as the chosen recipe in TD::val and the jewel in TD::obj,
 * so these are set before a panel opens or followed by a broadcast. After a request, a case awaits
 * the replies and then steps frames, because cells and labels follow later. Listeners count the
 * answers, which separates a refused click from one that was sent.
 */
#include <gmock/gmock.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/gui/text.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/rules/bag/melting.h"
#include "game/rules/guide_state.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

// The forge's suit page, its level page and the melting selection, as their templates number them.
enum MakeSlot { Btn_Make = 1, Lst_Suits = 3, Txt_Cost1 = 10, Con_NotSuit = 16, Txt_NeedEnchat = 23 };
// Img_SuitStar1 is the first of nine slots in a row, so star n stands at Img_SuitStar1 + n - 1:
// star 9 is slot 10.
enum LevelSlot {
  Txt_SuitLevel = 1,
  Img_SuitStar1 = 2,
  Con_NotUpMax = 18,
  Txt_Max = 21,
  Con_Cost = 22,
  Btn_LevelUp = 25,
};
// Raised on a single equipment cell, not on the selection panel that holds it.
enum SelectionEvent { ClickCheckItemEquipment = 2 };
enum ShopSlot { Txt_NoOffers = 37 };
enum ShopEvent { Btn_MeltingEvt = 4, Group_TabsEvt = 7 };
enum ExchangeEvent { Btn_ExchangeEquipEvt = 1 };
enum ExchangeSlot { Txt_MeltingCost = 8, Son_Equip = 9 };
enum RefreshEvent { Btn_RefreshEvt = 5 };
enum CombineEvent { onJewelComposite = 1 };
enum SelectionSlot { Tog_Check = 4 };

// Recipes are items that Give puts in the bag. Forging 411011 makes the piece 421011, which a case
// below puts on.
constexpr int kSwordRecipe = 411011, kHelmRecipe = 411021, kTideSwordRecipe = 411012;

class Forge : public testing::Test {
 protected:
  Forge() {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    game_.Arrange([](server::Player me) {
      me.SetLevel(25);
      // Gold is plentiful here, but there are no recipes and no Runic Thread (320001), so each
      // case gives just the amount it counts on.
      me.Give("(1,100000)&(320002,5)");
    });
  }

  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  static std::string Tips() {
    std::string text;
    // Tips from earlier steps may still be on screen and are joined in too, so cases look for a
    // phrase and don't compare the whole text.
    for (const auto& tip : UIHub::GetHolders(UIPanelType::Tip_StrsChange)) {
      for (const auto& label : tip->Object().GetComponentsInChildren<gui::Text>()) text += label->PlainText() + "|";
    }
    return text;
  }

  EnteredPlayer game_;
};

TEST_F(Forge, TwoPressesForgeOnceAndTheListThenOffersTheRecipeLeft) {
  // Two recipes and thread for four pieces, so a second forging from the double press would not
  // fail for want of goods.
  game_.Arrange([](server::Player me) { me.Give("(411011,1)&(411021,1)&(320001,20)"); });
  int replies = 0;
  NotifyMgr::AddListener(Events::ServerSuitCreateEnchant, [&](int) { ++replies; });
  UIHolder& page = OpenPanel(UIPanelType::MeltingShop_Suit);
  // Opening the page chooses a recipe and writes it to the store: 411011 comes before 411021.
  EXPECT_EQ(TD::val.Get<int>("SuitPaperId_Suit"), kSwordRecipe) << "the lowest recipe first";
  EXPECT_EQ(TextOf(page, Txt_Cost1), "Runic Thread\n20/5");
  EXPECT_FALSE(Shown(page, Txt_NeedEnchat)) << "the first suit asks for no earlier piece";

  Click(page, Btn_Make);
  Click(page, Btn_Make);
  ASSERT_EQ(AwaitReplies(), 0);
  // AwaitReplies gives 0 after an answered request as well, so it is this count that shows the
  // second press sent nothing.
  EXPECT_EQ(replies, 1);
  // The page waits for its animation before it shows the piece made.
  EXPECT_EQ(TD::val.Get<int>("SuitPaperId_Suit"), kSwordRecipe);
  // Long enough for the animation to end. Only then does the page move to the recipe left and
  // count the thread again, 20 - 5 = 15.
  StepSeconds(3.5f);
  EXPECT_EQ(TD::val.Get<int>("SuitPaperId_Suit"), kHelmRecipe);
  EXPECT_EQ(TextOf(page, Txt_Cost1), "Runic Thread\n15/5");
  EXPECT_THAT(Tips(), testing::HasSubstr("It is in your bag."));
  Click(page, Btn_Make);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(replies, 2) << "free to forge again once the first is shown";
}

TEST_F(Forge, ALaterSuitsPieceCountsTheEarlierPieceWornOrHeldAndIsShortWithout) {
  // Only the later suit's recipe is given, so the page has to choose it. The thread is ample,
  // which leaves the earlier sword as the thing missing.
  game_.Arrange([](server::Player me) { me.Give("(411012,1)&(320001,20)"); });
  UIHolder& page = OpenPanel(UIPanelType::MeltingShop_Suit);
  EXPECT_EQ(TD::val.Get<int>("SuitPaperId_Suit"), kTideSwordRecipe);
  ASSERT_TRUE(Shown(page, Txt_NeedEnchat));
  EXPECT_THAT(TextOf(page, Txt_NeedEnchat), testing::EndsWith("0/1"));
  EXPECT_FALSE(page.GetObj(Btn_Make)->GetComponent<UIButton>()->IsEnable()) << "the earlier sword is missing";

  // Forged and worn, the earlier sword counts once.
  game_.Arrange([](server::Player me) { me.Give("(411011,1)"); });
  // Sent straight as a request because the page has the later recipe chosen. Its reply must be in
  // before the next request can put the new piece on.
  Protocol_character::SuitCreateEnchant(kSwordRecipe, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::EquipSlotUseEnchant(1, 421011, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  // The sword has moved from the bag to slot 1. Counting it in both places would read 2/1.
  EXPECT_THAT(TextOf(page, Txt_NeedEnchat), testing::EndsWith("1/1"));
  EXPECT_TRUE(page.GetObj(Btn_Make)->GetComponent<UIButton>()->IsEnable());
}

TEST_F(Forge, ThePiecesEndOnAWholeRowWithOrWithoutAnEarlierPieceAbove) {
  game_.Arrange([](server::Player me) { me.Give("(411012,1)&(320001,20)"); });
  UIHolder& page = OpenPanel(UIPanelType::MeltingShop_Suit);
  const Handle<ListBase> pieces = page.GetObj(Lst_Suits)->GetComponent<ListBase>();
  ASSERT_TRUE(pieces);
  StepFrames(2);
  ASSERT_TRUE(Shown(page, Txt_NeedEnchat));
  // The room left below the last whole row has to be almost nothing; half a unit allows for
  // rounding.
  EXPECT_LT(pieces->RoomPastWholeLines(), 0.5f) << "under the earlier piece, a row stands cut at the box's foot";

  // The first suit's sword asks for no earlier piece, and its suit has a bonus more: the box's room changes.
  game_.Arrange([](server::Player me) { me.Give("(411011,1)"); });
  TD::val.Set("SuitPaperId_Suit", kSwordRecipe);
  // Setting the value alone doesn't tell the open page, so the broadcast makes it lay out the
  // other recipe.
  NotifyMgr::Broadcast(Events::UpdateSlectedStatusBySelectSuitPaperSuit);
  StepFrames(2);
  // Makes sure the layout really changed before the list is measured a second time.
  ASSERT_FALSE(Shown(page, Txt_NeedEnchat));
  EXPECT_LT(pieces->RoomPastWholeLines(), 0.5f) << "with no earlier piece, a row stands cut at the box's foot";
}

TEST_F(Forge, WithoutRecipesThePageShowsWhereToGetThemAndCantForge) {
  UIHolder& page = OpenPanel(UIPanelType::MeltingShop_Suit);
  EXPECT_TRUE(Shown(page, Con_NotSuit));
  EXPECT_FALSE(Shown(page, Txt_Cost1));
  // With nothing to choose, the stored recipe is 0, which is no recipe's id.
  EXPECT_EQ(TD::val.Get<int>("SuitPaperId_Suit"), 0);
  EXPECT_FALSE(page.GetObj(Btn_Make)->GetComponent<UIButton>()->IsEnable());
}

TEST_F(Forge, AtTheHighestLevelThePriceAndButtonGoAndOnlyTheLastStarShows) {
  // Nine steps make a grade, so level 27 is the ninth step of the third: 2 × 9 + 9.
  game_.Arrange([](server::Player me) { me.FindOrAdd(&suit_info::suit_id, 0).level = 27; });
  UIHolder& page = OpenPanel(UIPanelType::MeltShop_SuitLevelUp);
  EXPECT_EQ(TextOf(page, Txt_SuitLevel), "Grade III, step 9");
  for (const int slot : {Con_NotUpMax, Con_Cost, Btn_LevelUp}) EXPECT_FALSE(Shown(page, slot)) << slot;
  EXPECT_EQ(TextOf(page, Txt_Max), "Highest level");
  // Slots 2 to 10 are walked, and only the last may be shown. The stars don't add up as the steps
  // rise.
  for (int star = 1; star <= 9; ++star) EXPECT_EQ(Shown(page, Img_SuitStar1 + star - 1), star == 9) << star;
}

TEST_F(Forge, ALevelThatTheThreadCantPayIsNotAskedFor) {
  game_.Arrange([](server::Player me) { me.Give(320001, 2); });
  UIHolder& page = OpenPanel(UIPanelType::MeltShop_SuitLevelUp);
  // The button has to be there but disabled, which differs from the highest level, where it is
  // hidden.
  ASSERT_TRUE(Shown(page, Btn_LevelUp));
  EXPECT_FALSE(page.GetObj(Btn_LevelUp)->GetComponent<UIButton>()->IsEnable()) << "two threads, four asked";
}

TEST_F(Forge, ASeventhPieceIsRefusedWithAWordAndStaysUnpicked) {
  game_.Arrange([](server::Player me) { me.Give(111101, 7); });
  // The list of picks is static and outlives a panel, so it is emptied before the selection opens
  // and fills it with six of the seven.
  UIFeatureBag::ResetEquipMeltList();
  UIHolder& selection = OpenPanel(UIPanelType::EquipSelect_Melt);
  StepFrames(5);
  const auto cells = UIHub::GetHolders(UIPanelType::ItemEquipment);
  ASSERT_EQ(cells.size(), 7u);
  // The cell whose toggle is hidden is the one left out. With no toggle to press, its event is
  // called directly, with the flag that asks for a pick.
  const auto unpicked = std::ranges::find_if(cells, [](const auto& cell) { return !Shown(*cell, Tog_Check); });
  ASSERT_NE(unpicked, cells.end()) << "six picked hide the seventh's toggle";
  (*unpicked)->CallEvent(ClickCheckItemEquipment, {.flag = true});
  EXPECT_THAT(Tips(), testing::HasSubstr("You can pick six pieces at most."));
  // Entries may be empty, so those that hold a piece are counted instead of taking the list's
  // size.
  EXPECT_EQ(std::ranges::count_if(UIFeatureBag::equipMeltList, [](const auto& pair) { return pair.first; }), 6);
  selection.GetBinder()->Close();
  StepSeconds(1);
  EXPECT_EQ(AwaitReplies(), 0);
}

TEST_F(Forge, AMeltWithNothingPickedAndAnOfferTheCindersCantPayAreRefusedBeforeAnythingIsSent) {
  int melted = 0, bought = 0;
  NotifyMgr::AddListener(Events::ServerMeltingEquipment, [&](int) { ++melted; });
  NotifyMgr::AddListener(Events::ServerBuyMeltingShop, [&](int) { ++bought; });
  UIHolder& shop = OpenPanel(UIPanelType::MeltingShop);
  // Nothing has been picked yet, so this must end in a tip.
  Click(shop, Btn_MeltingEvt);
  EXPECT_THAT(Tips(), testing::HasSubstr("Pick the equipment to melt first."));

  // Tab 1 holds the offers. They are drawn only once the replies are in and some frames have
  // passed.
  shop.CallEvent(Group_TabsEvt, {.index = 1});
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(5);
  const auto offers = UIHub::GetHolders(UIPanelType::ItemMeltingExchangeEquip);
  ASSERT_FALSE(offers.empty());
  Click(*offers.front(), Btn_ExchangeEquipEvt);
  EXPECT_THAT(Tips(), testing::HasSubstr("Not enough Cinders."));
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(melted, 0);
  EXPECT_EQ(bought, 0);
}

TEST_F(Forge, TheSmelterSaysSoOnceEveryOfferIsBoughtAndNotBefore) {
  // Money for every offer, so the loop below can end only because the offers run out.
  game_.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_MELTING_MONEY, 1000000); });
  UIHolder& shop = OpenPanel(UIPanelType::MeltingShop);
  shop.CallEvent(Group_TabsEvt, {.index = 1});
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(5);
  ASSERT_FALSE(UIHub::GetHolders(UIPanelType::ItemMeltingExchangeEquip).empty());
  EXPECT_FALSE(Shown(shop, Txt_NoOffers));

  // A bought offer's cell may stay parked for the next list, so only shown cells count.
  const auto shownOffer = [] {
    // An empty handle is false, which ends the buying loop once no offer is shown.
    for (const auto& offer : UIHub::GetHolders(UIPanelType::ItemMeltingExchangeEquip)) {
      if (offer->Object().ActiveInHierarchy()) return offer;
    }
    return Handle<UIHolder>{};
  };
  // The offer is looked up anew each round, since buying changes the list. The limit of ten turns
  // an offer that never goes away into a failure and not an endless loop.
  for (int bought = 0; shownOffer(); ++bought) {
    ASSERT_LT(bought, 10) << "the offers never ran out";
    Click(*shownOffer(), Btn_ExchangeEquipEvt);
    ASSERT_EQ(AwaitReplies(), 0) << "offer " << bought;
    StepFrames(5);
    // The dialog that may follow a purchase is closed so that it doesn't pile up over the shop.
    for (const auto& dialog : UIHub::GetHolders(UIPanelType::CheckDialog_OneBtn)) dialog->GetBinder()->Close();
    StepFrames(5);
  }
  EXPECT_TRUE(Shown(shop, Txt_NoOffers));
}

/// An offer's card reads as finished: its price stands just below the last line of the piece's stats, with no empty
/// band between.
TEST_F(Forge, AnOffersPriceStandsJustBelowThePiecesStats) {
  UIHolder& shop = OpenPanel(UIPanelType::MeltingShop);
  shop.CallEvent(Group_TabsEvt, {.index = 1});
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(5);
  const auto offers = UIHub::GetHolders(UIPanelType::ItemMeltingExchangeEquip);
  ASSERT_FALSE(offers.empty());
  UIHolder& offer = *offers.front();
  // Starts far above any screen position, so finding no stat line at all leaves a huge gap and
  // fails the check.
  float lowest = 1e9F;
  for (const Handle<gui::Text>& line : offer.GetObj(Son_Equip)->GetComponentsInChildren<gui::Text>()) {
    // Hidden or empty labels still have a rectangle, which could lie lower than the last line a
    // player sees.
    if (line->Object().ActiveInHierarchy() && !line->PlainText().empty()) {
      lowest = std::min(lowest, OnScreen(line->Object()).min.y);
    }
  }
  // Screen y grows upwards, so the gap is the foot of the lowest stat line minus the top of the
  // price. A foot at 300 and a top at 270 leave 30, which passes.
  EXPECT_LT(lowest - OnScreen(*offer.GetObj(Txt_MeltingCost)).max.y, 48.0F);
}

TEST_F(Forge, APaidRefreshWithoutDiamondsAndACombineWithoutGoldOpenTheWarningAndSendNothing) {
  // The two free refreshes of the day are used.
  Protocol_character::RefreshMeltingShop(1);
  Protocol_character::RefreshMeltingShop(0);
  Protocol_character::RefreshMeltingShop(0);
  ASSERT_EQ(AwaitReplies(), 0);
  game_.Arrange([](server::Player me) {
    // All the gold goes, while three stones are enough to list one combining step. Only its price
    // is then out of reach.
    me.Pay(1, me.Amount(1));
    me.Give(200101, 3);
  });
  UIHolder& shop = OpenPanel(UIPanelType::MeltingShop);
  shop.CallEvent(Group_TabsEvt, {.index = 1});
  ASSERT_EQ(AwaitReplies(), 0);
  int sent = 0;
  // Added after the free refreshes have been answered, so those don't count.
  NotifyMgr::AddListener(Events::ServerRefreshMeltingShop, [&](int) { ++sent; });
  NotifyMgr::AddListener(Events::ServerJewelCombine, [&](int) { ++sent; });
  Click(shop, Btn_RefreshEvt);
  StepFrames(3);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::CheckDialog_Warning).size(), 1u) << "for the diamonds";
  // Closed so that the next count of warnings starts from none and its 1 belongs to the combine.
  for (const auto& dialog : UIHub::GetHolders(UIPanelType::CheckDialog_Warning)) dialog->GetBinder()->Close();
  shop.GetBinder()->Close();
  StepSeconds(1);

  // The combine page works on this jewel, so it is set before the page opens.
  TD::obj.Set("InventorySelectedJewel", EnteredPlayer::Me()->InventoryMgr().jewelBag().GetItems<Jewel>().front());
  OpenPanel(UIPanelType::JewelSelect_Combine);
  StepFrames(5);
  const auto steps = UIHub::GetHolders(UIPanelType::ItemJewelComposite);
  ASSERT_EQ(steps.size(), 1u);
  Click(*steps.front(), onJewelComposite);
  StepFrames(3);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::CheckDialog_Warning).size(), 1u) << "for the gold";
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(sent, 0);
}

// The first combine from the combine page ends the combining lesson; once the server has it, no combine reports it.
TEST_F(Forge, TheFirstCombineEndsTheCombiningLessonAndLaterOnesLeaveTheGuideAlone) {
  // Six stones are enough for both combines below.
  game_.Arrange([](server::Player me) { me.Give(200101, 6); });
  int reported = 0;
  NotifyMgr::AddListener(Events::ServerGuideComplete, [&](int) { ++reported; });
  Module_Guide& guide = *Module_Guide::Instance();
  TD::obj.Set("InventorySelectedJewel", EnteredPlayer::Me()->InventoryMgr().jewelBag().GetItems<Jewel>().front());
  OpenPanel(UIPanelType::JewelSelect_Combine);
  StepFrames(5);
  // The steps are fetched on each call because a combine changes them. The lambda returns nothing,
  // as the ASSERT macros require.
  const auto combine = [] {
    const auto steps = UIHub::GetHolders(UIPanelType::ItemJewelComposite);
    ASSERT_FALSE(steps.empty());
    Click(*steps.back(), onJewelComposite);
    ASSERT_EQ(AwaitReplies(), 0);
  };
  combine();
  EXPECT_EQ(guide.LastCompleteGroupId, kCombineGuideGroup);
  EXPECT_EQ(reported, 1);
  EXPECT_TRUE(GuideState::HasCompleted(kCombineGuideGroup));

  // Cleared so that a second combine writing the group again would show up as something other than
  // 0.
  guide.LastCompleteGroupId = 0;
  combine();
  EXPECT_EQ(guide.LastCompleteGroupId, 0);
  // Still the one report from the first combine, as the count was not reset.
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace tavu

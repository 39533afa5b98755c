/*
 * Takes a hero through profession advances and a rebirth, then checks the panels, the character
 * record and the pets that result. The fixture enters a player and starts the interface; a test
 * arranges the server's side, calls a growth step, waits for the celebration and closes it before
 * the next step. Me() reads the stored record and EnteredPlayer::Me() the live hero, whose powers
 * are compared once the replies are in. The last two tests watch the hero page follow a level
 * change and a closed rebirth panel.
 */
#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/pets/pet_manager.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "shell/extensions.h"
#include "shell/game_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/character/growth_steps.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

class CharaGrowth : public testing::Test {
 protected:
  // The member game_ is built before this body runs, so here the player is entered before the
  // interface starts.
  CharaGrowth() { StartUi(); }

  void SetLevel(int level) {
    game_.Arrange([&](server::Player me) { me.SetLevel(level); });
  }
  static const character_info& Me() { return *DataStorage::Instance().my_character_info; }
  // Returns false if the panel has not opened within the limit. A celebration left open would
  // satisfy it at once, so close each one before waiting for the next.
  static bool Celebrating() {
    return StepUntil([] { return UIHub::IsOpen(UIPanelType::CelebrateChara); }, 3);
  }
  // Needs an open celebration, as front() on an empty list is undefined; assert Celebrating()
  // first.
  static UIHolder& Celebration() { return *UIHub::GetHolders(UIPanelType::CelebrateChara).front(); }
  static void CloseCelebration() {
    Click(Celebration(), 1);
    StepFrames(2);
  }
  /// The notice that explains a refusal, with its button's caption after a bar, closed.
  static std::string Refusal() {
    StepFrames(2);
    const auto notices = UIHub::GetHolders(UIPanelType::CheckDialog_Notify);
    // With no notice the result is empty, so a test that expects a refusal fails on its text
    // instead of reading a missing panel.
    if (notices.empty()) return "";
    const std::string caption = notices.front()->GetObj(1)->GetComponentInChildren<gui::Text>()->PlainText();
    // No-break spaces become plain ones, so callers can search for ordinary text.
    const std::string text = Replace(TextOf(*notices.front(), 3), "\u00A0", " ") + " | " + caption;
    // Closed here so that the next call can't read this notice again.
    UIHub::CloseUI(notices.front()->insID);
    StepFrames(2);
    return text;
  }

  EnteredPlayer game_;
};

TEST_F(CharaGrowth, AStepThatIsNotDueIsExplainedAndNotAsked) {
  using testing::AllOf, testing::EndsWith, testing::HasSubstr;
  UIFeatureChara::ProfessionChange();
  EXPECT_THAT(Refusal(), AllOf(HasSubstr("finish the advancement's tasks"), EndsWith(" | OK")));
  UIFeatureChara::Reborn();
  EXPECT_THAT(Refusal(), AllOf(HasSubstr("can't be reborn yet"), EndsWith(" | 确认")));
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Me().profession, 101);
  // A rebirth request turns this flag off while it is out, so finding it on fits a rebirth that
  // was never asked for.
  EXPECT_TRUE(GameManager::IsSyncPower);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebrateChara));

  // The last profession of the rebirth level is followed by the rebirth, not by another.
  SetLevel(60);
  // Three advances lead from profession 101 to 104.
  for (int step = 0; step < 3; ++step) {
    UIFeatureChara::ProfessionChange();
    ASSERT_TRUE(Celebrating()) << step;
    CloseCelebration();
  }
  EXPECT_EQ(Me().profession, 104);
  UIFeatureChara::ProfessionChange();
  EXPECT_NE(Refusal().find("finish the advancement's tasks"), std::string::npos);
}

TEST_F(CharaGrowth, AnAdvanceIsCelebratedWithItsAward) {
  SetLevel(20);
  UIFeatureChara::ProfessionChange();
  ASSERT_TRUE(Celebrating());
  EXPECT_EQ(Me().profession, 102);
  UIHolder& view = Celebration();
  EXPECT_TRUE(view.GetObj(3)->ActiveSelf());
  EXPECT_FALSE(view.GetObj(4)->ActiveSelf());
  // Only the no-break spaces are made plain. The word joiner before each plus sign stays in the
  // text, so the expected string has to hold it.
  EXPECT_EQ(Replace(TextOf(view, 7), "\u00A0", " "), "Attributes: Strength \u2060+40, Health \u2060+600");
  CloseCelebration();
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebrateChara));

  // A refused reply changes nothing.
  NotifyMgr::Broadcast(Events::ServerProfessionChange, 1);
  NotifyMgr::Broadcast(Events::ServerReborn, 1);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebrateChara));
}

TEST_F(CharaGrowth, ARebirthStartsTheCareerOverAndReportsThePowerOnce) {
  SetLevel(60);
  for (int step = 0; step < 3; ++step) {
    UIFeatureChara::ProfessionChange();
    ASSERT_TRUE(Celebrating());
    CloseCelebration();
  }
  SetLevel(80);
  UIFeatureChara::Reborn();
  // Checked before any frame is stepped, because the flag is on again by the time the celebration
  // opens.
  EXPECT_FALSE(GameManager::IsSyncPower) << "while the request is out";
  ASSERT_TRUE(Celebrating());
  EXPECT_TRUE(GameManager::IsSyncPower);
  // The rebirth count goes from 0 to 1 and the profession falls from 104 back to 101.
  EXPECT_EQ(std::pair(Me().reborn, Me().profession), std::pair(1, 101));
  EXPECT_TRUE(Celebration().GetObj(4)->ActiveSelf()) << "the rebirth's title";
  EXPECT_FALSE(Celebration().GetObj(3)->ActiveSelf());
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Me().battle_power, EnteredPlayer::Me()->Power()) << "synchronised after the reply";
}

// The rebirth starts the level again, so the carry slots close (level 4, 10, 20 and 30): the pets carried in them wait
// in the storage, none counting while its slot shows the lock, and the fight slot keeps its pet.
TEST_F(CharaGrowth, ARebirthSendsThePetsOfTheSlotsItClosesToTheStorage) {
  constexpr int kFightSlot = 3;
  SetLevel(60);
  for (int step = 0; step < 3; ++step) {
    UIFeatureChara::ProfessionChange();
    ASSERT_TRUE(Celebrating());
    CloseCelebration();
  }
  game_.Arrange([](server::Player me) {
    me.SetLevel(80);
    int kind = 302;
    // Slot 3 is left out because the entered player already has a pet there. The four new pets get
    // the kinds 302 to 305, so no two of them share one.
    for (const int slot : {1, 2, 4, 5}) {
      pet_info& pet = me.Add<pet_info>();
      pet.pet_id = kind++;
      pet.slot = slot;
    }
  });
  // Four pets added here and the one in the fight slot.
  ASSERT_EQ(UIFeaturePet::GetAllMyPetsInSlots().size(), 5u);
  const std::size_t kinds = UIFeaturePet::GetAllMyPetsFightAttr().size();
  // More than one kind has to count beforehand, or the single one found after the rebirth would
  // prove nothing.
  ASSERT_GT(kinds, 1u);

  UIFeatureChara::Reborn();
  ASSERT_TRUE(Celebrating());
  CloseCelebration();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(Me().level, 1);
  const std::vector<Ref<pet_info>> slotted = UIFeaturePet::GetAllMyPetsInSlots();
  ASSERT_EQ(slotted.size(), 1u);
  EXPECT_EQ(slotted.front()->slot, kFightSlot);
  // Counts the live hero's slots that still hold a pet, apart from the records checked above.
  EXPECT_EQ(std::ranges::count_if(EnteredPlayer::Me()->PetMgr().PetSlots(),
                                  [](const auto& slot) { return slot.second->pet != nullptr; }),
            1)
      << "the fighter's stats alone count";
  EXPECT_EQ(UIFeaturePet::GetAllMyPetsFightAttr().size(), 1u);
  EXPECT_EQ(DataStorage::Instance().my_pet_info_arr.size(), 5u) << "every pet still the player's";
  // Five pets less the one in the fight slot.
  EXPECT_EQ(UIFeaturePet::GetAllMyPetsNotInSlots().size(), 4u) << "and free to carry again";
  EXPECT_EQ(Me().battle_power, EnteredPlayer::Me()->Power());
}

// The interface starts before a character is entered, so the Hero page hears the character record before the hero
// has taken it; it still shows a level the server sets at once. This hero has no body, so no report of its power
// comes back to redraw the page.
TEST(HeroPageStats, FollowALevelTheServerSetsAtOnce) {
  // The order of these two lines is what the test is about; swapped, they would give the order the
  // fixture above has.
  StartUi();
  EnteredPlayer game;
  // Finds a cell by the name in its object 1 and returns the value in its object 2, or "none" if
  // no cell has that name.
  const auto shown = [](std::string_view name) {
    for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemPropValue)) {
      if (TextOf(*cell, 1) == name) return TextOf(*cell, 2);
    }
    return std::string("none");
  };
  // Formats the hero's current stat as the page does, so the two can be compared as text.
  const auto live = [](ActorStatType type) {
    return ToText(Extensions::ShowInt(EnteredPlayer::Me()->Stats().GetValue(type)));
  };
  OpenPanel(UIPanelType::CharaMain);
  StepFrames(2);
  const std::string before = shown("Attack");
  ASSERT_EQ(before, live(ActorStatType::AttackPower));

  Protocol_gm::GMSetLevel(40);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  // Without this, a hero whose stats had not moved would match a page that was never redrawn, and
  // the loop below would pass.
  EXPECT_NE(shown("Attack"), before);
  for (const auto& [name, type] : {std::pair("Attack", ActorStatType::AttackPower),
                                   {"Health", ActorStatType::Health},
                                   {"Strength", ActorStatType::Strength}}) {
    EXPECT_EQ(shown(name), live(type)) << name;
  }
}

// The rebirth panel hides the page's figure while it is open; closed untaken, it gives it back.
TEST_F(CharaGrowth, TheRebirthPanelClosedUntakenGivesThePageItsFigureBack) {
  struct PageFigure : Tracked {
    void Show(bool shown) { told.push_back(shown); }
    std::vector<bool> told;
  } page;
  UINotifyMgr::Register(&page, &PageFigure::Show, Events::ShowOrHide3DModelInCharaMain);
  UIHolder& rebirth = OpenPanel(UIPanelType::CharaReborn);
  StepFrames(2);
  // One entry so far: opening the panel hid the figure once.
  EXPECT_EQ(page.told, std::vector{false});
  Click(rebirth, 2);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CharaReborn));
  EXPECT_EQ(page.told, (std::vector{false, true}));
  // The listener is a local object, so it is taken off the register before it goes out of scope.
  UINotifyMgr::Remove(&page, &PageFigure::Show);
}

}  // namespace
}  // namespace tavu

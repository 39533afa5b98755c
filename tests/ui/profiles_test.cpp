/*
 * Opens the player's own profile and a rival's, and works their buttons against the server:
 * befriending, blocking, switching skill sets, asking for details. The fixture picks the rival
 * from the challenge data and fetches its details first, because the tests read its skills and
 * pets from DataStorage. Ids reach the panels through TD::val, set before opening. After a click
 * the tests await the replies and then step frames before they read the view.
 */
#include <gmock/gmock.h>

#include <string>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/gui/text.h"
#include "game/skills/skill.h"
#include "protocol/requests.h"
#include "shell/object_pool.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// The JSON rows in the test of fifty blocked write this same 9 by hand, so the two must change
// together.
constexpr int kBlocked = 9;

class Profiles : public testing::Test {
 protected:
  Profiles() {
    StartUi();
    rival_ = DataStorage::Instance().my_character_challenge_info->match_id_1;
    Protocol_character::GetCharacterDetail(rival_);
    // GoogleTest's ASSERT macros can't be used in a constructor, so a failed fetch is only
    // recorded here and the test body still runs.
    EXPECT_EQ(AwaitReplies(), 0);
  }

  static UIHolder& Profile(int id) {
    TD::val.Set("CharaInfo_CurCheck", id);
    return OpenPanel(UIPanelType::CharaInfoSocial);
  }
  // Reads the object's own switch alone: a slot switched on under a hidden parent still counts as
  // shown.
  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  static std::string Label(UIHolder& view, int slot) {
    return view.GetObj(slot)->GetComponentInChildren<gui::Text>()->PlainText();
  }
  // False both when there is no row for the id and when its row has another relationship, such as
  // a friend's.
  static bool Blocks(int id) {
    const Ref<friends_info> row =
        DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, id);
    return row && row->relationship == kBlocked;
  }
  // The replies' result is dropped here, so a step that expects a refusal calls AwaitReplies
  // itself and checks it.
  static void Settle() {
    AwaitReplies();
    StepFrames(2);
  }

  // Members are built before the constructor's body, so the player exists by the time the body
  // starts the UI and asks for the rival.
  EnteredPlayer game_;
  int rival_ = 0;
};

TEST_F(Profiles, TheOwnProfileOffersTheSettingsAndNoSocialButtons) {
  UIHolder& view = Profile(EnteredPlayer::Me()->PlayerUID());
  for (const int hidden : {4, 5, 6, 7}) EXPECT_FALSE(Shown(view, hidden)) << hidden;
  EXPECT_TRUE(Shown(view, 10));
  // Click's numbers are not the slots that Shown takes: slot 6 was just found hidden, yet click 6
  // opens the settings. Likewise, click 2 changes the label of slot 4 below, and click 5 that of
  // slot 7.
  Click(view, 6);
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Setting));
}

TEST_F(Profiles, ARivalIsAskedBlockedAndUnblockedAndTheListsComeBackWhenAnUnblockIsRefused) {
  UIHolder& view = Profile(rival_);
  EXPECT_FALSE(Shown(view, 10));
  EXPECT_EQ(Label(view, 4), "Add Friend");
  // Friends open at level 8: before, the request says so and isn't sent.
  Click(view, 2);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify));
  EXPECT_THAT(TextOf(*UIHub::GetHolders(UIPanelType::CheckDialog_Notify).front(), 3), testing::HasSubstr("level 8"));
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Label(view, 4), "Add Friend");
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  // The view stays open while the level changes, so the same button must heed the new level at its
  // next click.
  game_.Arrange([](server::Player me) { me.SetLevel(8); });
  Click(view, 2);
  Settle();
  EXPECT_EQ(Label(view, 4), "Friends");

  Click(view, 5);
  Settle();
  EXPECT_TRUE(Blocks(rival_));
  EXPECT_FALSE(Shown(view, 4)) << "no friend request to one blocked";
  EXPECT_EQ(Label(view, 7), "Unblock");

  // The server now refuses it, as one whose block list is full: the lists emptied for the unblock come back.
  game_.Arrange([&](server::Player me) {
    me.Rows<friends_info>().RemoveIf([](const friends_info&) { return true; });
    // Targets 900001 to 900050, all blocked, take the place of the rival's row.
    for (int other = 1; other <= 50; ++other) {
      friends_info& row = me.Add<friends_info>();
      row.target_character_id = 900000 + other;
      row.relationship = kBlocked;
    }
  });
  Click(view, 5);
  EXPECT_NE(AwaitReplies(), 0);
  StepFrames(2);
  // Fifty is what the arrangement left before the click; lists still empty after the refusal would
  // give 0.
  EXPECT_EQ(DataStorage::Instance().my_friends_info_arr.Count(), 50) << "as before the refused unblock";

  // With the rival's row alone in the list, the click that was refused a moment ago can now
  // succeed in the same open view.
  game_.Arrange([&](server::Player me) {
    me.Rows<friends_info>().RemoveIf([](const friends_info&) { return true; });
    friends_info& row = me.Add<friends_info>();
    row.target_character_id = rival_;
    row.relationship = kBlocked;
  });
  Click(view, 5);
  Settle();
  EXPECT_FALSE(Blocks(rival_));
  EXPECT_EQ(Label(view, 7), "Block");
  EXPECT_TRUE(Shown(view, 4));
}

TEST_F(Profiles, ARivalsCardShowsTheSkillsOfEachSetAndItsPetsAndGivesBackTheSkillsItMadeForThem) {
  PoolManager::DebugObjectPool = true;
  // Skips skills that are back in the pool, so the count falls as soon as one is returned, even if
  // it is still listed.
  const auto made = [] {
    return std::ranges::count_if(ObjectPool<Skill>::Instance().UsingObjects(),
                                 [](const Ref<IObjectPoolMethods>& skill) { return !skill->IsInPool(); });
  };
  const RecordList<skill_info> skills = DataStorage::Instance().dict_skill_info_arr.Get(rival_);
  // Takes the slot field as a pointer to member, so one count serves both sets; a skill with 0 in
  // that field is not in the set.
  const auto slotted = [&](int skill_info::* slot) {
    return std::ranges::count_if(skills, [&](const Ref<skill_info>& row) { return (*row).*slot > 0; });
  };
  // With no skill slotted, the comparisons for this set would hold for an empty card too.
  ASSERT_GT(slotted(&skill_info::slot_id), 0);
  Profile(rival_);
  StepFrames(2);
  UIHolder& card = *UIHub::GetHolders(UIPanelType::ItemCharaInfo_Social).front();
  EXPECT_EQ(TextOf(card, 15), "Skills (PvE)");
  EXPECT_EQ(std::ssize(UIHub::GetHolders(UIPanelType::ItemSkillInfo)), slotted(&skill_info::slot_id));
  // The rival's player, built for the card, holds skills of its own besides.
  const auto others = made() - slotted(&skill_info::slot_id);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemOtherPetInfo).size(),
            DataStorage::Instance().dict_pet_info_arr.Get(rival_).FindAll(&pet_info::friend_id, 0).size());
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::ItemPetInfo).empty()) << "the player's own pets are not the rival's";

  Click(card, 2);
  StepFrames(2);
  EXPECT_EQ(TextOf(card, 15), "Skills (PvP)");
  // If the rival's player held 4 skills and the sets had 5 and 3, the count would run 9, 7 and 9
  // again; a first set that was kept would make it 12 here.
  EXPECT_EQ(made(), others + slotted(&skill_info::pvp_slot_id)) << "the first set's skills went back";
  Click(card, 1);
  StepFrames(2);
  EXPECT_EQ(TextOf(card, 15), "Skills (PvE)");
  EXPECT_EQ(made(), others + slotted(&skill_info::slot_id));
  UIHub::CloseUI(UIPanelType::CharaInfoSocial);
  StepFrames(2);
  // Zero covers the skills of the rival's player as well, not just the set last shown.
  EXPECT_EQ(made(), 0) << "and the last set's as the card ended";
  PoolManager::DebugObjectPool = false;
}

// Another's details line their three buttons up evenly under the card, none reaching past it.
TEST_F(Profiles, TheDetailsButtonsStandEvenlyUnderTheCard) {
  enum { Son_Card = 3, Btn_AddFriend = 5, Btn_Private = 9, Btn_Shield = 11 };
  TD::val.Set("UserDetail_InCharaInfo", rival_);
  UIHolder& view = OpenPanel(UIPanelType::CharaInfoSocialS);
  StepFrames(2);
  const Rect card = OnScreen(*view.GetObj(Son_Card)), add = OnScreen(*view.GetObj(Btn_AddFriend)),
             chat = OnScreen(*view.GetObj(Btn_Private)), block = OnScreen(*view.GetObj(Btn_Shield));
  EXPECT_GE(add.min.x, card.min.x);
  EXPECT_LE(block.max.x, card.max.x);
  // Compares the two gaps: with the first button ending at 200, the second spanning 220 to 320 and
  // the third starting at 340, both are 20.
  EXPECT_NEAR(chat.min.x - add.max.x, block.min.x - chat.max.x, 1);
}

TEST_F(Profiles, WithFiftyBlockedABlockIsExplainedAndNotSent) {
  std::string rows;
  for (int other = 1; other <= 50; ++other) {
    rows += fmt::format(R"({}{{"id": {}, "my_character_id": {}, "target_character_id": {}, "relationship": 9}})",
                        other == 1 ? "" : ",", other, EnteredPlayer::Me()->PlayerUID(), 900000 + other);
  }
  // The rows arrive as a reply's friends_info, before the profile opens, so the list is already
  // full when the block is clicked.
  BindReply({{"friends_info", "[" + rows + "]"}});
  UIHolder& view = Profile(rival_);
  Click(view, 5);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify));
  EXPECT_THAT(TextOf(*UIHub::GetHolders(UIPanelType::CheckDialog_Notify).front(), 3), testing::HasSubstr("50"));
  EXPECT_FALSE(Blocks(rival_));
}

TEST_F(Profiles, OnlyTheFriendCellThatAskedOpensTheProfileAndARefusedAskingEnds) {
  const auto cell = [](int id) {
    const Ref<UIBinder> row = UIHub::LoadUI<UIBinder>(UIPanelType::ItemCharaInfoByChara, "UI_ItemFriendCharaInfo1");
    StepFrames(2);
    auto record = MakeRef<character_info>();
    record->id = id;
    // The record is otherwise bare, so it borrows the player's own avatar to have one that exists.
    record->avatar = DataStorage::Instance().my_character_info->avatar;
    row->OnStart(AnyValue(record));
    return row;
  };
  // Two cells share the rival's id, so a profile opened by matching the id alone would open twice.
  // The unknown id is asked first and refused: were that cell still waiting, the rival's later
  // reply could open one for it too.
  const Ref<UIBinder> asking = cell(rival_), idle = cell(rival_), unknown = cell(987654);
  Click(*unknown->Holder(), 1);
  EXPECT_NE(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CharaInfoSocialS));
  Click(*asking->Holder(), 1);
  Settle();
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::CharaInfoSocialS).size(), 1u)
      << "the cell that asked, and not the one whose asking was refused";
  EXPECT_THAT(TextOf(*UIHub::GetHolders(UIPanelType::ItemCharaInfo).front(), 18), testing::EndsWith(ToText(rival_)));
}

}  // namespace
}  // namespace tavu

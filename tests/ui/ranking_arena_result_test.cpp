/*
 * Opens the arena's result pop-up once per case and checks its layout, the places it shows and
 * that it closes by itself. Characters, prestige record and battle setting stay in the stores for
 * the whole test, while the result, the opponent and the places before the fight go into TD::val
 * anew for each case, as opening the pop-up takes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kOpponent = 200077;
constexpr int kWinLayout = 17, kLossLayout = 1, kMyRankOnWin = 20, kTheirRank = 30, kMyRankOnLoss = 43;

// The places after a fight, as the pop-up works them out from those before it and the player's record.
TEST(RankingArenaResult, AWinShowsTheOpponentAtTheWorseOfTheTwoPlacesADrawIsALossAndItClosesItself) {
  StartUi();
  DataStorage& store = DataStorage::Instance();
  store.my_character_info = MakeRef<character_info>();
  store.my_character_info->name = "Aria";
  store.my_character_info->avatar = "Icon_Avatar_1_1";
  auto rival = MakeRef<character_info>();
  rival->id = kOpponent;
  rival->name = "Rook";
  rival->avatar = "Icon_Avatar_2_1";
  store.dict_character_info.Set(kOpponent, rival);
  store.my_character_prestige_info = MakeRef<character_prestige_info>();
  PrototypeStorage::Instance().s_battle_setting = MakeRef<battle_setting>();
  PrototypeStorage::Instance().s_battle_setting->prestige_win_award = "(1,2000)";

  struct Case {
    int result, mine, theirs, rankAfter;
    bool win;
    std::string theirRankShown;
  };
  // A win from 120 against 45 puts the player at 45 and the opponent at 120; a win from 30 against
  // 45 leaves both where they were. With 0 as the player's own place, the opponent's text is
  // empty. Results 2 and 0 both take the loss layout.
  for (const Case& c :
       {Case{1, 120, 45, 45, true, "120"}, Case{1, 30, 45, 30, true, "45"}, Case{1, 0, 45, 45, true, ""},
        Case{2, 120, 45, 120, false, ""}, Case{0, 120, 45, 120, false, ""}}) {
    SCOPED_TRACE(testing::Message() << "result " << c.result << ", places " << c.mine << " and " << c.theirs);
    store.my_character_prestige_info->rank = c.rankAfter;
    TD::val.Set("RankingArenaChallengeResult", c.result);
    TD::val.Set("RankingArenaChallengeId", kOpponent);
    TD::val.Set("RankingArenaChallengeMyRank", c.mine);
    TD::val.Set("RankingArenaChallengeOtherRank", c.theirs);
    UIHolder& view = OpenPanel(UIPanelType::RankingArenaResult);
    EXPECT_EQ(view.GetObj(kWinLayout)->ActiveSelf(), c.win);
    EXPECT_EQ(view.GetObj(kLossLayout)->ActiveSelf(), !c.win);
    if (c.win) {
      EXPECT_EQ(TextOf(view, kMyRankOnWin), std::to_string(c.rankAfter));
      EXPECT_EQ(TextOf(view, kTheirRank), c.theirRankShown);
    } else {
      EXPECT_EQ(TextOf(view, kMyRankOnLoss), std::to_string(c.rankAfter));
    }
    // The keys are taken, so the next challenge is not refused.
    EXPECT_FALSE(TD::val.Contains("RankingArenaChallengeId"));
    // Still open after 5.5 s and gone by 6.5 s, so its time runs out between the two.
    StepSeconds(5.5f);
    EXPECT_TRUE(UIHub::IsOpen(UIPanelType::RankingArenaResult));
    StepSeconds(1);
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::RankingArenaResult));
  }
}

}  // namespace
}  // namespace tavu

#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/render/texture.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "net/http_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kFirstBoss = 1;
constexpr int kWorldBossLevel = 25;
enum Slot {
  RImg_Boss = 2,
  Btn_Challenge = 4,
  Txt_HealthRate = 10,
  Txt_AliveRank = 12,
  Btn_PayChallenge = 15,
  Con_Idle = 21,
  Con_Killed = 22,
  Con_Escaped = 23,
  Txt_IdleRank = 24,
  Lst_Ranking = 28,
  Txt_Cooldown = 29,
  Con_FindBack = 36,
};

void At(int hour, int minute) {
  Time::StepDateFrom(DateTime(2030, 1, 2, hour, minute).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}

bool Shown(const UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }

/// The room between two objects, one above the other, in pixels.
float GapBetween(const SceneObject& one, const SceneObject& other) {
  const Rect a = OnScreen(one), b = OnScreen(other);
  return std::max(a.min.y - b.max.y, b.min.y - a.max.y);
}

/// The world boss panel over a boss whose state the test writes into the store, as a reply would.
class WorldBossPanelTest : public ModeTest {
 protected:
  void SetUp() override {
    At(12, 5);
    StartUi();
    Play([](server::Player me) { me.SetLevel(kWorldBossLevel); });
    boss_->id = kFirstBoss;
    boss_->hp_max = 10000;
    DataStorage::Instance().dict_world_boss_info.Set(kFirstBoss, boss_);
  }

  void TearDown() override {
    TD::val.Remove(kWorldBossChallengingKey);
    ModeTest::TearDown();
  }

  /// The boss's health and the player's rank, and the panel refreshed as on a reply.
  void Tell(int health, int rank) {
    boss_->hp_left = health;
    const Ref<world_boss_rank_info> mine = MakeRef<world_boss_rank_info>();
    mine->rank = rank;
    mine->total_damage = 77;
    DataStorage::Instance().my_world_boss_rank_info = mine;
    NotifyMgr::Broadcast(Events::ServerWorldBossGetDetail, 0);
    StepFrames(1);
  }

  /// Taps Challenge on the boss's panel, whose start holds the fight's place until it is granted.
  void AskToChallenge() {
    Tell(5000, 1);
    UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
    StepFrames(1);
    Click(view, Btn_Challenge);
    ASSERT_EQ(GameManager::placeHeldFor, GameModeType::WorldBoss);
  }

  Ref<world_boss_info> boss_ = MakeRef<world_boss_info>();
};

TEST_F(WorldBossPanelTest, ShowsHealthToOneDecimalAndRanksPastTwoHundredAsTwoHundredPlus) {
  Tell(1234, 201);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  for (const auto& [health, rank, rate, line] : {std::tuple(1234, 201, "12.3%", "Your damage: 77   Rank: 200+"),
                                                 {5000, 200, "50%", "Your damage: 77   Rank: 200"},
                                                 {9999, 1, "99.9%", "Your damage: 77   Rank: 1"}}) {
    Tell(health, rank);
    EXPECT_EQ(TextOf(view, Txt_HealthRate), rate) << health;
    EXPECT_EQ(TextOf(view, Txt_AliveRank), line) << rank;
  }
}

TEST_F(WorldBossPanelTest, AFelledOrGoneBossShowsItsOutcomeAndTheFinalRank) {
  Tell(5000, 3);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  Tell(0, 3);  // Felled while the window still runs.
  EXPECT_TRUE(Shown(view, Con_Idle));
  EXPECT_TRUE(Shown(view, Con_Killed));
  EXPECT_FALSE(Shown(view, Con_Escaped));
  EXPECT_EQ(TextOf(view, Txt_IdleRank), "Your damage: 77   Final rank: 3");

  boss_->hp_left = 5000;
  At(13, 0);  // Its hour is over: the next frame sees it gone.
  StepFrames(2);
  EXPECT_TRUE(Shown(view, Con_Escaped));
  EXPECT_FALSE(Shown(view, Con_Killed));
}

TEST_F(WorldBossPanelTest, DuringTheCooldownThePaidButtonsShowAndAFightUnderWayIsSaid) {
  Tell(5000, 1);
  Protocol_activity::WorldBossBattleStart(kFirstBoss);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_activity::WorldBossBattleEnd(kFirstBoss, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  StepFrames(1);
  EXPECT_TRUE(Shown(view, Btn_PayChallenge));
  EXPECT_NE(TextOf(view, Txt_Cooldown).find("can be fought again in"), std::string::npos);
  TD::val.Set(kWorldBossChallengingKey, 1);
  StepFrames(1);
  EXPECT_EQ(TextOf(view, Txt_Cooldown), "A fight is already under way.");
}

TEST_F(WorldBossPanelTest, AFightGrantedAfterAnotherWasAskedForLeavesNoMarkAndThePanelOpen) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  Tell(5000, 1);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  StepFrames(1);
  Click(view, Btn_Challenge);
  // Asked for while the grant was on its way, the tower's fight keeps its place.
  GameManager::nextGameModeData = NextGameModeData{.modeType = GameModeType::SkyTower, .stageId = 1};
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(1);
  EXPECT_FALSE(TD::val.Contains(kWorldBossChallengingKey));
  EXPECT_EQ(GameManager::nextGameModeData->modeType, GameModeType::SkyTower);
  EXPECT_NE(GameRoot::NextModeType(), GameModeType::WorldBoss);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::WorldBoss));
  const std::vector<Handle<UIHolder>> tips = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(TextOf(*tips.front(), 2), "Finish the current fight first.");
  GameManager::nextGameModeData.reset();
}

TEST_F(WorldBossPanelTest, WhileItsStartIsGrantedNoOtherFightIsAskedFor) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  Tell(5000, 1);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  StepFrames(1);
  Click(view, Btn_Challenge);
  // The start spends the day's fight: a fight asked for meanwhile would waste it.
  EXPECT_FALSE(UIFeatureCommon::StartMode(GameModeType::SkyTower, 1));
  EXPECT_FALSE(GameManager::nextGameModeData);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(TD::val.Contains(kWorldBossChallengingKey));
  EXPECT_FALSE(GameManager::placeHeldFor);
  EXPECT_TRUE(GameManager::FightOnItsWay());
}

TEST_F(WorldBossPanelTest, AStartGrantedAfterThePanelWentStillBringsThePaidFight) {
  AskToChallenge();
  UIHub::CloseUI(UIPanelType::WorldBoss);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(TD::val.Contains(kWorldBossChallengingKey));
  EXPECT_FALSE(GameManager::placeHeldFor);
  EXPECT_TRUE(GameManager::FightOnItsWay());
}

TEST_F(WorldBossPanelTest, AStartGrantedAfterASignOutBringsNoFightToWhoeverSignsInNext) {
  AskToChallenge();
  // What signing out does of the requests on their way and of the game's state.
  HttpManager::Instance().ForgetRequestsSoFar();
  TD::Clear();
  NotifyMgr::Broadcast(Events::UISignOut);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(GameManager::nextGameModeData);
  EXPECT_FALSE(GameManager::FightOnItsWay());
}

TEST_F(WorldBossPanelTest, ALongRankingReachesAsNearTheButtonsBesideTheFindBackCardAsAlone) {
  // Others fought the boss, and its hour is over; the player missed it, so the find-back card shows.
  boss_->hp_left = 5000;
  for (int i = 1; i <= 9; ++i) {
    const Ref<world_boss_rank_info> row = MakeRef<world_boss_rank_info>();
    row->id = row->character_id = 900 + i;
    row->character_name = "Rival";
    row->avatar = "Icon_Avatar_2_1";
    row->rank = i;
    row->total_damage = 1000 - i;
    DataStorage::Instance().dict_world_boss_rank_info.Set(row->id, row);
  }
  At(13, 5);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  StepFrames(10);
  ASSERT_TRUE(Shown(view, Con_FindBack));
  ASSERT_FALSE(Shown(view, Txt_IdleRank));
  const float besideCard = GapBetween(*view.GetObj(Con_FindBack), *view.GetObj(Btn_Challenge));

  Tell(5000, 10);  // Had the player fought, the line of its damage would stand above the ranking, and no card.
  StepFrames(10);
  ASSERT_FALSE(Shown(view, Con_FindBack));
  ASSERT_TRUE(Shown(view, Txt_IdleRank));
  Handle<SceneObject> rankingBox = view.GetObj(Lst_Ranking);
  while (rankingBox->Name() != "Box") rankingBox = rankingBox->Parent();
  EXPECT_NEAR(besideCard, GapBetween(*rankingBox, *view.GetObj(Btn_Challenge)), 1);
}

/// The size of the dragon's stage on the page and of the picture drawn for it, in pixels.
std::pair<Vec2, Vec2> StageAndPicture(const UIHolder& view) {
  const Handle<gui::RawImage> image = view.GetObj(RImg_Boss)->GetComponent<gui::RawImage>();
  const Ref<RenderTexture> texture = image->GetTexture().As<RenderTexture>();
  if (!texture) return {image->GetRect().Size(), Vec2(0, 0)};
  return {image->GetRect().Size(), Vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))};
}

TEST_F(WorldBossPanelTest, TheDragonIsDrawnAtTheSizeItsStageTakesInEachView) {
  Tell(5000, 1);
  UIHolder& view = OpenPanel(UIPanelType::WorldBoss);
  StepFrames(10);
  const auto [aliveStage, alivePicture] = StageAndPicture(view);
  EXPECT_NEAR(alivePicture.x, aliveStage.x, 1);
  EXPECT_NEAR(alivePicture.y, aliveStage.y, 1);

  Tell(0, 1);  // Felled: the outcome's view is shorter, so the stage grows.
  StepFrames(10);
  ASSERT_TRUE(Shown(view, Con_Killed));
  const auto [idleStage, idlePicture] = StageAndPicture(view);
  ASSERT_GT(idleStage.y, aliveStage.y + 20);
  EXPECT_NEAR(idlePicture.x, idleStage.x, 1);
  EXPECT_NEAR(idlePicture.y, idleStage.y, 1);
}

}  // namespace
}  // namespace tavu

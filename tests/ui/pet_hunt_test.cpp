#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/audio/audio.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/hud/notice_places.h"

namespace tavu {
namespace {

constexpr int kOffered = 20, kTutorialStage = 1, kFox = 301;
constexpr int kLineUp = 5, kStartSeek = 4;

Ref<pet_adventure_info> Mission(int id) {
  return DataStorage::Instance().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, id);
}

// With as many missions under way as may run at once, a start is refused on the client with its notice: nothing is
// sent, and the detail keeps its team.
TEST(PetHuntDetail, AStartBeyondTheRunningLimitIsRefusedWithItsNoticeAndKeepsTheTeam) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(16);
    for (int id = 1; id <= 9; ++id) {
      pet_adventure_info& mission = me.Add<pet_adventure_info>();
      mission.id = id == 9 ? kOffered : id;
      mission.character_id = me.Id();
      mission.adventure_stage = kTutorialStage;
      mission.duration = 60;
      mission.started = id == 9 ? 0 : 1;
      mission.final_duration = 60;
      mission.start_time = id == 9 ? "" : "2099-01-01 00:00:00";
    }
  });
  ASSERT_TRUE(Mission(kOffered));
  StartUi();
  TD::obj.Set("PetAdventureMission_InHuntingMain", Mission(kOffered));
  UIHolder& detail = OpenPanel(UIPanelType::PetTreasureHuntDetail);
  Click(detail, kLineUp);
  const Ref<std::vector<int>> team = TD::obj.Get<std::vector<int>>("UsedPetId_InHuntDetail");
  ASSERT_TRUE(team);
  ASSERT_EQ(*team, std::vector<int>{kFox});

  Click(detail, kStartSeek);
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::CheckDialog_Notify).empty(); }, 5));
  EXPECT_EQ(TextOf(*UIHub::GetHolders(UIPanelType::CheckDialog_Notify).front(), 3),
            "As many hunts as you can run are under way.");
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mission(kOffered)->started, 0);
  EXPECT_FALSE(UIHub::GetHolders(UIPanelType::PetTreasureHuntDetail).empty());
  EXPECT_EQ(*TD::obj.Get<std::vector<int>>("UsedPetId_InHuntDetail"), std::vector<int>{kFox});
}

/// Where a rectangle of the object's own space stands on the screen.
Rect ScreenRect(const SceneObject& object, const Rect& local) {
  const auto& rect = *object.GetComponent<gui::RectTransform>();
  const Vec2 a = rect.LocalToScreen(local.min), b = rect.LocalToScreen(local.max);
  return {glm::min(a, b), glm::max(a, b)};
}

// A tier's held tip hangs under its own chest, clear of the page's words beside it, under the points bar and over
// the tabs.
TEST(PetHuntMain, ATiersHeldTipHangsUnderItsOwnChestClearOfTheWords) {
  constexpr int kTabs = 1, kTip = 10, kCaption = 8, kIdlePets = 15, kBar = 22, kChest = 23, kTierStride = 4;
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(16); });
  StartUi();
  UIHolder& main = OpenPanel(UIPanelType::PetTreasureHuntingMain);
  StepFrames(5);
  const auto box = [&](int slot) {
    const SceneObject& object = *main.GetObj(slot);
    return ScreenRect(object, object.GetComponent<gui::RectTransform>()->LocalRect());
  };
  const Handle<SceneObject> points = main.GetObj(kTip)->Parent()->FindInTree("HuntPoints");
  ASSERT_TRUE(points);
  const Rect card = ScreenRect(*points, points->GetComponent<gui::RectTransform>()->LocalRect());
  std::vector<float> centres;
  for (int tier = 0; tier < 3; ++tier) {
    const int info = 5 + 3 * tier;
    main.CallEvent(info, {.kind = Btn_EvtTyp::Pressed_MouseDown});
    StepFrames(1);
    const Rect tip = box(kTip), chest = box(kChest + tier * kTierStride);
    EXPECT_LE(tip.min.x, chest.Center().x) << "tier " << tier;
    EXPECT_GE(tip.max.x, chest.Center().x) << "tier " << tier;
    centres.push_back(tip.Center().x);
    for (const int slot : {kCaption, kIdlePets}) {
      const gui::Text& text = *main.GetObj(slot)->GetComponent<gui::Text>();
      EXPECT_TRUE(tip.Intersection(ScreenRect(text.Object(), NoticePlaces::Letters(text))).IsEmpty())
          << "the tip of tier " << tier << " over slot " << slot;
    }
    EXPECT_LT(tip.max.y, box(kBar).min.y) << "tier " << tier;
    // Under the points card's rim, not across it.
    EXPECT_LT(tip.max.y, card.min.y) << "tier " << tier;
    EXPECT_GT(tip.min.y, box(kTabs).max.y) << "tier " << tier;
    main.CallEvent(info, {.kind = Btn_EvtTyp::Pressed_MouseUp});
  }
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_LT(centres[0], centres[1]);
  EXPECT_LT(centres[1], centres[2]);
}

// A tier of more awards than the tiers' room holds: its taller tip rises from the room's foot rather than reach over
// the tabs, and stays within the page; with two awards it stays clear of the points bar too.
TEST(PetHuntMain, ATallTiersTipRisesFromTheRoomsFootClearOfTheTabs) {
  constexpr int kTabs = 1, kTip = 10, kBar = 22, kPointQuests = 22;
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(16); });
  StartUi();
  UIHolder& main = OpenPanel(UIPanelType::PetTreasureHuntingMain);
  StepFrames(5);
  const auto box = [&](const SceneObject& object) {
    return ScreenRect(object, object.GetComponent<gui::RectTransform>()->LocalRect());
  };
  const Rect page = box(*main.GetObj(kTip)->Parent());
  const std::vector<Ref<Quest>> tiers = UIFeatureActivity::GetTaskByTaskType(kPointQuests);
  ASSERT_EQ(tiers.size(), 3u);
  // Tier 0 and 2 with two awards, tier 1 with three.
  for (const auto& [tier, extra] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
    for (int n = 0; n < extra; ++n) tiers[tier]->Rewards().AddReward(1, 100 * (n + 1));
  }
  for (int tier = 0; tier < 3; ++tier) {
    const int info = 5 + 3 * tier;
    main.CallEvent(info, {.kind = Btn_EvtTyp::Pressed_MouseDown});
    StepFrames(1);
    const Rect tip = box(*main.GetObj(kTip));
    EXPECT_NEAR(tip.Size().y, tier == 1 ? 160 : 130, 0.5) << "tier " << tier;
    EXPECT_GT(tip.min.y, box(*main.GetObj(kTabs)).max.y) << "tier " << tier;
    EXPECT_LE(tip.max.y, page.max.y) << "tier " << tier;
    EXPECT_GE(tip.min.x, page.min.x) << "tier " << tier;
    EXPECT_LE(tip.max.x, page.max.x) << "tier " << tier;
    if (tier != 1) EXPECT_LT(tip.max.y, box(*main.GetObj(kBar)).min.y) << "tier " << tier;
    main.CallEvent(info, {.kind = Btn_EvtTyp::Pressed_MouseUp});
  }
}

/// Six idle pets of rising levels, of which the later know fewer traits, and two hunts on offer.
void ArrangeSixPets(EnteredPlayer& game) {
  game.Arrange([](server::Player me) {
    me.SetLevel(40);
    for (int n = 0; n < 6; ++n) {
      pet_info& pet = me.Add<pet_info>();
      pet.character_id = me.Id();
      pet.pet_id = 302 + n;
      pet.level = 10 + n;
      pet.rare = std::array{3, 2, 4, 3, 5, 4}[n];
      // The later pets know fewer traits, so a cell of a short pet follows one of a long pet.
      pet.adventure_attrib_1 = 701 + n;
      pet.adventure_attrib_2 = n < 3 ? 705 + n : 0;
      pet.adventure_skill_1 = n < 2 ? 751 + n : 0;
    }
    for (const auto& [id, stage] : {std::pair{1, 3}, std::pair{2, 2}}) {
      pet_adventure_info& mission = me.Add<pet_adventure_info>();
      mission.id = id;
      mission.character_id = me.Id();
      mission.adventure_stage = stage;
      mission.duration = 60;
    }
  });
}

// The team's word asks for a pet while some monster has none against it, the team's nth pet standing against the nth
// monster: on a hunt of four, the three rows shown each holding a pet still leave the fourth monster without one.
TEST(PetHuntDetail, TheTeamsWordShowsWhileSomeMonsterHasNoPet) {
  constexpr int kTeamWord = 31;
  EnteredPlayer game;
  ArrangeSixPets(game);
  ASSERT_TRUE(Mission(1));
  const Ref<pet_adventure_stage_config> stage =
      PrototypeStorage::Instance().dict_pet_adventure_stage_config.Get(Mission(1)->adventure_stage);
  ASSERT_TRUE(stage);
  const std::string authored = stage->monster_id;
  StartUi();
  TD::obj.Set("PetAdventureMission_InHuntingMain", Mission(1));
  UIHolder& detail = OpenPanel(UIPanelType::PetTreasureHuntDetail);
  struct Case {
    std::string monsters;
    std::vector<int> team;
    bool asked;
  };
  // Two of the Goblin Camp's, then two of the Wolf Pass's after them.
  const std::string two = "(880030,880031)", four = "(880030,880031,880050,880051)";
  for (const auto& [monsters, team, asked] : std::vector<Case>{{two, {}, true},
                                                               {two, {302}, true},
                                                               {two, {302, 303}, false},
                                                               {four, {302, 303}, true},
                                                               {four, {302, 303, 304}, true},
                                                               {four, {302, 303, 304, 305}, false}}) {
    stage->monster_id = monsters;
    TD::obj.Set("UsedPetId_InHuntDetail", MakeRef<std::vector<int>>(team));
    UINotifyMgr::Broadcast(Events::U2UUpdatePetHuntingDetail);
    StepFrames(2);
    EXPECT_EQ(detail.GetObj(kTeamWord)->ActiveSelf(), asked) << monsters << " with " << team.size() << " pets";
  }
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemPetAndMonster).size(), 3u);
  stage->monster_id = authored;
}

// The selection opened for another hunt, with another team, refills the cells that the last one left: each looks as a
// new cell given the same pet would, its card, its choice and its trait tiles included.
TEST(PetHuntSelection, ACellOfAnotherHuntsSelectionLooksAsANewOne) {
  EnteredPlayer game;
  ArrangeSixPets(game);
  StartUi();
  const auto open = [](int mission, std::vector<int> team) {
    TD::val.Set("PetAdventureId_InPetMain", mission);
    TD::obj.Set("UsedPetId_InHuntDetail", MakeRef<std::vector<int>>(std::move(team)));
    UIHub::LoadUI(UIPanelType::SelectMissionPet);
    StepFrames(10);
  };
  const auto close = [] {
    UIHub::CloseUI(UIPanelType::SelectMissionPet);
    StepFrames(3);
  };
  const auto looks = [] {
    std::vector<Handle<UIHolder>> cells = UIHub::GetHolders(UIPanelType::Item_InSelectMissionPet);
    std::ranges::sort(cells, {}, [](const Handle<UIHolder>& cell) { return cell->curIdxInList; });
    std::vector<std::vector<std::string>> seen;
    for (const Handle<UIHolder>& cell : cells) seen.push_back(LooksOf(cell->Object()));
    return seen;
  };
  open(1, {302, 303});
  const std::size_t cells = UIHub::GetHolders(UIPanelType::Item_InSelectMissionPet).size();
  ASSERT_GE(cells, 6u);
  close();
  ASSERT_EQ(CellPark::Count(), static_cast<int>(cells));
  open(2, {307});
  EXPECT_EQ(CellPark::Count(), 0);
  const std::vector<std::vector<std::string>> refilled = looks();
  close();
  CellPark::Clear();
  StepFrames(1);
  open(2, {307});
  EXPECT_EQ(looks(), refilled) << "new cells";
}

// Switching the order hands each card another pet: that is no pet levelling up, and sounds no level-up.
TEST(PetHuntSelection, SwitchingTheOrderSoundsNoLevelUp) {
  EnteredPlayer game;
  ArrangeSixPets(game);
  StartUi();
  bool loaded = false;
  AudioManager::Instance().LoadAudio([&] { loaded = true; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  const std::string levelUp = AudioManager::ResolveEvent("event:/ui/ui_sound_2017_09_25/UI_23_cw_wycw_sj");
  ASSERT_TRUE(Audio::Exists(levelUp));
  TD::val.Set("PetAdventureId_InPetMain", 1);
  UIHolder& selection = OpenPanel(UIPanelType::SelectMissionPet);
  StepFrames(10);
  ASSERT_GE(UIHub::GetHolders(UIPanelType::ItemPetInfo).size(), 6u);
  for (int round = 0; round < 2; ++round) {
    Click(selection, 3);
    StepFrames(10);
  }
  EXPECT_EQ(Audio::PlayCount(levelUp), 0);
}

}  // namespace
}  // namespace tavu

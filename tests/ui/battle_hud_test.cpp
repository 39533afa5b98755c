#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/scope_exit.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/overhead_bars.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_database.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_types.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_types.h"
#include "shell/notify_mgr.h"
#include "shell/time_scale.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/campaign.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/recycled.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/controls/banners.h"
#include "ui/features/battle/controls/buff_icons.h"
#include "ui/features/battle/hud/battle_hud_manager.h"
#include "ui/features/battle/hud/counters.h"
#include "ui/features/battle/hud/float_number.h"
#include "ui/features/battle/hud/health_bars.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_son_item.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/modules/module_bubble.h"
#include "ui/modules/module_camera.h"

namespace tavu {
namespace {

/// The hero's bar, with the fight held so that only the test changes its health.
class HealthBarTest : public CampaignTest {
 protected:
  void SetUp() override {
    StartUi();
    Play();
    hold_.Set(0);
    Hero().UpdateHealthBar();
    bar_ = Hero().OwnerActor->GetComponentInChildren<UIHealthBarMulti>(Inactive::Include);
    ASSERT_TRUE(bar_);
  }

  static void SetHealth(float share) {
    const Ref<ActorVital> health = Hero().Stats().GetVital(ActorStatType::Health);
    health->SetCurrentValue(health->StatValue() * share);
  }

  Handle<UIHealthBarMulti> bar_;
  TimeScaleOverride hold_;
};

/// Where a box of the world's interface stands on the screen; for a text, only its letters.
Rect WorldBoxOnScreen(const SceneObject& object) {
  const gui::RectTransform& box = *gui::RectTransform::Of(object);
  Rect rect{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : box.WorldCorners()) {
    const Vec2 point(Camera::Main()->WorldToScreenPoint(corner));
    rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
  }
  const Handle<gui::Text> label = object.GetComponent<gui::Text>();
  if (!label) return rect;
  const Vec2 half =
      rect.Size() * Vec2(label->PreferredWidth() / box.Width(), label->PreferredHeight() / box.Height()) / 2.0f;
  return {rect.Center() - half, rect.Center() + half};
}

TEST_F(HealthBarTest, SectionsCountDownAndTheLastIsPlain) {
  bar_->SetBarCount(4);
  SetHealth(0.6f);
  StepSeconds(2);
  EXPECT_EQ(bar_->BarCountText->PlainText(), "x3");
  // The count stands on the bar's left end, over none of the bar itself.
  const Rect count = WorldBoxOnScreen(bar_->BarCountText->Object()), back = WorldBoxOnScreen(bar_->BackImg->Object());
  EXPECT_GE(count.min.y, back.max.y);
  EXPECT_GE(count.min.x, back.min.x - 3);
  EXPECT_LT(count.min.x, back.min.x + 20);
  EXPECT_NEAR(bar_->ForwardImg->FillAmount(), 0.4f, 0.05f);
  EXPECT_TRUE(bar_->BackImg->Object().ActiveSelf());

  SetHealth(0.125f);
  StepSeconds(2);
  EXPECT_NEAR(bar_->ForwardImg->FillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(bar_->BarCountText->Object().ActiveSelf());
  EXPECT_FALSE(bar_->BackImg->Object().ActiveSelf());
}

// A bar fresh from the pool must find its section at once: at full health nothing moves, so no later frame would.
TEST_F(HealthBarTest, AFreshBarOfSeveralSectionsStartsInTheRightOne) {
  struct Case {
    float health;
    std::string count;
    int section;
    float fill;
  };
  for (const Case& c : {Case{1, "x3", 2, 1}, Case{0.5f, "x2", 1, 0.5f}}) {
    SCOPED_TRACE(c.health);
    Hero().OwnerActor->DetachHealthBar(true);
    SetHealth(c.health);
    // As a boss's first hit shows it.
    const Handle<UIHealthBarMulti> bar = Hero().OwnerActor->HealthBar().As<UIHealthBarMulti>();
    ASSERT_TRUE(bar);
    bar->Object().SetActive(true);
    bar->SetBarCount(3);
    bar->SetUseShake(true);
    bar->UpdateBaseColor();
    bar->UpdateHealthBar();
    StepSeconds(2);
    EXPECT_TRUE(bar->BarCountText->Object().ActiveSelf());
    EXPECT_EQ(bar->BarCountText->PlainText(), c.count);
    EXPECT_EQ(bar->ForwardImg->GetColor(), bar->GetColorBySection(c.section));
    EXPECT_NE(bar->ForwardImg->GetColor(), bar->BaseColor);
    EXPECT_NEAR(bar->ForwardImg->FillAmount(), c.fill, 0.05f);
  }
}

TEST_F(HealthBarTest, AReleasedBarNoLongerFollowsItsCharacter) {
  SetHealth(0.5f);
  ASSERT_NEAR(bar_->DestPercent, 0.5f, 0.01f);
  Hero().OwnerActor->DetachHealthBar(true);
  SetHealth(0.1f);
  EXPECT_NEAR(bar_->DestPercent, 0.5f, 0.01f);
}

// The bars stand at fixed heights: 2.2 over a player, 2.1 over anyone else, the cast bars at 2.34.
TEST_F(HealthBarTest, BarsStandAtTheirFixedHeights) {
  ASSERT_TRUE(AwaitWave());
  const Ref<Character> monster = ActorManager::Instance().Monsters().front();
  monster->UpdateHealthBar();
  struct Case {
    Handle<Actor> actor;
    float healthBar;
    float castBar;
  };
  for (const Case& c : {Case{Hero().OwnerActor, 2.2f, 2.34f}, Case{monster->OwnerActor, 2.1f, 2.34f}}) {
    const Handle<UIHealthBarMulti> bar = c.actor->GetComponentInChildren<UIHealthBarMulti>(Inactive::Include);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->GetTransform().LocalPosition().y, c.healthBar);
    EXPECT_FLOAT_EQ(c.actor->SkillSingBar().As<Component>()->GetTransform().LocalPosition().y, c.castBar);
  }
}

class BattleScreenTest : public CampaignTest {
 protected:
  /// Starts the fight and holds it, with a monster, the hero's pet and each one's first cast skill at hand for the
  /// floating texts.
  void HoldForTexts();
  /// Holds the fighters still until no floating text is left in sight.
  static void AwaitNoTexts();
  /// The pet's skill name, put up with the pet in the screen's middle and placed over its caster alone, where its
  /// letters start.
  Handle<UIFloatNumber> PutUpNameInTheMiddle();
  /// For each seed: the pet's skill name held off the side column and a number put up clear beside it, farther from
  /// the column than its spread reaches, with so many blows stacked beside it; then the world moves towards the column
  /// on the screen, as far as the farming fight's camera carried a name in 2 s, and `each` sees every frame.
  void PanNumberAgainstName(int blows,
                            const std::function<void(int, const UIFloatNumber&, const UIFloatNumber&)>& each);

  Ref<Character> monster_, pet_;
  Ref<Skill> heroSkill_, petSkill_;
};

/// The battle's panel up over the fight, with nothing dimming it.
UIHolder& ShowBattleScreen() {
  UIHolder& panel = OpenPanel(UIPanelType::BattleMain);
  // The day's gift comes up at the start; it dims the battle screen, and the stage's name waits for it to go.
  UIHub::CloseUI(UIPanelType::SevenDaySign);
  StepSeconds(1);
  const Handle<StageFlagNew> banner = panel.GetComponentInChildren<StageFlagNew>(Inactive::Include);
  for (int frame = 0; frame < 120 && banner && banner->Showing(); ++frame) StepFrames();
  return panel;
}

// The way out may fill the whole show, or take no time at all; the banner still goes when the show ends.
TEST_F(BattleScreenTest, TheStageBannerHidesEvenWhenAStepTakesNoTime) {
  StartUi();
  Play();
  const Handle<StageFlagNew> banner = ShowBattleScreen().GetComponentInChildren<StageFlagNew>(Inactive::Include);
  ASSERT_TRUE(banner);
  for (const float animOutTime : {banner->flagDurationNormal, 0.0f}) {
    SCOPED_TRACE(animOutTime);
    banner->animOutTime = animOutTime;
    banner->ShowStageBegin(GameModeType::Singleplay);
    EXPECT_TRUE(banner->container->ActiveSelf());
    StepSeconds(banner->flagDurationNormal + 0.2f);
    EXPECT_FALSE(banner->container->ActiveSelf());
  }
}

// Begun under a window that dims the screen, the stage's name waits until the window has faded out, where it rose half
// under it; the arenas' count-down keeps time with the fight and starts at once.
TEST_F(BattleScreenTest, TheStageNameWaitsForADimmingWindowToGo) {
  StartUi();
  Play();
  const Handle<StageFlagNew> banner =
      OpenPanel(UIPanelType::BattleMain).GetComponentInChildren<StageFlagNew>(Inactive::Include);
  ASSERT_TRUE(banner);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::SevenDaySign));
  banner->ShowStageBegin(GameModeType::Singleplay);
  StepSeconds(banner->flagDurationNormal + 0.5f);
  EXPECT_FALSE(banner->container->ActiveSelf());
  const Handle<UIHolder> gift = UIHub::GetHolder(UIHub::GetHolderInsIDs(UIPanelType::SevenDaySign).front());
  UIHub::CloseUI(UIPanelType::SevenDaySign);
  ASSERT_TRUE(gift && gift->animState() == UIStateType::Close);
  StepFrames();
  EXPECT_FALSE(banner->container->ActiveSelf()) << "through the window's fade";
  for (int frame = 0; frame < 60 && gift && gift->animState() == UIStateType::Close; ++frame) StepFrames();
  StepFrames();
  EXPECT_TRUE(banner->container->ActiveInHierarchy());
  EXPECT_EQ(banner->StageText->PlainText(), "Stage 1");
  StepSeconds(banner->flagDurationNormal + 0.2f);
  EXPECT_FALSE(banner->container->ActiveSelf());

  OpenPanel(UIPanelType::SevenDaySign);
  const ScopeExit backToCampaign{
      [] { GameRoot::Instance().SetCurrentGameMode(GameRoot::ModeInSlot(GameModeType::Singleplay)); }};
  GameRoot::Instance().SetCurrentGameMode(GameRoot::ModeInSlot(GameModeType::PVPArena));
  banner->ShowStageBegin(GameModeType::PVPArena);
  EXPECT_TRUE(banner->countDonwContainer->ActiveSelf());
  EXPECT_FALSE(banner->Showing()) << "under the window";
}

// Each show keeps its text and whether it is the arenas' count-down, which stands in for the name for its 4 s.
TEST_F(BattleScreenTest, TheStageBannerKeepsWhatItShows) {
  StartUi();
  Play();
  const Handle<StageFlagNew> banner = ShowBattleScreen().GetComponentInChildren<StageFlagNew>(Inactive::Include);
  ASSERT_TRUE(banner);
  const ScopeExit backToCampaign{
      [] { GameRoot::Instance().SetCurrentGameMode(GameRoot::ModeInSlot(GameModeType::Singleplay)); }};
  struct Case {
    GameModeType mode;
    bool arena;
  };
  for (const Case& c : {Case{GameModeType::PVPArena, true}, Case{GameModeType::Singleplay, false},
                        Case{GameModeType::LadderArena, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameRoot::Instance().SetCurrentGameMode(GameRoot::ModeInSlot(c.mode));
    ASSERT_EQ(GameRoot::CurrentModeType(), c.mode);
    banner->ShowStageBegin(c.mode);
    EXPECT_EQ(banner->isPvpArena, c.arena);
    EXPECT_EQ(banner->StageText->PlainText(), c.arena ? "To Battle!" : "Stage 1");
    EXPECT_EQ(banner->StageText->GetText(), banner->stageName);
    EXPECT_EQ(banner->container->ActiveSelf(), !c.arena);
    EXPECT_EQ(banner->countDonwContainer->ActiveSelf(), c.arena);
    StepSeconds((c.arena ? banner->flagDurationArena : banner->flagDurationNormal) - 0.5f);
    EXPECT_EQ(banner->countDonwContainer->ActiveSelf(), c.arena);
    StepSeconds(0.7f);
    EXPECT_FALSE(banner->container->ActiveSelf());
    EXPECT_FALSE(banner->countDonwContainer->ActiveSelf());
  }
}

// Slid in, the banner stands under the time rush's box at the top, whose time and count it covered, and above the
// quick battle's tip beside its button, which it covered as it slid in; the boss's banner, once grown to its size,
// rests in the same place.
TEST_F(BattleScreenTest, TheStageBannerStandsUnderTheTimeRushBoxAndAboveTheQuickBattlesTip) {
  StartUi();
  Play();
  const UIHolder& panel = OpenPanel(UIPanelType::BattleMain);
  const UIHolder& left = OpenPanel(UIPanelType::CommonLeft);
  const Handle<StageFlagNew> banner = panel.GetComponentInChildren<StageFlagNew>(Inactive::Include);
  ASSERT_TRUE(banner);
  constexpr int kTimeRushBox = 71, kQuickBattleTip = 3;
  panel.GetObj(kTimeRushBox)->SetActive(true);
  left.GetObj(kQuickBattleTip)->SetActive(true);
  banner->ShowStageBegin(GameModeType::Singleplay);
  StepSeconds(0.5f);
  ASSERT_TRUE(banner->container->ActiveSelf());
  const Rect shown = OnScreen(*banner->container), box = OnScreen(*panel.GetObj(kTimeRushBox));
  EXPECT_LT(shown.max.y, box.min.y) << "banner " << shown.min.y << "-" << shown.max.y << ", box from " << box.min.y;
  const Rect tip = OnScreen(*left.GetObj(kQuickBattleTip));
  EXPECT_GT(shown.min.y, tip.max.y) << "banner " << shown.min.y << "-" << shown.max.y << ", tip to " << tip.max.y;

  const Handle<BossFlag> boss = panel.GetComponentInChildren<BossFlag>(Inactive::Include);
  ASSERT_TRUE(boss);
  boss->OnFightBossCallback();
  StepSeconds(1);
  const Rect bossShown = OnScreen(*boss->gameObj);
  for (const auto& [corner, stage] : {std::pair{bossShown.min, shown.min}, std::pair{bossShown.max, shown.max}}) {
    EXPECT_NEAR(corner.x, stage.x, 1);
    EXPECT_NEAR(corner.y, stage.y, 1);
  }
}

// The boss's banner grows in to its size from a larger one: on a phone held upright it started wider than the screen.
TEST_F(BattleScreenTest, TheBossBannerGrowsInWithinTheScreen) {
  StartUi();
  Play();
  const Handle<BossFlag> boss = ShowBattleScreen().GetComponentInChildren<BossFlag>(Inactive::Include);
  ASSERT_TRUE(boss);
  boss->OnFightBossCallback();
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames();
    const Rect shown = OnScreen(*boss->gameObj);
    widest = std::max(widest, shown.Width());
    ASSERT_GE(shown.min.x, 0) << "frame " << frame;
    ASSERT_LE(shown.max.x, screen::Size().x) << "frame " << frame;
  }
  EXPECT_GT(widest, OnScreen(*boss->gameObj).Width() * 1.2f) << "it no longer grows in";
}

// A template may leave the animator off the stage's flag or the boss's banner: each still shows its words, and nothing
// throws.
TEST_F(BattleScreenTest, BannersWithoutAnAnimatorStillShow) {
  StartUi();
  Play();
  const Handle<SceneObject> panel = &OpenPanel(UIPanelType::BattleMain).Object();
  const Handle<SceneObject> flagObject = SceneObject::Create("Flag", panel);
  flagObject->SetActive(false);
  flagObject->AddComponent<gui::Image>();
  const Handle<gui::Text> words = SceneObject::Create("Words", flagObject)->AddComponent<gui::Text>();
  const Handle<StageFlag> flag = flagObject->AddComponent<StageFlag>();
  const Handle<SceneObject> bossObject = SceneObject::Create("Boss", panel);
  bossObject->SetActive(false);
  const Handle<BossFlag> boss = bossObject->AddComponent<BossFlag>();
  boss->gameObj = SceneObject::Create("BossBanner", bossObject);
  flagObject->SetActive(true);
  bossObject->SetActive(true);
  StepSeconds(0.1f);
  EXPECT_FALSE(boss->gameObj->ActiveSelf());

  Mode().OnStageShowBegin.Raise();
  EXPECT_EQ(words->PlainText(), "Stage 1");
  flag->OnFightBossCallback();
  boss->OnFightBossCallback();
  StepSeconds(1.5f);
  EXPECT_EQ(words->PlainText(), "The boss arrives!");
  EXPECT_TRUE(boss->gameObj->ActiveSelf());
}

// A banner without its label still comes and goes, and reads as showing for as long as it is there.
TEST_F(BattleScreenTest, AStageBannerWithoutItsLabelStillComesAndGoes) {
  StartUi();
  Play();
  const Handle<StageFlagNew> banner = ShowBattleScreen().GetComponentInChildren<StageFlagNew>(Inactive::Include);
  ASSERT_TRUE(banner);
  banner->StageText = nullptr;
  EXPECT_FALSE(banner->Showing());
  banner->ShowStageBegin(GameModeType::Singleplay);
  EXPECT_TRUE(banner->container->ActiveSelf());
  StepSeconds(banner->flagDurationNormal - 0.2f);
  EXPECT_TRUE(banner->Showing());
  StepSeconds(0.4f);
  EXPECT_FALSE(banner->Showing());
}

// The boss's banner stays up once its clip has left it clear; it shows from the boss's arrival to the clip's end.
TEST_F(BattleScreenTest, TheBossBannerShowsUntilItsClipEnds) {
  StartUi();
  Play();
  const Handle<BossFlag> boss = ShowBattleScreen().GetComponentInChildren<BossFlag>(Inactive::Include);
  ASSERT_TRUE(boss);
  EXPECT_FALSE(boss->Showing());
  boss->OnFightBossCallback();
  EXPECT_TRUE(boss->Showing()) << "waiting to grow in";
  constexpr float kClipSeconds = 2.1f;
  StepSeconds(boss->delayShow + kClipSeconds - 0.2f);
  EXPECT_TRUE(boss->Showing()) << "fading";
  StepSeconds(0.4f);
  EXPECT_FALSE(boss->Showing());
  EXPECT_TRUE(boss->gameObj->ActiveSelf());
  boss->OnFightBossCallback();
  StepSeconds(0.2f);
  EXPECT_TRUE(boss->Showing()) << "the next boss";
}

/// The battle screen with a blessing that lasts the whole fight in its special row.
Handle<SpecialBuffIcon> ShowBattleRhythm(Character& hero) {
  const UIHolder& panel = ShowBattleScreen();
  constexpr int kBattleRhythm = 903;
  hero.Buffs().AddBuff(SkillManager::CreateBuff(kBattleRhythm));
  StepSeconds(1);
  return panel.GetComponentInChildren<SpecialBuffIcon>();
}

TEST_F(BattleScreenTest, AStageBlessingThatLastsTheFightShowsNoTimeLeft) {
  StartUi();
  Play();
  const Handle<SpecialBuffIcon> entry = ShowBattleRhythm(Hero());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->buffDes->PlainText(), "Battle Rhythm");
  EXPECT_EQ(entry->buffLeftTime->PlainText(), "");
}

// Random taps found a detail button in the battle's row that held no buff.
TEST_F(BattleScreenTest, APressOnADetailButtonWithoutItsBuffShowsNothing) {
  StartUi();
  Play();
  const Handle<SpecialBuffIcon> entry = ShowBattleRhythm(Hero());
  ASSERT_TRUE(entry);
  const Handle<UIHolder> button = entry->BuffDetail->GetComponent<UISonItem>()->ItemHolder();
  ASSERT_TRUE(button);
  UILinker::SetHolderItemInfo(button->insID, Ref<Buff>());
  button->CallEvent(1, {.kind = Btn_EvtTyp::Pressed_MouseDown});
  StepFrames(2);
}

TEST_F(BattleScreenTest, AStackedBuffKeepsItsIconUntilItsLastStackGoes) {
  StartUi();
  Play();
  const UIHolder& panel = ShowBattleScreen();
  constexpr int kBleeding = 207;
  std::vector<Ref<Buff>> stacks;
  for (int i = 0; i < 3; ++i) {
    stacks.push_back(SkillManager::CreateBuff(kBleeding));
    ASSERT_TRUE(Hero().Buffs().AddBuff(stacks.back()));
  }
  const auto icons = [&] {
    std::vector<Handle<BuffIcon>> shown;
    for (const Handle<BuffIcon>& icon : panel.GetComponentsInChildren<BuffIcon>()) {
      if (icon->id == kBleeding) shown.push_back(icon);
    }
    return shown;
  };
  StepFrames(2);
  ASSERT_EQ(icons().size(), 1u);
  const Handle<BuffIcon> icon = icons().front();
  EXPECT_EQ(icon->stackText->PlainText(), "×3");

  // The icon follows the newest stack; when that goes it must not keep reading it.
  Hero().Buffs().RemoveBuff(stacks[2]);
  StepFrames(2);
  EXPECT_EQ(icons().size(), 1u);
  EXPECT_EQ(icon->stackText->PlainText(), "×2");
  EXPECT_NE(icon->buff(), stacks[2]);

  Hero().Buffs().RemoveBuff(stacks[0]);
  Hero().Buffs().RemoveBuff(stacks[1]);
  StepFrames(2);
  EXPECT_THAT(icons(), testing::IsEmpty());
}

Ref<Skill> FirstCastSkill(Character& caster) {
  for (const Ref<Skill>& skill : caster.SkillMgr().activeEquipBag().Skills()) {
    if (skill && skill->Type() == SkillType::CastSkill) return skill;
  }
  return nullptr;
}

void BattleScreenTest::HoldForTexts() {
  StartUi();
  Play();
  ASSERT_TRUE(AwaitWave());
  ActorManager& actors = ActorManager::Instance();
  ASSERT_FALSE(actors.Monsters().empty());
  monster_ = actors.Monsters().front();
  heroSkill_ = FirstCastSkill(Hero());
  ASSERT_TRUE(heroSkill_);
  ASSERT_FALSE(actors.Pets().empty());
  pet_ = actors.Pets().front();
  petSkill_ = FirstCastSkill(*pet_);
  ASSERT_TRUE(petSkill_);
  actors.StopAllAI();
  // Only the texts put up by the test are shown, not those of blows still on their way.
  BattleHUDManager::Instance().Deactive();
}

/// Where the letters of a text stand on the screen.
Rect LettersOnScreen(const UIFloatNumber& text) { return WorldBoxOnScreen(text.floatText->Object()); }

/// Before its first pose a number is still hidden.
bool Posed(const UIFloatNumber& text) {
  const Handle<gui::CanvasGroup> fade = text.GetComponentInChildren<gui::CanvasGroup>();
  return !fade || fade->Alpha() > 0;
}

/// Those of each skill's name still in sight, and with `numbers` of each number too.
std::vector<Rect> NamesOnScreen(bool numbers = false) {
  std::vector<Rect> names;
  for (const Handle<UIFloatNumber>& name : World::FindComponents<UIFloatNumber>()) {
    if (!(numbers ? name->InSight() : name->ShowsSkillName())) continue;
    if (numbers && !Posed(*name)) continue;
    names.push_back(LettersOnScreen(*name));
  }
  return names;
}

void BattleScreenTest::AwaitNoTexts() {
  ActorManager::Instance().StopAllAI();
  StepSeconds(2);
  ASSERT_TRUE(NamesOnScreen(true).empty());
}

bool Meet(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A hero and its pet side by side, casting at once or one after the other, had their names run into one line.
TEST_F(BattleScreenTest, SkillNamesShownTogetherStayReadable) {
  StartUi();
  Play();
  ASSERT_TRUE(AwaitWave());
  ActorManager& actors = ActorManager::Instance();
  ASSERT_FALSE(actors.Pets().empty());
  Character& pet = *actors.Pets().front();
  const Ref<Skill> heroSkill = FirstCastSkill(Hero());
  const Ref<Skill> petSkill = FirstCastSkill(pet);
  ASSERT_TRUE(heroSkill && petSkill);
  actors.StopAllAI();

  struct Case {
    Character* second;
    float beside, after;
  };
  for (const Case& c : {Case{&pet, 1.2f, 0}, Case{&pet, 0.6f, 0.4f}, Case{&pet, -1.5f, 0.8f}, Case{&Hero(), 0, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << c.beside << " m beside, " << c.after << " s after");
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen().empty());
    pet.SetPosition(Hero().Position() + Camera::Main()->GetTransform().Right() * c.beside);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill);
    StepSeconds(c.after);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, c.second == &pet ? petSkill : heroSkill);
    int together = 0;
    for (int frame = 0; frame < 40; ++frame) {
      StepFrames();
      const std::vector<Rect> names = NamesOnScreen();
      if (names.size() < 2) continue;
      ++together;
      ASSERT_FALSE(Meet(names[0], names[1])) << "frame " << frame;
    }
    EXPECT_GT(together, 10);
  }
}

// A name put up over a number still rising ran into it, as "Pounce247", or came out beneath it; a number put up
// under a name still in sight rose through it.
TEST_F(BattleScreenTest, SkillNamesStayClearOfDamageNumbers) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ActorManager& actors = ActorManager::Instance();

  // A negative time puts the number up after the name.
  struct Case {
    bool overHero, critical;
    float after;
  };
  for (const Case& c : {Case{false, false, 0}, Case{false, false, 0.3f}, Case{false, true, 0.2f},
                        Case{false, false, 0.6f}, Case{true, false, 0.1f}, Case{false, false, -0.1f},
                        Case{false, false, -0.4f}, Case{false, false, -0.8f}, Case{true, false, -0.2f}}) {
    SCOPED_TRACE(testing::Message() << (c.overHero ? "over the hero, " : "over a monster, ")
                                    << (c.critical ? "critical, " : "") << std::abs(c.after)
                                    << (c.after >= 0 ? " s before the name" : " s after the name"));
    // Over the longer run a monster took to casting again, and its name was in the way.
    actors.StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    monster_->SetPosition(Hero().Position());
    const Ref<Damage> damage = MakeRef<Damage>();
    damage->DamageType = SkillDamageType::Physical;
    damage->DamageValue = 247;
    damage->IsCritical = c.critical;
    const std::function<void()> number = [&] {
      BattleHUDManager::Instance().SpawnDamageText(damage, SkillResultType::Hit,
                                                   c.overHero ? PlayerInBattle() : monster_);
    };
    const std::function<void()> name = [&] { NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill_); };
    (c.after >= 0 ? number : name)();
    StepSeconds(std::abs(c.after));
    (c.after >= 0 ? name : number)();
    int together = 0;
    for (int frame = 0; frame < 40; ++frame) {
      StepFrames();
      const std::vector<Rect> texts = NamesOnScreen(true);
      if (texts.size() < 2) continue;
      ++together;
      ASSERT_FALSE(Meet(texts[0], texts[1])) << "frame " << frame;
    }
    EXPECT_GT(together, 5);
  }
}

// "Dodge" put up over a number still rising stood on it, as a number put up after it did on the word: a word keeps
// clear of the texts as a number does, while its object stays where it was put.
TEST_F(BattleScreenTest, ResultWordsStayClearOfNumbersAndOfOneAnother) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ActorManager& actors = ActorManager::Instance();
  struct Put {
    bool word, overHero;
    float after;
  };
  struct Case {
    std::string_view what;
    std::vector<Put> puts;
  };
  const Case cases[] = {
      {"a word over a number", {{false, false, 0}, {true, false, 0}}},
      {"a word over a number a moment later", {{false, false, 0}, {true, false, 0.15f}}},
      {"a number over a word", {{true, false, 0}, {false, false, 0.1f}}},
      {"two words at once", {{true, false, 0}, {true, false, 0}}},
      {"a word and a number over the hero", {{false, true, 0}, {true, true, 0.05f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      actors.StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position() + Vec3{1, 0, 0});
      Random::Seed(seed);
      std::vector<Handle<UIFloatNumber>> texts;
      for (const Put& put : c.puts) {
        StepSeconds(put.after);
        const Ref<Character> target = put.overHero ? PlayerInBattle() : monster_;
        const Ref<Damage> damage = MakeRef<Damage>();
        damage->DamageType = SkillDamageType::Physical;
        damage->DamageValue = 247;
        BattleHUDManager::Instance().SpawnDamageText(put.word ? nullptr : damage,
                                                     put.word ? SkillResultType::Dodge : SkillResultType::Hit, target);
        for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
          if (text->Object().ActiveInHierarchy() && std::ranges::count(texts, text) == 0) texts.push_back(text);
        }
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(&put - c.puts.data()) + 1);
        if (put.word && !put.overHero) {
          EXPECT_EQ(texts.back()->GetTransform().Position(), target->Position()) << "the word's object moved";
        }
      }
      int together = 0;
      for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        std::vector<Rect> shown;
        for (const Handle<UIFloatNumber>& text : texts) {
          if (text->Object().ActiveInHierarchy() && Posed(*text)) shown.push_back(LettersOnScreen(*text));
        }
        if (shown.size() < 2) continue;
        ++together;
        ASSERT_FALSE(Meet(shown[0], shown[1])) << "frame " << frame;
      }
      EXPECT_GT(together, 10);
    }
  }
}

// Held sideways, a screen is wider in the canvas's units than in pixels; a bubble over a fighter right of the middle
// was held back to the pixels' width, far left of its speaker.
TEST_F(BattleScreenTest, ASpeechBubbleStandsOverItsSpeakerOnAScreenHeldSideways) {
  screen::SetDeviceSize(1280, 720);
  StartUi();
  Play();
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Hello", "duration": 5}])");
  TimeScaleOverride hold;
  hold.Set(0);
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  const Handle<SceneObject> speaker = SceneObject::Create();
  speaker->GetTransform().SetPosition(Hero().Position() + Camera::Main()->GetTransform().Right() * 4.0f);
  Module_Bubble& bubbles = *Module_Bubble::Instance();
  bubbles.TurnSpeak(1, speaker);
  StepFrames(20);
  const float spoken = Camera::Main()->WorldToScreenPoint(speaker->GetTransform().Position()).x;
  // Right of where the pixels' width, taken for units, held it, and far enough in that its margin doesn't.
  constexpr float kPixelsPerUnit = 720.0f / 1280;
  ASSERT_GT(spoken, (1280 - bubbles.bubbleWidth / 2) * kPixelsPerUnit);
  ASSERT_LT(spoken + bubbles.bubbleWidth / 2 * kPixelsPerUnit, 1280);
  const auto shown = std::ranges::find_if(UIHudText::Instance()->root_Bubble->ChildList(), &SceneObject::ActiveSelf);
  ASSERT_NE(shown, UIHudText::Instance()->root_Bubble->ChildList().end());
  EXPECT_NEAR(OnScreen(**shown).Center().x, spoken, 1);
}

/// Where a text's letters stand on the screen at each frame followed: none while it is out of sight or not yet posed.
using Track = std::vector<std::optional<Rect>>;

/// How far the two overlap side by side at most, over the frames where their letters are level, with `a` moved so
/// many pixels across.
float Overlap(const Track& a, const Track& b, float shift) {
  float most = 0;
  for (std::size_t frame = 0; frame < std::min(a.size(), b.size()); ++frame) {
    if (!a[frame] || !b[frame] || a[frame]->min.y >= b[frame]->max.y || b[frame]->min.y >= a[frame]->max.y) continue;
    most = std::max(
        most, std::min(a[frame]->max.x + shift, b[frame]->max.x) - std::max(a[frame]->min.x + shift, b[frame]->min.x));
  }
  return most;
}

// Numbers put up over one fighter within a short time rose side by side into one another, as "632663"; lifted over
// one another where the spread had no room, they rose a tower high over a monster, whose numbers keep their height.
// They keep their height and spread only sideways; a name stays clear; where the spread can hold them they keep
// apart, and where it can't they cover one another least.
// Each form takes its colour by whom it is over and what dealt it, in the label's plain style though the template's
// is bold; a word over a monster stays where it was put, and every text goes back to its pool after 2 s.
TEST_F(BattleScreenTest, FloatingTextsTakeTheirColourAndAPlainStyle) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Ref<Skill> normalAttack;
  for (const Ref<Skill>& skill : Hero().SkillMgr().activeEquipBag().Skills()) {
    if (skill && skill->Type() == SkillType::NormalAttck) normalAttack = skill;
  }
  ASSERT_TRUE(normalAttack);
  struct Case {
    std::string_view what;
    bool overHero;
    SkillResultType result;
    SkillDamageType type;
    bool critical, normal;
    Color UIFloatNumber::* color;
    std::string_view shows;
  };
  const Case cases[] = {
      {"a normal attack's blow", false, SkillResultType::Hit, SkillDamageType::Physical, false, true,
       &UIFloatNumber::physicalColor, "632"},
      {"a normal attack's critical blow", false, SkillResultType::Hit, SkillDamageType::Physical, true, true,
       &UIFloatNumber::physicalCriColor, "632"},
      {"a buff's blow", false, SkillResultType::Hit, SkillDamageType::Fire, false, false, &UIFloatNumber::magicalColor,
       "632"},
      {"a critical heal on a monster", false, SkillResultType::Hit, SkillDamageType::Heal, true, true,
       &UIFloatNumber::healCriColor, "632"},
      {"a critical blow on the hero", true, SkillResultType::Hit, SkillDamageType::Physical, true, true,
       &UIFloatNumber::selfDamageColor, "632"},
      {"a miss on a monster",
       false,
       SkillResultType::Miss,
       {},
       false,
       false,
       &UIFloatNumber::specialColorOther,
       "Miss"},
      {"a parry by the hero",
       true,
       SkillResultType::Parry,
       {},
       false,
       false,
       &UIFloatNumber::specialColorSelf,
       "Parry"},
  };
  std::vector<Handle<UIFloatNumber>> numbered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepSeconds(2);
    const Ref<Character> target = c.overHero ? PlayerInBattle() : monster_;
    std::vector<Handle<UIFloatNumber>> before;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->Object().ActiveInHierarchy()) before.push_back(text);
    }
    const Ref<Damage> damage = MakeRef<Damage>();
    damage->DamageType = c.type;
    damage->DamageValue = 632;
    damage->IsCritical = c.critical;
    if (c.normal) damage->SourceSkill = normalAttack;
    BattleHUDManager::Instance().SpawnDamageText(damage, c.result, target);
    Handle<UIFloatNumber> shown;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->Object().ActiveInHierarchy() && std::ranges::count(before, text) == 0) shown = text;
    }
    ASSERT_TRUE(shown);
    const gui::Text& label = *shown->floatText;
    EXPECT_EQ(label.GetColor(), (*shown).*c.color);
    EXPECT_FALSE(label.Bold());
    EXPECT_FALSE(label.Italic());
    EXPECT_EQ(label.PlainText(), c.shows);
    if (c.result != SkillResultType::Hit && !c.overHero) {
      EXPECT_EQ(shown->GetTransform().Position(), target->Position());
    }
    StepSeconds(1.9f);
    EXPECT_TRUE(shown->Object().ActiveInHierarchy());
    StepSeconds(0.2f);
    EXPECT_FALSE(shown->Object().ActiveInHierarchy());
    numbered.push_back(shown);
  }

  // Texts are pooled: a skill's name takes the label's own style, on a text that showed a number as on a fresh one.
  const Ref<Skill> heroSkill = FirstCastSkill(Hero());
  ASSERT_TRUE(heroSkill);
  std::optional<std::pair<bool, bool>> onNumbered, onFresh;
  for (int cast = 0; cast < 12 && !(onNumbered && onFresh); ++cast) {
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill);
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (!text->ShowsSkillName()) continue;
      const std::pair<bool, bool> style{text->floatText->Bold(), text->floatText->Italic()};
      (std::ranges::count(numbered, text) ? onNumbered : onFresh) = style;
    }
    StepSeconds(0.1f);
  }
  ASSERT_TRUE(onNumbered && onFresh);
  EXPECT_EQ(*onNumbered, *onFresh);
}

// A bleeding whose fighter has gone strikes for nothing: the hero read a "0" over them at every strike.
TEST_F(BattleScreenTest, ABlowForNothingShowsNoNumber) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  // The fight is held, its last blows have landed and what they left on the hero is gone: the texts are the bleeding's.
  StepSeconds(3);
  Hero().Buffs().ClearAllBuff();
  BattleHUDManager::Instance().Active();
  const auto shown = [] {
    std::vector<std::string> texts;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->Object().ActiveInHierarchy()) texts.push_back(text->floatText->PlainText());
    }
    return texts;
  };
  constexpr int kBleeding = 207;
  for (const bool casterStays : {false, true}) {
    SCOPED_TRACE(casterStays ? "the monster's bleeding" : "a bleeding with no caster at all");
    StepSeconds(2.5f);
    ASSERT_THAT(shown(), testing::IsEmpty());
    const Ref<Buff> bleeding = SkillManager::CreateBuff(kBleeding);
    bleeding->SetCaster(monster_);
    ASSERT_TRUE(Hero().Buffs().AddBuff(bleeding));
    // With no caster and no kept readings the tick is worth nothing (a fallen caster's are kept, so it strikes).
    if (!casterStays) bleeding->SetCaster(nullptr);
    StepSeconds(2.5f);
    const std::vector<std::string> texts = shown();
    Hero().Buffs().RemoveBuff(bleeding);
    if (casterStays) {
      ASSERT_THAT(texts, testing::Not(testing::IsEmpty()));
      EXPECT_THAT(texts, testing::Each(testing::Not(testing::AnyOf("", "0"))));
    } else {
      EXPECT_THAT(texts, testing::IsEmpty());
    }
  }
  // A word says what the blow did instead, whatever it would have taken.
  StepSeconds(2.5f);
  BattleHUDManager::Instance().SpawnDamageText(MakeRef<Damage>(), SkillResultType::Parry, PlayerInBattle());
  EXPECT_THAT(shown(), testing::ElementsAre("Parry"));
}

TEST_F(BattleScreenTest, NumbersPutUpTogetherOverOneFighterKeepTheirHeightAndCoverLeast) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  struct Case {
    int hits;
    float apart;
    bool overHero, critical, underName;
  };
  for (const Case& c : {Case{2, 0, false, false, false}, Case{2, 0, true, true, false}, Case{3, 0, false, false, false},
                        Case{3, 0.1f, false, true, false}, Case{4, 0.05f, false, false, false},
                        Case{3, 0.15f, true, false, false}, Case{8, 0, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits " << c.apart << " s apart over "
                                    << (c.overHero ? "the hero" : "a monster") << (c.critical ? ", critical" : "")
                                    << (c.underName ? ", under a name" : ""));
    const Ref<Character> target = c.overHero ? PlayerInBattle() : monster_;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      // Over the longer run a monster took to casting again, and its name was in the way.
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position());
      const Vec3 at = target->Position();
      Random::Seed(seed);
      if (c.underName) NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill_);
      std::vector<Handle<UIFloatNumber>> numbers, names;
      for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
        if (text->ShowsSkillName()) names.push_back(text);
      }
      ASSERT_EQ(names.size(), c.underName ? 1u : 0u);
      for (int hit = 0; hit < c.hits; ++hit) {
        if (hit > 0) StepSeconds(c.apart);
        const Ref<Damage> damage = MakeRef<Damage>();
        damage->DamageType = SkillDamageType::Physical;
        damage->DamageValue = 632 + 31 * hit;
        damage->IsCritical = c.critical && hit % 2 == 0;
        BattleHUDManager::Instance().SpawnDamageText(damage, SkillResultType::Hit, target);
        for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
          if (text->InSight() && !text->ShowsSkillName() && std::ranges::count(numbers, text) == 0)
            numbers.push_back(text);
        }
        ASSERT_EQ(numbers.size(), std::size_t(hit + 1));
        // Over the hero a number stands higher; over anyone it moves only along the world's x, by 1.5 at most.
        const Vec3 place = numbers.back()->GetTransform().Position();
        EXPECT_FLOAT_EQ(place.y, at.y + (c.overHero ? 1.5f : 0)) << "number " << hit;
        EXPECT_FLOAT_EQ(place.z, at.z) << "number " << hit;
        EXPECT_LE(std::abs(place.x - at.x), 1.5f + 1e-4f) << "number " << hit;
      }

      std::vector<Track> numberTracks(numbers.size()), nameTracks(names.size());
      const auto follow = [](const std::vector<Handle<UIFloatNumber>>& texts, std::vector<Track>& tracks) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const bool shown = texts[i]->InSight() && Posed(*texts[i]);
          tracks[i].push_back(shown ? std::optional(LettersOnScreen(*texts[i])) : std::nullopt);
        }
      };
      for (int frame = 0; frame < 60; ++frame) {
        StepFrames();
        follow(numbers, numberTracks);
        follow(names, nameTracks);
      }

      // A metre of the spread across the screen, and a tenth of a number's letters.
      const Vec3 rising = at + Camera::Main()->GetTransform().Up();
      const float pixels =
          Camera::Main()->WorldToScreenPoint(rising + Vec3{1, 0, 0}).x - Camera::Main()->WorldToScreenPoint(rising).x;
      const auto widest = [](const Track& track) {
        float width = 0;
        for (const std::optional<Rect>& letters : track) width = std::max(width, letters ? letters->Width() : 0);
        return width;
      };
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "number " << i);
        // A number keeps a space from a name, 10 of the label's units, as wide as it grows.
        float tallest = 0;
        for (const std::optional<Rect>& letters : numberTracks[i])
          tallest = std::max(tallest, letters ? letters->Height() : 0);
        const float space = 10 * tallest / numbers[i]->floatText->PreferredHeight();
        // Of the names, within that, and of the numbers put up before it, with it moved so far along the spread.
        const auto covered = [&](float moved, float kept) {
          float names = 0, others = 0;
          for (const Track& name : nameTracks) {
            names += std::max(0.0f, Overlap(numberTracks[i], name, moved * pixels) + kept);
          }
          for (std::size_t j = 0; j < i; ++j)
            others += std::max(0.0f, Overlap(numberTracks[i], numberTracks[j], moved * pixels));
          return std::pair{names, others};
        };
        const auto [names, others] = covered(0, 0);
        EXPECT_EQ(names, 0) << "it covers a name";
        // Where else in the spread it could have stood clear of the names, and covered fewer numbers.
        const float spread = numbers[i]->GetTransform().Position().x - at.x;
        float least = others, leastAt = spread;
        for (float place = -1.5f; place <= 1.5f; place += 0.02f) {
          const auto [namesThere, othersThere] = covered(place - spread, space);
          if (namesThere == 0 && othersThere < least) std::tie(least, leastAt) = std::tie(othersThere, place);
        }
        const float tolerance = widest(numberTracks[i]) / 10;
        EXPECT_LE(others, least + tolerance) << "at " << spread << " it covers " << others << " px of the numbers, at "
                                             << leastAt << " it would cover " << least;
        // Two always have room side by side.
        if (c.hits == 2) EXPECT_EQ(others, 0);
      }
    }
  }
}

/// Where a label's letters stand on the screen, in the middle of its box.
Rect LettersOnScreen(const gui::Text& label) {
  const Rect box = OnScreen(label.Object());
  const gui::RectTransform& rect = *gui::RectTransform::Of(label.Object());
  const Vec2 half =
      box.Size() * Vec2(label.PreferredWidth() / rect.Width(), label.PreferredHeight() / rect.Height()) / 2.0f;
  return {box.Center() - half, box.Center() + half};
}

/// The stage card's words of the first stage's goal, over the fight at the screen's top left.
constexpr std::string_view kStageGoal = "Defeat Elder Slime to travel on.";

Handle<gui::Text> ShownLabel(std::string_view text) {
  for (const Handle<gui::Text>& label : World::FindComponents<gui::Text>()) {
    if (label->Object().ActiveInHierarchy() && label->PlainText() == text) return label;
  }
  return nullptr;
}

/// The lowest of the top bar's words, which stay up over the fight under a dimmed screen, as the bar does; away from
/// the screen's left edge, where the level's badge leaves a spread no room.
Handle<gui::Text> TopBarWord(const UIHolder& bar) {
  Handle<gui::Text> lowest;
  for (const Handle<gui::Text>& label : bar.GetComponentsInChildren<gui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->PlainText().empty() || LettersOnScreen(*label).min.x < 100) {
      continue;
    }
    if (!lowest || LettersOnScreen(*label).min.y < LettersOnScreen(*lowest).min.y) lowest = label;
  }
  return lowest;
}

/// Where a fighter stands on the ground at `height` for a text over it to rise through a point of the screen.
Vec3 Under(Vec2 point, float height) {
  const Camera& camera = *Camera::Main();
  const auto ground = [&](Vec2 pixel) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    return ray.PointAt((height - ray.origin.y) / ray.direction.y);
  };
  Vec3 feet = ground(point);
  for (float y = point.y; y > 0 && camera.WorldToScreenPoint(feet + camera.GetTransform().Up() * 2.0f).y > point.y;
       y -= 4) {
    feet = ground({point.x, y});
  }
  return feet;
}

/// Casts the skill, as its caster's animation raises it, and returns the name put up for it.
Handle<UIFloatNumber> PutUpName(const Ref<Skill>& skill) {
  NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, skill);
  Handle<UIFloatNumber> name;
  for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
    if (text->ShowsSkillName()) name = text;
  }
  return name;
}

/// Puts up a physical blow's number over the target and returns it.
Handle<UIFloatNumber> PutUpNumber(const Ref<Character>& target, float value, bool critical = false) {
  const Ref<Damage> damage = MakeRef<Damage>();
  damage->DamageType = SkillDamageType::Physical;
  damage->DamageValue = value;
  damage->IsCritical = critical;
  BattleHUDManager::Instance().SpawnDamageText(damage, SkillResultType::Hit, target);
  Handle<UIFloatNumber> number;
  for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
    if (text->InSight() && !text->ShowsSkillName()) number = text;
  }
  return number;
}

// A skill's name rose two frames after its cast, which its caster's animation mostly raises once the frame's animators
// have stepped, and a blow's number a frame or two after the blow. Each shows on the frame it is put up, and rises from
// there with no jump.
TEST_F(BattleScreenTest, TextsShowOnTheFrameTheyArePutUp) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  struct Case {
    bool name, afterAnimators;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << (c.name ? "a name" : "a number") << " put up "
                                    << (c.afterAnimators ? "after" : "before") << " the animators' step");
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    monster_->SetPosition(Hero().Position() + Vec3{1, 0, 0});
    Handle<UIFloatNumber> text;
    const auto putUp = [&] {
      if (!c.name) {
        text = PutUpNumber(monster_, 247);
        return;
      }
      NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill_);
      for (const Handle<UIFloatNumber>& each : World::FindComponents<UIFloatNumber>()) {
        if (each->ShowsSkillName()) text = each;
      }
    };
    if (c.afterAnimators) {
      const World::HookId hook = World::AddHook(FramePhase::Animation, putUp, 1);
      StepFrames();
      World::RemoveHook(hook);
    } else {
      putUp();
      StepFrames();
    }
    ASSERT_TRUE(text);
    EXPECT_TRUE(Posed(*text)) << "hidden on the frame it was put up";
    Vec2 was = LettersOnScreen(*text).Center();
    for (int frame = 1; frame < 20; ++frame) {
      StepFrames();
      ASSERT_TRUE(text->InSight());
      const Vec2 at = LettersOnScreen(*text).Center();
      EXPECT_NEAR(at.x, was.x, 1) << "frame " << frame;
      EXPECT_GE(at.y, was.y - 0.5f) << "frame " << frame;
      EXPECT_LE(at.y, was.y + 12) << "frame " << frame;
      was = at;
    }
  }
}

/// At how many of so many frames a text's letters showed, and showed while `kept` gave where something stands that they
/// must keep clear of; -1 with a failure once they met it. `before` runs ahead of each frame.
struct Showing {
  int shown = 0, beside = 0;
};
Showing ShownClearOf(const UIFloatNumber& text, int frames, const std::function<std::optional<Rect>()>& kept,
                     const std::function<void(int)>& before = {}) {
  Showing showing;
  for (int frame = 0; frame < frames; ++frame) {
    if (before) before(frame);
    StepFrames();
    if (!text.InSight() || !Posed(text)) continue;
    ++showing.shown;
    const std::optional<Rect> clear = kept();
    if (!clear) continue;
    ++showing.beside;
    const Rect letters = LettersOnScreen(text);
    if (Meet(letters, *clear)) {
      ADD_FAILURE() << "frame " << frame << ": letters from " << letters.min.x << ", " << letters.min.y << " to "
                    << letters.max.x << ", " << letters.max.y;
      return {-1, -1};
    }
  }
  return showing;
}

/// The paper of the bubble shown, on the screen's canvas from its middle; none while none shows.
std::optional<Rect> BubblePaper() {
  const auto shown = std::ranges::find_if(UIHudText::Instance()->root_Bubble->ChildList(), &SceneObject::ActiveSelf);
  if (shown == UIHudText::Instance()->root_Bubble->ChildList().end()) return std::nullopt;
  return NoticePlaces::OnScreen((*shown)->GetComponent<UText>()->imgObj->Object());
}

/// A bar over a fighter on the screen's canvas from its middle, as the camera shows it; none while it is hidden.
std::optional<Rect> BarOnCanvas(const Character& fighter) {
  const Handle<UIHealthBarMulti> bar = fighter.OwnerActor->GetComponentInChildren<UIHealthBarMulti>();
  const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
  if (!canvas) return std::nullopt;
  const Rect area = NoticePlaces::Read().area;
  const Vec2 units = area.Size() / screen::Size();
  Rect rect{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : gui::RectTransform::Of(canvas->Object())->WorldCorners()) {
    const Vec2 point = area.min + Vec2(Camera::Main()->WorldToScreenPoint(corner)) * units;
    rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
  }
  return rect;
}

// A speech bubble over a fighter by the screen's side stood under the side column's shortcuts, and one over a fighter
// in front of the hero on the hero's bar, and one over a fighter just under the top bar under the bar itself. Where its
// place over the speaker covers a word, a button, a picture or a bar, it stands beside or above it, or lower where
// nothing above is clear, near its speaker; where its place is clear, it stands there.
TEST_F(BattleScreenTest, ASpeechBubbleKeepsClearOfTheInterfaceAndTheBars) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Shiny! Give it here!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Hero().UpdateHealthBar();
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  const Handle<SceneObject> speaker = SceneObject::Create();
  int moved = 0;
  // Speakers below the side columns' shortcuts, out on the field before the hero, and under the top bar.
  constexpr const char* kTopBar = "the top bar";
  for (const std::string_view label : {"Rising Stars", "Supplies", "Map", "Power Up", "", kTopBar}) {
    for (const float below : {100.0f, 160.0f, 220.0f}) {
      SCOPED_TRACE(testing::Message() << below << " px below " << (label.empty() ? "the hero" : label));
      Vec2 point = Vec2(Camera::Main()->WorldToScreenPoint(Hero().Position()));
      if (label == kTopBar) {
        // Last, so that the other speakers stand on the battle screen alone.
        if (below == 100) OpenPanel(UIPanelType::CommonTop);
        point = {screen::Size().x * 0.6f, screen::Size().y - 40};
      } else if (!label.empty()) {
        const Handle<gui::Text> shortcut = ShownLabel(label);
        ASSERT_TRUE(shortcut);
        point = NoticePlaces::OnScreen(shortcut->Object()).Center() + screen::Size() / 2.0f;
      }
      speaker->GetTransform().SetPosition(Under(point - Vec2(0, below), Hero().Position().y));
      // Where it stands over its speaker with nothing to keep clear of.
      const auto keep = std::exchange(Module_Bubble::keepClearOf, nullptr);
      Module_Bubble::Instance()->TurnSpeak(1, speaker);
      StepSeconds(1);
      ASSERT_TRUE(BubblePaper());
      const Rect over = *BubblePaper();
      Module_Bubble::keepClearOf = keep;
      StepSeconds(1);
      const Rect paper = *BubblePaper();
      const Rect area = NoticePlaces::Read().area;
      std::vector<Rect> kept;
      for (const NoticePlaces::Writing& writing : NoticePlaces::Read().writing) kept.push_back(writing.ink);
      for (const auto& kind : ActorManager::Instance().Charas()) {
        for (const Ref<Character>& fighter : kind.second) {
          if (const std::optional<Rect> bar = fighter ? BarOnCanvas(*fighter) : std::nullopt) kept.push_back(*bar);
        }
      }
      ASSERT_GT(kept.size(), 10u);
      // Within a space of something, a bubble may keep its place or step aside; right on it, it steps aside.
      const auto nearest = [&](const Rect& paper, float room) {
        return std::ranges::any_of(kept,
                                   [&](const Rect& rect) { return Meet({paper.min - room, paper.max + room}, rect); });
      };
      for (const Rect& rect : kept) {
        ASSERT_FALSE(Meet(paper, rect)) << "the paper from " << paper.min.x << ", " << paper.min.y << " to "
                                        << paper.max.x << ", " << paper.max.y << " meets what stands from "
                                        << rect.min.x << ", " << rect.min.y << " to " << rect.max.x << ", "
                                        << rect.max.y;
      }
      ASSERT_GE(paper.min.x, area.min.x);
      ASSERT_LE(paper.max.x, area.max.x);
      if (nearest(over, 0)) {
        ++moved;
        EXPECT_LE(glm::distance(paper.Center(), over.Center()), 320);
        // Its point still under the paper, towards the speaker.
        const auto shown =
            std::ranges::find_if(UIHudText::Instance()->root_Bubble->ChildList(), &SceneObject::ActiveSelf);
        const float point = NoticePlaces::OnScreen(*(*shown)->FindChild("Tail")).Center().x;
        const float spoken = area.min.x + Camera::Main()->WorldToScreenPoint(speaker->GetTransform().Position()).x *
                                              area.Width() / screen::Size().x;
        EXPECT_GT(point, paper.min.x);
        EXPECT_LT(point, paper.max.x);
        EXPECT_LE(std::abs(point - spoken), std::abs(paper.Center().x - spoken) + 1);
      } else if (!nearest(over, 10)) {
        EXPECT_LT(glm::distance(paper.Center(), over.Center()), 2);
      }
      Module_Bubble::Instance()->ClearAll();
    }
  }
  EXPECT_GE(moved, 2);
}

// With nothing clear above, a bubble took the first row lower down with any room, far aside on it, over a nearer
// place straight under its speaker's own one.
TEST_F(BattleScreenTest, ABubbleWithNoRoomAboveTakesTheNearestPlaceLower) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Shiny! Give it here!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Handle<SceneObject> speaker = SceneObject::Create();
  speaker->GetTransform().SetPosition(Hero().Position());
  const ScopeExit restore([keep = Module_Bubble::keepClearOf] { Module_Bubble::keepClearOf = keep; });
  Module_Bubble::keepClearOf = [](std::vector<Rect>& drawn, std::vector<Rect>&) { drawn = {Rect{Vec2(-1), Vec2(0)}}; };
  Module_Bubble::Instance()->TurnSpeak(1, speaker);
  StepSeconds(2);
  ASSERT_TRUE(BubblePaper());
  const Rect over = *BubblePaper();
  Module_Bubble::Instance()->ClearAll();
  // A band from just under its place up to the screen's top, and under the band a short stub over its speaker that
  // only the first clear row lower down meets: that row has room only far aside, the next one straight under.
  const Rect area = NoticePlaces::Read().area;
  constexpr float kGap = 8, kStep = 10;
  const Rect band{{area.min.x, over.min.y - 4}, area.max};
  const float firstLower = -kStep * std::ceil((over.Height() + kGap + 4) / kStep);
  const float firstTop = over.max.y + firstLower + kGap;
  const Rect stub{{over.Center().x - 10, firstTop - kStep + 1}, {over.Center().x + 10, firstTop - kStep + 5}};
  Module_Bubble::keepClearOf = [&](std::vector<Rect>& drawn, std::vector<Rect>&) {
    drawn = {{band.min - area.min, band.max - area.min}, {stub.min - area.min, stub.max - area.min}};
  };
  Module_Bubble::Instance()->TurnSpeak(1, speaker);
  StepSeconds(2);
  ASSERT_TRUE(BubblePaper());
  const Rect paper = *BubblePaper();
  EXPECT_FALSE(Meet(paper, band));
  EXPECT_FALSE(Meet(paper, stub));
  EXPECT_NEAR(paper.Center().x, over.Center().x, 2);
  EXPECT_NEAR(paper.Center().y, over.Center().y + firstLower - kStep, 2);
}

/// Puts `speaker` where the paper of a bubble over it, with nothing to keep clear of, not even the interface, stands
/// with its middle about `aim`, on the screen's canvas from its middle, on the ground at that height, and returns that
/// paper; none where no bubble shows. It leaves bubbles keeping clear of nothing.
std::optional<Rect> PaperOver(SceneObject& speaker, Vec2 aim, float ground) {
  const Rect area = NoticePlaces::Read().area;
  Module_Bubble::keepClearOf = [](std::vector<Rect>& drawn, std::vector<Rect>&) { drawn.clear(); };
  // Below the point by about its offset, then moved by how far from the point it stood.
  Vec2 feet = aim - Vec2(0, 250);
  std::optional<Rect> paper;
  for (int pass = 0; pass < 3; ++pass) {
    speaker.GetTransform().SetPosition(Under((feet - area.min) * screen::Size() / area.Size(), ground));
    Module_Bubble::Instance()->TurnSpeak(1, &speaker);
    StepSeconds(1);
    paper = BubblePaper();
    Module_Bubble::Instance()->ClearAll();
    if (!paper) return std::nullopt;
    feet += aim - paper->Center();
  }
  return paper;
}

// Where no place near its speaker was clear, a bubble stood right over it, though that was under the top bar or the
// stage's banner. It takes the place within its reach that covers least, never under either.
TEST_F(BattleScreenTest, ABubbleWithNoClearPlaceNearTakesTheLeastCoveredOffTheTopBarAndTheBanner) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Here they come!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  const std::vector<Handle<StageFlagNew>> banners = World::FindComponents<StageFlagNew>();
  ASSERT_EQ(banners.size(), 1u);
  const Handle<StageFlagNew> banner = banners.front();
  banner->flagDurationNormal = 30;
  const auto keep = Module_Bubble::keepClearOf;
  ASSERT_TRUE(keep);
  const ScopeExit restore([keep] { Module_Bubble::keepClearOf = keep; });
  const Rect area = NoticePlaces::Read().area;
  const Handle<SceneObject> speaker = SceneObject::Create();
  // The banner first: the top bar, opened alone, leaves the battle's panel behind it.
  for (const bool underBanner : {true, false}) {
    SCOPED_TRACE(underBanner ? "the stage's banner" : "the top bar");
    std::optional<Rect> never;
    if (underBanner) {
      banner->ShowStageBegin(GameModeType::Singleplay);
      StepSeconds(1);
      ASSERT_TRUE(banner->Showing());
      never = NoticePlaces::OnScreen(*banner->container);
    } else {
      banner->flagDurationNormal = 0;
      banner->ShowStageBegin(GameModeType::Singleplay);
      OpenPanel(UIPanelType::CommonTop);
      StepSeconds(1);
      for (const NoticePlaces::Writing& writing : NoticePlaces::Read().writing) {
        if (writing.foot) never = writing.ink;
      }
    }
    ASSERT_TRUE(never);
    // Its place over the speaker put on the middle of what it must not stand under: its speaker below the point by
    // about its offset, then moved by how far from the point it stood.
    const std::optional<Rect> wanted = PaperOver(*speaker, {area.Center().x, never->Center().y}, Hero().Position().y);
    ASSERT_TRUE(wanted);
    ASSERT_TRUE(Meet(*wanted, *never));
    // Nothing on the screen is clear, and its left half is covered twice.
    const Rect left{area.min, {area.Center().x, area.max.y}};
    Module_Bubble::keepClearOf = [&](std::vector<Rect>& drawn, std::vector<Rect>& kept) {
      keep(drawn, kept);
      for (const Rect& rect : {area, left}) drawn.push_back({rect.min - area.min, rect.max - area.min});
    };
    Module_Bubble::Instance()->TurnSpeak(1, speaker);
    StepSeconds(1);
    const std::optional<Rect> paper = BubblePaper();
    ASSERT_TRUE(paper);
    EXPECT_FALSE(Meet(*paper, *never)) << "the paper from " << paper->min.x << ", " << paper->min.y << " to "
                                       << paper->max.x << ", " << paper->max.y;
    EXPECT_GE(paper->min.x, area.Center().x - 1);
    EXPECT_LE(glm::distance(paper->Center(), wanted->Center()), 400);
    Module_Bubble::Instance()->ClearAll();
  }
}

// A speaker drawn right under the top bar, so that its place lay farther under the bar than a bubble may stand lower,
// found no row at all, and its bubble stood over it under the bar. Its rows start from the highest under the bar.
TEST_F(BattleScreenTest, ABubbleWhosePlaceLiesDeepUnderTheTopBarStandsBelowTheBar) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "You go no further!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  OpenPanel(UIPanelType::CommonTop);
  StepSeconds(1);
  std::optional<Rect> bar;
  for (const NoticePlaces::Writing& writing : NoticePlaces::Read().writing) {
    if (writing.foot) bar = writing.ink;
  }
  ASSERT_TRUE(bar);
  const auto keep = Module_Bubble::keepClearOf;
  ASSERT_TRUE(keep);
  const ScopeExit restore([keep] { Module_Bubble::keepClearOf = keep; });
  const Rect area = NoticePlaces::Read().area;
  const Handle<SceneObject> speaker = SceneObject::Create();
  // How far above the bar's foot the middle of its place over the speaker lies: on the bar's foot, and farther above
  // it than the 160 units a bubble may stand lower.
  for (const float above : {20.0f, 200.0f, 280.0f}) {
    SCOPED_TRACE(testing::Message() << "its place " << above << " above the bar's foot");
    const float aim = bar->min.y + above;
    const std::optional<Rect> wanted = PaperOver(*speaker, {area.Center().x, aim}, Hero().Position().y);
    ASSERT_TRUE(wanted);
    ASSERT_NEAR(wanted->Center().y, aim, 4);
    Module_Bubble::keepClearOf = keep;
    Module_Bubble::Instance()->TurnSpeak(1, speaker);
    for (int frame = 0; frame < 40; ++frame) {
      StepFrames();
      const std::optional<Rect> paper = BubblePaper();
      ASSERT_TRUE(paper);
      if (frame < 20) continue;
      ASSERT_LE(paper->max.y, bar->min.y + 1) << "frame " << frame << ": the paper from " << paper->min.y << " to "
                                              << paper->max.y << ", the bar's foot at " << bar->min.y;
    }
    Module_Bubble::Instance()->ClearAll();
  }
}

// A bubble with no clear place near took, every 15 frames, the place then covered least: as what was drawn moved a
// little, it hopped from one side to the other. It keeps its place while that covers little more than the least.
TEST_F(BattleScreenTest, ABubbleWithNoClearPlaceKeepsItsPlaceWhileThatCoversLittleMore) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Here they come!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const auto keep = Module_Bubble::keepClearOf;
  const ScopeExit restore([keep] { Module_Bubble::keepClearOf = keep; });
  const Rect area = NoticePlaces::Read().area;
  // Nothing on the screen is clear, and a speck follows the paper, as a bar that a fighter carries a little.
  std::optional<Rect> speck, block;
  Module_Bubble::keepClearOf = [&](std::vector<Rect>& drawn, std::vector<Rect>& never) {
    if (keep) keep(drawn, never);
    drawn.push_back({Vec2(0), area.max - area.min});
    for (const std::optional<Rect>& rect : {speck, block}) {
      if (rect) drawn.push_back({rect->min - area.min, rect->max - area.min});
    }
  };
  Module_Bubble::Instance()->TurnSpeak(1, &Hero().OwnerActor->Object());
  std::optional<Vec2> settled;
  int hops = 0;
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames();
    const std::optional<Rect> paper = BubblePaper();
    ASSERT_TRUE(paper);
    speck = Rect{paper->Center() - 12.0f, paper->Center() + 12.0f};
    // Once it has risen to its place, where it stands at the end of each search's 15 frames.
    if (frame < 20 || frame % 15 != 14) continue;
    if (settled && glm::distance(*settled, paper->Center()) > 8) ++hops;
    settled = paper->Center();
  }
  EXPECT_EQ(hops, 0);
  // Where it stands comes to be covered by far more than a quarter of its paper: it moves off that all the same.
  const Rect stood = *BubblePaper();
  block = Rect{stood.min - 40.0f, stood.max + 40.0f};
  for (int frame = 0; frame < 30; ++frame) StepFrames();
  const std::optional<Rect> paper = BubblePaper();
  ASSERT_TRUE(paper);
  const Vec2 under = glm::max(glm::min(paper->max, block->max) - glm::max(paper->min, block->min), Vec2(0));
  EXPECT_LT(under.x * under.y, paper->Width() * paper->Height() / 4)
      << "the paper from " << paper->min.x << ", " << paper->min.y << " to " << paper->max.x << ", " << paper->max.y;
}

// A skill's name put up while a bubble closed lay on it: the bubble was left out of the papers once its line ended,
// though it stays on the screen while it fades.
TEST_F(BattleScreenTest, AClosingBubbleIsAmongThePapersUntilItHasFaded) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Here they come!", "duration": 1}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Module_Bubble& bubbles = *Module_Bubble::Instance();
  bubbles.TurnSpeak(1, &Hero().OwnerActor->Object());
  StepSeconds(0.5f);
  ASSERT_EQ(bubbles.Papers().size(), 1u);
  // Its line ends at 0.9 s; it fades out until 1.2 s.
  StepSeconds(0.5f);
  ASSERT_TRUE(BubblePaper()) << "the bubble is still on the screen";
  EXPECT_EQ(bubbles.Papers().size(), 1u);
  StepSeconds(1);
  EXPECT_FALSE(BubblePaper());
  EXPECT_TRUE(bubbles.Papers().empty());
}

// A skill's name put up a moment before a bubble spoke over the pet rose on under the bubble, as "Pounce" under "Here
// they come!": only the numbers were placed again. Where it has room, the name steps aside off the bubble for the rest
// of its rise.
TEST_F(BattleScreenTest, ASkillsNameIsPlacedAgainOffABubbleThatComesAfterIt) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Here they come!", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  const Rect area = NoticePlaces::Read().area;
  const auto onCanvas = [&](const Rect& pixels) {
    const Vec2 units = area.Size() / screen::Size();
    return Rect{area.min + pixels.min * units, area.min + pixels.max * units};
  };
  // The bubble over the pet, which stands beside the hero: either one's name has room beside it.
  for (const auto& [caster, skill] : {std::pair{"the pet", petSkill_}, std::pair{"the hero", heroSkill_}}) {
    SCOPED_TRACE(caster);
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet_->SetPosition(Hero().Position() + Camera::Main()->GetTransform().Right() * 1.5f);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, skill);
    Handle<UIFloatNumber> name;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) name = text;
    }
    ASSERT_TRUE(name);
    StepFrames(2);
    Module_Bubble::Instance()->TurnSpeak(1, &pet_->OwnerActor->Object());
    // The bubble rises from its speaker's feet to its place.
    StepFrames(8);
    int beside = 0;
    for (int frame = 0; frame < 30 && name->InSight(); ++frame) {
      StepFrames();
      const std::optional<Rect> paper = BubblePaper();
      ASSERT_TRUE(paper);
      if (!Posed(*name)) continue;
      const Rect letters = onCanvas(LettersOnScreen(*name));
      ASSERT_FALSE(Meet(letters, *paper)) << "frame " << frame << ": letters from " << letters.min.x << ", "
                                          << letters.min.y << " to " << letters.max.x << ", " << letters.max.y;
      ++beside;
    }
    EXPECT_GT(beside, 10);
    Module_Bubble::Instance()->ClearAll();
  }
}

// A number over a fighter by the screen's left edge rose against the Map shortcut's word, as "Map217"; a speech bubble
// hid a number rising under it; under the day's gift, two numbers rose with their tops under the stage card's words,
// which the gift dimmed but which still lay over the fight (the card and the side columns now stand down under it; the
// top bar's words, dimmed as well, stay). Where the spread has room, a number keeps clear of them, and within the
// screen.
TEST_F(BattleScreenTest, NumbersKeepClearOfTheShortcutsWordsAndOfBubbles) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "We'll see about that.", "duration": 9},
                                      {"id": 2, "content": "We'll see about that.", "duration": 9, "delay": 0.3}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Handle<gui::Text> map = ShownLabel("Map");
  ASSERT_TRUE(map);
  Handle<gui::Text> bar;
  const Camera& camera = *Camera::Main();

  struct Case {
    std::string_view beside;
    bool bubble;
    /// The bubble starts to speak only after the number is up.
    bool later = false;
    /// The top bar's words, dimmed under a dialog's screen, but still over the fight.
    bool dimmed = false;
  };
  for (const Case& c : {Case{"the Map shortcut's word", false}, Case{"a bubble over the hero", true},
                        Case{"a bubble over the hero, which speaks a moment later", true, true},
                        Case{"the top bar's words under a dimmed screen", false, false, true}}) {
    SCOPED_TRACE(c.beside);
    if (c.dimmed) {
      // Last, so that the other cases keep clear of the battle screen alone.
      bar = TopBarWord(OpenPanel(UIPanelType::CommonTop));
      ASSERT_TRUE(bar);
      // A dialog's dimmed screen, as the gifts open over the fight.
      OpenPanel(UIPanelType::DialogBG, "UI_DialogBG_Normal_75");
      StepSeconds(1);
      ASSERT_TRUE(UIHub::IsOpen(UIPanelType::DialogBG));
    }
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      Rect kept;
      if (c.bubble) {
        Module_Bubble::Instance()->TurnSpeak(1, &Hero().OwnerActor->Object());
        // Opened to its full size.
        StepSeconds(0.5f);
        const auto shown =
            std::ranges::find_if(UIHudText::Instance()->root_Bubble->ChildList(), &SceneObject::ActiveSelf);
        ASSERT_NE(shown, UIHudText::Instance()->root_Bubble->ChildList().end());
        kept = OnScreen((*shown)->GetComponent<UText>()->imgObj->Object());
        // Under its right end: the spread has room beyond it.
        monster_->SetPosition(Under({kept.max.x, kept.Center().y}, Hero().Position().y));
        if (c.later) {
          // The same line, where it stood, but yet to come.
          Module_Bubble::Instance()->ClearAll();
          Module_Bubble::Instance()->TurnSpeak(2, &Hero().OwnerActor->Object());
        }
      } else {
        kept = LettersOnScreen(c.dimmed ? *bar : *map);
        monster_->SetPosition(Under(kept.Center(), Hero().Position().y));
      }
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 217);
      ASSERT_TRUE(number);
      EXPECT_FLOAT_EQ(number->GetTransform().Position().y, monster_->Position().y);
      int shown = 0;
      for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        if (!number->InSight() || !Posed(*number)) continue;
        ++shown;
        const Rect letters = LettersOnScreen(*number);
        const bool speaking =
            std::ranges::any_of(UIHudText::Instance()->root_Bubble->ChildList(), &SceneObject::ActiveSelf);
        ASSERT_FALSE((speaking || !c.bubble) && Meet(letters, kept))
            << "frame " << frame << ": letters from " << letters.min.x << ", " << letters.min.y << " to "
            << letters.max.x << ", " << letters.max.y;
        ASSERT_GE(letters.min.x, 0) << "frame " << frame;
        ASSERT_LE(letters.max.x, camera.PixelRect().max.x) << "frame " << frame;
      }
      EXPECT_GT(shown, 10);
      Module_Bubble::Instance()->ClearAll();
    }
  }
}

/// A window with a line of words, which dims the screen under it.
void OpenWordsWindow() { UIHub::LoadCheckDialog_Notify("We'll see about that.", UIHub::ConfirmButton()); }

/// Where the window's words stand once it has opened; it closes again.
std::optional<Rect> WindowWordsPlace() {
  OpenWordsWindow();
  StepSeconds(1);
  const Handle<gui::Text> words = ShownLabel("We'll see about that.");
  const std::optional<Rect> place = words ? std::optional(LettersOnScreen(*words)) : std::nullopt;
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  StepSeconds(1);
  return place;
}

// Over the pet that had just hatched, a number rose against the card's rim: the window that showed it had opened as
// another one closed, so as many windows dimmed the screen as before, and the interface wasn't read again. A number
// keeps clear of what the window that has taken another's place shows over the dimmed fight.
TEST_F(BattleScreenTest, NumbersKeepClearOfWhatAWindowDimsOnceItTakesAnothersPlace) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  // A window's words: the battle screen's own stand down under its dimming.
  const std::optional<Rect> words = WindowWordsPlace();
  ASSERT_TRUE(words);
  const Rect kept = *words;
  const Vec3 away = monster_->Position();
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ActorManager::Instance().StopAllAI();
    // A window over a screen that hides the fight, and a number put up beneath it, which reads the interface.
    const int opaque = OpenPanel(UIPanelType::DialogBG, "UI_DialogBG_A_100").insID;
    OpenPanel(UIPanelType::Test);
    StepSeconds(0.5f);
    monster_->SetPosition(away);
    ASSERT_TRUE(PutUpNumber(monster_, 12));
    StepSeconds(2);
    // One that only dims it opens as that one closes.
    UIHub::CloseUI(opaque);
    UIHub::CloseUI(UIPanelType::Test);
    OpenWordsWindow();
    StepSeconds(1);
    // Under the words' right end, low enough for the letters to rise through them: the spread has room beyond.
    monster_->SetPosition(Under({kept.max.x, kept.min.y - 50}, Hero().Position().y));
    Random::Seed(seed);
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 217);
    ASSERT_TRUE(number);
    EXPECT_GT(ShownClearOf(*number, 40, [&] { return std::optional(kept); }).shown, 10);
    UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
    StepSeconds(2);
  }
}

// A number put up clear was left under the ribbon of the First Purchase page that opened over the fight after it, with
// the interface read before the page was there; and so, in a busy fight, where the number put up for a blow elsewhere
// read the interface as the window opened or came to rest, before the number rising looked again. A number keeps clear
// of what a window that opens after it shows, once the window has come to rest.
TEST_F(BattleScreenTest, NumbersKeepClearOfAWindowThatOpensAfterThem) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  // Where its words stand once it has opened, to put the fighter under their right end: the spread has room beyond.
  const std::optional<Rect> words = WindowWordsPlace();
  ASSERT_TRUE(words);
  const Rect kept = *words;
  const auto atRest = [] {
    const std::vector<Handle<UIHolder>> shown = UIHub::GetHolders(UIPanelType::CheckDialog_Notify);
    return !shown.empty() && shown.front()->animState() == UIStateType::None;
  };
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "with a blow elsewhere at every frame" : "alone");
    // After the frame's updates and its animations, which open the window, and before the numbers look again.
    bool blows = false;
    const World::HookId hook = World::AddHook(FramePhase::Animation, [&] {
      if (blows) PutUpNumber(pet_, 12);
    });
    const ScopeExit unhook([&] { World::RemoveHook(hook); });
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Under({kept.max.x, kept.Center().y}, Hero().Position().y));
      // Where its numbers stay off the window.
      pet_->SetPosition(Hero().Position() + Vec3{-3, 0, 0});
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 669);
      ASSERT_TRUE(number);
      const Showing showing = ShownClearOf(
          *number, 40, [&] { return atRest() ? std::optional(kept) : std::nullopt; },
          [&](int frame) {
            if (frame == 2) OpenWordsWindow();
            blows = busy && frame >= 2;
          });
      blows = false;
      EXPECT_GT(showing.beside, 10);
      UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
      StepSeconds(2);
    }
  }
}

// A number and a skill's name put up over the fighters while a page hid the fight and its camera was off stood on one
// another once the page closed, "77" on "Spores": with no camera, neither could be placed. They are placed once the
// fight shows again.
TEST_F(BattleScreenTest, TextsPutUpWhileTheFightIsHiddenArePlacedOnceItShows) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  const Handle<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet_->SetPosition(Hero().Position() + Vec3{2, 0, 0});
    monster_->SetPosition(pet_->Position());
    camera->SetEnabled(false);
    ASSERT_FALSE(Camera::Main());
    Random::Seed(seed);
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 77);
    ASSERT_TRUE(number);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    Handle<UIFloatNumber> name;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) name = text;
    }
    ASSERT_TRUE(name);
    StepFrames(2);
    camera->SetEnabled(true);
    const Showing showing = ShownClearOf(*number, 40, [&] {
      return name->InSight() && Posed(*name) ? std::optional(LettersOnScreen(*name)) : std::nullopt;
    });
    EXPECT_GT(showing.beside, 10);
  }
}

// A speech bubble given its line after a number was up hid it for the rest of its rise; a notice, a one-line tip or
// a line of the notice board, stood over a number rising under it, whether it came before the number or after it:
// "231" right under "Unlocked: Arena!". Where the spread has room, a number keeps clear of them, and is placed again
// for the rest of its rise when one comes that it would meet.
TEST_F(BattleScreenTest, NumbersKeepClearOfNoticesAndOfBubblesThatComeAfterThem) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "We'll see about that.", "duration": 9}])");
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  const std::vector<Handle<HudNotifyer>> lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  ASSERT_FALSE(lines.empty());
  enum class What { Bubble, Tip, Line };
  struct Case {
    std::string_view what;
    What kind;
    /// It comes a moment after the number is up.
    bool after;
  };
  // Where it stands, once it shows.
  const auto shownAt = [&](What kind) -> std::optional<Rect> {
    switch (kind) {
      case What::Bubble: {
        const auto& bubbles = UIHudText::Instance()->root_Bubble->ChildList();
        const auto shown = std::ranges::find_if(bubbles, &SceneObject::ActiveSelf);
        if (shown == bubbles.end()) return std::nullopt;
        return OnScreen((*shown)->GetComponent<UText>()->imgObj->Object());
      }
      case What::Tip: {
        const std::vector<Handle<UIHolder>> tips = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
        if (tips.empty() || !tips.front()->Object().ActiveInHierarchy()) return std::nullopt;
        // Its frame, below the margin that the rows' place leaves.
        const SceneObject& box = *tips.front()->GetObj(5);
        const auto framed = std::ranges::find_if(
            box.ChildList(), [](const SceneObject* child) { return child->GetComponent<gui::Image>() != nullptr; });
        return OnScreen(framed == box.ChildList().end() ? box : **framed);
      }
      case What::Line:
        if (lines.front()->isComplete()) return std::nullopt;
        return OnScreen(lines.front()->Object());
    }
    return std::nullopt;
  };
  const auto show = [&](What kind) {
    switch (kind) {
      case What::Bubble:
        Module_Bubble::Instance()->TurnSpeak(1, &Hero().OwnerActor->Object());
        break;
      case What::Tip:
        UIHudText_ValsChangeTip::Instance().Show(TipPairs{{"Gold", "×5000"}, {"Biscuit", "×5"}});
        break;
      case What::Line:
        board->Show("Unlocked: Arena!");
        break;
    }
  };
  const auto clear = [&] {
    Module_Bubble::Instance()->ClearAll();
    UIHub::CloseUI(UIPanelType::Tip_ValsChange);
    board->ClearAll();
    StepSeconds(0.5f);
  };
  for (const Case& c : {Case{"a bubble over the hero", What::Bubble, true}, Case{"a box of gains", What::Tip, true},
                        Case{"a box of gains", What::Tip, false}, Case{"a line of the notice board", What::Line, true},
                        Case{"a line of the notice board", What::Line, false}}) {
    SCOPED_TRACE(testing::Message() << c.what << (c.after ? " that comes after the number" : " shown before it"));
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      // Where it stands once it has opened, to put the fighter under its right end: the spread has room beyond it.
      show(c.kind);
      StepSeconds(0.5f);
      const std::optional<Rect> opened = shownAt(c.kind);
      ASSERT_TRUE(opened);
      monster_->SetPosition(Under({opened->max.x, opened->Center().y}, Hero().Position().y));
      if (c.after) clear();
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 231);
      ASSERT_TRUE(number);
      const Showing showing = ShownClearOf(
          *number, 40, [&] { return shownAt(c.kind); },
          [&](int frame) {
            if (c.after && frame == 2) show(c.kind);
          });
      EXPECT_GT(showing.shown, 10);
      EXPECT_GT(showing.beside, 10);
      clear();
    }
  }
}

/// The stage's banner, shown for so many seconds and come in; none where it doesn't show.
Handle<StageFlagNew> ShowStageBanner(float seconds) {
  const Handle<StageFlagNew> banner = World::FindComponent<StageFlagNew>();
  if (!banner) return nullptr;
  banner->flagDurationNormal = seconds;
  banner->ShowStageBegin(GameModeType::Singleplay);
  StepSeconds(1);
  return banner->Showing() ? banner : nullptr;
}

// A banner counted only once it came: slid or grown onto a number rising clear after its first frame, it lay over the
// number for the rest of its rise. Whatever it covers that it didn't counts as come. Placed again over it, a number's
// letters ended on its top edge: the placer followed their rise from when the number was put up, two frames before its
// animation started it.
TEST_F(BattleScreenTest, NumbersKeepClearOfABannerThatSlidesOntoThem) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Handle<StageFlagNew> banner = ShowStageBanner(60);
  ASSERT_TRUE(banner);
  Transform& slide = banner->container->GetTransform();
  const Vec3 home = slide.LocalPosition();
  const Rect ribbon = OnScreen(*banner->container);
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    // Under the banner's right end, low on it or at its middle, with the banner up out of the way while the number
    // is put up.
    const float up = seed % 2 == 0 ? 0.25f : 0.5f;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << up << " up the banner");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    monster_->SetPosition(Under({ribbon.max.x, ribbon.min.y + ribbon.Height() * up}, Hero().Position().y));
    slide.SetLocalPosition(home + Vec3(0, 500, 0));
    StepFrames();
    ASSERT_FALSE(Meet(OnScreen(*banner->container), ribbon));
    Random::Seed(seed);
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 231);
    ASSERT_TRUE(number);
    const Showing showing = ShownClearOf(
        *number, 40, [&]() -> std::optional<Rect> { return OnScreen(*banner->container); },
        [&](int frame) {
          // Back down in two steps.
          if (frame == 2) slide.SetLocalPosition(home + Vec3(0, 250, 0));
          if (frame == 3) slide.SetLocalPosition(home);
        });
    EXPECT_GT(showing.shown, 10);
    slide.SetLocalPosition(home);
  }
}

// The placer counted a number out of sight by the time since it was put up, while its clip starts a frame or two
// later: its letters, still showing, were neither kept in view nor kept clear of.
TEST_F(BattleScreenTest, ANumberIsInSightUntilItsLettersHaveFaded) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  for (const bool overHero : {false, true}) {
    for (const bool critical : {false, true}) {
      SCOPED_TRACE(testing::Message() << (overHero ? "over the hero" : "over a monster")
                                      << (critical ? ", critical" : ""));
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      const Handle<UIFloatNumber> number = PutUpNumber(overHero ? PlayerInBattle() : monster_, 217, critical);
      ASSERT_TRUE(number);
      const Handle<gui::CanvasGroup> fade = number->GetComponentInChildren<gui::CanvasGroup>();
      ASSERT_TRUE(fade);
      for (int frame = 0; frame < 120 && number->InSight(); ++frame) StepFrames();
      EXPECT_FALSE(number->InSight());
      EXPECT_EQ(fade->Alpha(), 0);
    }
  }
}

// Under a box of gains or the notice board's lines, wider than the spread, a number over a fighter just beneath them
// rose into them for most of its rise: no place beside them or over them was clear. It starts lower, under them.
TEST_F(BattleScreenTest, NumbersStartUnderANoticeLyingAcrossTheirRise) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  const auto shownAt = []() -> std::optional<Rect> {
    const std::vector<Handle<UIHolder>> tips = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
    if (tips.empty() || !tips.front()->Object().ActiveInHierarchy()) return std::nullopt;
    return OnScreen(*tips.front()->GetObj(5));
  };
  // In pixels between the box's foot and where a text over the fighter would stand 2 m up.
  for (const float below : {30.0f, 60.0f}) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << below << " px under it, seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      UIHudText_ValsChangeTip::Instance().Show(TipPairs{{"Gold", "×5000"}, {"Biscuit", "×5"}});
      StepSeconds(0.5f);
      const std::optional<Rect> box = shownAt();
      ASSERT_TRUE(box);
      monster_->SetPosition(Under({box->Center().x, box->min.y - below}, Hero().Position().y));
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 231);
      ASSERT_TRUE(number);
      EXPECT_GT(ShownClearOf(*number, 20, shownAt).beside, 10);
      UIHub::CloseUI(UIPanelType::Tip_ValsChange);
      StepSeconds(0.5f);
    }
  }
}

/// Where the canvas of a bar over a fighter stands on the screen, in pixels; none while it is hidden.
std::optional<Rect> BarOnScreen(Handle<Component> bar) {
  const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
  if (!canvas || !canvas->Object().ActiveInHierarchy()) return std::nullopt;
  Rect rect{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : gui::RectTransform::Of(canvas->Object())->WorldCorners()) {
    const Vec2 point(Camera::Main()->WorldToScreenPoint(corner));
    rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
  }
  return rect;
}

// A number over a fighter that was casting a skill rose through the bar over it that names the skill and counts down
// its cast, or through the bar that readies a monster's next skill. Where the spread has room, numbers keep off both.
TEST_F(BattleScreenTest, NumbersKeepClearOfCastAndPrepareBars) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  struct Case {
    std::string_view what;
    bool overHero;
    int hits;
  };
  for (const Case& c : {Case{"the hero's cast bar", true, 1}, Case{"the hero's cast bar", true, 3},
                        Case{"the monster's prepare bar", false, 1}, Case{"the monster's prepare bar", false, 3}}) {
    SCOPED_TRACE(testing::Message() << c.hits << " under " << c.what);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position() + Vec3{3, 0, 0});
      Actor& actor = *(c.overHero ? PlayerInBattle() : monster_)->OwnerActor;
      const float sung = heroSkill_->SingDuration;
      heroSkill_->SingDuration = 5;
      const ScopeExit restore([&] {
        heroSkill_->SingDuration = sung;
        actor.SingEnd();
        actor.HideSkillPrepareBar();
      });
      if (c.overHero) {
        actor.SingBegin(heroSkill_);
      } else {
        actor.ShowSkillPrepareBar(heroSkill_);
      }
      StepFrames();
      const Handle<Component> bar =
          c.overHero ? actor.TakenSkillSingBar().As<Component>() : actor.TakenSkillPrepareBar().As<Component>();
      Random::Seed(seed);
      std::vector<Handle<UIFloatNumber>> numbers;
      for (int i = 0; i < c.hits; ++i) numbers.push_back(PutUpNumber(c.overHero ? PlayerInBattle() : monster_, 75 + i));
      int shown = 0;
      for (int frame = 0; frame < 50; ++frame) {
        StepFrames();
        const std::optional<Rect> kept = BarOnScreen(bar);
        ASSERT_TRUE(kept) << "frame " << frame;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          ASSERT_TRUE(numbers[i]);
          if (!numbers[i]->InSight() || !Posed(*numbers[i])) continue;
          ++shown;
          const Rect letters = LettersOnScreen(*numbers[i]);
          ASSERT_FALSE(Meet(letters, *kept))
              << "number " << i << ", frame " << frame << ": letters from " << letters.min.x << ", " << letters.min.y
              << " to " << letters.max.x << ", " << letters.max.y;
        }
      }
      EXPECT_GT(shown, 15 * c.hits);
    }
  }
}

// A fighter's health bar shows once a blow has been dealt, after the blow's number is up: the first number over a
// monster rose through the bar that came up over it. And a number put up clear beside the hero's bar stood on it once
// the hero had walked a step towards it, as one over a monster did once the pet behind it had, and one a hero walking
// on towards it came within a pixel of. Where the spread has room, a number keeps a space from a bar that shows after
// it, over its own fighter or over another, and from one that its fighter carries or walks on towards it.
/// How wide a space is beside a number's letters on the screen, as its font sets it.
float SpaceOnScreen(UIFloatNumber& number) {
  gui::Text& label = *number.floatText;
  const std::string shown = label.GetText();
  label.SetText("8 8");
  const float spaced = label.PreferredWidth();
  label.SetText("88");
  const float space = spaced - label.PreferredWidth();
  label.SetText(shown);
  return space * LettersOnScreen(number).Height() / label.PreferredHeight();
}

TEST_F(BattleScreenTest, NumbersKeepClearOfAHealthBarThatShowsOrMovesAfterThem) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  enum class How { Shows, Walks };
  struct Case {
    std::string_view what;
    bool overAnother;
    How how;
    /// Frames of walking, a step each.
    int steps = 0;
    float step = 0;
    /// How far behind the monster the other fighter stands: its bar stands higher on the screen, in the number's rise.
    float behind = 0;
  };
  for (const Case& c : {Case{"its own fighter's bar, shown after it", false, How::Shows},
                        Case{"the bar of a fighter beside it, shown after it", true, How::Shows},
                        Case{"the hero's bar, carried towards it", false, How::Walks, 10, 0.05f},
                        Case{"the hero's bar, walking on towards it", false, How::Walks, 30, 0.03f},
                        Case{"the bar of a fighter behind it, carried towards it", true, How::Walks, 10, 0.05f, 1}}) {
    SCOPED_TRACE(c.what);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position() + Vec3{2, 0, 0});
      pet_->SetPosition(monster_->Position() + Vec3{0.5f, 0, c.behind});
      // Numbers over the hero rise through the height of its bar, and so stand beside them.
      const Ref<Character> target = c.how == How::Walks && !c.overAnother ? PlayerInBattle() : monster_;
      Character& barred = c.overAnother ? *pet_ : *target;
      if (c.how == How::Shows) {
        barred.OwnerActor->DetachHealthBar(true);
      } else {
        barred.UpdateHealthBar();
      }
      StepFrames();
      ASSERT_EQ(barred.OwnerActor->HasHealthBarAttached(), c.how == How::Walks);
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(target, 88);
      ASSERT_TRUE(number);
      if (c.how == How::Shows) barred.UpdateHealthBar();
      const Handle<Component> bar = barred.OwnerActor->HealthBar().As<Component>();
      const float towards = number->GetTransform().Position().x > barred.Position().x ? c.step : -c.step;
      // Beside the bar, with a space between them, but for a pixel.
      const Showing showing = ShownClearOf(
          *number, 50,
          [&]() -> std::optional<Rect> {
            std::optional<Rect> kept = BarOnScreen(bar);
            if (!kept) return kept;
            const float room = SpaceOnScreen(*number) - 1;
            return Rect{kept->min - Vec2(room, 0), kept->max + Vec2(room, 0)};
          },
          [&](int frame) {
            if (frame < c.steps) barred.SetPosition(barred.Position() + Vec3{towards, 0, 0});
          });
      EXPECT_GT(showing.beside, 15);
    }
  }
}

// A monster's skill name, "Gore", put up over a monster beside the hero, stood on the hero's health bar. A name keeps
// off the bars of the fighters near its caster, wherever the caster stands before or behind them.
TEST_F(BattleScreenTest, SkillNamesKeepOffTheOtherFightersBars) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Hero().UpdateHealthBar();
  // Along the ground away from the camera, and a little aside.
  Vec3 away = Camera::Main()->GetTransform().Forward();
  away = glm::normalize(Vec3{away.x, 0, away.z});
  const Vec3 aside = glm::cross(away, Vec3{0, 1, 0});
  for (const float behind : {-1.0f, -0.5f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f}) {
    const Vec3 offset = away * behind + aside * 0.3f;
    SCOPED_TRACE(testing::Message() << "the caster " << behind << " m behind the hero");
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet_->SetPosition(Hero().Position() + offset);
    StepFrames();
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    const Handle<Component> bar = Hero().OwnerActor->HealthBar().As<Component>();
    int shown = 0;
    for (int frame = 0; frame < 60; ++frame) {
      StepFrames();
      const std::optional<Rect> kept = BarOnScreen(bar);
      ASSERT_TRUE(kept) << "frame " << frame;
      for (const Rect& letters : NamesOnScreen()) {
        ++shown;
        ASSERT_FALSE(Meet(letters, *kept)) << "frame " << frame << ": letters from " << letters.min.x << ", "
                                           << letters.min.y << " to " << letters.max.x << ", " << letters.max.y;
      }
    }
    EXPECT_GT(shown, 20);
  }
}

// "Pounce", put up clear beside the hero's health bar, came over the bar's right end as the camera followed the hero
// on and the fight slid under the bar, which stands still on the screen with the hero. A name keeps off the hero's bars
// that come onto it so, or that the hero or the name's caster carry onto it.
TEST_F(BattleScreenTest, ASkillsNameKeepsOffTheHerosBarsThatComeOntoIt) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Hero().UpdateHealthBar();
  Transform& view = Camera::Main()->GetTransform();
  Vec3 toCamera = view.Position() - Hero().Position();
  toCamera = glm::normalize(Vec3{toCamera.x, 0, toCamera.z});
  const Vec3 right = glm::normalize(Vec3{view.Right().x, 0, view.Right().z});
  const Vec3 start = Hero().Position(), from = view.Position();
  const ScopeExit back([&] {
    view.SetPosition(from);
    Hero().SetPosition(start);
  });
  enum class Moves { CameraAndHero, Hero, Pet };
  struct Case {
    std::string_view what;
    Moves moves;
  };
  for (const Case& c : {Case{"the camera following the hero on past the pet", Moves::CameraAndHero},
                        Case{"the hero stepping towards the pet", Moves::Hero},
                        Case{"the pet stepping towards the hero", Moves::Pet}}) {
    for (const float ahead : {0.6f, 1.2f}) {
      SCOPED_TRACE(testing::Message() << c.what << ", the pet " << ahead << " m ahead");
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      view.SetPosition(from);
      Hero().SetPosition(start);
      pet_->SetPosition(start + toCamera * ahead);
      StepFrames();
      const Handle<UIFloatNumber> name = PutUpName(petSkill_);
      ASSERT_TRUE(name);
      StepFrames();
      const Handle<Component> bar = Hero().OwnerActor->HealthBar().As<Component>();
      ASSERT_TRUE(BarOnScreen(bar));
      // The fight slides across the screen from the name's side towards the bar's, or the two come together.
      const float side = LettersOnScreen(*name).Center().x > BarOnScreen(bar)->Center().x ? 1.0f : -1.0f;
      const Vec3 step = right * (side * 0.06f);
      int shown = 0;
      for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
        if (frame < 25) {
          if (c.moves == Moves::Pet) {
            pet_->SetPosition(pet_->Position() - step);
          } else {
            Hero().SetPosition(Hero().Position() + step);
          }
          if (c.moves == Moves::CameraAndHero) view.SetPosition(view.Position() + step);
        }
        StepFrames();
        const std::optional<Rect> kept = BarOnScreen(bar);
        ASSERT_TRUE(kept);
        if (!Posed(*name) || name->floatText->GetColor().a <= 0) continue;
        ++shown;
        const Rect letters = LettersOnScreen(*name);
        ASSERT_FALSE(Meet(letters, *kept))
            << "frame " << frame << ": letters from " << letters.min.x << ", " << letters.min.y << " to "
            << letters.max.x << ", " << letters.max.y << ", the bar from " << kept->min.x << ", " << kept->min.y
            << " to " << kept->max.x << ", " << kept->max.y;
      }
      EXPECT_GT(shown, 20);
    }
  }
}

// "Shield Charge", put up a little lower than its own height under what stood over the hero, grew onto the hero's
// health bar as it popped and stood there for 13 frames while the hero charged; the next one rose from just over the
// bar, which the charge carried onto it. The hero's own name keeps off the hero's bars as another fighter's does.
TEST_F(BattleScreenTest, TheHerosSkillNamesKeepOffTheHerosBarsAsItCharges) {
  StartUi();
  Play();
  ASSERT_TRUE(AwaitWave());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const int heroId = Hero().OwnerActor->Object().Id();
  const Handle<Component> bar = Hero().OwnerActor->HealthBar().As<Component>();
  int shown = 0;
  for (int frame = 0; frame < 30 * 30; ++frame) {
    StepFrames();
    const std::optional<Rect> kept = BarOnScreen(bar);
    for (const Handle<UIFloatNumber>& name : World::FindComponents<UIFloatNumber>()) {
      if (!name->ShowsSkillName() || name->CasterId() != heroId) continue;
      if (!Posed(*name) || name->floatText->GetColor().a <= 0 || !kept) continue;
      ++shown;
      const Rect letters = LettersOnScreen(*name);
      ASSERT_FALSE(Meet(letters, *kept)) << "frame " << frame << ": letters from " << letters.min.x << ", "
                                         << letters.min.y << " to " << letters.max.x << ", " << letters.max.y
                                         << ", the bar from " << kept->min.x << ", " << kept->min.y << " to "
                                         << kept->max.x << ", " << kept->max.y;
    }
  }
  // The three charges of the first wave, the second of which a crowd over the hero soon hides.
  EXPECT_GT(shown, 60);
}

// A number over a boss stood right against its bar's count of sections left, beside the bar's end, and read as "75x2".
// Numbers keep a space from the count, as they do from the bar.
TEST_F(BattleScreenTest, NumbersKeepClearOfABossBarsCount) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Hero().UpdateHealthBar();
  monster_->UpdateHealthBar();
  const Handle<UIHealthBarMulti> bar = monster_->OwnerActor->HealthBar().As<UIHealthBarMulti>();
  ASSERT_TRUE(bar);
  bar->SetBarCount(2);
  monster_->ScaleSize = 1.6f;
  monster_->OwnerActor->GetTransform().SetLocalScale(Vec3(monster_->ScaleSize));
  Vec3 toCamera = Camera::Main()->GetTransform().Position() - Hero().Position();
  toCamera.y = 0;
  toCamera = glm::normalize(toCamera);
  int beside = 0;
  // In front of the hero, where the count stands beside its bar's end, and off to one side, where it stands over it.
  for (const float ahead : {0.0f, 0.6f, 1.0f, 1.4f}) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << ahead << " m ahead, seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position() + toCamera * ahead + (ahead == 0 ? Vec3{2, 0, 0} : Vec3{0}));
      StepFrames(2);
      Random::Seed(seed);
      // Blows at once stack their numbers up to the bar's height.
      PutUpNumber(monster_, 73);
      PutUpNumber(monster_, 74);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 75);
      ASSERT_TRUE(number);
      const Showing showing = ShownClearOf(*number, 40, [&]() -> std::optional<Rect> {
        if (!bar->BarCountText->Object().ActiveInHierarchy()) return std::nullopt;
        const Rect count = WorldBoxOnScreen(bar->BarCountText->Object());
        const float room = SpaceOnScreen(*number) - 1;
        return Rect{count.min - Vec2(room, 0), count.max + Vec2(room, 0)};
      });
      ASSERT_GT(showing.beside, 0);
      beside += showing.beside;
    }
  }
  EXPECT_GT(beside, 400);
}

/// How far above its object a lone number's letters first show, in pixels, by whom it is over and whether it is
/// critical, as each of the animations starts it; and three of its lines, as numbers stack.
struct LoneRise {
  float above, lines;
};
LoneRise RiseOfALoneNumber(const Ref<Character>& target, bool critical) {
  const Handle<UIFloatNumber> number = PutUpNumber(target, 75, critical);
  if (!number) return {};
  // As it is first drawn, which the frame does once it has turned it to the camera.
  StepFrames();
  const Camera& camera = *Camera::Main();
  const Vec3 at = number->GetTransform().Position();
  const float rise = LettersOnScreen(*number).min.y - camera.WorldToScreenPoint(at).y;
  // A line is the letters' height and a gap of 20 of the label's units, at their resting size.
  const float metres = gui::Canvas::RootOf(number->floatText->Object())->GetTransform().WorldScale().y;
  const float pixels = camera.WorldToScreenPoint(at + camera.GetTransform().Up()).y - camera.WorldToScreenPoint(at).y;
  StepSeconds(2);
  return {rise, 3 * (number->floatText->PreferredHeight() + 20) * metres * pixels};
}

// Three or more numbers over one fighter at once, more than the spread holds side by side, clumped at a name's two
// edges or under a bubble and read as one, "7576"; a red number over the hero stood on the white one over the monster
// beside it, "1182"; stacked over one another, they stood as high as four lines over a boss, far from it. Each
// number's letters stand clear of every other's and of the names, stacked higher where the spread has no room, but no
// more than three lines, while the numbers keep the place their side gives them.
TEST_F(BattleScreenTest, CrowdedNumbersStackClearOfOneAnother) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "You'll pay for that!", "duration": 9}])");
  // Bubbles stand over their speakers by the battle's camera.
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  struct Hit {
    bool overHero = false, critical = false;
    float after = 0;
  };
  struct Case {
    std::string_view what;
    std::vector<Hit> hits;
    bool underName = false, underBubble = false;
    /// How far the monster stands to the hero's right.
    float beside = 0;
    /// Three lines hold them all clear of one another; where they don't, they cover one another least, as
    /// `NumbersPutUpTogetherOverOneFighterKeepTheirHeightAndCoverLeast` finds.
    bool fit = true;
  };
  const Hit hit;
  const Case cases[] = {
      {"three at once", {hit, hit, hit}},
      {"four in a burst, two critical",
       {{false, true, 0}, {false, false, 0.05f}, {false, true, 0.05f}, {.after = 0.05f}}},
      {"six at once", std::vector(6, hit)},
      {"eight at once under a name", std::vector(8, hit), true},
      {"three under the monster's bubble", {hit, hit, hit}, false, true},
      {"the hero and the monster beside it, at once",
       {{.overHero = true}, hit, {true, true, 0}, hit, {.overHero = true, .after = 0.1f}},
       false,
       false,
       1.0f},
  };
  int stacked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    monster_->SetPosition(Hero().Position() + Vec3{c.beside, 0, 0});
    // How high each kind of number stands alone.
    std::map<std::pair<bool, bool>, LoneRise> alone;
    for (const Hit& h : c.hits) {
      const std::pair kind{h.overHero, h.critical};
      if (!alone.contains(kind)) alone[kind] = RiseOfALoneNumber(h.overHero ? PlayerInBattle() : monster_, h.critical);
      ASSERT_GT(alone[kind].lines, 0);
    }
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position() + Vec3{c.beside, 0, 0});
      if (c.underBubble) {
        Module_Bubble::Instance()->TurnSpeak(1, &monster_->OwnerActor->Object());
        StepSeconds(0.5f);
      }
      Random::Seed(seed);
      if (c.underName) NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, heroSkill_);
      std::vector<Handle<UIFloatNumber>> numbers, names;
      for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
        if (text->ShowsSkillName()) names.push_back(text);
      }
      for (std::size_t i = 0; i < c.hits.size(); ++i) {
        StepSeconds(c.hits[i].after);
        const Ref<Character> target = c.hits[i].overHero ? PlayerInBattle() : monster_;
        const Ref<Damage> damage = MakeRef<Damage>();
        damage->DamageType = SkillDamageType::Physical;
        damage->DamageValue = 75 + static_cast<float>(i);
        damage->IsCritical = c.hits[i].critical;
        BattleHUDManager::Instance().SpawnDamageText(damage, SkillResultType::Hit, target);
        for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
          if (text->InSight() && !text->ShowsSkillName() && std::ranges::count(numbers, text) == 0)
            numbers.push_back(text);
        }
        ASSERT_EQ(numbers.size(), i + 1);
        const Vec3 place = numbers.back()->GetTransform().Position();
        EXPECT_FLOAT_EQ(place.y, target->Position().y + (c.hits[i].overHero ? 1.5f : 0)) << "number " << i;
        EXPECT_FLOAT_EQ(place.z, target->Position().z) << "number " << i;
        EXPECT_LE(std::abs(place.x - target->Position().x), 1.5f + 1e-4f) << "number " << i;
      }
      // Where each number's letters first show, against where they would show at the object's own height.
      std::vector<std::optional<float>> raised(numbers.size());
      int together = 0;
      for (int frame = 0; frame < 70; ++frame) {
        StepFrames();
        std::vector<std::pair<std::size_t, Rect>> shown;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          if (!numbers[i]->InSight() || !Posed(*numbers[i])) continue;
          const Rect letters = LettersOnScreen(*numbers[i]);
          shown.emplace_back(i, letters);
          if (!raised[i]) {
            const Vec3 base = Camera::Main()->WorldToScreenPoint(numbers[i]->GetTransform().Position());
            raised[i] = letters.min.y - base.y;
          }
          ASSERT_LE(letters.max.y, Camera::Main()->PixelRect().max.y) << "number " << i << ", frame " << frame;
          for (const Handle<UIFloatNumber>& name : names) {
            if (name->InSight()) ASSERT_FALSE(Meet(letters, LettersOnScreen(*name))) << "number " << i;
          }
        }
        if (shown.size() > 1) ++together;
        for (std::size_t a = 0; a < shown.size() && c.fit; ++a) {
          for (std::size_t b = a + 1; b < shown.size(); ++b) {
            // A few pixels apart side by side, so that they don't read as one.
            Rect wide = shown[a].second;
            wide.min.x -= 3;
            wide.max.x += 3;
            ASSERT_FALSE(Meet(wide, shown[b].second))
                << "numbers " << shown[a].first << " and " << shown[b].first << ", frame " << frame;
          }
        }
      }
      EXPECT_GT(together, 20);
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_TRUE(raised[i]) << "number " << i;
        const LoneRise& lone = alone[{c.hits[i].overHero, c.hits[i].critical}];
        EXPECT_LE(*raised[i], lone.above + lone.lines + 1) << "number " << i << " stands far over its fighter";
      }
      const float lowest = **std::ranges::min_element(raised, {}, [](const auto& at) { return at.value_or(1e9f); });
      stacked +=
          static_cast<int>(std::ranges::count_if(raised, [&](const auto& at) { return at && *at > lowest + 20; }));
      Module_Bubble::Instance()->ClearAll();
    }
  }
  // The crowded cases have numbers stacked over others.
  EXPECT_GT(stacked, 10);
}

// A number over a fighter that speaks rose under its bubble, wider than the spread, with only its tops showing ("75"),
// though a little higher it would have shown: where no height is clear, a number took the lowest that kept off the
// other numbers, whatever hid it there. Two bubbles one over the other, the fighter's and its pet's behind it, leave
// it a gap: each number shows for most of its rise. Under the stage card no height is free of both, and a number
// drawn at one end of the spread moved to the other onto a number it hadn't looked at. None meets another.
TEST_F(BattleScreenTest, NumbersUnderABubbleWiderThanTheSpreadShowForMostOfTheirRise) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "You'll pay for that!", "duration": 9}])");
  // Bubbles stand over their speakers by the battle's camera.
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  ActorManager& actors = ActorManager::Instance();
  Character& pet = *pet_;
  const Camera& camera = *Camera::Main();
  const auto ground = [&](Vec2 pixel) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    return ray.PointAt((Hero().Position().y - ray.origin.y) / ray.direction.y);
  };
  struct Case {
    int hits;
    /// How far apart the two bubbles stand, in pixels; under the stage card, only the fighter's own.
    std::optional<float> apart;
  };
  std::vector<Case> cases;
  for (const int hits : {1, 2, 3}) {
    for (const float apart : {10.0f, 30.0f, 60.0f}) cases.push_back({hits, apart});
  }
  cases.push_back({3, std::nullopt});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart ? testing::Message() << c.hits << " at once, the bubbles " << *c.apart << " px apart"
                         : testing::Message() << c.hits << " at once, under the stage card");
    Rect card;
    if (!c.apart) {
      ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
      const Handle<gui::Text> words = ShownLabel(kStageGoal);
      ASSERT_TRUE(words);
      card = LettersOnScreen(*words);
    }
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      actors.StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      if (c.apart) {
        const Vec2 feet(camera.WorldToScreenPoint(Hero().Position()));
        monster_->SetPosition(ground(feet));
        pet.SetPosition(ground(feet + Vec2(40, 49 + *c.apart)));
        Module_Bubble::Instance()->TurnSpeak(1, &pet.OwnerActor->Object());
      } else {
        // Its bubble's top just under the card's words.
        monster_->SetPosition(ground({card.Center().x + 60, card.min.y - 227}));
      }
      Module_Bubble::Instance()->TurnSpeak(1, &monster_->OwnerActor->Object());
      StepSeconds(0.5f);
      std::vector<Rect> papers;
      for (SceneObject* bubble : UIHudText::Instance()->root_Bubble->ChildList()) {
        if (bubble->ActiveSelf()) papers.push_back(OnScreen(bubble->GetComponent<UText>()->imgObj->Object()));
      }
      ASSERT_EQ(papers.size(), c.apart ? 2u : 1u);
      // Wider than the spread, over the fighter's own numbers.
      ASSERT_GT(papers[0].Width(), camera.WorldToScreenPoint(monster_->Position() + Vec3{1.5f, 0, 0}).x -
                                       camera.WorldToScreenPoint(monster_->Position() - Vec3{1.5f, 0, 0}).x);
      Random::Seed(seed);
      std::vector<Handle<UIFloatNumber>> numbers;
      for (int i = 0; i < c.hits; ++i) {
        const Ref<Damage> damage = MakeRef<Damage>();
        damage->DamageType = SkillDamageType::Physical;
        damage->DamageValue = 75 + static_cast<float>(i);
        BattleHUDManager::Instance().SpawnDamageText(damage, SkillResultType::Hit, monster_);
        for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
          if (text->InSight() && std::ranges::count(numbers, text) == 0) numbers.push_back(text);
        }
      }
      ASSERT_EQ(numbers.size(), std::size_t(c.hits));
      int shown = 0, hidden = 0;
      for (int frame = 0; frame < 70; ++frame) {
        StepFrames();
        // Where the bubbles stand now: they step off numbers that find no clear place beside them.
        papers.clear();
        for (SceneObject* bubble : UIHudText::Instance()->root_Bubble->ChildList()) {
          if (bubble->ActiveSelf()) papers.push_back(OnScreen(bubble->GetComponent<UText>()->imgObj->Object()));
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          if (!numbers[i]->InSight() || !Posed(*numbers[i])) continue;
          const Rect letters = LettersOnScreen(*numbers[i]);
          ++shown;
          if (std::ranges::any_of(papers, [&](const Rect& paper) { return Meet(letters, paper); })) ++hidden;
          for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            if (!numbers[j]->InSight() || !Posed(*numbers[j])) continue;
            Rect wide = letters;
            wide.min.x -= 3;
            wide.max.x += 3;
            ASSERT_FALSE(Meet(wide, LettersOnScreen(*numbers[j])))
                << "numbers " << i << " and " << j << ", frame " << frame;
          }
        }
      }
      EXPECT_GT(shown, 20 * c.hits);
      if (c.apart) EXPECT_LE(hidden * 4, shown) << hidden << " of " << shown << " frames under a bubble";
      Module_Bubble::Instance()->ClearAll();
    }
  }
}

// A bubble put up over numbers already rising stood over them, and one over numbers that found no clear place beside
// it stayed there: "14" was half hidden behind "You'll pay for that!". Whichever comes first, the two keep apart: the
// bubbles stand off the numbers where they have room, or the numbers step off them.
TEST_F(BattleScreenTest, BubblesAndTheNumbersRisingUnderThemKeepApart) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "You'll pay for that!", "duration": 9}])");
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  ActorManager& actors = ActorManager::Instance();
  const Camera& camera = *Camera::Main();
  const auto ground = [&](Vec2 pixel) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    return ray.PointAt((Hero().Position().y - ray.origin.y) / ray.direction.y);
  };
  // A bubble slides up from its speaker's feet as it opens, and off what it meets after: a few frames to settle.
  constexpr int kSettle = 6;
  // Over the fighter and another behind it, 60 px apart, each bubble wider than the numbers' spread and the two too
  // close for the numbers to rise between: they find no clear place beside the bubbles.
  for (const bool bubblesFirst : {true, false}) {
    SCOPED_TRACE(bubblesFirst ? "bubbles, then numbers under them" : "numbers, then bubbles over them");
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      actors.StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      const Vec2 feet(camera.WorldToScreenPoint(Hero().Position()));
      monster_->SetPosition(ground(feet));
      pet_->SetPosition(ground(feet + Vec2(40, 109)));
      const auto speak = [&] {
        Module_Bubble::Instance()->TurnSpeak(1, &pet_->OwnerActor->Object());
        Module_Bubble::Instance()->TurnSpeak(1, &monster_->OwnerActor->Object());
      };
      if (bubblesFirst) {
        speak();
        StepSeconds(0.5f);
      }
      Random::Seed(seed);
      std::vector<Handle<UIFloatNumber>> numbers;
      for (int i = 0; i < 3; ++i) numbers.push_back(PutUpNumber(monster_, 14 + static_cast<float>(i)));
      ASSERT_TRUE(std::ranges::all_of(numbers, [](const Handle<UIFloatNumber>& number) { return bool(number); }));
      if (!bubblesFirst) {
        StepFrames(2);
        speak();
      }
      int seen = 0;
      for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        std::vector<Rect> papers;
        for (SceneObject* bubble : UIHudText::Instance()->root_Bubble->ChildList()) {
          if (bubble->ActiveSelf()) papers.push_back(OnScreen(bubble->GetComponent<UText>()->imgObj->Object()));
        }
        ASSERT_EQ(papers.size(), 2u);
        if (frame < kSettle) continue;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          if (!numbers[i]->InSight() || !Posed(*numbers[i])) continue;
          ++seen;
          const Rect letters = LettersOnScreen(*numbers[i]);
          for (const Rect& paper : papers) {
            EXPECT_FALSE(Meet(letters, paper))
                << "number " << i << ", frame " << frame << ": letters from " << letters.min.x << ", " << letters.min.y
                << " to " << letters.max.x << ", " << letters.max.y << ", paper from " << paper.min.x << ", "
                << paper.min.y << " to " << paper.max.x << ", " << paper.max.y;
          }
        }
      }
      EXPECT_GT(seen, 30);
      Module_Bubble::Instance()->ClearAll();
    }
  }
}

/// Has `caster` cast `skill`, stood nearer or farther than the fighter under `number` so that its name rises through
/// the point so far above the number's letters on the screen, with the number taken away first unless `kept`; returns
/// the name.
Handle<UIFloatNumber> CastThrough(Character& caster, const Ref<Skill>& skill, UIFloatNumber& number, float above,
                                  bool kept) {
  const Rect at = LettersOnScreen(number);
  caster.SetPosition(Under({at.Center().x, at.Center().y + above}, caster.Position().y));
  if (!kept) number.Recycle();
  NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, skill);
  Handle<UIFloatNumber> name;
  for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
    if (text->ShowsSkillName()) name = text;
  }
  return name;
}

// A name put up over a number rising over a fighter nearer or farther than its caster was lifted by how far apart the
// two stood in the world: it passed a pixel over the number, or a line higher than it had to. It passes just over
// it, a line's gap above, however far apart the two fighters stand in depth.
TEST_F(BattleScreenTest, SkillNamesPassJustOverNumbersAtOtherDepths) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ActorManager& actors = ActorManager::Instance();
  Character& pet = *pet_;
  const Ref<Skill>& petSkill = petSkill_;
  // How far above the number, on the screen, the pet's name is to rise when not lifted, and how long after it.
  struct Case {
    float above, after;
  };
  int lifted = 0;
  for (const Case& c : {Case{-40, 0.5f}, Case{0, 0.3f}, Case{0, 0.5f}, Case{40, 0.3f}, Case{40, 0.5f}, Case{80, 0},
                        Case{120, 0}, Case{160, 0}, Case{200, 0}}) {
    SCOPED_TRACE(testing::Message() << c.above << " px above, " << c.after << " s after");
    // Where the name's letters stand alone, and then with the number.
    std::optional<float> alone, beside;
    for (const bool withNumber : {false, true}) {
      actors.StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      monster_->SetPosition(Hero().Position());
      Random::Seed(1);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 247);
      ASSERT_TRUE(number);
      StepSeconds(c.after);
      StepFrames();
      const Handle<UIFloatNumber> name = CastThrough(pet, petSkill, *number, c.above, withNumber);
      ASSERT_TRUE(name);
      // How near they come one over the other, where they stand side by side.
      std::optional<float> nearest;
      for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        if (!name->InSight() || !Posed(*name)) continue;
        const Rect letters = LettersOnScreen(*name);
        if (frame == 12) (withNumber ? beside : alone) = letters.min.y;
        if (!withNumber || !number->InSight() || !Posed(*number)) continue;
        const Rect other = LettersOnScreen(*number);
        if (letters.max.x <= other.min.x || other.max.x <= letters.min.x) continue;
        const float gap = std::abs(letters.Center().y - other.Center().y) - (letters.Height() + other.Height()) / 2;
        nearest = std::min(nearest.value_or(gap), gap);
      }
      if (!withNumber) continue;
      ASSERT_TRUE(alone && beside);
      const bool raised = *beside > *alone + 1;
      lifted += raised;
      // The line's gap of 20 of the label's units is some 17 px here.
      if (nearest) {
        EXPECT_GE(*nearest, 12) << "the name passes right against the number";
        if (raised) EXPECT_LE(*nearest, 24) << "the name is lifted farther than it must";
      }
    }
  }
  // Most of the cases lift the name.
  EXPECT_GE(lifted, 5);
}

/// Brings the combo counter up at a count of 88 and gives where its letters stood as it came up, on the screen's
/// pixels, y up: its count and its word under it. It stays up.
Rect ComboCounterUp() {
  Rect counter{Vec2(1e9f), Vec2(-1e9f)};
  const Handle<UICombo> combo = World::FindComponent<UICombo>();
  EXPECT_TRUE(combo && combo->comboText);
  const Handle<Animator> counting = combo ? combo->GetComponent<Animator>() : nullptr;
  EXPECT_TRUE(counting);
  if (!counting || !combo->comboText) return counter;
  combo->comboText->SetText("88");
  counting->SetInteger("ComboCount", 88);
  counting->SetTrigger("Combo");
  for (int frame = 0; frame < 20; ++frame) {
    StepFrames();
    for (const Handle<gui::Text>& label : combo->GetComponentsInChildren<gui::Text>()) {
      const Rect letters = LettersOnScreen(*label);
      counter = {glm::min(counter.min, letters.min), glm::max(counter.max, letters.max)};
    }
  }
  return counter;
}

// A skill's name over a fighter by the screen's side ran under the side column's words and pictures, "Pounce" cut at
// the right edge under Rising Stars, and one in the middle under the chat strip's line. Its letters stay on the screen
// and clear of the interface's words, where its reach leaves them room, while the caster stays where it is.
TEST_F(BattleScreenTest, SkillNamesStayOffTheInterfacesWords) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ActorManager& actors = ActorManager::Instance();
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  // The pet casts standing under `x` at the height of `kept`, which the name's letters never meet.
  const auto castUnder = [&](float x, const Rect& kept) {
    SCOPED_TRACE(x);
    actors.StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    const Vec3 at = Under({x, kept.Center().y}, pet.Position().y);
    pet.SetPosition(at);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    Handle<UIFloatNumber> name;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) name = text;
    }
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetTransform().Position(), at);
    int shown = 0;
    for (int frame = 0; frame < 60; ++frame) {
      StepFrames();
      if (!name->InSight() || !Posed(*name)) continue;
      ++shown;
      const Rect letters = LettersOnScreen(*name);
      ASSERT_FALSE(Meet(letters, kept)) << "frame " << frame << ", letters from " << letters.min.x << " to "
                                        << letters.max.x;
      ASSERT_GE(letters.min.x, 0) << "frame " << frame;
      ASSERT_LE(letters.max.x, camera.PixelRect().max.x) << "frame " << frame;
    }
    EXPECT_GT(shown, 20);
  };
  // The side columns' shortcuts, under their middle and under their outer end, where the name would also run off the
  // screen; and under the middle of the chat strip's line and the stage card's words, which reach into the fight.
  for (const auto [word, outerToo] : {std::pair{"Rising Stars", true},
                                      {"Map", true},
                                      {"First Purchase", true},
                                      {"You have entered Hearthside Inn", false},
                                      {"Defeat Elder Slime to travel on.", false}}) {
    SCOPED_TRACE(word);
    const Handle<gui::Text> label = ShownLabel(word);
    ASSERT_TRUE(label);
    const Rect kept = LettersOnScreen(*label);
    const float outer = kept.Center().x < camera.PixelRect().Center().x ? kept.min.x : kept.max.x;
    for (const float x : outerToo ? std::vector{kept.Center().x, outer} : std::vector{kept.Center().x}) {
      ASSERT_NO_FATAL_FAILURE(castUnder(x, kept));
    }
  }
  // The combo counter's letters, not up yet: the next hit may bring them over the name. As they are drawn while the
  // counter comes up, its count two figures wide, and its word under it.
  SCOPED_TRACE("the combo counter");
  Rect counter;
  ASSERT_NO_FATAL_FAILURE(counter = ComboCounterUp());
  const Handle<UICombo> combo = World::FindComponent<UICombo>();
  combo->GetComponent<Animator>()->SetInteger("ComboCount", 0);
  combo->comboText->SetText("");
  ASSERT_NO_FATAL_FAILURE(castUnder(counter.Center().x, counter));
}

/// For how many frames a text put up shows its letters whole, on the screen's height and off `kept` (the screen's
/// pixels, y up), while it rises; -1 once they meet it or leave the screen, as a failure.
int ShownWholeOff(const UIFloatNumber& text, const Rect& kept) {
  const Rect screen = Camera::Main()->PixelRect();
  int shown = 0;
  for (int frame = 0; frame < 60 && text.InSight(); ++frame) {
    StepFrames();
    if (!Posed(text)) continue;
    ++shown;
    const Rect letters = LettersOnScreen(text);
    if (Meet(letters, kept) || letters.min.y < screen.min.y || letters.max.y > screen.max.y ||
        text.floatText->GetColor().a <= 0.9f) {
      ADD_FAILURE() << "frame " << frame << ", letters from " << letters.min.y << " to " << letters.max.y
                    << ", kept off from " << kept.min.y << " to " << kept.max.y << ", alpha "
                    << text.floatText->GetColor().a;
      return -1;
    }
  }
  return shown;
}

// A pet that ran off the screen's side carried its name with it, cut at the edge as it faded: "Pounc". A name's
// letters show whole within the screen, or not at all, whether its caster stands by the edge, past it or runs off; a
// caster that stands on the screen, or just past its edge, shows its name.
TEST_F(BattleScreenTest, ASkillsNameShowsWholeWithinTheScreenOrNotAtAll) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Rect screen = Camera::Main()->PixelRect();
  const Vec3 right = Camera::Main()->GetTransform().Right();
  struct Case {
    /// In pixels past the edge where it casts; below 0 within the screen.
    float past;
    /// In metres a second, outwards.
    float runs = 0;
  };
  for (const Case& c : {Case{-30}, Case{0}, Case{40}, Case{120}, Case{250}, Case{600}, Case{-20, 4}, Case{-80, 4},
                        Case{-160, 4}, Case{-80, 8}}) {
    for (const float side : {1.0f, -1.0f}) {
      SCOPED_TRACE(testing::Message() << c.past << " px past the " << (side > 0 ? "right" : "left") << " edge, running "
                                      << c.runs << " m/s");
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      const float x = screen.Center().x + side * (screen.Width() / 2 + c.past);
      const Vec3 feet = Under({x, screen.min.y + screen.Height() / 3}, pet_->Position().y);
      pet_->SetPosition(feet);
      const Handle<UIFloatNumber> name = PutUpName(petSkill_);
      ASSERT_TRUE(name);
      int shown = 0;
      for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
        pet_->SetPosition(feet + right * (side * c.runs * static_cast<float>(frame) / 30));
        StepFrames();
        const Rect letters = LettersOnScreen(*name);
        if (!Posed(*name) || name->floatText->GetColor().a <= 0 || letters.max.x <= screen.min.x ||
            letters.min.x >= screen.max.x) {
          continue;
        }
        ++shown;
        // Held at the edge, they may reach past it by rounding.
        ASSERT_GE(letters.min.x, screen.min.x - 0.5f) << "frame " << frame;
        ASSERT_LE(letters.max.x, screen.max.x + 0.5f) << "frame " << frame;
      }
      if (c.past <= 40 && c.runs == 0) EXPECT_GT(shown, 20);
    }
  }
}

// Where a skill's name had no room beside its caster within its reach, it rose under what lay across it: "Gore" under
// the stage's banner, "Pounce" under the chat strip's line. It takes the nearest height, a little higher or lower,
// at which it is clear, while the caster stays where it is.
TEST_F(BattleScreenTest, ASkillsNameWithNoRoomBesideTakesTheNearestClearHeight) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  const Rect screen = camera.PixelRect();
  const Handle<StageFlagNew> banner = ShowStageBanner(30);
  ASSERT_TRUE(banner);
  const Rect ribbon = OnScreen(*banner->container);
  // Across the whole screen, as the banner and a strip are on a narrow one, at the height the name's letters start at,
  // or at their top or their foot.
  for (const float at : {0.5f, 0.0f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "the banner across the letters at " << at);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    const Vec3 feet = Under({screen.Center().x, ribbon.Center().y}, pet_->Position().y);
    pet_->SetPosition(feet);
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    Handle<UIFloatNumber> name;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) name = text;
    }
    ASSERT_TRUE(name);
    // Where its letters start, put over the caster alone.
    name->KeepInView({});
    StepFrames();
    const Rect start = LettersOnScreen(*name);
    const float y = start.min.y + start.Size().y * at;
    const Rect across{{screen.min.x, y - ribbon.Size().y / 2}, {screen.max.x, y + ribbon.Size().y / 2}};
    name->KeepInView({across});
    EXPECT_GT(ShownWholeOff(*name, across), 20);
    EXPECT_EQ(name->GetTransform().Position(), feet);
  }
  // Where the real banner leaves no room beside it, the name placed off the interface stays off it too.
  SCOPED_TRACE("the stage's banner");
  ActorManager::Instance().StopAllAI();
  StepSeconds(2);
  pet_->SetPosition(Under(ribbon.Center(), pet_->Position().y));
  NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames();
    for (const Rect& letters : NamesOnScreen()) ASSERT_FALSE(Meet(letters, ribbon)) << "frame " << frame;
  }
}

Handle<UIFloatNumber> BattleScreenTest::PutUpNameInTheMiddle() {
  pet_->SetPosition(Under(Camera::Main()->PixelRect().Center(), pet_->Position().y));
  StepFrames();
  const Handle<UIFloatNumber> name = PutUpName(petSkill_);
  if (!name) return name;
  name->KeepInView({});
  StepFrames();
  return name;
}

// Under a level's box over the fight's middle, with the strip over the box taken, "Shield Charge" had no clear place
// over its caster, was put at the box's edge and carried under it at once, and was never seen. Where no height within
// a line under its start has room, it stands lower still, under the box, where it can be read.
TEST_F(BattleScreenTest, ASkillsNameWithNoRoomOverItsCasterStandsLowerUnderABox) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Rect screen = Camera::Main()->PixelRect();
  const Handle<UIFloatNumber> name = PutUpNameInTheMiddle();
  ASSERT_TRUE(name);
  const Rect start = LettersOnScreen(*name);
  // From a letter's height under where they start up to the screen's top.
  const Rect box{{screen.min.x, start.min.y - start.Size().y}, screen.max};
  name->KeepInView({box});
  EXPECT_GT(ShownWholeOff(*name, box), 20);
}

// Beside a bubble across the fight's middle at its own height, "Gore" went to the first clear place there, some 200 px
// aside by the side column, where a line higher stood clear over its boar. A name looks near its caster at each of its
// heights before its whole reach; where nothing near is clear, it stays near, under what covers it least.
TEST_F(BattleScreenTest, ASkillsNameStaysNearItsCasterWhereItsOwnHeightHasNoRoomThere) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Handle<UIFloatNumber> name = PutUpNameInTheMiddle();
  ASSERT_TRUE(name);
  const Rect start = LettersOnScreen(*name);
  const float middle = start.Center().x, line = start.Height();
  // Across its start and everything under it; a line higher, nothing.
  const Rect bubble{{middle - 120, start.min.y - 300}, {middle + 120, start.min.y + line / 2}};
  name->KeepInView({bubble});
  StepFrames();
  Rect letters = LettersOnScreen(*name);
  EXPECT_LT(std::abs(letters.Center().x - middle), start.Width() / 2) << "it stood aside, at " << letters.Center().x;
  EXPECT_FALSE(Meet(letters, bubble));
  // With no room a line higher either, and room only past the box's ends, it stays over its caster, hidden.
  const Rect higher{{middle - 120, start.min.y - 300}, {middle + 120, start.max.y + line * 4}};
  name->KeepInView({higher});
  StepFrames();
  letters = LettersOnScreen(*name);
  EXPECT_LT(std::abs(letters.Center().x - middle), start.Width() / 2) << "it stood aside, at " << letters.Center().x;
}

// A loot box that came onto "Pounce" as it rose lifted it two lines more, over the box, some 190 px over its caster:
// it stood over no fighter and read as a stray label. Put up under the box, a name may stand so high to clear it;
// placed again off the box that opens after it, it keeps within a line over where it stood, or isn't shown.
TEST_F(BattleScreenTest, ASkillsNamePlacedAgainOffABoxKeepsNearWhereItStood) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const auto openBox = [] {
    UIHub::LoadUI(UIPanelType::AwardEquipLoot);
    StepFrames(2);
    const std::vector<Handle<UIHolder>> shown = UIHub::GetHolders(UIPanelType::AwardEquipLoot);
    return shown.empty() || shown.front()->Object().ChildList().empty()
               ? Rect{}
               : OnScreen(*shown.front()->Object().ChildList().front());
  };
  const auto closeBox = [] {
    UIHub::CloseUI(UIPanelType::AwardEquipLoot);
    StepSeconds(0.5f);
  };
  const Rect box = openBox();
  ASSERT_FALSE(box.IsEmpty());
  closeBox();
  // Where its letters stand over the pet once grown; then the pet, so that they stand under the box's top, where
  // more than a line's lift, and more than a line's drop, clears it.
  const Vec2 under(box.Center().x, box.min.y - 150);
  pet_->SetPosition(Under(under, pet_->Position().y));
  Handle<UIFloatNumber> name = PutUpName(petSkill_);
  ASSERT_TRUE(name);
  StepFrames(6);
  const Rect grown = LettersOnScreen(*name);
  const float wanted = box.max.y - box.Height() * 0.3f;
  pet_->SetPosition(Under(under + Vec2(0, wanted - grown.Center().y), pet_->Position().y));
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "placed again" : "put up");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    if (!again) openBox();
    name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames(2);
    if (again) openBox();
    int over = 0, shown = 0;
    for (int frame = 0; frame < 30 && name->InSight(); ++frame) {
      StepFrames();
      if (!Posed(*name) || name->floatText->GetColor().a <= 0) continue;
      ++shown;
      const Rect letters = LettersOnScreen(*name);
      EXPECT_FALSE(Meet(letters, box)) << "frame " << frame;
      over += letters.min.y >= box.max.y;
    }
    if (again) {
      // Nearer, off the box, or, with no room so near, not shown.
      EXPECT_EQ(over, 0) << "placed again, it stood over the box, far from where it stood";
    } else {
      EXPECT_GT(over, 20) << "put up, it clears the box over it";
      EXPECT_EQ(over, shown);
    }
    closeBox();
  }
}

// Left where it was cast as its caster leapt at a foe, "Pounce" stood some 200 px over the fight, over no fighter,
// while the pet fought below. A name goes where its caster goes: across the screen, towards the camera or away.
TEST_F(BattleScreenTest, ASkillsNameGoesWhereItsCasterLeaps) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  const Vec2 from = camera.PixelRect().Center();
  // How far it leaps in a third of a second, on the screen.
  for (const Vec2& leap : {Vec2(120, 0), Vec2(-100, -80), Vec2(80, 100)}) {
    SCOPED_TRACE(testing::Message() << "a leap of " << leap.x << ", " << leap.y << " px");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    pet_->SetPosition(Under(from, pet_->Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames(6);
    const auto overCaster = [&] {
      return LettersOnScreen(*name).Center() - Vec2(camera.WorldToScreenPoint(pet_->Position()));
    };
    const Vec2 before = overCaster();
    const Vec3 start = pet_->Position(), end = Under(from + leap, start.y);
    for (int frame = 1; frame <= 10; ++frame) {
      pet_->SetPosition(glm::mix(start, end, frame / 10.0f));
      StepFrames();
    }
    // Over it as before, its letters risen a little farther, and larger or smaller as it came nearer or went away:
    // carried farther than they are wide, they are placed again over it, a little aside where something stands there.
    const Vec2 after = overCaster();
    EXPECT_LT(std::abs(after.x - before.x), LettersOnScreen(*name).Width()) << before.x << " to " << after.x;
    EXPECT_GT(after.y, 0) << before.y << " to " << after.y;
    EXPECT_GT(name->floatText->GetColor().a, 0.5f);
  }
}

// Put up beside another fighter's bar, "Pounce" kept within the few pixels the bar left it, as though the bar stood
// still on the screen: as the boar leapt on, its letters stayed where they were, some 200 px beside and over it by the
// side column. What moves with the fight doesn't hold the letters back; what stands still still does, until its caster
// has carried it farther than it is wide: held short of a still box as its boar charged on past it, "Gore" stood some
// 230 px from it. Then it is placed again from over its caster, off what it kept off.
TEST_F(BattleScreenTest, ASkillsNameBesideAFightersBarGoesWhereItsCasterLeaps) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  const Vec2 from = camera.PixelRect().Center();
  struct Case {
    std::string_view what;
    bool moves;
    float wide, leap;
  };
  for (const Case& leap : {Case{"a fighter's bar", true, 90, 150}, Case{"a still box", false, 90, 150},
                           Case{"a still box charged past", false, 50, 200}}) {
    SCOPED_TRACE(leap.what);
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    pet_->SetPosition(Under(from, pet_->Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames();
    // Just beside its letters on the side it leaps to, as high as they rise.
    const Rect letters = LettersOnScreen(*name);
    const Rect beside{{letters.max.x + 30, letters.min.y - 40}, {letters.max.x + 30 + leap.wide, letters.max.y + 300}};
    name->KeepInView({beside}, {}, leap.moves ? 1 : 0);
    StepFrames();
    const auto overCaster = [&] {
      return LettersOnScreen(*name).Center() - Vec2(camera.WorldToScreenPoint(pet_->Position()));
    };
    const Vec2 before = overCaster();
    const Vec3 start = pet_->Position(), end = Under(from + Vec2(leap.leap, 0), start.y);
    for (int frame = 1; frame <= 10; ++frame) {
      pet_->SetPosition(glm::mix(start, end, frame / 10.0f));
      StepFrames();
      if (!leap.moves) ASSERT_FALSE(Meet(LettersOnScreen(*name), beside)) << "frame " << frame;
    }
    const Vec2 after = overCaster();
    if (leap.moves) {
      EXPECT_LT(std::abs(after.x - before.x), LettersOnScreen(*name).Height()) << before.x << " to " << after.x;
    } else if (leap.wide > 60) {
      EXPECT_LT(after.x - before.x, -100) << "it came onto the box";
    } else {
      EXPECT_LT(std::abs(after.x), letters.Width()) << "held back, far from it";
      EXPECT_GT(name->floatText->GetColor().a, 0.5f);
    }
  }
}

// A name goes where its caster goes, so a pet that leapt and cast again put its new "Pounce" up against the one still
// rising over it, and the new one stood beside it, some 125 px beside and above the pet held sideways. A caster's new
// name takes the place of the one it still shows, over it.
TEST_F(BattleScreenTest, ACastersNewNameTakesThePlaceOfTheOneItStillShows) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  const Vec2 from = camera.PixelRect().Center();
  const auto overCaster = [&](const UIFloatNumber& name) {
    return LettersOnScreen(name).Center() - Vec2(camera.WorldToScreenPoint(pet_->Position()));
  };
  for (const int leapt : {0, 10}) {
    SCOPED_TRACE(testing::Message() << "cast again after a leap of " << leapt << " frames");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    pet_->SetPosition(Under(from, pet_->Position().y));
    const Handle<UIFloatNumber> first = PutUpName(petSkill_);
    ASSERT_TRUE(first);
    StepFrames();
    // Where a name put up over the pet alone stands.
    const Vec2 alone = overCaster(*first);
    const Vec3 start = pet_->Position(), end = Under(from + Vec2(100, 60), start.y);
    for (int frame = 1; frame <= leapt; ++frame) {
      pet_->SetPosition(glm::mix(start, end, static_cast<float>(frame) / static_cast<float>(leapt)));
      StepFrames();
    }
    StepFrames(4);
    ASSERT_TRUE(first->ShowsSkillName());
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    Handle<UIFloatNumber> later;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text != first && text->ShowsSkillName()) later = text;
    }
    ASSERT_TRUE(later);
    StepFrames();
    EXPECT_FALSE(first->ShowsSkillName() && first->floatText->GetColor().a > 0) << "the first name still shows";
    const Vec2 over = overCaster(*later);
    EXPECT_LT(glm::length(over - alone), LettersOnScreen(*later).Height())
        << "over the pet at " << alone.x << ", " << alone.y << " alone, at " << over.x << ", " << over.y;
    EXPECT_GT(later->floatText->GetColor().a, 0.9f);
  }
}

// Carried against "Pounce", "Spores" read "PounceSpores" on the tall screen. Of two names that come within a space of
// each other, the one put up first, which the player has read, is hidden for the rest of its rise.
TEST_F(BattleScreenTest, OfTwoSkillNamesThatComeTogetherTheEarlierIsHidden) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  const Vec2 hero(camera.WorldToScreenPoint(Hero().Position()));
  for (const bool petFirst : {true, false}) {
    SCOPED_TRACE(petFirst ? "the pet's name put up first" : "the hero's name put up first");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    // Beside the hero, far enough for the two names to stand apart; then towards it, until the pet's name stands
    // where the hero's does.
    // Behind it, so that the pet's name comes onto the hero's from above the hero's bars, which it would step off.
    const Vec2 beside = hero + Vec2(220, 160);
    const Vec3 start = Under(beside, pet_->Position().y);
    pet_->SetPosition(start);
    StepFrames();
    const Handle<UIFloatNumber> first = PutUpName(petFirst ? petSkill_ : heroSkill_);
    ASSERT_TRUE(first);
    StepFrames(2);
    const Handle<UIFloatNumber> later = PutUpName(petFirst ? heroSkill_ : petSkill_);
    ASSERT_TRUE(later && later != first);
    StepFrames();
    const UIFloatNumber& pets = petFirst ? *first : *later;
    const UIFloatNumber& heros = petFirst ? *later : *first;
    const Vec3 end = Under(beside + LettersOnScreen(heros).Center() - LettersOnScreen(pets).Center(), start.y);
    int near = 0;
    for (int frame = 0; frame < 30 && later->InSight(); ++frame) {
      pet_->SetPosition(glm::mix(start, end, std::min(1.0f, frame / 15.0f)));
      StepFrames();
      if (!Posed(*first) || !Posed(*later)) continue;
      const Rect a = LettersOnScreen(*first), b = LettersOnScreen(*later);
      // About a space: a quarter of the letters' height.
      const Vec2 space(std::min(a.Height(), b.Height()) / 4);
      if (!Meet({a.min - space, a.max + space}, b)) continue;
      ++near;
      EXPECT_EQ(first->floatText->GetColor().a, 0) << "frame " << frame;
      EXPECT_GT(later->floatText->GetColor().a, 0.9f) << "frame " << frame;
    }
    EXPECT_GT(near, 0);
  }
}

// Carried by the following camera into the combo counter's word as it faded, "Gore" stood right against it and read
// "COMBOGore". Within a space of the counter's letters, as a placed name keeps off them, a carried name is hidden.
TEST_F(BattleScreenTest, ASkillsNameCarriedOntoTheComboCounterKeepsASpaceOffIt) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Transform& view = Camera::Main()->GetTransform();
  Rect counter;
  ASSERT_NO_FATAL_FAILURE(counter = ComboCounterUp());
  const bool onTheRight = counter.Center().x > Camera::Main()->PixelRect().Center().x;
  // Carried across into it from beside it, and up into it from under it.
  struct Carry {
    const char* way;
    Vec2 from;
    Vec3 pan;
  };
  for (const auto& [way, from, pan] :
       {Carry{"across",
              {onTheRight ? counter.min.x - 120 : counter.max.x + 120, counter.Center().y},
              view.Right() * (onTheRight ? -6.0f : 6.0f)},
        Carry{"up", {counter.Center().x, counter.min.y - 160}, -view.Up() * 4.0f}}) {
    SCOPED_TRACE(way);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet.SetPosition(Under(from, pet.Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    const Vec3 start = view.Position();
    const ScopeExit back([&] { view.SetPosition(start); });
    int shown = 0, near = 0;
    for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
      view.SetPosition(start + pan * std::min(1.0f, static_cast<float>(frame) / 30));
      StepFrames();
      if (!Posed(*name)) continue;
      const Rect letters = LettersOnScreen(*name);
      // A space: half its letters' height.
      const Vec2 space(letters.Height() / 2, 0);
      if (!Meet({letters.min - space, letters.max + space}, counter)) {
        shown += name->floatText->GetColor().a > 0.5f;
        continue;
      }
      ++near;
      EXPECT_EQ(name->floatText->GetColor().a, 0) << "frame " << frame << ", letters from " << letters.min.x << ", "
                                                  << letters.min.y << " to " << letters.max.x << ", " << letters.max.y;
    }
    EXPECT_GT(shown, 5);
    EXPECT_GT(near, 0);
  }
}

// Where every place within its reach lay partly under the interface, a name took the one covered least: "Pounce" half
// under a level's box read "ounce". Cut so, it isn't shown; where it could stand clear, it still shows.
TEST_F(BattleScreenTest, ASkillsNameThatCanOnlyStandPartlyUnderTheInterfaceIsNotShown) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Rect screen = Camera::Main()->PixelRect();
  const Handle<UIFloatNumber> name = PutUpNameInTheMiddle();
  ASSERT_TRUE(name);
  const float width = LettersOnScreen(*name).Size().x;
  // Down the whole screen, half a name wide with half a name between them: no place misses them all.
  std::vector<Rect> bands;
  for (float x = screen.min.x; x < screen.max.x; x += width) {
    bands.push_back({{x, screen.min.y}, {x + width / 2, screen.max.y}});
  }
  name->KeepInView(bands);
  int cut = 0;
  for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
    StepFrames();
    if (!Posed(*name)) continue;
    const Rect letters = LettersOnScreen(*name);
    if (std::ranges::any_of(bands, [&](const Rect& band) { return Meet(letters, band); }) &&
        name->floatText->GetColor().a > 0.1f) {
      ++cut;
    }
  }
  EXPECT_EQ(cut, 0);
  ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
  const Handle<UIFloatNumber> clear = PutUpName(petSkill_);
  ASSERT_TRUE(clear);
  clear->KeepInView({});
  EXPECT_GT(ShownWholeOff(*clear, Rect{}), 20);
}

// A skill's name placed clear of the interface was then lifted over a number it would meet, back under what it had
// kept off. Lifted over the texts, it still keeps off that; where no lift does, it keeps its clear place.
TEST_F(BattleScreenTest, ASkillsNameLiftedOverANumberStaysOffWhatItKeptOff) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  const Rect screen = Camera::Main()->PixelRect();
  // The name alone first, for how high its letters rise; then with the number, and a band across the screen just
  // over that.
  std::optional<float> top;
  for (const bool withNumber : {false, true}) {
    SCOPED_TRACE(withNumber ? "with the number" : "alone");
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    monster_->SetPosition(Hero().Position());
    Random::Seed(1);
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 247);
    ASSERT_TRUE(number);
    StepSeconds(0.3f);
    StepFrames();
    const Handle<UIFloatNumber> name = CastThrough(*pet_, petSkill_, *number, 0, withNumber);
    ASSERT_TRUE(name);
    if (!withNumber) {
      for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
        StepFrames();
        if (Posed(*name)) top = std::max(top.value_or(screen.min.y), LettersOnScreen(*name).max.y);
      }
      continue;
    }
    ASSERT_TRUE(top);
    const Rect band{{screen.min.x, *top + 4}, {screen.max.x, *top + 64}};
    name->KeepInView({band}, {number, name});
    EXPECT_GT(ShownClearOf(*name, 60, [&] { return std::optional(band); }).shown, 20);
  }
}

// Put up through a critical "1250" with other numbers rising beside and over it, a pet's "Pounce" was lifted over
// them all, some two lines over its caster, and stood over the hero as a stray label. Numbers lift a name less than
// that; past it, it shows where it would alone, over them for a moment, as where a lift takes it onto the interface.
TEST_F(BattleScreenTest, NumbersLiftASkillsNameLessThanTwoLines) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  // How many numbers, the critical one first, and how far above its letters, on the screen, the name is to rise.
  struct Case {
    int numbers;
    float above;
  };
  for (const Case& c : {Case{2, -40}, Case{2, 0}, Case{4, -40}, Case{4, 0}}) {
    SCOPED_TRACE(testing::Message() << c.numbers << " numbers, " << c.above << " px above");
    // Where the name's letters stand alone, and their height there.
    std::optional<float> alone, line;
    for (const bool withNumbers : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      monster_->SetPosition(Hero().Position());
      Random::Seed(1);
      const Handle<UIFloatNumber> critical = PutUpNumber(monster_, 1250, true);
      ASSERT_TRUE(critical);
      std::vector<Handle<UIFloatNumber>> others;
      for (int n = 1; n < c.numbers; ++n) {
        StepFrames();
        others.push_back(PutUpNumber(monster_, 247));
        ASSERT_TRUE(others.back());
      }
      StepSeconds(0.1f);
      if (!withNumbers) {
        for (const Handle<UIFloatNumber>& other : others) other->Recycle();
      }
      const Handle<UIFloatNumber> name = CastThrough(*pet_, petSkill_, *critical, c.above, withNumbers);
      ASSERT_TRUE(name);
      StepFrames(12);
      ASSERT_TRUE(name->InSight() && Posed(*name));
      EXPECT_GT(name->floatText->GetColor().a, 0) << "the name is hidden";
      const Rect letters = LettersOnScreen(*name);
      if (!withNumbers) {
        alone = letters.min.y;
        line = letters.Height();
        continue;
      }
      ASSERT_TRUE(alone && line);
      // A line with its gap is some one and a third of the letters' height as they rise: unchecked, they were lifted
      // over three of those heights.
      EXPECT_LE(letters.min.y - *alone, 2.5f * *line) << "lifted " << (letters.min.y - *alone) / *line << " heights";
    }
  }
}

// Put up level with a number and right beside it, within half a space, a pet's "Pounce" read "402Pounce"; a space or
// two apart, "Gore" between two red "11"s read as one line. A number put up after a name keeps twice as far from it
// as their letters are tall while they stand level, stepping aside or up, and a name put up after a number passes over
// it within half that.
TEST_F(BattleScreenTest, ASkillsNameAndANumberLevelWithItKeepApart) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  // Which is put up first, which side of the number the name's letters would stand, and how far from its letters, on
  // the screen.
  struct Case {
    bool nameFirst;
    float side, apart;
  };
  const Rect screen = Camera::Main()->PixelRect();
  for (const Case& c : {Case{false, 1, 2}, Case{false, 1, 16}, Case{false, -1, 6}, Case{false, -1, 36},
                        Case{true, 1, 2}, Case{true, 1, 16}, Case{true, -1, 6}, Case{true, -1, 36}}) {
    SCOPED_TRACE(testing::Message() << (c.nameFirst ? "the name first, " : "the number first, ")
                                    << (c.side > 0 ? "right" : "left") << ", " << c.apart << " px apart");
    // Alone, each is measured where it stands from the point it was asked to rise through, and the name as wide as
    // its letters grow.
    std::optional<Vec2> digitsFrom, letterFrom;
    std::optional<float> width;
    for (const bool together : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      Handle<UIFloatNumber> number, name;
      const auto putUpNumber = [&](Vec2 point) {
        monster_->SetPosition(Under(point, monster_->Position().y));
        Random::Seed(1);
        number = PutUpNumber(monster_, c.nameFirst ? 11 : 402);
      };
      const auto putUpName = [&](Vec2 point) {
        pet_->SetPosition(Under(point, pet_->Position().y));
        NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
        for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
          if (text->ShowsSkillName()) name = text;
        }
      };
      const Vec2 middle = screen.Center();
      if (!together) {
        putUpNumber(middle);
        ASSERT_TRUE(number);
        StepSeconds(0.1f);
        StepFrames();
        digitsFrom = LettersOnScreen(*number).Center() - middle;
        number->Recycle();
        putUpName(middle);
        ASSERT_TRUE(name);
        StepFrames();
        letterFrom = LettersOnScreen(*name).Center() - middle;
        StepFrames(12);
        width = LettersOnScreen(*name).Width();
        continue;
      }
      ASSERT_TRUE(digitsFrom && letterFrom && width);
      if (c.nameFirst) {
        // The number's letters then start right beside the name's, their middles as high.
        putUpName(middle);
        ASSERT_TRUE(name);
        StepFrames();
        const Rect letters = LettersOnScreen(*name);
        Vec2 point = letters.Center() - *digitsFrom;
        point.x -= c.side * (letters.Width() / 2 + c.apart + 12);
        putUpNumber(point);
        ASSERT_TRUE(number);
      } else {
        putUpNumber(middle);
        ASSERT_TRUE(number);
        StepSeconds(0.1f);
        StepFrames();
        const Rect digits = LettersOnScreen(*number);
        Vec2 point = digits.Center() - *letterFrom;
        point.x += c.side * ((digits.Width() + *width) / 2 + c.apart);
        putUpName(point);
        ASSERT_TRUE(name);
      }
      // A number put up after the name keeps twice as far from it as the letters are tall, some 64 px here, and a
      // name put up after the number half as far; a space of the label's 10 units is some 8 px.
      int level = 0;
      for (int frame = 0; frame < 40; ++frame) {
        StepFrames();
        if (!name->InSight() || !Posed(*name) || name->floatText->GetColor().a <= 0) continue;
        if (!number->InSight() || !Posed(*number) || number->floatText->GetColor().a <= 0) continue;
        const Rect letters = LettersOnScreen(*name), other = LettersOnScreen(*number);
        if (letters.max.y <= other.min.y || other.max.y <= letters.min.y) continue;
        ++level;
        const float gap = std::max(letters.min.x - other.max.x, other.min.x - letters.max.x);
        EXPECT_GE(gap, c.nameFirst ? 56 : 28)
            << "frame " << frame << ": the name stands " << gap << " px from the number";
      }
      if (c.nameFirst) EXPECT_GT(level, 0) << "the number never rose level with the name";
    }
  }
}

// Two monsters side by side that mended at once put up their names together; with no lift over the first that kept
// off what stood above, the second took its first clear place, on the first, for their whole rise. It stands beside
// it, off what it kept off.
TEST_F(BattleScreenTest, ANameWithNoRoomAboveAnotherPutUpWithItStandsBesideIt) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  // Without their bars, which the other's name would keep off, the two names start together.
  hasOverheadBars = false;
  const ScopeExit bars([] { hasOverheadBars = true; });
  Hero().OwnerActor->DetachHealthBar(true);
  pet_->OwnerActor->DetachHealthBar(true);
  const Rect screen = Camera::Main()->PixelRect();
  // The name that the cast puts up.
  const auto cast = [](const Ref<Skill>& skill) {
    std::vector<Handle<UIFloatNumber>> before;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) before.push_back(text);
    }
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, skill);
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName() && std::ranges::find(before, text) == before.end()) return text;
    }
    return Handle<UIFloatNumber>();
  };
  // The pet beside the hero, the hero's name put up over it alone, then the pet's.
  Handle<UIFloatNumber> first, second;
  const auto castTogether = [&] {
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    pet_->SetPosition(Hero().Position() + Camera::Main()->GetTransform().Right() * 0.6f);
    first = cast(heroSkill_);
    ASSERT_TRUE(first);
    first->KeepInView({});
    second = cast(petSkill_);
    ASSERT_TRUE(second && second != first);
  };
  ASSERT_NO_FATAL_FAILURE(castTogether());
  second->KeepInView({});
  // Where the names' letters rise, unlifted: bands across the screen just over and under that leave no other height.
  StepFrames();
  std::optional<Rect> rise;
  {
    const Rect a = LettersOnScreen(*first), b = LettersOnScreen(*second);
    ASSERT_TRUE(Meet(a, b));
  }
  for (int frame = 0; frame < 60 && first->InSight(); ++frame) {
    const Rect letters = LettersOnScreen(*first);
    if (Posed(*first)) rise = rise ? Rect{glm::min(rise->min, letters.min), glm::max(rise->max, letters.max)} : letters;
    StepFrames();
  }
  ASSERT_TRUE(rise);
  // Half the height of the rise off, past the gap that the letters keep around them.
  const float off = rise->Size().y / 2;
  const Rect over{{screen.min.x, rise->max.y + off}, {screen.max.x, rise->max.y + 200}};
  const Rect under{{screen.min.x, rise->min.y - 200}, {screen.max.x, rise->min.y - off}};

  ASSERT_NO_FATAL_FAILURE(castTogether());
  const Vec3 at = second->GetTransform().Position();
  second->KeepInView({over, under}, {first, second});
  int together = 0;
  for (int frame = 0; frame < 60 && first->InSight() && second->InSight(); ++frame) {
    StepFrames();
    if (!Posed(*first) || !Posed(*second)) continue;
    ++together;
    const Rect letters = LettersOnScreen(*second);
    ASSERT_FALSE(Meet(letters, LettersOnScreen(*first))) << "frame " << frame;
    ASSERT_FALSE(Meet(letters, over) || Meet(letters, under)) << "frame " << frame;
  }
  EXPECT_GT(together, 20);
  EXPECT_EQ(second->GetTransform().Position(), at);

  // A window over the whole fight, as the friends' window with its dimmed screen: what it shows leaves the second name
  // no place but the first one's, at any height, beside it or over it. "Spores" stood on "Pounce" there; it covers
  // some of the rest, not the other name's letters.
  const float margin = LettersOnScreen(*second).Width() * 0.75f;
  const Rect left{{screen.min.x, under.min.y}, {rise->min.x - margin, over.max.y}};
  const Rect right{{rise->max.x + margin, under.min.y}, {screen.max.x, over.max.y}};
  ASSERT_NO_FATAL_FAILURE(castTogether());
  second->KeepInView({over, under, left, right}, {first, second});
  together = 0;
  for (int frame = 0; frame < 60 && first->InSight() && second->InSight(); ++frame) {
    StepFrames();
    if (!Posed(*first) || !Posed(*second)) continue;
    ++together;
    ASSERT_FALSE(Meet(LettersOnScreen(*second), LettersOnScreen(*first))) << "frame " << frame;
  }
  EXPECT_GT(together, 20);
}

/// As `ShownClearOf` something standing at `kept`, while the camera moves by `pan` over the frames, and the text's
/// object stays where it was put in the world. The camera goes back after.
Showing ShownClearWhilePanning(const UIFloatNumber& text, int frames, const Rect& kept, Vec3 pan) {
  Transform& view = Camera::Main()->GetTransform();
  const Vec3 from = view.Position();
  const ScopeExit back([&] { view.SetPosition(from); });
  const Vec3 at = text.GetTransform().Position();
  return ShownClearOf(
      text, frames, [&] { return std::optional(kept); },
      [&](int frame) {
        EXPECT_EQ(text.GetTransform().Position(), at);
        view.SetPosition(from + pan * std::min(1.0f, static_cast<float>(frame) / static_cast<float>(frames)));
      });
}

/// Where a side column's shortcut stands on the screen, its word and its picture; none where it doesn't show.
std::optional<Rect> ShortcutAndPictureOnScreen(std::string_view word) {
  const Handle<gui::Text> label = ShownLabel(word);
  if (!label) return std::nullopt;
  const Rect letters = LettersOnScreen(*label);
  Handle<gui::Image> picture;
  for (const SceneObject* entry = &label->Object(); entry && !picture; entry = entry->Parent().Get()) {
    picture = entry->GetComponentInChildren<gui::Image>();
  }
  if (!picture) return std::nullopt;
  const Rect icon = OnScreen(picture->Object());
  return Rect{glm::min(letters.min, icon.min), glm::max(letters.max, icon.max)};
}

// A camera that follows the fight carried a skill's name, put up clear of the side column, across the screen during its
// rise, "Rend" onto the Maze shortcut's box: the object stays where it was put in the world. Its letters keep within
// the clear stretch of the screen they were put in, however the camera pans.
TEST_F(BattleScreenTest, SkillNamesStayBetweenTheSideColumnsWhileTheCameraPans) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  Transform& view = Camera::Main()->GetTransform();
  for (const std::string_view shortcut : {"Map", "Rising Stars"}) {
    const std::optional<Rect> shown = ShortcutAndPictureOnScreen(shortcut);
    ASSERT_TRUE(shown);
    const Rect kept = *shown;
    const bool left = kept.Center().x < camera.PixelRect().Center().x;
    // Towards the column, as far as the following camera moved in the farming fight's cast, 2.4 m in 2 s.
    for (const float metres : {1.2f, 2.4f}) {
      SCOPED_TRACE(testing::Message() << shortcut << ", the camera panning " << metres << " m");
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      // Well inside the column's edge, so that the name stands clear of it at first.
      pet.SetPosition(Under({left ? kept.max.x + 120 : kept.min.x - 120, kept.Center().y}, pet.Position().y));
      NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
      Handle<UIFloatNumber> name;
      for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
        if (text->ShowsSkillName()) name = text;
      }
      ASSERT_TRUE(name);
      // The world moves towards the column on the screen.
      EXPECT_GT(ShownClearWhilePanning(*name, 60, kept, view.Right() * (left ? metres : -metres)).shown, 20);
    }
  }
}

// A space from the side column, level with its Quick, "Gore" read as "QuickGore". A name put up by a fighter beside a
// side column keeps some three of a caption's spaces from its shortcuts across, wherever it rises level with them.
TEST_F(BattleScreenTest, ASkillsNameKeepsWellClearOfTheSideColumnsShortcuts) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  for (const std::string_view shortcut : {"Quick", "Maze", "Rising Stars"}) {
    SCOPED_TRACE(shortcut);
    const std::optional<Rect> shown = ShortcutAndPictureOnScreen(shortcut);
    ASSERT_TRUE(shown);
    const Rect kept = *shown;
    const bool left = kept.Center().x < camera.PixelRect().Center().x;
    ActorManager::Instance().StopAllAI();
    ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
    // Its caster right beside the column, so that its name would start a space from it.
    pet_->SetPosition(Under({left ? kept.max.x + 30 : kept.min.x - 30, kept.Center().y}, pet_->Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    int level = 0;
    for (int frame = 0; frame < 40 && name->InSight(); ++frame) {
      StepFrames();
      if (!Posed(*name) || name->floatText->GetColor().a <= 0) continue;
      const Rect letters = LettersOnScreen(*name);
      for (const Rect& column : BattleHUDManager::SideColumnsDrawn()) {
        if (column.max.y <= letters.min.y || column.min.y >= letters.max.y) continue;
        if (left ? column.min.x > kept.max.x : column.max.x < kept.min.x) continue;
        ++level;
        EXPECT_GE(left ? letters.min.x - column.max.x : column.min.x - letters.max.x, 24) << "frame " << frame;
      }
    }
    EXPECT_GT(level, 5);
  }
}

// On the tall screen the following camera carried "Pounce", its pet by the screen's edge, farther than its reach of
// the pet let it keep clear: it went on under Power Up. Carried past its stretch, its letters fade as they go in.
TEST_F(BattleScreenTest, ASkillsNameCarriedPastItsReachIntoASideColumnFadesAsItGoesIn) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Transform& view = Camera::Main()->GetTransform();
  const std::optional<Rect> column = ShortcutAndPictureOnScreen("Map");
  ASSERT_TRUE(column);
  ActorManager::Instance().StopAllAI();
  StepSeconds(2);
  ASSERT_TRUE(NamesOnScreen(true).empty());
  pet.SetPosition(Under({column->max.x + 120, column->Center().y}, pet.Position().y));
  const Handle<UIFloatNumber> name = PutUpName(petSkill_);
  ASSERT_TRUE(name);
  const Vec3 from = view.Position();
  const ScopeExit back([&] { view.SetPosition(from); });
  int over = 0;
  for (int frame = 0; frame < 60 && name->InSight(); ++frame) {
    // Twice its reach, in a second.
    view.SetPosition(from + view.Right() * (6.0f * std::min(1.0f, static_cast<float>(frame) / 30)));
    StepFrames();
    if (!Posed(*name)) continue;
    const Rect letters = LettersOnScreen(*name);
    const float into = column->max.x - letters.min.x;
    if (into <= 0) continue;
    ++over;
    if (into > letters.Height()) {
      EXPECT_LT(name->floatText->GetColor().a, 0.05f) << "frame " << frame << ", " << into << " in";
    }
  }
  EXPECT_GT(over, 5);
}

// On the tall screen a level's box of values over the middle left "Pounce" no clear place by the side column: put at
// the box's edge, where it met only the box, it was carried by the following camera onto "Rising Stars" for the rest
// of its rise. Where nothing is clear, its letters still keep within the stretch where they meet nothing more.
TEST_F(BattleScreenTest, ASkillsNameWithNoClearPlaceIsNotCarriedOntoMoreWhileTheCameraPans) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Rect screen = Camera::Main()->PixelRect();
  Transform& view = Camera::Main()->GetTransform();
  const std::optional<Rect> kept = ShortcutAndPictureOnScreen("Rising Stars");
  ASSERT_TRUE(kept);
  for (const float metres : {1.2f, 2.4f}) {
    SCOPED_TRACE(testing::Message() << "the camera panning " << metres << " m");
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet.SetPosition(Under({kept->min.x - 120, kept->Center().y}, pet.Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames();
    // The column from its words to the screen's edge, and a box over all the rest short of it by less than the
    // letters' width: no place is clear.
    const Rect column{{kept->min.x, screen.min.y}, screen.max};
    const float width = LettersOnScreen(*name).Size().x;
    const Rect box{screen.min, {column.min.x - width / 2, screen.max.y}};
    name->KeepInView({box, column});
    EXPECT_GT(ShownClearWhilePanning(*name, 60, column, view.Right() * -metres).shown, 20);
  }
}

// A camera that followed the hero's charge carried "Shield Charge", put up clear under the stage card, up the screen
// and under the card. Its letters stand lower as the camera carries them up, while the object stays where it was put.
TEST_F(BattleScreenTest, SkillNamesStayClearOfTheStageCardWhileTheCameraCarriesThemUp) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  Character& pet = *pet_;
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Transform& view = Camera::Main()->GetTransform();
  const Handle<gui::Text> label = ShownLabel(kStageGoal);
  ASSERT_TRUE(label);
  const Rect kept = LettersOnScreen(*label);
  for (const float metres : {1.0f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "the camera going " << metres << " m down");
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet.SetPosition(Under({kept.Center().x, kept.min.y - 160}, pet.Position().y));
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, petSkill_);
    Handle<UIFloatNumber> name;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (text->ShowsSkillName()) name = text;
    }
    ASSERT_TRUE(name);
    EXPECT_GT(ShownClearWhilePanning(*name, 30, kept, -view.Up() * metres).shown, 20);
  }
  // Lifted over a number, which the camera carries with it, it doesn't come down onto the number.
  int lifted = 0, carriedIn = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet.SetPosition(Under({kept.Center().x, kept.min.y - 160}, pet.Position().y));
    Random::Seed(seed);
    const Handle<UIFloatNumber> number = PutUpNumber(pet_, 247, true);
    ASSERT_TRUE(number);
    StepSeconds(0.2f);
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames();
    // Some seeds put the number right under the name's rise.
    const Rect a = LettersOnScreen(*name), b = LettersOnScreen(*number);
    lifted += a.min.x < b.max.x && b.min.x < a.max.x;
    const Vec3 from = view.Position();
    const ScopeExit back([&] { view.SetPosition(from); });
    for (int frame = 0; frame < 30; ++frame) {
      view.SetPosition(from - view.Up() * 2.0f * static_cast<float>(frame) / 30.0f);
      StepFrames();
      if (!name->InSight()) continue;
      // With no room left below, its letters fade as they are carried in under the card's words.
      const Rect letters = LettersOnScreen(*name);
      const float under = std::min(letters.max.y, kept.max.y) - std::max(letters.min.y, kept.min.y);
      if (Meet(letters, kept) && under > letters.Size().y / 2) {
        ++carriedIn;
        EXPECT_LT(name->floatText->GetColor().a, 0.5f) << "frame " << frame;
      }
      if (!number->InSight() || !Posed(*number)) continue;
      ASSERT_FALSE(Meet(letters, LettersOnScreen(*number))) << "frame " << frame;
    }
  }
  EXPECT_GT(lifted, 0);
  EXPECT_GT(carriedIn, 0);
}

// "Pounce", lifted over "Shield Charge" put up just before it, met it once the camera carried the two down the screen
// towards a window below them and "Shield Charge" stood higher to keep off the window. A name carried so keeps off
// the names put up after it, as it does those put up before. Kept off them with no room left, "Shield Charge" then
// faded at once and was never seen: the name lifted over it stands higher with it.
TEST_F(BattleScreenTest, ANameCarriedTowardsAWindowKeepsOffTheNamesLiftedOverItSince) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  // Without their bars, which the other's name would keep off, the two names start together.
  hasOverheadBars = false;
  const ScopeExit bars([] { hasOverheadBars = true; });
  Hero().OwnerActor->DetachHealthBar(true);
  pet_->OwnerActor->DetachHealthBar(true);
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Transform& view = Camera::Main()->GetTransform();
  const Rect screen = Camera::Main()->PixelRect();
  int met = 0, lifted = 0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    Random::Seed(seed);
    pet_->SetPosition(Hero().Position() + view.Right() * 0.3f);
    const Handle<UIFloatNumber> first = PutUpName(heroSkill_);
    ASSERT_TRUE(first);
    StepFrames();
    // A window's edge just under where its letters start, across the screen.
    const Rect start = LettersOnScreen(*first);
    const Rect window{screen.min, {screen.max.x, start.min.y - 4}};
    first->KeepInView({window});
    const Handle<UIFloatNumber> second = PutUpName(petSkill_);
    ASSERT_TRUE(second);
    StepFrames();
    const Rect a = LettersOnScreen(*first), b = LettersOnScreen(*second);
    lifted += b.min.y >= a.max.y && a.min.x < b.max.x && b.min.x < a.max.x;
    const Vec3 from = view.Position();
    const ScopeExit back([&] { view.SetPosition(from); });
    int whole = 0;
    for (int frame = 0; frame < 30; ++frame) {
      view.SetPosition(from + view.Up() * 1.5f * static_cast<float>(frame) / 30.0f);
      StepFrames();
      whole += first->InSight() && first->floatText->GetColor().a > 0.9f;
      if (!first->InSight() || !second->InSight() || first->floatText->GetColor().a <= 0) continue;
      if (Meet(LettersOnScreen(*first), LettersOnScreen(*second))) {
        ++met;
        ADD_FAILURE() << "frame " << frame;
        break;
      }
    }
    // Long enough to be read: a third of a second.
    EXPECT_GE(whole, 10);
  }
  EXPECT_GT(lifted, 0);
  EXPECT_EQ(met, 0);
}

// A camera that follows the fight carried a number, put up clear of the side columns, across the screen during its
// rise, as it did skill names: the object stays where it was put in the world. Its letters keep within the clear
// stretch of the screen they were put in, as far as its spread lets them.
TEST_F(BattleScreenTest, NumbersStayClearOfTheSideColumnsWhileTheCameraPans) {
  // In metres: the fighter stands so far from the word that a number over it starts clear wherever its spread puts it,
  // and the camera pans towards the word by a little more, as the farming fight's did in 2 s.
  constexpr float kKeptAway = 2.2f, kPan = 2.4f;
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  Transform& view = Camera::Main()->GetTransform();
  for (const std::string_view shortcut : {"Map", "Rising Stars"}) {
    const Handle<gui::Text> label = ShownLabel(shortcut);
    ASSERT_TRUE(label);
    const Rect kept = LettersOnScreen(*label);
    const bool left = kept.Center().x < camera.PixelRect().Center().x;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << shortcut << ", seed " << seed);
      ActorManager::Instance().StopAllAI();
      StepSeconds(2);
      ASSERT_TRUE(NamesOnScreen(true).empty());
      // Beyond the spread from the word, which the camera then brings to it and past.
      const Vec3 edge = Under({left ? kept.max.x : kept.min.x, kept.Center().y}, Hero().Position().y);
      monster_->SetPosition(edge + view.Right() * (left ? kKeptAway : -kKeptAway));
      Random::Seed(seed);
      const Handle<UIFloatNumber> number = PutUpNumber(monster_, 217);
      ASSERT_TRUE(number);
      EXPECT_GT(ShownClearWhilePanning(*number, 40, kept, view.Right() * (left ? kPan : -kPan)).shown, 10);
    }
  }
}

void BattleScreenTest::PanNumberAgainstName(
    int blows, const std::function<void(int, const UIFloatNumber&, const UIFloatNumber&)>& each) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Transform& view = Camera::Main()->GetTransform();
  const std::optional<Rect> column = ShortcutAndPictureOnScreen("Rising Stars");
  ASSERT_TRUE(column);
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ActorManager::Instance().StopAllAI();
    StepSeconds(2);
    ASSERT_TRUE(NamesOnScreen(true).empty());
    pet_->SetPosition(Under({column->min.x - 90, column->Center().y}, pet_->Position().y));
    const Handle<UIFloatNumber> name = PutUpName(petSkill_);
    ASSERT_TRUE(name);
    StepFrames();
    // Beside the name, farther from the column than its spread reaches, at the height the name rises through.
    const Rect letters = LettersOnScreen(*name);
    monster_->SetPosition(Under({letters.min.x - 150, letters.Center().y}, Hero().Position().y));
    Random::Seed(seed);
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 821);
    ASSERT_TRUE(number);
    StepFrames();
    ASSERT_TRUE(number->PlacedClear());
    for (int blow = 0; blow < blows; ++blow) {
      PutUpNumber(monster_, 300 + blow);
      StepFrames();
    }
    const Vec3 from = view.Position();
    const ScopeExit back([&] { view.SetPosition(from); });
    for (int frame = 0; frame < 40; ++frame) {
      view.SetPosition(from - view.Right() * 2.4f * static_cast<float>(frame) / 40.0f);
      StepFrames();
      each(frame, *name, *number);
      if (HasFatalFailure()) return;
    }
  }
}

// "Pounce821" read as one word: the name, kept off the side column, held its place on the screen while the following
// camera panned towards the column, and a number put up clear beside it moved with the fight, onto it. The number is
// placed again as it comes against the name.
TEST_F(BattleScreenTest, ANumberCarriedAgainstANameByTheCameraStepsAsideAgain) {
  int together = 0;
  PanNumberAgainstName(0, [&](int frame, const UIFloatNumber& name, const UIFloatNumber& number) {
    if (!name.ShowsSkillName() || !number.InSight() || !Posed(number)) return;
    if (name.floatText->GetColor().a < 0.5f) return;
    ++together;
    // Short of a space between them.
    const Rect word = LettersOnScreen(number);
    const Rect spaced{word.min - Vec2(2, 0), word.max + Vec2(2, 0)};
    ASSERT_FALSE(Meet(spaced, LettersOnScreen(name))) << "frame " << frame;
  });
  EXPECT_GT(together, 40);
}

// In a farming fight, "Pounce" stood over an "85" for the rest of both rises, the number put up where no place was
// clear and so with none to step to; "Pounce" and "Gore" came over the hero's health bar as the camera followed the
// hero and the fight slid under it. Through a fight, no skill name stands for more than a few frames over a number
// or over the bars of the hero, whose name may pass over its own.
TEST_F(BattleScreenTest, SkillNamesStayOffTheNumbersAndTheHerosBarsThroughAFight) {
  StartUi();
  Play();
  ASSERT_TRUE(AwaitWave());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const auto shows = [](const UIFloatNumber& text) {
    const Handle<gui::CanvasGroup> fade = text.GetComponentInChildren<gui::CanvasGroup>();
    return text.InSight() && (fade ? fade->Alpha() : 1.0f) * text.floatText->GetColor().a > 0.1f;
  };
  // Frames in a row that each name has stood over a number, or over the hero's bars.
  std::map<std::pair<int, int>, int> over;
  std::map<int, int> onBars;
  constexpr int kMostFrames = 4;
  int names = 0;
  for (int frame = 0; frame < 30 * 30; ++frame) {
    StepFrames();
    std::vector<Handle<UIFloatNumber>> shown;
    for (const Handle<UIFloatNumber>& text : World::FindComponents<UIFloatNumber>()) {
      if (shows(*text)) shown.push_back(text);
    }
    const Ref<Character> hero = PlayerInBattle();
    ASSERT_TRUE(hero);
    // Asked for, the health bar would be put up.
    Actor& actor = *hero->OwnerActor;
    std::vector<Rect> bars;
    for (const Handle<Component> bar : {actor.HasHealthBarAttached() ? actor.HealthBar().As<Component>() : nullptr,
                                        actor.TakenSkillSingBar().As<Component>()}) {
      if (const std::optional<Rect> drawn = BarOnScreen(bar)) bars.push_back(*drawn);
    }
    std::map<std::pair<int, int>, int> overNow;
    std::map<int, int> onBarsNow;
    for (const Handle<UIFloatNumber>& name : shown) {
      if (!name->ShowsSkillName()) continue;
      ++names;
      const Rect letters = LettersOnScreen(*name);
      const int id = name->Object().Id();
      for (const Handle<UIFloatNumber>& number : shown) {
        if (number->ShowsSkillName() || !Meet(letters, LettersOnScreen(*number))) continue;
        const std::pair key{id, number->Object().Id()};
        overNow[key] = over[key] + 1;
        EXPECT_LE(overNow[key], kMostFrames)
            << "frame " << frame << ": " << name->floatText->PlainText() << " over " << number->floatText->PlainText();
      }
      if (name->CasterId() == actor.Object().Id()) continue;
      if (std::ranges::any_of(bars, [&](const Rect& bar) { return Meet(letters, bar); })) {
        onBarsNow[id] = onBars[id] + 1;
        EXPECT_LE(onBarsNow[id], kMostFrames)
            << "frame " << frame << ": " << name->floatText->PlainText() << " over the hero's bars";
      }
    }
    over.swap(overNow);
    onBars.swap(onBarsNow);
    if (HasFailure()) return;
  }
  EXPECT_GT(names, 300);
}

// Placed again off a name that the camera carried it against, a number whose clear place lay far across the screen,
// past the blows stacked beside it, jumped there in one frame (200 pixels over the hero): it glides there instead.
TEST_F(BattleScreenTest, ANumberPlacedAgainOffANameGlidesRatherThanJumps) {
  float most = 0;
  int seen = 0;
  std::optional<Vec2> was;
  PanNumberAgainstName(10, [&](int frame, const UIFloatNumber&, const UIFloatNumber& number) {
    if (frame == 0) was.reset();
    if (!number.InSight() || !Posed(number)) {
      was.reset();
      return;
    }
    const Rect word = LettersOnScreen(number);
    if (was) most = std::max(most, glm::distance(word.Center(), *was) / word.Height());
    was = word.Center();
    ++seen;
  });
  // In lines of its letters, from one frame to the next.
  EXPECT_GT(seen, 40);
  EXPECT_LE(most, 2.5f);
}

/// Where a shortcut's word stands on the screen, or the screen's middle for none.
std::optional<Vec2> ShortcutOnScreen(std::string_view word) {
  if (word.empty()) return Camera::Main()->PixelRect().Center();
  const Handle<gui::Text> label = ShownLabel(word);
  if (!label) return std::nullopt;
  return LettersOnScreen(*label).Center();
}

/// How many of the side columns' shortcuts stand beside a bar over a fighter, each one that it meets a failure.
int ShortcutsBeside(const Rect& bar, int frame) {
  int beside = 0;
  for (const Rect& column : BattleHUDManager::SideColumnsDrawn()) {
    if (column.max.y <= bar.min.y || column.min.y >= bar.max.y) continue;
    ++beside;
    EXPECT_FALSE(Meet(bar, column)) << "frame " << frame << ": the bar from " << bar.min.x << " to " << bar.max.x
                                    << ", a shortcut from " << column.min.x << " to " << column.max.x;
  }
  return beside;
}

// A big boss standing to one side carried the bar that readies its next skill under the shortcuts of the side column.
// The bar keeps between the columns' shortcuts at its height, and over the middle it stands over its fighter.
TEST_F(BattleScreenTest, APrepareBarKeepsOffTheSideColumns) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  Actor& actor = *monster_->OwnerActor;
  const ScopeExit hide([&] { actor.HideSkillPrepareBar(); });
  for (const std::string_view word : {"First Purchase", "Rising Stars", "Map", ""}) {
    SCOPED_TRACE(word.empty() ? "the middle" : word);
    const std::optional<Vec2> point = ShortcutOnScreen(word);
    ASSERT_TRUE(point);
    ActorManager::Instance().StopAllAI();
    actor.HideSkillPrepareBar();
    monster_->SetPosition(Under(*point, monster_->Position().y));
    actor.ShowSkillPrepareBar(heroSkill_);
    for (int frame = 0; frame < 10; ++frame) {
      StepFrames();
      const std::optional<Rect> bar = BarOnScreen(actor.TakenSkillPrepareBar().As<Component>());
      ASSERT_TRUE(bar);
      ASSERT_GE(bar->min.x, 0);
      ASSERT_LE(bar->max.x, camera.PixelRect().max.x);
      const int beside = ShortcutsBeside(*bar, frame);
      if (word.empty()) {
        const float over = camera.WorldToScreenPoint(monster_->Position()).x;
        ASSERT_NEAR(bar->Center().x, over, 1) << "frame " << frame;
      } else {
        ASSERT_GT(beside, 0) << "frame " << frame;
      }
    }
  }
}

// A big boss's bar ran under the Supplies shortcut on a tall screen. A bar over a fighter beside or under a side
// column's shortcuts ends short of them and keeps a share of its width; over the middle it keeps its width over its
// fighter.
TEST_F(BattleScreenTest, AHealthBarKeepsOffTheSideColumns) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const Camera& camera = *Camera::Main();
  monster_->UpdateHealthBar();
  const Handle<UIHealthBarMulti> bar = monster_->OwnerActor->GetComponentInChildren<UIHealthBarMulti>();
  ASSERT_TRUE(bar);
  std::optional<float> whole;
  for (const std::string_view word : {"", "First Purchase", "Rising Stars", "Map"}) {
    SCOPED_TRACE(word.empty() ? "the middle" : word);
    const std::optional<Vec2> point = ShortcutOnScreen(word);
    ASSERT_TRUE(point);
    ActorManager::Instance().StopAllAI();
    monster_->SetPosition(Under(*point, monster_->Position().y));
    for (int frame = 0; frame < 10; ++frame) {
      StepFrames();
      const std::optional<Rect> drawn = BarOnScreen(bar.As<Component>());
      ASSERT_TRUE(drawn);
      if (word.empty()) {
        ASSERT_NEAR(drawn->Center().x, camera.WorldToScreenPoint(monster_->Position()).x, 1) << "frame " << frame;
        whole = drawn->Width();
        continue;
      }
      ASSERT_TRUE(whole);
      EXPECT_GE(drawn->Width(), *whole / 4 - 1) << "frame " << frame;
      ASSERT_GT(ShortcutsBeside(*drawn, frame), 0) << "frame " << frame;
    }
  }
}

// A boss standing in front of the hero brings its bar just under the hero's, and its count of bars left, over its
// bar's left end, lay on the hero's bar. Wherever the boss stands about the hero, the count keeps off the hero's bar
// and within the screen.
TEST_F(BattleScreenTest, ABossBarsCountKeepsOffTheHerosBar) {
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  Hero().UpdateHealthBar();
  monster_->UpdateHealthBar();
  const Handle<UIHealthBarMulti> heroBar = Hero().OwnerActor->HealthBar().As<UIHealthBarMulti>();
  const Handle<UIHealthBarMulti> bossBar = monster_->OwnerActor->HealthBar().As<UIHealthBarMulti>();
  ASSERT_TRUE(heroBar && bossBar);
  bossBar->SetBarCount(2);
  // As big as a boss, whose bar stands higher and wider.
  monster_->ScaleSize = 1.6f;
  monster_->OwnerActor->GetTransform().SetLocalScale(Vec3(monster_->ScaleSize));
  const Camera& camera = *Camera::Main();
  Vec3 toCamera = camera.GetTransform().Position() - Hero().Position();
  toCamera.y = 0;
  toCamera = glm::normalize(toCamera);
  const Vec3 across = glm::normalize(glm::cross(Vec3(0, 1, 0), toCamera));
  const Rect screen{Vec2(0), Vec2(screen::Size())};
  int underHeros = 0;
  for (float ahead = 0.2f; ahead < 3; ahead += 0.2f) {
    for (float aside = -1.5f; aside <= 1.5f; aside += 0.25f) {
      SCOPED_TRACE(testing::Message() << ahead << " m ahead, " << aside << " m aside");
      monster_->SetPosition(Hero().Position() + toCamera * ahead + across * aside);
      StepFrames(2);
      const std::optional<Rect> hero = BarOnScreen(heroBar.As<Component>()),
                                boss = BarOnScreen(bossBar.As<Component>());
      ASSERT_TRUE(hero && boss);
      ASSERT_TRUE(bossBar->BarCountText->Object().ActiveInHierarchy());
      ASSERT_EQ(bossBar->BarCountText->PlainText(), "x2");
      const Rect count = WorldBoxOnScreen(bossBar->BarCountText->Object());
      // Over the boss bar's left end, where it stood before.
      const Rect over{{boss->min.x, boss->max.y}, {boss->min.x + count.Width(), boss->max.y + count.Height()}};
      if (Meet(over, *hero)) ++underHeros;
      EXPECT_FALSE(Meet(count, *hero)) << "count x " << count.min.x << "-" << count.max.x << " y " << count.min.y << "-"
                                       << count.max.y << ", hero's bar x " << hero->min.x << "-" << hero->max.x << " y "
                                       << hero->min.y << "-" << hero->max.y;
      EXPECT_GE(count.min.x, screen.min.x);
      EXPECT_LE(count.max.x, screen.max.x);
      // Nor does the boss's bar hide the hero's.
      EXPECT_FALSE(Meet(*boss, *hero)) << "boss's bar y " << boss->min.y << "-" << boss->max.y << ", hero's bar y "
                                       << hero->min.y << "-" << hero->max.y;
    }
  }
  EXPECT_GT(underHeros, 0);
}

// The stage's banner stood at the side menus' height with less than a finger's room from Quick and from the right
// column's Claim. At rest it keeps that room from every shortcut beside it.
TEST_F(BattleScreenTest, TheStageBannerKeepsAFingersRoomFromTheSideColumns) {
  constexpr float kFinger = 48;
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  const std::vector<Handle<StageFlagNew>> banners = World::FindComponents<StageFlagNew>();
  ASSERT_EQ(banners.size(), 1u);
  banners.front()->ShowStageBegin(GameModeType::Singleplay);
  StepSeconds(0.5f);
  ASSERT_TRUE(banners.front()->container->ActiveSelf());
  const Rect shown = OnScreen(*banners.front()->container);
  int beside = 0;
  for (const Rect& column : BattleHUDManager::SideColumnsDrawn()) {
    if (column.max.y <= shown.min.y || column.min.y >= shown.max.y) continue;
    ++beside;
    const float room = column.Center().x < shown.Center().x ? shown.min.x - column.max.x : column.min.x - shown.max.x;
    EXPECT_GE(room, kFinger) << "a shortcut from " << column.min.x << " to " << column.max.x << ", the banner from "
                             << shown.min.x << " to " << shown.max.x;
  }
  EXPECT_GT(beside, 1);
}

// A blessing the hero wore in the maze hangs in the battle's row, and a press on it put its detail past the screen's
// right edge, placed by the maze's own row, which was empty. The detail stands within the screen.
TEST_F(BattleScreenTest, ABlessingsDetailInTheMazeStandsWithinTheScreen) {
  constexpr int kStoneskin = 952, kMazeInterface = 51, kDetail = 24;
  StartUi();
  Play();
  const UIHolder& panel = ShowBattleScreen();
  panel.GetObj(kMazeInterface)->SetActive(true);
  ASSERT_TRUE(Hero().Buffs().AddBuff(SkillManager::CreateBuff(kStoneskin)));
  StepFrames(2);
  Handle<BuffIcon> icon;
  for (const Handle<BuffIcon>& each : panel.GetComponentsInChildren<BuffIcon>()) {
    if (each->id == kStoneskin) icon = each;
  }
  ASSERT_TRUE(icon);
  const Handle<UIHolder> button = icon->BuffDetail->GetComponent<UISonItem>()->ItemHolder();
  ASSERT_TRUE(button);
  button->CallEvent(1, {.kind = Btn_EvtTyp::Pressed_MouseDown});
  StepFrames(2);
  ASSERT_TRUE(panel.GetObj(kDetail)->ActiveSelf());
  const Rect shown = OnScreen(*panel.GetObj(kDetail));
  EXPECT_GE(shown.min.x, 0);
  EXPECT_LE(shown.max.x, screen::Size().x);
}

// A combo opened by a bar skill turns that skill's cell to the next skill and marks it, until the next skill ends.
// The other cells stay as they are.
TEST_F(BattleScreenTest, AComboTurnsItsOpenersCellToTheNextSkillUntilThatEnds) {
  StartUi();
  Play([](server::Player me) {
    me.SetLevel(60);
    int slot = 0;
    for (const Ref<skill_unlock_config>& row : PrototypeStorage::Instance().dict_skill_unlock_config) {
      if (row->career != me.Info().career || row->skill_level != 1 || slot == 3) continue;
      skill_info& skill = me.FindOrAdd(&skill_info::skill_id, row->skill_id);
      skill.skill_level = 1;
      skill.slot_id = ++slot;
    }
  });
  OpenPanel(UIPanelType::BattleMain);
  StepFrames(2);
  const EquipableSkillBag& bag = Hero().SkillMgr().activeEquipBag();
  const Ref<Skill> opener = bag.GetSkillBySlot(1);
  const Ref<Skill> other = bag.GetSkillBySlot(2);
  ASSERT_TRUE(opener && other);
  ASSERT_NE(opener->IconName, other->IconName);
  const Ref<Skill> third = bag.GetSkillBySlot(3);
  ASSERT_TRUE(third);
  const Recycled<Skill> nextSkill = SkillManager::CreateSkill(third->Id());
  const Ref<Skill>& next = nextSkill;
  ASSERT_TRUE(next);
  ASSERT_NE(next->IconName, opener->IconName);
  opener->NextSkill = next;
  const ScopeExit unlink([&] { opener->NextSkill = nullptr; });
  constexpr int kIcon = 1, kComboMarker = 2;
  const auto iconOf = [](const UIHolder& cell) {
    const Ref<gui::Sprite>& sprite = cell.GetObj(kIcon)->GetComponent<gui::Image>()->GetSprite();
    return sprite ? sprite->name : std::string();
  };
  const auto cellOf = [&](const Ref<Skill>& skill) -> Handle<UIHolder> {
    for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemSkillBattle)) {
      if (iconOf(*cell) == gui::FindSprite(skill->IconName)->name) return cell;
    }
    return {};
  };
  const Handle<UIHolder> openerCell = cellOf(opener), otherCell = cellOf(other);
  ASSERT_TRUE(openerCell && otherCell);

  NotifyMgr::Broadcast(Events::GamePlayerActiveNextSkill, opener);
  StepFrames(2);
  EXPECT_TRUE(openerCell->GetObj(kComboMarker)->ActiveSelf());
  EXPECT_EQ(iconOf(*openerCell), gui::FindSprite(next->IconName)->name);
  EXPECT_FALSE(otherCell->GetObj(kComboMarker)->ActiveSelf());
  EXPECT_EQ(iconOf(*otherCell), gui::FindSprite(other->IconName)->name);

  // The opener ending is not its next skill ending.
  NotifyMgr::Broadcast(Events::GamePlayerDisableNextSkill, opener);
  StepFrames(2);
  EXPECT_TRUE(openerCell->GetObj(kComboMarker)->ActiveSelf());

  NotifyMgr::Broadcast(Events::GamePlayerDisableNextSkill, next);
  StepFrames(2);
  EXPECT_FALSE(openerCell->GetObj(kComboMarker)->ActiveSelf());
  EXPECT_EQ(iconOf(*openerCell), gui::FindSprite(opener->IconName)->name);
}

/// The fight on a screen of each shape.
class FightUnderADialogTest : public BattleScreenTest, public testing::WithParamInterface<glm::ivec2> {};

/// The brightest of the red, green and blue of what is drawn within a rectangle of the screen's pixels, y up.
int BrightestWithin(const Rect& area) {
  const Bitmap picture = FrameRenderer::Offscreen().Capture();
  int brightest = 0;
  for (int y = std::max(0, int(area.min.y)); y < std::min(picture.height, int(area.max.y)); ++y) {
    for (int x = std::max(0, int(area.min.x)); x < std::min(picture.width, int(area.max.x)); ++x) {
      const uint8_t* pixel = picture.Pixel(x, picture.height - 1 - y);
      brightest = std::max({brightest, int(pixel[0]), int(pixel[1]), int(pixel[2])});
    }
  }
  return brightest;
}

// A critical "287" read bright over the dimmed screen of a profile opened over the fight on the tall screen. The
// fight's texts are drawn with the fight, beneath every panel, so a dialog's dimmed screen dims them as it does the
// fighters, on every shape.
TEST_P(FightUnderADialogTest, TheFightsTextsLieUnderADialogsDimmedScreen) {
  screen::SetDeviceSize(GetParam().x, GetParam().y);
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  // Above the middle, where a dialog's window leaves the dimmed screen showing.
  monster_->SetPosition(Under({screen::Size().x * 0.5f, screen::Size().y * 0.7f}, Hero().Position().y));
  const auto brightest = [&] {
    const Handle<UIFloatNumber> number = PutUpNumber(monster_, 287, true);
    EXPECT_TRUE(number);
    if (!number) return 0;
    StepFrames(3);
    return BrightestWithin(LettersOnScreen(*number));
  };
  const int plain = brightest();
  ASSERT_GT(plain, 200);
  AwaitNoTexts();
  UIHub::LoadCheckDialog_Notify("We'll see about that.", UIHub::ConfirmButton());
  StepSeconds(1);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::DialogBG));
  EXPECT_LT(brightest(), plain * 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FightUnderADialogTest,
                         testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 2400), glm::ivec2(1600, 900)));

/// A blow's number put up so many frames after the one before, at the game's 60 a second.
struct TimedHit {
  float value;
  bool critical;
  int after;
};

/// The fight on a screen of each shape.
class BigNumbersTest : public BattleScreenTest, public testing::WithParamInterface<glm::ivec2> {};

// Big hits put up together over one fighter found no clear place: each took the place that covered least by how deep
// it lay in another number, not by how long, and a critical one's pop stood over the one beside it ("13101233") or
// over one rising there ("1233" on "1834"), or three criticals at once stood over one another for half a second.
// Where no place is clear, two numbers' letters lie over one another for a frame or two at most, and each still rises
// whole.
TEST_P(BigNumbersTest, BigNumbersPutUpTogetherStandOverOneAnotherForAFrameOrTwoAtMost) {
  screen::SetDeviceSize(GetParam().x, GetParam().y);
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  ASSERT_NO_FATAL_FAILURE(ShowBattleScreen());
  struct Case {
    std::string_view what;
    std::vector<TimedHit> hits;
    /// How far the monster stands to the hero's right, and the seeds that spread the numbers.
    float beside;
    std::vector<std::uint32_t> seeds;
  };
  const Case cases[] = {
      {"two critical at once by one rising", {{1834, false, 0}, {1310, true, 24}, {1233, true, 0}}, 1, {1, 2, 3, 4}},
      {"three critical at once, then two more",
       {{1204, true, 0}, {1895, true, 0}, {1291, true, 0}, {1885, false, 9}, {1349, true, 22}},
       -1,
       {29}},
      {"a critical, two plain, two critical",
       {{1364, true, 0}, {1668, false, 12}, {1316, false, 0}, {1654, true, 12}, {1163, true, 21}},
       -1,
       {59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::uint32_t seed : c.seeds) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      monster_->SetPosition(Hero().Position() + Vec3{c.beside, 0, 0});
      Random::Seed(seed);
      std::vector<Handle<UIFloatNumber>> numbers;
      std::vector<int> shownFor;
      // For each two, how many frames on end their letters have stood over one another, and the most.
      std::map<std::pair<std::size_t, std::size_t>, int> over, mostOver;
      std::size_t next = 0;
      int wait = 0;
      for (int frame = 0; frame < 150; ++frame) {
        while (next < c.hits.size() && wait >= c.hits[next].after) {
          numbers.push_back(PutUpNumber(monster_, c.hits[next].value, c.hits[next].critical));
          ASSERT_TRUE(numbers.back()) << "hit " << next;
          shownFor.push_back(0);
          ++next;
          wait = 0;
        }
        ++wait;
        StepFrames(1, 1.0f / 60);
        std::vector<std::optional<Rect>> letters(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          const UIFloatNumber& number = *numbers[i];
          if (!number.InSight() || !Posed(number) || number.floatText->GetColor().a <= 0) continue;
          letters[i] = LettersOnScreen(number);
          ++shownFor[i];
        }
        for (std::size_t a = 0; a < numbers.size(); ++a) {
          for (std::size_t b = a + 1; b < numbers.size(); ++b) {
            int& run = over[{a, b}];
            run = letters[a] && letters[b] && Meet(*letters[a], *letters[b]) ? run + 1 : 0;
            mostOver[{a, b}] = std::max(mostOver[{a, b}], run);
          }
        }
      }
      ASSERT_EQ(next, c.hits.size());
      for (const auto& [pair, frames] : mostOver) {
        EXPECT_LE(frames, 2) << "numbers " << pair.first << " and " << pair.second;
      }
      // Each rises whole, if a little late: its clip is 0.9 s or 1.1 s long.
      for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_GE(shownFor[i], 50) << "number " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BigNumbersTest,
                         testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720), glm::ivec2(1080, 2400)));

/// The fight on a screen of each shape.
class BubbleAmongNumbersTest : public BattleScreenTest, public testing::WithParamInterface<glm::ivec2> {};

// Sideways, a fighter's "You'll pay for that!" stood between two numbers, the "73" on its paper's rim: a number put up
// while the bubble slid into its place, or one that waited unseen for a place off the others when the bubble looked
// for its own, met the bubble once both showed. Whatever the order, once the bubble has settled no number that shows
// touches its paper.
TEST_P(BubbleAmongNumbersTest, NoNumberTouchesABubbleThatSpeaksAmongThem) {
  screen::SetDeviceSize(GetParam().x, GetParam().y);
  ASSERT_NO_FATAL_FAILURE(HoldForTexts());
  AddTableRows("balloon_config", R"([{"id": 1, "content": "You'll pay for that!", "duration": 9}])");
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  const Camera& camera = *Camera::Main();
  const auto ground = [&](Vec2 pixel) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    return ray.PointAt((Hero().Position().y - ray.origin.y) / ray.direction.y);
  };
  struct Case {
    std::string_view what;
    std::vector<TimedHit> hits;
    /// Frames after the first hit at which a fighter speaks; less than 0 before it.
    int speaksAt;
    /// How far across the screen from the monster the one that speaks stands, in pixels: the pet, beside it, or the
    /// monster itself.
    float speakerAside = 0;
    /// How far across the screen the one beside walks towards the numbers once they are up, in pixels.
    float walks = 0;
  };
  const Case cases[] = {
      {"a bubble, then numbers as it opens", {{73, false, 0}, {74, false, 6}, {71, false, 6}}, -2},
      {"numbers and a bubble at once", {{73, false, 0}, {74, false, 0}, {72, false, 4}}, 0},
      {"numbers, one waiting unseen, then a bubble", {{1834, false, 0}, {1310, true, 0}, {1233, true, 0}}, 1},
      {"a settled bubble, then numbers that wait", {{1310, true, 0}, {1233, true, 0}, {73, false, 3}}, -30},
      {"a bubble beside, its end over the numbers' spread", {{73, false, 0}, {74, false, 8}}, -30, -125},
      {"a bubble beside, its other end over the spread", {{73, false, 0}, {74, false, 8}}, -30, 125},
      {"a bubble beside, then numbers that wait", {{1310, true, 0}, {1233, true, 0}, {73, false, 3}}, -30, -140},
      {"a bubble beside, carried towards the numbers", {{73, false, 0}, {74, false, 8}}, -30, -125, 24},
      {"a bubble beside, carried from the other side", {{73, false, 0}, {74, false, 8}}, -30, 125, -24},
  };
  constexpr float kFrame = 1.0f / 60;
  // A bubble slides up from its speaker's feet as it opens: a few frames to settle.
  constexpr int kSettle = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      ASSERT_NO_FATAL_FAILURE(AwaitNoTexts());
      monster_->SetPosition(Hero().Position() + Vec3{1, 0, 0});
      const Ref<Character>& speaker = c.speakerAside == 0 ? monster_ : pet_;
      if (c.speakerAside != 0) {
        const Vec2 monster(camera.WorldToScreenPoint(monster_->Position()));
        pet_->SetPosition(ground(monster + Vec2(c.speakerAside, 0)));
      }
      Random::Seed(seed);
      const auto speak = [&] { Module_Bubble::Instance()->TurnSpeak(1, &speaker->OwnerActor->Object()); };
      if (c.speaksAt < 0) {
        speak();
        StepFrames(-c.speaksAt, kFrame);
      }
      std::vector<Handle<UIFloatNumber>> numbers;
      std::size_t next = 0;
      int wait = 0, spoke = c.speaksAt < 0 ? 0 : -1, touched = 0, seen = 0;
      for (int frame = 0; frame < 90; ++frame) {
        if (frame == c.speaksAt) {
          speak();
          spoke = frame;
        }
        while (next < c.hits.size() && wait >= c.hits[next].after) {
          numbers.push_back(PutUpNumber(monster_, c.hits[next].value, c.hits[next].critical));
          ASSERT_TRUE(numbers.back()) << "hit " << next;
          ++next;
          wait = 0;
        }
        ++wait;
        // Walking a little at each frame, as a fighter that closes in.
        if (c.walks != 0 && frame >= 10 && frame < 34) {
          const Vec2 at(camera.WorldToScreenPoint(pet_->Position()));
          pet_->SetPosition(ground(at + Vec2(c.walks / 24, 0)));
        }
        StepFrames(1, kFrame);
        if (spoke < 0 || frame - spoke < kSettle) continue;
        std::vector<Rect> papers;
        for (SceneObject* bubble : UIHudText::Instance()->root_Bubble->ChildList()) {
          if (bubble->ActiveSelf()) papers.push_back(OnScreen(bubble->GetComponent<UText>()->imgObj->Object()));
        }
        ASSERT_EQ(papers.size(), 1u) << "frame " << frame;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          const UIFloatNumber& number = *numbers[i];
          if (!number.InSight() || !Posed(number) || number.floatText->GetColor().a <= 0) continue;
          ++seen;
          const Rect letters = LettersOnScreen(number);
          // Right against the rim reads as on it.
          const Rect near{letters.min - Vec2(2), letters.max + Vec2(2)};
          if (!Meet(near, papers.front())) continue;
          ++touched;
          ADD_FAILURE() << "number " << i << ", frame " << frame << ": letters from " << letters.min.x << ", "
                        << letters.min.y << " to " << letters.max.x << ", " << letters.max.y << ", paper from "
                        << papers.front().min.x << ", " << papers.front().min.y << " to " << papers.front().max.x
                        << ", " << papers.front().max.y;
          if (touched > 3) break;
        }
        if (touched > 3) break;
      }
      EXPECT_GT(seen, 60);
      Module_Bubble::Instance()->ClearAll();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BubbleAmongNumbersTest,
                         testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720), glm::ivec2(1080, 2400)));

}  // namespace
}  // namespace tavu

/*
 * Runs the character test scene's interface. Starting publishes the component, fits the canvas to
 * the screen, opens a page and fills the pools; after that each frame passes on the damage rate
 * and draws the page's window and the two buttons. The pages are singletons that outlive the
 * scene, so this class merely points at the current one and has to stop their series when it is
 * destroyed.
 */
#include "tools/testscenes/test_chara.h"

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "engine/platform/screen.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "shell/game_debug.h"
#include "shell/scene_pool.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_main_panel.h"
#include "ui/features/battle/hud/battle_hud_manager.h"

namespace tavu {
namespace {

constexpr std::pair<std::string_view, int> kPools[] = {{"HealthBarMulti", 1}, {"FloatText", 10}, {"SkillSingBar", 2}};
constexpr float kScrollTop = 20;
constexpr float kScrollWidth = 450;

Handle<testChara>& Current() {
  static Handle<testChara> instance;
  return instance;
}

}  // namespace

TAVU_REFLECT(testChara, GuiComponent, damageRate, randomDamage, windowHeight, skillWidth, skillPosY, skillPosX,
             skillLineH, windowRect, virtualWidth, virtualHeight, UseUAI, FightPet, PetAI);

Handle<testChara> testChara::Instance() { return Current(); }

// Asking for the current page again does nothing, so its Init doesn't run a second time.
void testChara::SetCurrentPanel(TestModePanel& panel) {
  if (testPanel_ == &panel) return;
  testPanel_ = &panel;
  panel.Init();
}

void testChara::InitNormalPage() {
  // A page chosen before the scene started is kept.
  if (testPanel_) return;
  testPanel_ = &testMainPanel::Instance();
  testPanel_->Init();
}

void testChara::OnStarted() {
  Current() = this;
  const Vec2 size = screen::Size();
  // Each axis has its own factor: a 960 × 1200 screen gives 2 and 1.5 on the default canvas. A
  // later change of screen size isn't followed.
  guiScale_ = {size.x / virtualWidth, size.y / virtualHeight};
  InitNormalPage();
  BattleHUDManager::Instance().Init();
  // The two flags have opposite senses, and this one is read just once, at the start.
  GameDebug::DisableRandomDamage = !randomDamage;
  for (const auto& [name, count] : kPools) ScenePool::Preload(name, count);
}

void testChara::OnDestroyed() {
  // A series doesn't outlive its scene: its job, its listener and its speed end with it.
  testBattlePanel::Instance().StopSeries();
  testMassBattlePanel::Instance().StopSeries();
  GuiComponent::OnDestroyed();
}

// Copied in every frame, so a rate changed while the scene runs takes effect.
void testChara::Update() { SkillCalculator::Instance().DamageRate = damageRate; }

void testChara::OnGUI() {
  immediate::SetScale(guiScale_);
  // Its title shows as "Console"; the rest tells it apart from the developer console.
  if (immediate::BeginMovableWindow("Console###CharacterTest", windowRect)) DrawWindow();
  immediate::EndWindow();
  // The width serves as the height too. By default button 1 covers x 400 to 460 and y 600 to 660,
  // and button 2 lies 80 lower, at y 680 to 740.
  const Rect first{{skillPosX, skillPosY}, {skillPosX + skillWidth, skillPosY + skillWidth}};
  if (immediate::OverlayButton("1", first)) Attack();
  const Vec2 down{0, skillLineH};
  if (immediate::OverlayButton("2", {first.min + down, first.max + down})) CastSkill(false);
  immediate::SetScale({1, 1});
}

void testChara::DrawWindow() {
  if (!testPanel_) return;
  immediate::BeginScroll("Page", {{0, kScrollTop}, {kScrollWidth, kScrollTop + windowHeight}}, testPanel_->Height());
  testPanel_->UpdateWindow();
  immediate::EndScroll();
}

void testChara::Attack() {
  if (player) player->Attack();
}

void testChara::CastSkill(bool checkCondition) {
  const Ref<Player>& local = ActorManager::Instance().player();
  // Stored before the test for a skill, so button 1 has a player to attack with even if button 2
  // had nothing to cast.
  player = local.Get();
  if (!local || !currentSkill) return;
  const Ref<Skill> copy = currentSkill->Clone();
  if (!copy) return;
  Ref<Character> target = copy->GetAITarget();
  if (!target) target = ActorManager::Instance().GetClosestTarget(*local, copy);
  if (!checkCondition || copy->CheckConditions()) {
    copy->Cast(local, target);
  } else {
    // A copy that isn't cast has to be recycled here; currentSkill itself stays untouched for the
    // next press.
    copy->Recycle();
  }
}

}  // namespace tavu

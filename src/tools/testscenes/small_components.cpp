/*
 * Sets up test players, searches paths, logs stat values and draws debug buttons for test scenes.
 * testAI searches anew every frame, while AITest and PlayerTest do their work once at the start
 * and hand their player to the shared ActorManager. testLayer and testFloatNumber are drawn by the
 * pass for GuiComponent. In the set-ups the order of calls matters: alignment, position and base
 * values are set before a body is activated or a vital filled.
 */
#include "tools/testscenes/small_components.h"

#include "data/conditions/stat_types.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/uai_manager.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"

namespace tavu {
namespace {

constexpr int kDuelMonster = 1005;
constexpr Vec3 kMonsterPlace{10, 0, -10};
constexpr int kUtilityAI = 1;
constexpr float kTestHealth = 500;

// Screen pixels.
constexpr Rect kDamageButton{{100, 100}, {300, 300}};
constexpr Rect kFirstLayerButton{{340, 100}, {540, 160}};
constexpr Vec2 kLayerButtonStep{0, 70};

/// On the mesh within 2 units, else within 50, else where it is.
Vec3 OnMesh(Vec3 point) {
  if (const std::optional<Vec3> near = Navigation::NearestPoint(point, 2)) return *near;
  return Navigation::NearestPoint(point, 50).value_or(point);
}

}  // namespace

TAVU_REFLECT(testAI, Component, target, testPt);
TAVU_REFLECT(AITest, Component, charaId);
TAVU_REFLECT(PlayerTest, Component, testLevel);
TAVU_REFLECT(StatTest, Component);
TAVU_REFLECT(testLayer, GuiComponent);
TAVU_REFLECT(testFloatNumber, GuiComponent);
TAVU_REFLECT(testInventory, Component);

void testAI::OnStarted() {
  path.clear();
  agent = GetComponent<AINaviationAgent>();
  if (agent) agent->Init();
}

void testAI::Update() {
  // Moving the agent to a spot picked with the secondary pointer button is left out: touches have no such button.
  if (!target) return;
  // Both ends are moved onto the mesh first, because a path runs between points of the mesh; a
  // point with no mesh within 50 units is passed on unchanged.
  const Vec3 start = OnMesh(GetTransform().Position());
  const Vec3 end = OnMesh(target->GetTransform().Position());
  Navigation::FindPath(start, end, path);
  waypoints = path;
}

void AITest::OnStarted() {
  ActorManager& actors = ActorManager::Instance();
  const Handle<Actor> actor = actors.CreatePlayer(charaId);
  if (!actor) return;
  const Ref<Player> made = actor->Chara().As<Player>();
  // An actor whose character isn't a Player ends the set-up here, though the actor has been
  // created.
  if (!made) return;
  player = made.Get();
  made->SetActorAlignment(Alignment::Player);
  actors.SetPlayer(made);
  CameraManager::Instance().Target = &actor->Object();
  actor->ActiveModel(true);
  // A body that was only made stands outside the fight until it is active.
  made->Active();
  actor->UAI()->AddAI(kUtilityAI);
  actor->UAI()->RunAI(true);

  const Handle<Actor> monster = actors.CreateMonster(kDuelMonster, false, Alignment::Monster);
  // Without the monster the player stays in the scene with its AI already running.
  if (!monster) return;
  // Placed before its model is switched on, so it doesn't show elsewhere first.
  monster->Chara()->SetPosition(kMonsterPlace);
  monster->ActiveModel(true);
  actors.AddMonster(monster->Chara());
}

void PlayerTest::OnStarted() {
  testLevel = 1;
  // With no Actor on the object, a player set earlier is kept; with one it is replaced, by null if
  // the character isn't a Player.
  if (const Handle<Actor> actor = GetComponent<Actor>()) {
    const Ref<Player> own = actor->Chara().As<Player>();
    player = own ? own.Get() : nullptr;
  }
  if (!player) return;
  Player& chara = *player;
  chara.SetActorAlignment(Alignment::Player);
  chara.SetAI("AI_MonsterNormal");
  chara.Stats().SetCharacterLevel(testLevel);
  ActorManager::Instance().SetPlayer(RefTo(&chara));
  if (const Ref<ActorVital> health = chara.Stats().GetVital(ActorStatType::Health)) {
    health->SetStatBaseValue(kTestHealth);
    health->UpdateLinkers();
    // Filled last, once the base value and the linkers have settled the maximum, so that health
    // starts full.
    health->SetToMax();
  }
  if (const Ref<ActorAttribute> speed = chara.Stats().GetStat(ActorStatType::AttackSpeed)) {
    // The linkers go first, so that nothing linked adds to the base value of 1.
    speed->ClearLinkers();
    speed->SetStatBaseValue(1);
  }
}

void StatTest::DisplayStatValues(const ActorStatsCollection& stats) {
  for (const ActorStatType type : EnumValues<ActorStatType>()) {
    const Ref<ActorAttribute>& stat = stats.GetStat(type);
    if (!stat) continue;
    const Ref<ActorVital> vital = stat.As<ActorVital>();
    // A vital is logged with its current value, which can be below its maximum; another stat with
    // its computed value.
    LogInfo("Stat {}'s value is {}", EnumName(type), ToText(vital ? vital->CurrentValue() : stat->StatValue()));
  }
}

void testLayer::OnGUI() {
  const std::pair<const char*, void (testLayer::*)()> buttons[] = {{"Gift", &testLayer::openGiftLayer},
                                                                   {"Setting", &testLayer::openSettingLayer},
                                                                   {"Mail", &testLayer::openMailLayer},
                                                                   {"Share", &testLayer::openShareLayer}};
  Rect area = kFirstLayerButton;
  for (const auto& [label, open] : buttons) {
    if (immediate::OverlayButton(label, area)) (this->*open)();
    // Steps of 70 with buttons 60 high leave gaps of 10: the tops are at y 100, 170, 240 and 310.
    area = {area.min + kLayerButtonStep, area.max + kLayerButtonStep};
  }
}

void testFloatNumber::OnGUI() { immediate::OverlayButton("Damage physical 1000", kDamageButton); }

}  // namespace tavu

/*
 * Sets up the battleground's two teams from the setup, lets a touch move their spawn points and
 * draws their numbers. Starting takes spawners from the pool and gives them ids that run on over
 * both teams; dragging turns such an id back into an index in the setup's position lists. The
 * labels are drawn from those lists, not from the spawners, so they follow a drag because it
 * writes the new place back.
 */
#include "tools/testscenes/test_level.h"

#include <fmt/format.h>

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "game/modes/stages/spawners.h"
#include "shell/game_debug.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kDragReach = 1000;
constexpr float kLabelFont = 16;
constexpr Vec2 kLabelSize{200, 30};
constexpr Color kGreen{0, 1, 0, 1};

Handle<testLevel>& Started() {
  static Handle<testLevel> level;
  return level;
}

Handle<Camera> GameCamera() {
  const Handle<CameraCharacter> main = CameraManager::Instance().MainCamera();
  return main ? main->mainCamera : nullptr;
}

}  // namespace

TAVU_REFLECT(testLevelSetup, void, Team1SpawnerTemplate, Team2SpawnerTemplate, Team1Positions, Team2Positions);
TAVU_REFLECT(testLevel, GuiComponent, Spawners, Team2Spawners, Setup, ShowSpawnerInfo);

Handle<testLevel> testLevel::Instance() {
  // A level found by the search is stored too, so later calls don't search again while it exists.
  if (!Started()) Started() = World::FindComponent<testLevel>();
  return Started();
}

void testLevel::OnStarted() {
  Started() = this;
  collisionLayer_ = Layers::Mask(Layers::Find("Collision"));
  if (!Setup.IsSet()) return;
  Team1Spawners.clear();
  const int count1 = static_cast<int>(Setup.Team1Positions.size());
  Place(Setup.Team1SpawnerTemplate, Setup.Team1Positions, 1, Team1Spawners);
  // With 3 positions in team 1 its ids are 1 to 3, and team 2 starts at 4.
  Place(Setup.Team2SpawnerTemplate, Setup.Team2Positions, count1 + 1, Team2Spawners);
}

void testLevel::Place(const std::string& templateName, const std::vector<Vec3>& positions, int firstId,
                      std::vector<Handle<MonsterSpawner>>& into) {
  for (size_t i = 0; i < positions.size(); ++i) {
    const Handle<SceneObject> object = ScenePool::GetPooledObject(templateName, 1);
    if (!object) continue;
    object->GetTransform().SetPosition(positions[i]);
    if (Spawners) object->SetParent(Spawners);
    const Handle<MonsterSpawner> spawner = object->GetComponent<MonsterSpawner>();
    if (!spawner) continue;
    // The id comes from the position's index, not from how many spawners were placed. A position
    // that got no spawner leaves a gap, and the later ids still lead to their own positions.
    spawner->Id = firstId + static_cast<int>(i);
    into.push_back(spawner);
  }
}

void testLevel::ShowSpawners(bool flag) {
  if (Spawners) Spawners->SetActive(flag);
}

void testLevel::UpdateSpawnPositionInput() {
  const Handle<Camera> camera = GameCamera();
  const std::vector<Touch>& touches = input::Touches();
  if (!camera) return;
  if (!pickedSpawner_) {
    if (touches.empty()) return;
    const Touch& touch = touches.front();
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(touch.position));
    // A hit on something that is no spawner leaves the pick empty, and the next frame tries again,
    // so a moving finger can slide onto one. Dragging begins in the frame after the pick.
    if (hit && hit->collider) pickedSpawner_ = hit->collider->GetComponent<MonsterSpawner>();
    return;
  }
  // Unlike the picking ray, this one is limited to the Collision layer and to kDragReach.
  const std::optional<RaycastHit> ground =
      Physics::Raycast(camera->ScreenPointToRay(input::PointerPosition()), kDragReach, collisionLayer_);
  if (ground) {
    pickedSpawner_->GetTransform().SetPosition(ground->point);
    const int count1 = static_cast<int>(Setup.Team1Positions.size());
    const int index = pickedSpawner_->Id - 1;
    // With 3 positions in team 1, id 5 has index 4 and writes entry 1 of team 2. An id below 1 or
    // past both teams moves the spawner but leaves the setup alone.
    if (index < count1) {
      if (index >= 0) Setup.Team1Positions[index] = ground->point;
    } else if (index - count1 < static_cast<int>(Setup.Team2Positions.size())) {
      Setup.Team2Positions[index - count1] = ground->point;
    }
  }
  // Tested last, so the frame in which the touch is gone still moves the point once more before
  // letting go.
  if (touches.empty()) pickedSpawner_ = nullptr;
}

void testLevel::OnGUI() {
  const Vec2 screenSize = screen::Size();
  immediate::SetScale(GameDebug::OverlayScale());
  const Handle<Camera> camera = GameCamera();
  if (!ShowSpawnerInfo || !Setup.IsSet() || !camera) return;
  const auto label = [&](const std::vector<Vec3>& positions) {
    for (size_t i = 0; i < positions.size(); ++i) {
      // The vertical axis is turned over, as screen points count from the bottom and the canvas
      // from the top. With a canvas height of 800 on a screen of 1600, a point at 400 is drawn at
      // 800 - 200 = 600.
      const Vec3 point = camera->WorldToScreenPoint(positions[i]);
      const Vec2 at{point.x * GameDebug::virtualWidth / screenSize.x,
                    GameDebug::virtualHeight - point.y * GameDebug::virtualHeight / screenSize.y};
      immediate::OverlayLabel(fmt::format("{}", i + 1), {at, at + kLabelSize}, kGreen, kLabelFont);
    }
  };
  label(Setup.Team1Positions);
  label(Setup.Team2Positions);
}

}  // namespace tavu

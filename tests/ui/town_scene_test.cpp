#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/features/lobby/main_town.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr float kCell = 2;  // interface units a side of the grid that tells what is drawn in front
constexpr float kMostHidden = 0.03f;
// A building's sign stands on its point, and a locked one's condition hangs under it (UI_Item_MajorMainTitle); the
// row of buttons at the town's foot reaches so high (UI_MajorMain).
constexpr Vec2 kSign{160, 52}, kCondition{220, 42};
constexpr float kButtonsTop = 148 + 106;

struct Triangle {
  std::array<Vec3, 3> corners;
};

struct Shape {
  const char* name;
  int width, height;
};

/// Every triangle under an object, in the world.
std::vector<Triangle> TrianglesOf(const SceneObject& root) {
  std::vector<Triangle> triangles;
  for (const Handle<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
    if (!renderer->mesh) continue;
    const Mat4& toWorld = renderer->Object().GetTransform().LocalToWorld();
    const Mesh& mesh = *renderer->mesh;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Triangle triangle;
      for (int k = 0; k < 3; ++k) {
        triangle.corners[k] = Vec3(toWorld * Vec4(mesh.vertices[mesh.indices[i + k]].position, 1));
      }
      triangles.push_back(triangle);
    }
  }
  return triangles;
}

/// How far along the ray it meets the nearest of the triangles.
std::optional<float> Hit(const Ray& ray, const std::vector<Triangle>& triangles) {
  std::optional<float> nearest;
  for (const Triangle& t : triangles) {
    const Vec3 edge1 = t.corners[1] - t.corners[0], edge2 = t.corners[2] - t.corners[0];
    const Vec3 p = glm::cross(ray.direction, edge2);
    const float det = glm::dot(edge1, p);
    if (std::abs(det) < 1e-7f) continue;
    const Vec3 s = ray.origin - t.corners[0];
    const float u = glm::dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 q = glm::cross(s, edge1);
    const float v = glm::dot(ray.direction, q) / det;
    if (v < 0 || u + v > 1) continue;
    const float along = glm::dot(edge2, q) / det;
    if (along > 0 && (!nearest || along < *nearest)) nearest = along;
  }
  return nearest;
}

/// The cells of the screen that a house covers, with its distance there.
using Cells = std::map<std::pair<int, int>, float>;

/// In interface units from the bottom left, with the distance along the view.
Vec3 OnScreen(const UIMainTown& town, Vec3 world) {
  return {town.GetPopTxtPos(world), town.cam->WorldToScreenPoint(world).z};
}

Cells Draw(const UIMainTown& town, const std::vector<Triangle>& triangles) {
  Cells cells;
  for (const Triangle& t : triangles) {
    std::array<Vec3, 3> s;
    for (int k = 0; k < 3; ++k) s[k] = OnScreen(town, t.corners[k]) / Vec3(kCell, kCell, 1);
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < 1e-6f) continue;
    const int left = static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x})));
    const int right = static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x})));
    const int bottom = static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y})));
    const int top = static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y})));
    for (int x = left; x <= right; ++x) {
      for (int y = bottom; y <= top; ++y) {
        const Vec2 c(x + 0.5f, y + 0.5f);
        const float w0 = ((s[1].x - c.x) * (s[2].y - c.y) - (s[2].x - c.x) * (s[1].y - c.y)) / area;
        const float w1 = ((s[2].x - c.x) * (s[0].y - c.y) - (s[0].x - c.x) * (s[2].y - c.y)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float depth = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        const auto [at, added] = cells.try_emplace({x, y}, depth);
        if (!added) at->second = std::min(at->second, depth);
      }
    }
  }
  return cells;
}

// In the town, whose camera rests, on each shape of screen in turn.
class TownScene : public ::testing::Test {
 protected:
  TownScene() {
    StartUi();
    game_.Arrange([](server::Player me) { me.SetLevel(60); });
    UIScene_Lobby::Instance().OnEnter();
    StepFrames(2);
  }
  ~TownScene() override { UIScene_Lobby::Instance().OnExit(); }

  static void Take(const Shape& shape) {
    screen::SetDeviceSize(shape.width, shape.height);
    StepFrames(2);
  }

  EnteredPlayer game_;
};

const Shape kShapes[] = {{"portrait", 720, 1280},
                         {"landscape", 1600, 900},
                         {"tall", 1080, 2400},
                         {"wide", 2400, 1080},
                         {"tablet", 1536, 2048}};

// Land lies under every point of the view, nearer than the camera draws: no shape sees the ground end against the sky,
// nor a band of bare sky over the woods.
TEST_F(TownScene, LandFillsTheViewInEveryShape) {
  const Handle<UIMainTown> town = UIMainTown::Instance();
  ASSERT_TRUE(town);
  const Handle<SceneObject> land = town->view->FindChild("Land");
  ASSERT_TRUE(land);
  const std::vector<Triangle> ground = TrianglesOf(*land);
  for (const Shape& shape : kShapes) {
    Take(shape);
    const Camera& camera = *town->cam;
    const Rect area = camera.PixelRect();
    for (int i = 0; i <= 8; ++i) {
      for (const float height : {area.max.y - 1, area.Center().y, area.min.y + 1}) {
        const Vec2 point(area.min.x + 1 + (area.Width() - 2) * i / 8.0f, height);
        const std::optional<float> along = Hit(camera.ScreenPointToRay(point), ground);
        EXPECT_TRUE(along && *along < camera.far_clip) << shape.name << ": sky at " << point.x << ", " << point.y;
      }
    }
  }
}

// Each building stands whole: no other building, nor another's sign, lies over more than a sliver of it, the signs
// and the conditions of locked ones keep apart, and every building stands above the row of buttons at the town's foot.
TEST_F(TownScene, EveryHouseStandsWholeInEveryShape) {
  const Handle<UIMainTown> town = UIMainTown::Instance();
  ASSERT_TRUE(town);
  for (const Shape& shape : kShapes) {
    Take(shape);
    std::map<std::string, Cells> houses;
    std::map<std::string, Rect> signs, conditions;
    for (const MainTownMenu& menu : town->menuInfoPointList) {
      const std::string name(EnumName(menu.typ));
      const Handle<SceneObject> house = town->view->FindChild("House_" + name);
      ASSERT_TRUE(house) << name;
      houses[name] = Draw(*town, TrianglesOf(*house));
      const Vec2 foot(town->GetPopTxtPos(menu.infoPoint->GetTransform().Position()));
      signs[name] = {foot - Vec2(kSign.x / 2, 0), foot + Vec2(kSign.x / 2, kSign.y)};
      conditions[name] = {foot - Vec2(kCondition.x / 2, kCondition.y), foot + Vec2(kCondition.x / 2, 0)};
    }
    for (const auto& [name, cells] : houses) {
      int hidden = 0;
      float lowest = 1e9f;
      for (const auto& [cell, depth] : cells) {
        const Vec2 middle((cell.first + 0.5f) * kCell, (cell.second + 0.5f) * kCell);
        lowest = std::min(lowest, middle.y);
        bool behind = false;
        for (const auto& [other, theirs] : houses) {
          const auto found = theirs.find(cell);
          behind = behind || (other != name && found != theirs.end() && found->second < depth);
        }
        for (const auto& [other, frame] : signs) behind = behind || (other != name && frame.Contains(middle));
        hidden += behind;
      }
      EXPECT_LE(hidden, kMostHidden * static_cast<float>(cells.size())) << shape.name << ": " << name << " is hidden";
      EXPECT_GT(lowest, kButtonsTop) << shape.name << ": " << name << " stands behind the buttons";
    }
    for (auto a = signs.begin(); a != signs.end(); ++a) {
      for (auto b = std::next(a); b != signs.end(); ++b) {
        const Rect& theirs = b->second;
        for (const Rect& mine : {a->second, conditions[a->first]}) {
          for (const Rect& other : {theirs, conditions[b->first]}) {
            EXPECT_TRUE(mine.Intersection(other).IsEmpty()) << shape.name << ": " << a->first << ", " << b->first;
          }
        }
      }
    }
  }
}

// Held to the west, the town keeps Research in view at the right while Sky Tower moves on towards it: their condition
// lines keep a clear gap, the signs their order, each within its room, and a sign in another band stays put.
TEST(TownSigns, KeepApartAcrossTheirBand) {
  using Span = UIMainTown::SignSpan;
  struct Case {
    const char* name;
    std::vector<Span> signs;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {"apart already", {{143, 108, 483, 545, 120, 600}, {386, 105, 483, 545, 117, 603}}, {143, 386}},
      {"kept at the right edge",
       {{143, 108, 483, 545, 120, 600}, {386, 105, 483, 545, 117, 603}, {604, 99, 483, 545, 116, 604}},
       {139, 376, 604}},
      {"kept at the left edge", {{116, 99, 483, 545, 116, 604}, {330, 105, 483, 545, 117, 603}}, {116, 344}},
      {"another band",
       {{386, 105, 483, 545, 117, 603}, {604, 99, 483, 545, 116, 604}, {500, 90, 340, 400, 116, 604}},
       {376, 604, 500}},
      {"one free to leave", {{604, 80, 483, 545, 116, 604}, {604, 80, 483, 545, 116, 700}}, {516, 700}},
  };
  for (const Case& c : cases) {
    std::vector<Span> signs = c.signs;
    UIMainTown::KeepApart(signs);
    for (std::size_t i = 0; i < signs.size(); ++i) EXPECT_FLOAT_EQ(signs[i].x, c.xs[i]) << c.name << " " << i;
  }
}

}  // namespace
}  // namespace tavu

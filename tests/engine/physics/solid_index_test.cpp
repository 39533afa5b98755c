#include "engine/physics/solid_index.h"

#include <gmock/gmock.h>

#include <random>
#include <tuple>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_set.h"
#include "engine/scene/scene_object.h"

namespace tavu {
namespace {

/// What a walker reads of a collider: its shape, that shape's half height and whether it is on or under the walker.
using Read = std::tuple<const Collider*, Shape, float, bool>;

/// What a scan over every collider keeps: those whose centre, seen from above, lies within the reach and their own
/// flat radius, in the order of enabling.
std::vector<Read> Scanned(Vec3 point, float reach, const SceneObject& walker) {
  std::vector<Read> kept;
  for (const Handle<Collider>& each : ComponentSet<Collider>::All()) {
    const Shape& shape = each->CachedWorldShape();
    if (!(Length(Flattened(shape.center - point)) > reach + shape.FlatRadius())) {
      kept.emplace_back(each.Get(), shape, shape.HalfHeight(), each->Object().IsChildOf(walker));
    }
  }
  return kept;
}

std::vector<Read> Indexed(Vec3 point, float reach, const SceneObject& walker) {
  std::vector<Read> found;
  const std::uint32_t depth = SolidIndex::Depth(walker);
  for (const SolidIndex::Nearby* each : SolidIndex::Instance().Near(point, reach)) {
    found.emplace_back(each->collider, each->shape, each->half_height, each->IsChildOf(walker, depth));
  }
  return found;
}

TEST(SolidIndex, FindsWhatAScanOfEveryColliderFindsInItsOrderThroughMovesResizesJoinsAndLeaves) {
  RegisterEngine();
  std::mt19937 random(11);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };

  const auto floor = SceneObject::Create("Floor");
  floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
  std::vector<Handle<SceneObject>> bodies;
  const auto add = [&] {
    const auto body = SceneObject::Create("Body");
    body->GetTransform().SetPosition({uniform(-20, 20), 0, uniform(-20, 20)});
    switch (pick(4)) {
      case 0:
        body->AddComponent<SphereCollider>()->SetRadius(uniform(0.1f, 1.5f));
        break;
      case 1:
        body->AddComponent<BoxCollider>()->SetSize({uniform(0.2f, 3), 1, uniform(0.2f, 3)});
        break;
      case 2: {
        // A weapon's volume on a child, which moves with its body.
        body->AddComponent<CharacterController>();
        const auto hand = SceneObject::Create("Hand", body);
        hand->GetTransform().SetLocalPosition({0.6f, 1, 0});
        hand->AddComponent<SphereCollider>()->is_trigger = true;
        break;
      }
      default:
        body->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    }
    bodies.push_back(body);
  };
  for (int i = 0; i < 60; ++i) add();

  for (int step = 0; step < 600; ++step) {
    SceneObject& body = *bodies[pick(bodies.size())];
    const Handle<Collider> collider = body.GetComponent<Collider>();
    switch (pick(10)) {
      case 0:
        body.GetTransform().Translate({uniform(-3, 3), 0, uniform(-3, 3)});
        break;
      case 1:
        body.GetTransform().SetPosition({uniform(-40, 40), 0, uniform(-40, 40)});
        break;
      case 2:
        body.GetTransform().SetLocalScale(Vec3(uniform(0.5f, 3)));
        break;
      case 3:
        if (const auto controller = body.GetComponent<CharacterController>()) {
          controller->SetRadius(uniform(0.2f, 2.5f));
          controller->SetHeight(uniform(0.5f, 4));
        } else if (const auto sphere = body.GetComponent<SphereCollider>()) {
          sphere->SetRadius(uniform(0.1f, 2.5f));
        } else if (const auto box = body.GetComponent<BoxCollider>()) {
          box->SetSize({uniform(0.2f, 5), 1, uniform(0.2f, 5)});
        }
        break;
      case 4:
        collider->SetCenter({uniform(-2, 2), 0, uniform(-2, 2)});
        break;
      case 5:
        body.SetActive(!body.ActiveSelf());
        break;
      case 6:
        collider->SetEnabled(!collider->Enabled());
        break;
      case 7: {
        // Put under another body, keeping its place in the world, or taken back out.
        const Handle<SceneObject> other = bodies[pick(bodies.size())];
        if (body.Parent()) {
          body.SetParent({});
        } else if (!other->IsChildOf(body)) {
          body.SetParent(other);
        }
        break;
      }
      case 8:
        // Turned, even off the upright, as a falling body is: seen from above it then reaches farther.
        body.GetTransform().SetLocalEulerAngles({uniform(-90, 90), uniform(0, 360), 0});
        break;
      default:
        if (bodies.size() > 20) {
          const std::size_t gone = pick(bodies.size());
          bodies[gone]->DestroyNow();
          bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        add();
    }
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& each) { return !each; }), bodies.end());
    for (int query = 0; query < 4; ++query) {
      const Vec3 point{uniform(-30, 30), uniform(-1, 1), uniform(-30, 30)};
      const float reach = uniform(0, 4);
      const SceneObject& walker = *bodies[pick(bodies.size())];
      ASSERT_EQ(Indexed(point, reach, walker), Scanned(point, reach, walker)) << "step " << step;
    }
  }
  // Far off and past any square.
  EXPECT_EQ(Indexed({1e12f, 0, 0}, 1, *floor), Scanned({1e12f, 0, 0}, 1, *floor));
  EXPECT_EQ(Indexed({0, 0, 0}, 1e10f, *bodies[0]), Scanned({0, 0, 0}, 1e10f, *bodies[0]));
}

}  // namespace
}  // namespace tavu

/*
 * Walks a component along a list of path corners: Update plans a leg while the list is empty, and
 * otherwise turns and steps towards the front corner.
 */
#include "tools/showcase/showcase.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation.h"

namespace tavu {
namespace {

constexpr float kTurnDegreesPerSecond = 540;

/// Runs to its destination and back for ever, along the navigation mesh.
class ShowcaseWalker : public Component {
  TAVU_REFLECTED(ShowcaseWalker);

  Vec3 destination;
  float speed = 2.5f;

 private:
  void PlanNextLeg() {
    const Vec3 here = GetTransform().Position();
    // The exchange hands over the old destination and stores the present position in its place, so
    // the following leg leads back here.
    if (Navigation::FindPath(here, std::exchange(destination, here), corners_)) return;
    LogError("{} has no way to its destination", Object().Path());
    SetEnabled(false);
  }

  void Update() override {
    if (corners_.empty()) return PlanNextLeg();
    Transform& transform = GetTransform();
    const Vec3 corner = corners_.front();
    const Quat heading = LookRotation(corner - transform.Position());
    transform.SetRotation(RotateTowards(transform.Rotation(), heading, kTurnDegreesPerSecond * Time::Delta()));
    transform.SetPosition(MoveTowards(transform.Position(), corner, speed * Time::Delta()));
    // Relies on MoveTowards landing exactly on the corner; without an exact match the walker would
    // never take the next one.
    if (transform.Position() == corner) corners_.erase(corners_.begin());
  }

  std::vector<Vec3> corners_;
};

TAVU_REFLECT(ShowcaseWalker, Component, destination, speed);

}  // namespace

void RegisterShowcase() { RegisterTypes<ShowcaseWalker>(); }

}  // namespace tavu

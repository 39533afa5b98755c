#pragma once

#include <map>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/reflected.h"

namespace tavu {

class SceneObject;

TAVU_ENUM(HelpPointType, None, Top, Bottom, Weapon, Bone, Center, Max);

/// A place on a model where effects and projectiles start. `Point` may be empty.
struct HelpPoint {
  Handle<SceneObject> Point;
  HelpPointType PointType = HelpPointType::None;
};

class HelpPointCollection {
  TAVU_REFLECTED_STRUCT(HelpPointCollection);

  /// Takes the model's joints of the usual names (docs/art.md), unless points were authored.
  void FindUsualPoints(SceneObject& model);

  /// Makes an empty one if there is none.
  HelpPoint& GetHelpPoint(HelpPointType type);
  void AddHelpPoint(HelpPointType type, Handle<SceneObject> point) { GetHelpPoint(type).Point = point; }
  void AddHelpPoint(const HelpPoint& point) { HelpPoints()[point.PointType] = point; }
  void RemoveHelpPoint(HelpPointType type) { HelpPoints().erase(type); }
  std::map<HelpPointType, HelpPoint>& HelpPoints();

 private:
  std::vector<Handle<SceneObject>> points_;  // As authored, from `Top` to `Center`.
  std::map<HelpPointType, HelpPoint> helpPoints_;
  bool built_ = false;
};

}  // namespace tavu

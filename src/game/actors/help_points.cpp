/*
 * Builds the map of help points once, on first use, from the ordered list of joints.
 * FindUsualPoints must fill that list before then, as joints found later don't reach the map.
 */
#include "game/actors/help_points.h"

#include <array>

#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"

namespace tavu {
namespace {

/// From `Top` to `Center`.
constexpr std::array kUsualNames = {"Point_Top", "Point_Bottom", "Weapon_R", "Bip001 Spine", "Point_Center"};

}  // namespace

TAVU_REFLECT(HelpPointCollection, void, points_);

void HelpPointCollection::FindUsualPoints(SceneObject& model) {
  if (!points_.empty()) return;
  for (const char* name : kUsualNames) points_.push_back(model.FindInTree(name));
}

std::map<HelpPointType, HelpPoint>& HelpPointCollection::HelpPoints() {
  // The flag is set before the loop because AddHelpPoint comes back here through GetHelpPoint and
  // would otherwise recurse without end.
  if (std::exchange(built_, true)) return helpPoints_;
  if (points_.empty()) points_.resize(kUsualNames.size());
  // The + 1 skips `None`: index 0 becomes `Top` and index 4 `Center`.
  for (std::size_t i = 0; i < points_.size(); ++i) AddHelpPoint(static_cast<HelpPointType>(i + 1), points_[i]);
  return helpPoints_;
}

HelpPoint& HelpPointCollection::GetHelpPoint(HelpPointType type) {
  return HelpPoints().try_emplace(type, HelpPoint{{}, type}).first->second;
}

}  // namespace tavu

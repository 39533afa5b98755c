#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/adventure_rules.h"
#include "data/conditions/message_ids.h"
#include "engine/core/math.h"

namespace tavu {

class SceneObject;
struct pet_adventure_setting;
namespace gui {
class RectTransform;
class Text;
}  // namespace gui

/// What the treasure-hunt panels share: the keys they leave each other in `TD` and the texts they write alike.
namespace HuntPanels {

/// The mission the detail shows, in `TD::obj`.
inline constexpr std::string_view kMission = "PetAdventureMission_InHuntingMain";
/// The detail's team, in `TD::obj` as one shared `PetTeam` that the pet selection edits in place.
inline constexpr std::string_view kTeam = "UsedPetId_InHuntDetail";
/// The mission whose pets the selection offers, in `TD::val`.
inline constexpr std::string_view kMissionId = "PetAdventureId_InPetMain";
/// The team's active seek skills by pet, in `TD::obj`, for the used-skill dialog.
inline constexpr std::string_view kActiveSkills = "PetAdventureActiveSkill_InHuntingMain";
/// The awards of the mission being collected, in `TD::obj`, for the award pop-up.
inline constexpr std::string_view kAwardList = "PetAdwentureAwardLst";

/// Pet ids in the order they joined: the first three are team places 1 to 3.
using PetTeam = std::vector<int>;
/// The pet ids of places 1 to 3, 0 for an empty one.
std::array<int, 3> Places(const PetTeam& team);

const pet_adventure_setting& Setting();
/// How many missions may run at once: the setting and the VIP level's extra.
int RunningLimit();
/// The stage's demands on its pets, after the "Needs:" lead; empty for none.
std::string RareConditionText(const std::string& rareCondition);
/// The experience tech's bonus in percent; empty without the tech or its level's row.
std::optional<float> TechExpPercent();
/// `exp`, then the bonus in brackets when `shown`.
std::string ExpText(int exp, int bonus, bool shown);
/// The value under `key`; null without one.
template <class V>
const V* Find(const AdventureRules::Keyed<V>& map, int key) {
  for (const auto& [at, value] : map) {
    if (at == key) return &value;
  }
  return nullptr;
}

// A held tip is placed from what it keeps clear of, measured as drawn, so that it stays clear whatever a language's
// words take. Rectangles are in the tip's parent's own space, y up.

/// The object's rectangle.
Rect BoxIn(const SceneObject& object, const gui::RectTransform& space);
/// Where the text's letters stand, however wide its box.
Rect LettersIn(const gui::Text& text, const gui::RectTransform& space);
/// The anchored position of a tip pinned by its top-left corner to its parent's, that puts that corner at `corner`.
Vec2 TopLeftPlace(Vec2 corner, const gui::RectTransform& space);

/// The floating tip of a refusal.
void Tip(MessageId message, int width = 640);

}  // namespace HuntPanels
}  // namespace tavu

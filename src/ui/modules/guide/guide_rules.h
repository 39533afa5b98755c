#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "ui/framework/panel_catalogue.h"

namespace tavu {

class SceneObject;
struct guide_config;

/// What the guide and the panels agree on.
namespace UIFeatureModule_Guide {

/// In `TD`: the group that `Module_Guide::StartGuide` started, until the server has recorded it.
inline constexpr std::string_view kStartedGroupKey = "HaveStartNewForceGuild";
/// In `TD`: how many groups that need no panel could start now.
inline constexpr std::string_view kDueCountKey = "NewForceGuildCount";

/// The two steps of the module's test mode.
std::vector<Ref<guide_config>> TestSteps();
/// The panel on which the step's group starts; `None` if it needs none, or names no number.
UIPanelType PanelLimitOf(const guide_config& step);
/// The panels that never start a guide.
bool CheckParticularPanels(UIPanelType panel);

/// A shown button of an open panel. The panel is a type's name or number; the button is an object's name or an event's
/// number. `index` chooses among list items or namesakes.
Handle<SceneObject> getButton(std::string_view panelName, std::string_view buttonName, int index);
/// The first button in a view, shown or not.
Handle<SceneObject> FirstButtonIn(const SceneObject& view);
/// A step that names this panel and button points at the first floor's, whichever floors above it are open.
inline constexpr std::string_view kTowerFloorPanel = "ItemTowerFloor";
inline constexpr std::string_view kTowerFloorButton = "Btn_Check";
/// The button of that name in the open tower floor cell that shows floor 1, shown or not.
Handle<SceneObject> getTowerFloorButton();

/// Whether no panel is in the way of a guide that needs none.
bool CheckCommonBottomCanClick();
bool CheckMazeGuideCanGuide();
bool CheckIsGuiding();

/// Holds a pop-up back until `ShowDelayShowUI`.
void AddDelayShowUI(UIPanelType type);
void ShowDelayShowUI();

}  // namespace UIFeatureModule_Guide
}  // namespace tavu

// Small look-ups that the battle's widgets share.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "ui/features/common/helpers/field_player.h"

namespace tavu {

class Character;

bool IsPlayerAligned(const Character& character);

/// The player sees the fight: the battle view is on and no page or dialog (anything with a dimmed background, other
/// than that of the panel named) stands over it. Feedback of the fight shows only then, never over what the player
/// has opened.
bool BattleInView(int exceptPanelInsID = -1);
/// A dialog's dimmed background, other than that of the panel named, is up.
bool DialogOpen(int exceptPanelInsID = -1);

/// The guide's box of words is on the screen.
bool LessonTextShown();
/// The guide's box of words stands over some of the object's rectangle.
bool LessonTextOver(Handle<SceneObject> object);
/// The guide's hole stands open over the button that its step points at.
bool LessonHoleShown();

/// Tells the guide, if it is there, that a button was used.
void AdvanceGuide(std::string_view panelName, std::string_view buttonName);

/// For the parts that a template may leave out.
inline void SetShown(Handle<SceneObject> object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void SetShown(Handle<Component> component, bool shown) {
  if (component) component->Object().SetActive(shown);
}

}  // namespace tavu

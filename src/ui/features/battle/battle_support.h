// Small look-ups that the battle's widgets share.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tavu {

class AI_Normal;
class Character;

/// The local player's character on the field, if there is one.
Ref<Character> PlayerInBattle();
/// Empty for any other kind of AI, or no character.
Ref<AI_Normal> NormalAIOf(const Ref<Character>& character);
bool IsPlayerAligned(const Character& character);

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

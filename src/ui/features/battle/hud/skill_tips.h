#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu {

class SceneObject;
struct SkillBehaviourArgs;

/// Screen labels that stand over casters for the length of their animation, one a character.
namespace UIFeatureSkillTip {

void BeginSkillBehaviourArgs(const SkillBehaviourArgs& args);
void EndSkillBehaviourArgs(const SkillBehaviourArgs& args);

/// A host that has a tip keeps its name and style, and starts its time again.
void OnStart(Handle<SceneObject> host, float maxTime, bool isEnemy, const std::string& name);
void OnEnd(Handle<SceneObject> host);
void OnUpdate();
Vec2 GetUIPos(const SceneObject& host);

}  // namespace UIFeatureSkillTip
}  // namespace tavu

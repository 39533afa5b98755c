/*
 * Runs timed labels over skill casters, from one list shared by all the functions here. Skill
 * behaviours that play an animation are turned into `OnStart` and `OnEnd` calls for the caster's
 * body. `OnUpdate` advances the time, moves each label with its host and drains its progress. An
 * ended skill, a spent time, a lost host or the character's death all finish a tip through
 * `CompleteSkillTips`.
 */
#include "ui/features/battle/hud/skill_tips.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/skill.h"
#include "shell/notify_mgr.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_text.h"

namespace tavu::UIFeatureSkillTip {
namespace {

// Added after the projection, so it is the same at any distance, while `worldOffset` is added
// before it.
constexpr Vec2 uiOffset{0, 150};
constexpr Vec3 worldOffset{0, 0.5f, 0};

// `host` is the key that tips are found by; `timego` counts up to `maxTime`.
struct SkillTiper : Tracked {
  Handle<SceneObject> host;
  Handle<SceneObject> uigo;
  float maxTime = 0;
  float timego = 0;
};

std::vector<Ref<SkillTiper>>& Tips() {
  static std::vector<Ref<SkillTiper>> tips;
  return tips;
}

Ref<SkillTiper> TipOf(Handle<SceneObject> host) {
  const auto found = std::ranges::find_if(Tips(), [&](const Ref<SkillTiper>& tip) { return tip->host == host; });
  return found == Tips().end() ? nullptr : *found;
}

// Takes its own reference, so the tip outlives its removal from the list.
void CompleteSkillTips(Ref<SkillTiper> tip) {
  std::erase(Tips(), tip);
  if (!tip->uigo) return;
  tip->uigo->SetActive(false);
  tip->uigo->Destroy();
}

Handle<SceneObject> BodyOf(const Ref<Character>& character) {
  return character && character->OwnerActor ? &character->OwnerActor->Object() : nullptr;
}

Ref<SkillTiper> MakeTip(Handle<SceneObject> host, bool isEnemy, const std::string& name) {
  const Ref<SkillTiper> tip = Tips().emplace_back(MakeRef<SkillTiper>());
  const Vec2 position = GetUIPos(*host);
  tip->host = host;
  tip->uigo = UIHudText::Instance()->SetSkillTip(position.x, position.y, isEnemy, "UI_HudText_SkillTip", name);
  // Looks the tip up again by host, so a death after the tip has ended finds nothing to do.
  NotifyMgr::AddListener(Events::GameCharacterDie, tip.Get(), [host](const CharacterEventArgs& args) {
    if (BodyOf(args.Chara) == host) OnEnd(host);
  });
  return tip;
}

}  // namespace

void BeginSkillBehaviourArgs(const SkillBehaviourArgs& args) {
  const auto animation = args.skillBehaviour.As<PlayAnimBehaviour>();
  if (!animation) return LogWarning("A skill tip can only start with an animation");
  const Skill& skill = *animation->ParentSkill();
  OnStart(BodyOf(skill.Caster()), animation->AnimLength, skill.Caster()->ActorAlignment() == Alignment::Monster,
          skill.Name);
}

void EndSkillBehaviourArgs(const SkillBehaviourArgs& args) {
  const auto animation = args.skillBehaviour.As<PlayAnimBehaviour>();
  if (!animation) return LogWarning("A skill tip can only end with an animation");
  OnEnd(BodyOf(animation->ParentSkill()->Caster()));
}

void OnStart(Handle<SceneObject> host, float maxTime, bool isEnemy, const std::string& name) {
  if (!host) return;
  Ref<SkillTiper> tip = TipOf(host);
  if (!tip) tip = MakeTip(host, isEnemy, name);
  // The new length replaces the old one, so a second skill can shorten or lengthen a running tip.
  tip->maxTime = maxTime;
  tip->timego = 0;
}

void OnEnd(Handle<SceneObject> host) {
  if (const Ref<SkillTiper> tip = TipOf(host)) CompleteSkillTips(tip);
}

void OnUpdate() {
  // Walks a copy, because `CompleteSkillTips` erases from the list itself.
  for (const auto running = Tips(); const Ref<SkillTiper>& tip : running) {
    tip->timego += Time::Delta();
    // Checked before the division below, so a length of 0 ends the tip here.
    if (tip->timego >= tip->maxTime || !tip->host) {
      CompleteSkillTips(tip);
    } else if (tip->uigo) {
      const Vec2 position = GetUIPos(*tip->host);
      UIHudText::SetConPos(*tip->uigo, position.x, position.y);
      // Falls from 1 towards 0: 0.5 seconds into a length of 2 it is 0.75.
      tip->uigo->GetComponent<UText>()->SetProgress((tip->maxTime - tip->timego) / tip->maxTime);
    }
  }
}

Vec2 GetUIPos(const SceneObject& host) {
  const UIHudText& hud = *UIHudText::Instance();
  // The bar is found by its object's name, so renaming it would move tips to the fallback
  // position.
  if (const Handle<SceneObject> bar = host.FindChild("HealthBar(Clone)")) {
    return hud.GetScreenPos(bar->GetTransform().Position() + worldOffset);
  }
  return hud.GetScreenPos(host.GetTransform().Position()) + uiOffset;
}

}  // namespace tavu::UIFeatureSkillTip

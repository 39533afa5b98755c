// The skill, interface and graphic commands.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "game/actors/camera/camera_manager.h"
#include "game/player/items/cost.h"
#include "game/player/quests/objective.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "tools/console/commands/game_command.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_clip.h"

namespace tavu {
namespace {

constexpr std::string_view kUiRootTag = "UIRoot";
constexpr std::string_view kMapScenes = "map";

void TestSkills(const ConsoleArguments&) {
  SkillManager& skills = SkillManager::Instance();
  for (const Ref<Skill>& skill : skills.skillBag().Skills()) {
    LogInfo("skill {}", skill->Id());
    if (const ObjectiveCollection* condition = skills.GetSkillLevelupCondition(skill->Id())) {
      for (const Ref<CommonObjective>& objective : condition->Objectives()) {
        LogInfo("Obj {} / {}", objective->Progress(), objective->CompleteValue());
      }
    }
    if (const CostCollection* costs = skills.GetSkillLevelupCost(skill->Id())) {
      for (const Ref<CommonCost>& cost : costs->Costs()) LogInfo("Cost {} {}", cost->CostId, cost->Value);
    }
  }
}

/// Kept once found, as the root may be switched off.
Handle<SceneObject>& UiRoot() {
  static Handle<SceneObject> root;
  return root;
}

void EnableUi(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::optional<bool> on = SwitchWord(arguments[0]);
  if (!on) return;
  Handle<SceneObject>& root = UiRoot();
  if (!root) root = World::FindWithTag(kUiRootTag);
  if (root) root->SetActive(*on);
}

void ClipUi(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  if (const std::optional<bool> on = SwitchWord(arguments[0])) UIClip::setEnable(*on);
  LogInfo("UIClip " + arguments[0]);
}

void LoadUi(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  UIHub::LoadUI(static_cast<UIPanelType>(LenientInt(arguments[0])));
  LogInfo("load ui " + arguments[0]);
}

void DisplayMap(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::optional<bool> on = SwitchWord(arguments[0]);
  if (!on) return;
  for (const Handle<SceneObject>& root : World::Roots()) {
    if (root && root->Name().starts_with(kMapScenes) && Scenes::IsLoaded(root->Name())) {
      for (const Handle<SceneObject>& child : root->Children()) child->SetActive(*on);
    }
  }
}

}  // namespace

void CommandSkill::Register(CommandRegistry& registry) {
  registry.Add({"test skills", "", &TestSkills});
  registry.Add({"combo test", "", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) GameDebug::ComboLimit = StrictInt(arguments[0]);
                }});
}

void CommandUI::Register(CommandRegistry& registry) {
  registry.Add({"ui", "", &EnableUi});
  registry.Add({"uiclip", "", &ClipUi});
  registry.Add({"load ui", "", &LoadUi});
  registry.Add({"test uimodel", "", [](const ConsoleArguments&) {}});
}

void CommandGraphic::Register(CommandRegistry& registry) {
  registry.Add({"camera offset", "camera offset", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) CameraManager::Instance().SetViewportOffset(LenientFloat(arguments[0]));
                }});
  registry.Add({"map", "", &DisplayMap});
}

}  // namespace tavu

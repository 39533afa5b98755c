#include "tools/automation/automation.h"

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "tools/automation/automation_commands.h"
#include "tools/automation/automation_record.h"
#include "tools/automation/ui/automation_panels.h"
#include "tools/console/command_registry.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kClickType = static_cast<int>(ENUM_AUTOMATION_COMMAND::ENUM_AUTOMATION_COMMAND_COMMAND_UI_CLICK);

/// A press on a panel becomes "Click Panel,Button", with the list position for a list's item. The tools' own panels
/// are left out, so that ending a recording is not part of it.
void RecordClick(int insID, const std::string& button) {
  const Handle<UIHolder> view = UIHub::GetHolder(insID);
  if (!view || UICatalogue::GetPrefabClass(view->typeID) == UIPanelClass::Test) return;
  std::string command = "Click " + std::string(EnumName(view->typeID)) + "," + button;
  if (view->isLstItem()) command += "," + ToText(view->curIdxInList);
  AutomationRecord::RecordCommand(command, "", kClickType, 1);
}

void RecordCommand(const ConsoleArguments& arguments) {
  if (!arguments.empty() && arguments[0] == "off") return AutomationRecord::EndRecord();
  const int first = arguments.empty() ? 0 : LenientInt(arguments[0]);
  AutomationRecord::StartRecord(first < 1 ? AutomationRecord::kFirstId : first, 0);
}

}  // namespace

void RegisterAutomation() {
  RegisterAutomationPanels(UIHandler::Instance());
  UIHooks& hooks = UIHooks::Get();
  hooks.isAutomationRecording = [] { return AutomationRecord::is_recording; };
  hooks.recordClick = RecordClick;
  immediate::AddPass([] {
    if (AutomationRecord::is_recording) AutomationManager::Instance().DrawRecording();
  });
}

void RegisterAutomationCommands(CommandRegistry& registry) {
  registry.Add({"record", "automation record", &RecordCommand});
}

}  // namespace tavu

#include "tools/automation/ui/automation_panels.h"

#include "tools/automation/automation_manager.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

void AnswerAndClose(UIPanelType dialog, const std::optional<std::string>& answer) {
  // Closed first: an answer may ask the next question at once.
  UIHub::CloseUI(dialog);
  AutomationManager::Instance().InputCallback(answer);
}

}  // namespace tavu

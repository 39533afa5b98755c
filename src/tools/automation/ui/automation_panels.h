#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavu {

class UIHandler;
enum class UIPanelType;

/// Closes the tester's dialog and hands the runner its answer; an empty one pauses.
void AnswerAndClose(UIPanelType dialog, const std::optional<std::string>& answer);

// What the main panel leaves on the blackboard for the dialogs it opens, which don't take it off.
inline constexpr std::string_view kRangeMinKey = "SelectRangeDialog_MinValue";
inline constexpr std::string_view kRangeMaxKey = "SelectRangeDialog_MaxValue";
inline constexpr std::string_view kRangeStepKey = "SelectRangeDialog_StepValue";
inline constexpr std::string_view kChoicesKey = "SelectRangeDialog_Lst";
/// The catalogue path of the task list, kept until the blackboard is cleared, so that the list reopens where it was.
inline constexpr std::string_view kTaskIdLineKey = "AutomatedTest_TaskIdLine";

void RegisterAutomatedTestMain(UIHandler& handlers);
void RegisterAutomatedTestDict(UIHandler& handlers);
void RegisterCheckConfirmDialog(UIHandler& handlers);
void RegisterInputDialog(UIHandler& handlers);
void RegisterSelectRangeDialog(UIHandler& handlers);
void RegisterSelectIndexDialog(UIHandler& handlers);
void RegisterUITestPanels(UIHandler& handlers);

/// The automation's panels and dialogs, and the UI test panels.
inline void RegisterAutomationPanels(UIHandler& handlers) {
  RegisterAutomatedTestMain(handlers);
  RegisterAutomatedTestDict(handlers);
  RegisterCheckConfirmDialog(handlers);
  RegisterInputDialog(handlers);
  RegisterSelectRangeDialog(handlers);
  RegisterSelectIndexDialog(handlers);
  RegisterUITestPanels(handlers);
}

}  // namespace tavu

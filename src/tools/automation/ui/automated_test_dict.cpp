// AutomatedTestDict, the task list that walks the catalogues, with its rows ItemTestTask.
#include "data/conditions/message_ids.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "tools/events.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using TaskIds = std::vector<int>;
using enum UIStateType;

AutomationManager& Runner() { return AutomationManager::Instance(); }

// Returns a copy: a caller that changes the path must Set it again for the change to count.
TaskIds StoredPath() { return TD::obj.Value<TaskIds>(kTaskIdLineKey); }

// Shows one level of the task tree at a time. The path on the blackboard is the real state, and
// TaskidLine is a copy that UpdateList refreshes. A clicked catalogue row changes the path itself
// and broadcasts UpdateAutomatedTaskList to have it read again.
class UIBinderAutomatedTestDict final : public UIBinder {
 public:
  enum Slot { Lst_Tasks = 1, Txt_Back = 2, Txt_Path = 3 };
  enum Event { onBack_AutomatedTestDict = 1 };
  static constexpr MessageId kUp{4956};

  std::vector<Ref<automation_task_config>> ret;
  /// 0 for the top level, then the opened catalogues.
  TaskIds TaskidLine;

  void OnStart() override {
    if (TD::obj.Contains(kTaskIdLineKey)) {
      TaskidLine = StoredPath();
    } else {
      TaskidLine = {0};
      TD::obj.Set(kTaskIdLineKey, TaskidLine);
    }
    UpdateList();
  }

  void UpdateList() {
    if (TaskidLine.empty()) return;
    TaskidLine = StoredPath();
    // Calling back() on an empty vector is undefined, so the reloaded path is checked again.
    if (TaskidLine.empty()) return;
    // The last id decides the level: {0} lists the root tasks, {0, 12} the children of 12.
    const int last = TaskidLine.back();
    if (last != 0) {
      onUpdateTxt(Txt_Back, kUp);
      onUpdateTxt(Txt_Path, AutomationManager::GetPathByTaskIdList(TaskidLine));
      ret = AutomationManager::getChildrenTask(last);
    } else {
      onUpdateTxt(Txt_Back, Messages::kBack);
      onUpdateTxt(Txt_Path, "");
      ret = AutomationManager::getRootTask();
    }
    onUpdateLst(Lst_Tasks, ret);
  }

  /// Up one catalogue, or away from the top level.
  void OnBtnClose() override {
    TaskIds path = StoredPath();
    if (path.empty()) return;
    // At the top level the 0 stays in the path, so the next OnStart finds {0} and lists the root
    // tasks.
    if (path.back() == 0) return Close();
    path.erase(std::ranges::find(path, path.back()));
    TD::obj.Set(kTaskIdLineKey, path);
    UpdateList();
  }
};

class UIBinderItemTestTask final : public ItemBinder<Ref<automation_task_config>> {
 public:
  enum Slot { Img_bg1 = 1, Img_bg2 = 2, Txt_TaskName = 3 };
  enum Event { ClickTask_ItemTestTask = 1 };

  // Starts as an empty row and not as null, so that Refresh and OnClickTask can read it before any
  // data arrives. If data is null later, the last row stays.
  Ref<automation_task_config> task = MakeRef<automation_task_config>();

  void Refresh() override {
    if (data) task = data;
    const bool catalogue = task->is_catalog == 1;
    onUpdateTxt(Txt_TaskName, catalogue ? task->name : task->name + AutomationManager::getCommandCount(*task));
    onUpdateState(Img_bg1, catalogue ? Hide : Show);
    onUpdateState(Img_bg2, catalogue ? Show : Hide);
  }

  void OnClickTask() const {
    TaskIds path = StoredPath();
    if (task->is_catalog == 1) {
      path.push_back(task->id);
      // Stored before the broadcast, because UpdateList reads the path back from the blackboard.
      TD::obj.Set(kTaskIdLineKey, path);
      NotifyMgr::Broadcast(Events::UpdateAutomatedTaskList);
      return;
    }
    // The path holds the opened catalogues, without the task's own id.
    Runner().setTask(task, AutomationManager::GetPathByTaskIdList(path));
    NotifyMgr::Broadcast(Events::AutomationUpdate);
    UIHub::CloseUI(UIPanelType::AutomatedTestDict);
  }
};

}  // namespace

void RegisterAutomatedTestDict(UIHandler& handlers) {
  using Dict = UIBinderAutomatedTestDict;
  handlers.Panel<Dict>(UIPanelType::AutomatedTestDict)
      .OnClose(Dict::onBack_AutomatedTestDict)
      .Listen(Events::UpdateAutomatedTaskList, &Dict::UpdateList);
  handlers.Panel<UIBinderItemTestTask>(UIPanelType::ItemTestTask)
      .On(UIBinderItemTestTask::ClickTask_ItemTestTask, &UIBinderItemTestTask::OnClickTask);
}

}  // namespace tavu

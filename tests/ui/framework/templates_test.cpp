#include <set>

#include "engine/gui/template.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {
namespace {

// Building a template logs an error for an unknown sprite, style or attribute, and for a slot used twice.
TEST(PanelTemplates, BuildAndRaiseEveryRegisteredEvent) {
  StartUi();
  for (const auto& [type, panel] : UIHandler::Instance().Panels()) {
    SCOPED_TRACE(EnumName(type));
    std::set<int> raised;
    bool built = false, partial = false;
    for (const std::string& name : UICatalogue::GetPrefabNames(type)) {
      const Handle<SceneObject> root = gui::FindTemplate(name);
      if (!root) continue;
      built = true;
      const Handle<UIHolder> view = root->GetComponent<UIHolder>();
      ASSERT_TRUE(view) << name << " has no `panel`";
      partial |= view->partial;
      for (const auto& [eventID, object] : view->eventList) {
        EXPECT_TRUE(object->GetComponent<UIActionBase>()) << name << " has no widget for event " << eventID;
        raised.insert(eventID);
      }
    }
    EXPECT_TRUE(built) << "it has no template";
    for (const auto& [eventID, handler] : panel.events) {
      EXPECT_TRUE(partial || raised.contains(eventID)) << "no template raises event " << eventID;
    }
  }
}

}  // namespace
}  // namespace tavu

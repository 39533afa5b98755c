#include <set>

#include "engine/gui/template.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {
namespace {

using enum UIPanelType;
using testing::ElementsAre;
using testing::IsEmpty;

/// What a registered panel's templates lack. Building a template logs an error of its own for an unknown sprite, style
/// or attribute and for a slot used twice, and such a template counts as absent.
std::vector<std::string> Faults(UIPanelType type, const UIHandler::PanelInfo& panel) {
  std::vector<std::string> faults;
  std::set<int> raised;
  bool built = false, partial = false;
  for (const std::string& name : UICatalogue::GetPrefabNames(type)) {
    const Handle<SceneObject> root = gui::FindTemplate(name);
    if (!root) continue;
    built = true;
    const Handle<UIHolder> view = root->GetComponent<UIHolder>();
    if (!view) {
      faults.push_back(name + " has no `panel`");
      continue;
    }
    partial |= view->partial;
    for (const auto& [eventID, object] : view->eventList) {
      if (!object->GetComponent<UIActionBase>())
        faults.push_back(fmt::format("{} has no widget for {}", name, eventID));
      raised.insert(eventID);
    }
  }
  if (!built) faults.emplace_back("it has no template");
  for (const auto& [eventID, handler] : panel.events) {
    if (!partial && !raised.contains(eventID)) faults.push_back(fmt::format("no template raises event {}", eventID));
  }
  return faults;
}

TEST(PanelTemplates, BuildAndRaiseEveryRegisteredEvent) {
  StartUi();
  for (const auto& [type, panel] : UIHandler::Instance().Panels()) {
    EXPECT_THAT(Faults(type, panel), IsEmpty()) << EnumName(type);
  }
}

TEST(PanelTemplates, ReportWhatTheyLackOrGetWrong) {
  StartUi();
  gui::AddLibrary(R"(<Library>
      <Template name="UI_Sports"><Box panel="Sports"><Button event="1"/></Box></Template>
      <Template name="UI_ShowSkillInfo"><Box panel="ShowSkillInfo" partial="true"><Button event="1"/></Box></Template>
      <Template name="UI_CommonCurrency"><Box panel="CommonCurrency"><Image sprite="Nowhere"/></Box></Template>
      <Template name="UI_ItemLastRank"><Box panel="ItemLastRank"><Text style="nowhere"/></Box></Template>
      <Template name="UI_ItemActivityTxt"><Box panel="ItemActivityTxt"><Text slot="2"/><Text slot="2"/></Box>
      </Template>
    </Library>)");
  UIHandler& handlers = UIHandler::Instance();
  StandInPanels standIns;
  for (const UIPanelType type : {Sports, ShowSkillInfo, ItemTestDiffSize}) {
    standIns.Put(type).On(1, [] {}).On(2, [] {});
  }
  EXPECT_THAT(Faults(Sports, handlers.Panels().at(Sports)), ElementsAre("no template raises event 2"));
  EXPECT_THAT(Faults(ShowSkillInfo, handlers.Panels().at(ShowSkillInfo)), IsEmpty());
  EXPECT_THAT(Faults(ItemTestDiffSize, handlers.Panels().at(ItemTestDiffSize)),
              ElementsAre("it has no template", "no template raises event 1", "no template raises event 2"));

  const std::pair<UIPanelType, const char*> broken[] = {{CommonCurrency, "there is no sprite 'Nowhere'"},
                                                        {ItemLastRank, "there is no style 'nowhere'"},
                                                        {ItemActivityTxt, "slot 2 is used twice"}};
  for (const auto& [type, error] : broken) {
    const ExpectedError logged(error);
    standIns.Put(type);
    EXPECT_THAT(Faults(type, handlers.Panels().at(type)), ElementsAre("it has no template")) << error;
  }
}

}  // namespace
}  // namespace tavu

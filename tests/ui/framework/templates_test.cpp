/*
 * Checks registered panels against the templates that should build them, in both directions of
 * trust: one test expects no faults in the real content, the other feeds the checker deliberately
 * flawed templates and expects exact messages. Both go through the same function, which builds
 * each template of a type and compares the events its widgets raise with the events the panel
 * handles.
 */
#include <set>

#include "engine/gui/template.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/ui/running_ui.h"
#include "tests/support/ui/untemplated_types.h"
#include "ui/framework/panel_catalogue.h"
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
  // Both flags gather over all of the type's templates: one that builds is enough to count as
  // built, and one partial view excuses the whole type from raising every event.
  bool built = false, partial = false;
  for (const std::string& name : UICatalogue::GetPrefabNames(type)) {
    const Handle<SceneObject> root = gui::FindTemplate(name);
    // A name without a template is passed over here, since another of the type's names may have
    // one. Only when none does is it reported, after the loop.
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
      // Counted as raised even when its widget is missing, so that one mistake isn't reported a
      // second time as an event nobody raises.
      raised.insert(eventID);
    }
  }
  // The events are still checked after this, so a type without a template that handles events 1
  // and 2 gets three faults.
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
  const std::vector<UIPanelType> types = UntemplatedTypes(6);
  ASSERT_EQ(types.size(), 6u) << "the content leaves too few panel types without a template for this test";
  const auto name = [&](std::size_t i) { return EnumName(types[i]); };
  const auto of = [&](std::size_t i) { return UntemplatedName(types[i]); };
  // Numbers 0 to 5 are the enumerator names and 6 to 11 the matching template names. 2 and 8 are
  // left out of the text because the third type must have no template; their arguments stay so
  // that the numbering holds.
  gui::AddLibrary(fmt::format(R"(<Library>
      <Template name="{6}"><Box panel="{0}"><Button event="1"/></Box></Template>
      <Template name="{7}"><Box panel="{1}" partial="true"><Button event="1"/></Box></Template>
      <Template name="{9}"><Box panel="{3}"><Image sprite="Nowhere"/></Box></Template>
      <Template name="{10}"><Box panel="{4}"><Text style="nowhere"/></Box></Template>
      <Template name="{11}"><Box panel="{5}"><Text slot="2"/><Text slot="2"/></Box>
      </Template>
    </Library>)",
                              name(0), name(1), name(2), name(3), name(4), name(5), of(0), of(1), of(2), of(3), of(4),
                              of(5)));
  UIHandler& handlers = UIHandler::Instance();
  StandInPanels standIns;
  // The first three types handle events 1 and 2 while the templates raise only 1. The first
  // therefore lacks event 2, and the second lacks it too but is partial.
  for (std::size_t i = 0; i < 3; ++i) standIns.Put(types[i]).On(1, [] {}).On(2, [] {});
  EXPECT_THAT(Faults(types[0], handlers.Panels().at(types[0])), ElementsAre("no template raises event 2"));
  EXPECT_THAT(Faults(types[1], handlers.Panels().at(types[1])), IsEmpty());
  EXPECT_THAT(Faults(types[2], handlers.Panels().at(types[2])),
              ElementsAre("it has no template", "no template raises event 1", "no template raises event 2"));

  const std::pair<UIPanelType, const char*> broken[] = {{types[3], "there is no sprite 'Nowhere'"},
                                                        {types[4], "there is no style 'nowhere'"},
                                                        {types[5], "slot 2 is used twice"}};
  for (const auto& [type, error] : broken) {
    // Must be in place before the faults are gathered, as the error is logged while the template
    // is built.
    const ExpectedError logged(error);
    // Registered without events, so the absent template is the only fault left to report.
    standIns.Put(type);
    EXPECT_THAT(Faults(type, handlers.Panels().at(type)), ElementsAre("it has no template")) << error;
  }
}

}  // namespace
}  // namespace tavu

// The click commands, which press a panel's buttons as a tap would.
#include <algorithm>
#include <regex>

#include "data/conditions/automation_command_helper.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "tools/automation/automation_commands.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_button.h"

namespace tavu::AutomationCommandUIClick {
namespace {

/// Any instance of the panel, list item or not.
constexpr int kAnyInstance = -999;

void Collect(Handle<SceneObject> object, std::vector<Handle<UIButton>>& buttons) {
  if (!object) return;
  if (Handle<UIButton> button = object->GetComponent<UIButton>()) buttons.push_back(std::move(button));
}

UIPanelType PanelOf(std::string_view panel) {
  int number = 0;
  if (isNumberic(panel, number)) return static_cast<UIPanelType>(number);
  return UICatalogue::GetPanelTypeByName(panel);
}

}  // namespace

// Only plain digits count, so "-1" is a name. Digits too large for an int also give false, with
// `value` set to -1.
bool isNumberic(std::string_view text, int& value) {
  static const std::regex kDigits("^\\d+$");
  const std::string whole(text);
  const std::optional<int> number = std::regex_match(whole, kDigits) ? TryParseInt(whole) : std::nullopt;
  value = number.value_or(-1);
  return number.has_value();
}

// The index in the result is the event id. Events 0 and 3 give four entries, with empty names at 1
// and 2; if two events share an id, the later one's name stays.
std::vector<std::string> GetEventsNameList(UIPanelType panel) {
  std::vector<std::string> names;
  const std::vector<Handle<UIHolder>> views = UIHub::GetHolders(panel);
  if (views.empty()) return names;
  for (const UIEvent& event : views.front()->eventList) {
    if (event.eventID < 0 || !event.obj) continue;
    if (names.size() <= static_cast<std::size_t>(event.eventID)) names.resize(event.eventID + 1);
    names[event.eventID] = event.obj->Name();
  }
  return names;
}

std::vector<Handle<UIButton>> getButtonsByName(std::string_view panel, std::string_view button, int index) {
  const UIPanelType type = PanelOf(panel);
  int event_id = -1;
  if (!isNumberic(button, event_id)) {
    const std::vector<std::string> names = GetEventsNameList(type);
    const auto named = std::find(names.begin(), names.end(), button);
    // A name that is no event's leaves -1, which makes the loop below search the buttons by object
    // name instead.
    event_id = named == names.end() ? -1 : static_cast<int>(named - names.begin());
  }

  std::vector<Handle<UIButton>> buttons;
  for (const Handle<UIHolder>& view : UIHub::GetHolders(type)) {
    // With an index of -1, which `ExecuteString` passes when no position is given, only views
    // whose own position is -1 match.
    if (index != kAnyInstance && view->curIdxInList != index) continue;
    if (event_id < 0) {
      // Inactive buttons are collected too; `ExecuteString` passes over them when it picks the one
      // to press.
      for (const Handle<UIButton>& each : view->GetComponentsInChildren<UIButton>(Inactive::Include)) {
        if (each->Object().Name() == button) buttons.push_back(each);
      }
      continue;
    }
    for (const UIEvent& event : view->eventList) {
      if (event.eventID == event_id) Collect(event.obj, buttons);
    }
  }
  // Without a panel, an object of that name anywhere in the world is a candidate too, after those
  // from the views.
  if (panel.empty()) Collect(World::Find(button), buttons);
  return buttons;
}

bool ExecuteString(std::string_view text) {
  std::string body = AutomationCommandHelper::parseCommandBody(Trim(text));
  std::vector<std::string> arguments = AutomationCommandHelper::parseCommandArgs(Trim(text));
  if (Contains(body, " ")) {
    // A variable gave the body its arguments.
    arguments = AutomationCommandHelper::parseCommandArgs(body);
    // Replaced last, since the arguments are parsed from the old body.
    body = AutomationCommandHelper::parseCommandBody(body);
  }
  if (body != "Click" || arguments.empty()) return false;

  std::vector<Handle<UIButton>> buttons;
  if (arguments.size() == 1) {
    buttons = getButtonsByName("", arguments[0], -1);
  } else {
    int index = -1;
    if (arguments.size() > 2) index = ParseInt(arguments[2]);
    buttons = getButtonsByName(arguments[0], arguments[1], index);
  }
  for (const Handle<UIButton>& each : buttons) {
    // Tested just before the press, so a hidden or disabled match gives way to the next one. The
    // loop ends with the first press: two matching buttons still get one tap.
    if (!each || !each->Object().ActiveInHierarchy() || !each->IsEnable()) continue;
    each->OnAction();
    return true;
  }
  return false;
}

}  // namespace tavu::AutomationCommandUIClick

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_handler.h"

namespace tavu {

/// Registers every layer up to the interface and starts that with no panel open. A missing template, sprite or slot is
/// logged as an error from then on.
void StartUi();

/// Opens a panel and steps until it has opened. Throws if it can't be loaded.
UIHolder& OpenPanel(UIPanelType type, std::string_view prefabName = {});
/// Opens the top bar of an entered character, its line of name, VIP mark and power built.
UIHolder& OpenTopBar();
/// Shows the battle under the top bar of an entered character in a fight, the fight held still, the hero's health bar
/// shown and the fight's camera on it.
void ShowTheHeldFight();
/// What a slot's text reads, without tags.
std::string TextOf(const UIHolder& view, int slot);
/// What a player sees of an object and those under it, a line for each shown one: its place, size, text, picture
/// and colour.
std::vector<std::string> LooksOf(const SceneObject& root);
/// Where an object's rectangle lies on the screen, in pixels.
Rect OnScreen(const SceneObject& object);
/// Which of `controls` takes a tap on each of five points of what `drawn` draws (its middle and near each corner): the
/// index of the nearest of them that the tapped object is in, or -1 for none.
std::vector<int> TapTakers(const SceneObject& drawn, const std::vector<Handle<SceneObject>>& controls);
/// Raises an event as a click on the view's button would.
void Click(UIHolder& view, int eventID);
/// How opaque the dimmed screen of the first open panel of a type is: 0 where it dims nothing, -1 where it has none.
float DimOf(UIPanelType type);

/// View-models a test puts in for the game's; each type has its own again, with its handlers, once these go.
class StandInPanels {
 public:
  template <class Binder = UIBinder>
  PanelRegistration<Binder> Put(UIPanelType type) {
    UIHandler& handlers = UIHandler::Instance();
    if (!own_.contains(type)) own_.emplace(type, new UIHandler::PanelRestore(handlers.ReplacePanel<Binder>(type)));
    return handlers.Panel<Binder>(type);
  }

 private:
  std::map<UIPanelType, std::unique_ptr<UIHandler::PanelRestore>> own_;
};

}  // namespace tavu

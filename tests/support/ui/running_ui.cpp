/*
 * Brings up the interface for a test, opens panels in it and reads back what they show. StartUi
 * comes first, since opening a panel needs the registered layers. The openers step frames until a
 * panel can be inspected, while the readers only look at the scene as it stands and step nothing.
 */
#include "tests/support/ui/running_ui.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/game.h"
#include "shell/shell.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/bare_ui.h"
#include "ui/framework/ui_hooks.h"
#include "ui/modules/module_camera.h"
#include "ui/ui.h"

namespace tavu {

void StartUi() {
  RegisterShell();
  RegisterGame();
  RegisterUi();
  // Added before the start, so that content missing during the start is logged too.
  UIHooks::Get().onMissingContent.Add([](const std::string& what) { LogError(what); });
  BareUi::Start();
}

UIHolder& OpenPanel(UIPanelType type, std::string_view prefabName) {
  const Handle<UIHolder> view = UIHub::LoadUI(type, prefabName)->GetComponent<UIHolder>();
  StepFrames();
  // A panel counts as open once its animation state is None. The returned reference is good only
  // while the panel's object lives.
  if (!StepUntil([&] { return view->animState() == UIStateType::None; })) throw std::runtime_error("it never opened");
  return *view;
}

UIHolder& OpenTopBar() {
  // The player and the character's row are put in place before the panel opens, so that it finds
  // them when it builds its line.
  InstallLocalPlayer();
  BindReply({{"character_info", R"({"id": 1, "career": 1, "profession": 101, "avatar": "Icon_Power"})"}});
  UIHolder& top = OpenPanel(UIPanelType::CommonTop);
  StepFrames(1);
  return top;
}

void ShowTheHeldFight() {
  OpenPanel(UIPanelType::BattleMain);
  OpenPanel(UIPanelType::CommonTop);
  UIHub::CloseUI(UIPanelType::SevenDaySign);
  StepSeconds(1);
  // The AI is stopped after the second has run, so the fight has had time to set itself up before
  // it is held.
  ActorManager::Instance().StopAllAI();
  ActorManager::Instance().player()->UpdateHealthBar();
  SceneObject::Create()->AddComponent<Module_Camera>()->SetLobbyBattleCamera(Camera::Main());
  StepFrames(2);
}

float DimOf(UIPanelType type) {
  const std::vector<Handle<UIHolder>> views = UIHub::GetHolders(type);
  // The panel names its background by id, which is looked up in turn. No open panel, no background
  // and no image on it all end in -1.
  const Handle<UIHolder> background = views.empty() ? nullptr : UIHub::GetHolder(views.front()->dialogBg);
  const auto image = background ? background->Object().GetComponent<gui::Image>() : nullptr;
  return image ? image->GetColor().a : -1.0f;
}

std::string TextOf(const UIHolder& view, int slot) {
  // Non-breaking spaces become plain ones, so that a test can compare with ordinary text.
  return Replace(view.GetObj(slot)->GetComponent<gui::Text>()->PlainText(), "\u00a0", " ");
}

namespace {

void AddLooks(const SceneObject& object, const std::string& path, std::vector<std::string>& looks) {
  // A hidden object ends the walk here, so nothing under it is listed either, even if a child is
  // active itself.
  if (!object.ActiveSelf()) return;
  std::string line = path;
  if (const auto rect = object.GetComponent<gui::RectTransform>()) {
    line += fmt::format(" at {} {} size {} {}", rect->AnchoredPosition().x, rect->AnchoredPosition().y, rect->Width(),
                        rect->Height());
  }
  if (const auto text = object.GetComponent<gui::Text>()) line += " text '" + text->GetText() + "'";
  if (const auto image = object.GetComponent<gui::Image>()) {
    line += " sprite " + (image->ShownSprite() ? image->ShownSprite()->name : std::string("none"));
  }
  if (const auto graphic = object.GetComponent<gui::Graphic>()) {
    const Color color = graphic->GetColor();
    line += fmt::format(" colour {} {} {} {}", color.r, color.g, color.b, color.a);
  }
  // A parent's line comes before its children's, and each path grows by one name: "Panel", then
  // "Panel/Row", then "Panel/Row/Label".
  looks.push_back(std::move(line));
  for (const Handle<SceneObject>& child : object.Children()) {
    if (child) AddLooks(*child, path + "/" + child->Name(), looks);
  }
}

}  // namespace

std::vector<std::string> LooksOf(const SceneObject& root) {
  std::vector<std::string> looks;
  AddLooks(root, root.Name(), looks);
  return looks;
}

Rect OnScreen(const SceneObject& object) {
  const auto& rect = *object.GetComponent<gui::RectTransform>();
  const Rect local = rect.LocalRect();
  // Two opposite corners describe the rectangle only while the object isn't rotated. The object
  // must have a RectTransform.
  return Rect{rect.LocalToScreen(local.min), rect.LocalToScreen(local.max)};
}

std::vector<int> TapTakers(const SceneObject& drawn, const std::vector<Handle<SceneObject>>& controls) {
  const auto& rect = *drawn.GetComponent<gui::RectTransform>();
  const Rect local = rect.LocalRect();
  std::vector<int> takers;
  // Shares of the size, counted from the lower bound: a rectangle from (-50, -20) with size 100 by
  // 40 is tapped at (-40, 16) for the share (0.1, 0.9).
  for (const Vec2& share : {Vec2(0.5f), Vec2(0.1f), Vec2(0.9f), Vec2(0.1f, 0.9f), Vec2(0.9f, 0.1f)}) {
    int taker = -1;
    const Vec2 point = rect.LocalToScreen(local.min + local.Size() * share);
    // Climbs from the topmost hit to its parents and stops at the first listed control. If
    // something outside the controls covers the point, the result stays -1, even with a control
    // beneath it.
    for (Handle<SceneObject> hit = gui::HitTest(point); hit && taker < 0; hit = hit->Parent()) {
      const auto found = std::ranges::find(controls, hit);
      if (found != controls.end()) taker = static_cast<int>(found - controls.begin());
    }
    takers.push_back(taker);
  }
  return takers;
}

// Raises the event without a hit test, so it works on a covered button too; TapTakers tells
// whether a real tap would arrive.
void Click(UIHolder& view, int eventID) { view.CallEvent(eventID, {.kind = Btn_EvtTyp::NormalClick}); }

}  // namespace tavu

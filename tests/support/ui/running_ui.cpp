#include "tests/support/ui/running_ui.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/game.h"
#include "shell/shell.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/bare_ui.h"
#include "ui/framework/ui_hooks.h"
#include "ui/ui.h"

namespace tavu {

void StartUi() {
  RegisterShell();
  RegisterGame();
  RegisterUi();
  UIHooks::Get().onMissingContent.Add([](const std::string& what) { LogError(what); });
  BareUi::Start();
}

UIHolder& OpenPanel(UIPanelType type, std::string_view prefabName) {
  const Handle<UIHolder> view = UIHub::LoadUI(type, prefabName)->GetComponent<UIHolder>();
  StepFrames();
  if (!StepUntil([&] { return view->animState() == UIStateType::None; })) throw std::runtime_error("it never opened");
  return *view;
}

std::string TextOf(const UIHolder& view, int slot) {
  return Replace(view.GetObj(slot)->GetComponent<gui::Text>()->PlainText(), "\u00a0", " ");
}

void Click(UIHolder& view, int eventID) { view.CallEvent(eventID, {.kind = Btn_EvtTyp::NormalClick}); }

}  // namespace tavu

#include "ui/ui.h"

#include "ui/framework/framework.h"
#include "ui/framework/ui_handler.h"

namespace tavu {

void RegisterUi() {
  UIHandler& handlers = UIHandler::Instance();
  RegisterUiFramework(handlers);
}

}  // namespace tavu

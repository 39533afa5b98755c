#include "ui/framework/ui_hooks.h"

namespace tavu {

UIHooks& UIHooks::Get() {
  static auto& hooks = *new UIHooks;  // Never freed: views still close as the program ends.
  return hooks;
}

}  // namespace tavu

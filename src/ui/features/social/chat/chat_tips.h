#pragma once

#include <string>

#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::ChatTips {

/// The chat's refusals and notices as a one-line tip; an empty text is none.
inline void Show(const std::string& text) {
  if (!text.empty()) {
    UIHudText_ValsChangeTip::Instance().Show(text);
  }
}

}  // namespace tavu::ChatTips

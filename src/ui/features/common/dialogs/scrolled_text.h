#pragma once

#include <string>

#include "ui/framework/ui_updater.h"

namespace tavu {

/// Fills a `<ScrolledText>`, which grows to hold the whole text.
inline void SetScrolledText(const UIUpdater& view, int slot, const std::string& text) {
  view.onUpdateTxt(slot, text);
  if (const auto label = view.GetComponent<gui::Text>(slot)) label->GetRect().SetHeight(label->PreferredHeight());
}

}  // namespace tavu

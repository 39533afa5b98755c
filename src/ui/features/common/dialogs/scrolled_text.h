#pragma once

#include <string>

#include "engine/gui/layout.h"
#include "engine/gui/scroll_view.h"
#include "ui/framework/ui_updater.h"

namespace tavu {

/// Fills a `<ScrolledText>`, which grows to hold the whole text. A window that follows its content is then as tall as
/// the text, up to its greatest height, past which the text scrolls.
inline void SetScrolledText(const UIUpdater& view, int slot, const std::string& text) {
  view.onUpdateTxt(slot, text);
  const auto label = view.GetComponent<gui::Text>(slot);
  if (!label) return;
  const float height = label->PreferredHeight();
  label->GetRect().SetHeight(height);
  if (const auto scroll = label->GetComponentInParent<gui::ScrollView>(Inactive::Include)) {
    gui::TemplateLayout::SetContentLength(scroll->GetRect(), 1, height);
  }
}

}  // namespace tavu

/*
 * Picks panel types from the catalogue, in its order, that have no template in the loaded content;
 * the list is shorter than asked when the catalogue runs out.
 */
#include "tests/support/ui/untemplated_types.h"

#include "engine/gui/template.h"

namespace tavu {

namespace {

std::vector<UIPanelType> Untemplated(std::size_t count, bool itemsOnly) {
  std::vector<UIPanelType> types;
  for (const UIPrefabDesc& desc : UICatalogue::PrefabDescLst()) {
    if (types.size() == count) break;
    if (itemsOnly && UICatalogue::CheckPanelIsDialog(desc.type)) continue;
    // Exactly one name is required, because UntemplatedName gives only the first.
    if (desc.type == UIPanelType::None || desc.prefabNames.size() != 1) continue;
    if (!gui::HasTemplate(desc.prefabNames.front())) types.push_back(desc.type);
  }
  return types;
}

}  // namespace

std::vector<UIPanelType> UntemplatedTypes(std::size_t count) { return Untemplated(count, false); }

std::vector<UIPanelType> UntemplatedItemTypes(std::size_t count) { return Untemplated(count, true); }

}  // namespace tavu

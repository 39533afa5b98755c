/*
 * Builds the table of panels from panels.def and answers questions about it. The same list is
 * expanded several times with different PANEL macros: for the enum, for its names and for the rows
 * here. The catalogue is read once, on first use, and never changes afterwards; the index by type
 * and the set of pooled names are derived from it in the same lazy way.
 */
#include "ui/framework/panel_catalogue.h"

#include <algorithm>
#include <map>
#include <set>

#include "ui/framework/ui_types.h"

namespace tavu {

// Each entry expands to string literals that the compiler joins: PANEL(Foo, 7, ...) adds ",Foo=7"
// to "None=0". The include has to stand inside the return statement for that.
const char* EnumDeclaration(UIPanelType) {
#define PANEL(name, id, ...) "," #name "=" #id
  return "None=0"
#include "ui/framework/panels.def"
      ;
#undef PANEL
}

namespace UICatalogue {
namespace {

// The fields must keep the order in which the PANEL macro in ReadCatalogue fills them.
struct Row {
  UIPanelType type;
  UIPanelClass panelClass;
  UIEnum_DlgBG background;
  int poolSize;
  std::initializer_list<const char*> templates;
};

std::vector<UIPrefabDesc> ReadCatalogue() {
  static const Row kRows[] = {
#define PANEL(name, id, panelClass, background, poolSize, ...) \
  {UIPanelType::name, UIPanelClass::panelClass, UIEnum_DlgBG::background, poolSize, {__VA_ARGS__}},
#include "ui/framework/panels.def"
#undef PANEL
  };
  std::vector<UIPrefabDesc> catalogue;
  for (const Row& row : kRows) {
    std::vector<std::string> names(row.templates.begin(), row.templates.end());
    // An entry that lists no template gets one from its type, as DialogBG would get "UI_DialogBG".
    // Thus no entry has an empty list, which the calls of front() rely on.
    if (names.empty()) names.push_back("UI_" + EnumName(row.type));
    catalogue.push_back({row.type, row.panelClass, row.background, row.poolSize, std::move(names)});
  }
  return catalogue;
}

/// In ascending order of id.
const std::map<UIPanelType, const UIPrefabDesc*>& ByType() {
  static const auto byType = [] {
    std::map<UIPanelType, const UIPrefabDesc*> map;
    // The pointers stay valid because the catalogue is static and is not changed once built.
    for (const UIPrefabDesc& desc : PrefabDescLst()) map[desc.type] = &desc;
    return map;
  }();
  return byType;
}

const UIPrefabDesc& Describe(UIPanelType type) {
  // Its single empty name lets GetPrefabName take the front for an unknown type too; class and
  // background stay None.
  static const UIPrefabDesc unknown{.prefabNames = {""}};
  const auto found = ByType().find(type);
  return found == ByType().end() ? unknown : *found->second;
}

bool HasTemplate(const UIPrefabDesc& desc, std::string_view name) {
  return std::ranges::find(desc.prefabNames, name) != desc.prefabNames.end();
}

}  // namespace

const std::vector<UIPrefabDesc>& PrefabDescLst() {
  static const std::vector<UIPrefabDesc> catalogue = ReadCatalogue();
  return catalogue;
}

const std::vector<std::string>& GetPrefabNames(UIPanelType type) {
  // Only the name lookups warn; the class and background lookups fall back silently.
  if (!ByType().contains(type)) UILogWarning("No such enum element : " + EnumName(type));
  return Describe(type).prefabNames;
}

const std::string& GetPrefabName(UIPanelType type) { return GetPrefabNames(type).front(); }

UIPanelClass GetPrefabClass(UIPanelType type) { return Describe(type).prefabClass; }

UIEnum_DlgBG GetPaneDialogBgTyp(UIPanelType type) { return Describe(type).dlgBgTyp; }

bool CheckPanelIsDialog(UIPanelType type) { return GetPaneDialogBgTyp(type) != UIEnum_DlgBG::None; }

UIEnum_DlgBG GetPrefabBg(UIPanelType type) {
  const std::vector<std::string>& names = GetPrefabNames(type);
  for (const UIPrefabDesc& desc : PrefabDescLst()) {
    if (std::ranges::any_of(names, [&](const auto& name) { return HasTemplate(desc, name); })) return desc.dlgBgTyp;
  }
  return UIEnum_DlgBG::None;
}

bool IsPanelUsePool(std::string_view templateName) {
  static const auto pooled = [] {
    std::set<std::string, std::less<>> names;
    for (const UIPrefabDesc& desc : PrefabDescLst()) {
      // Just the first template of an entry is pooled, so its others take the ordinary way of
      // loading.
      if (desc.PoolSize > 0) names.insert(desc.prefabNames.front());
    }
    return names;
  }();
  return pooled.contains(templateName);
}

UIPanelType GetPanelTypeByName(std::string_view name) {
  // Type names go first, so a template named like some type can't hide that type.
  for (const EnumTable::Entry& entry : EnumTableOf<UIPanelType>().Entries()) {
    if (entry.name == name) return static_cast<UIPanelType>(entry.value);
  }
  for (const auto& [type, desc] : ByType()) {
    if (HasTemplate(*desc, name)) return type;
  }
  return UIPanelType::None;
}

}  // namespace UICatalogue
}  // namespace tavu

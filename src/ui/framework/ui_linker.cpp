/*
 * Keeps the registry of views by instance id and serves the hosts of embedded panels, resolving
 * template names, loading children, finding buttons and filling pools ahead of use. `AddHolder`
 * and `RemoveHolderDictElement` alone change the registry, and each keeps the view's `registered`
 * flag in step with it. Handles in it can go empty before their entry is removed, so readers test
 * them. Preloading is a job that walks the catalogue and gives way to the next frame between
 * pools.
 */
#include "ui/framework/ui_linker.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "shell/job.h"
#include "shell/scene_pool.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu::UILinker {
namespace {

constexpr std::chrono::milliseconds kPreloadSlice{50};

HolderDict& Registry() {
  static auto& registry = *new HolderDict;  // Never freed: views still close as the program ends.
  return registry;
}

// Runs `Init` on the pool's idle copies ahead of their first use and leaves them inactive. Copies
// that are active are passed over, so a view on show is not hidden. If no pool is created, nothing
// is touched.
void PreloadPool(const std::string& name, int size) {
  const Handle<SceneObject> original = Module_Asset::GetTemplateRef(name);
  if (!ScenePool::CreatePool(original, size)) return;
  for (const Handle<PooledObject>& pooled : ScenePool::GetPooledObjects(original->Name())) {
    if (!pooled || pooled->IsActive()) continue;
    if (const auto holder = pooled->GetComponent<UIHolder>()) {
      holder->Init();
      holder->Object().SetActive(false);
    }
  }
}

Routine PreloadJob() {
  using Clock = std::chrono::steady_clock;
  co_await NextFrame();
  Clock::time_point sliceStart = Clock::now();
  for (const UIPrefabDesc& desc : UICatalogue::PrefabDescLst()) {
    if (desc.PoolSize <= 0) continue;
    // Only a type's default template is pooled here. The clock is read after a whole pool, so a
    // slice can overrun: pools of 30 ms and 25 ms both run in one frame, and the job yields after
    // the second.
    PreloadPool(desc.prefabNames.front(), desc.PoolSize);
    // A stepped run must not depend on the machine's speed.
    if (!Time::IsDateStepped() && Clock::now() - sliceStart > kPreloadSlice) {
      co_await NextFrame();
      sliceStart = Clock::now();
    }
  }
}

std::vector<Handle<SceneObject>> ButtonCandidates(const UIHolder& holder, std::string_view btnName) {
  // An empty optional compares less than 0, so a name that is no number falls through to the
  // search below, and so does "-1". "2" gives the event at position 2 alone, even if an object is
  // named "2".
  if (const std::optional<int> index = TryParseInt(btnName); index >= 0) return {holder.GetEvt(*index)};
  std::vector<Handle<SceneObject>> named;
  for (const auto& widget : holder.GetComponentsInChildren<UIActionBase>()) {
    if (widget->Object().Name() == btnName) named.push_back(&widget->Object());
  }
  return named;
}

}  // namespace

const HolderDict& uiHolderDict() { return Registry(); }

std::vector<Handle<UIHolder>> AllHolders() {
  std::vector<Handle<UIHolder>> holders;
  for (const auto& [insID, holder] : Registry()) {
    if (holder) holders.push_back(holder);
  }
  return holders;
}

HolderDict& uiShowHolderDict() {
  static HolderDict shown;
  return shown;
}

void AddHolder(UIHolder& holder) {
  Registry()[holder.insID] = &holder;
  holder.registered = true;
}

void RemoveHolderDictElement(int insID) {
  // Taken before the erase, which drops the map's own handle. The hub is told last, when the view
  // no longer counts as registered.
  const Handle<UIHolder> holder = ValueOr(Registry(), insID);
  Registry().erase(insID);
  if (!holder) return;
  holder->registered = false;
  UIHub::CheckUsingUIByUnload(*holder);
}

void SetHolderItemInfo(int holderID, const AnyValue& itemInfo) {
  if (const Ref<UIBinder> binder = UIHub::GetBinder(holderID)) binder->OnStart(itemInfo);
}

std::string ChildTemplateName(UIPanelType type, std::string_view prefabName) {
  const std::vector<std::string>& names = UICatalogue::GetPrefabNames(type);
  for (const std::string& name : names) {
    // Gives the catalogue's spelling, not the caller's. A match returns before the dialog check,
    // so that check applies to the default template alone.
    if (EqualsIgnoreCase(name, prefabName)) return name;
  }
  if (UICatalogue::CheckPanelIsDialog(type)) {
    LogError("List item can't be dialog type!!!");
    return {};
  }
  return names.front();
}

Handle<SceneObject> LoadUI4ChildHolder(UIPanelType type, std::string_view prefabName, Handle<SceneObject> parent) {
  if (!parent) parent = UIAsset::Instance()->root_UI;
  const std::string name = ChildTemplateName(type, prefabName);
  return name.empty() ? nullptr : Module_Asset::LoadTemplate(name, parent);
}

Handle<UIActionBase> GetUIButtonIns(std::string_view panelName, std::string_view btnName) {
  const std::optional<int> id = TryParseInt(panelName);
  const UIPanelType type = id ? static_cast<UIPanelType>(*id) : UICatalogue::GetPanelTypeByName(panelName);
  for (const Handle<UIHolder>& holder : UIHub::GetHolders(type)) {
    for (const Handle<SceneObject>& object : ButtonCandidates(*holder, btnName)) {
      // An inactive or disabled match is passed over and the search goes on, through the next
      // views of the type too.
      const auto button = object ? object->GetComponent<IButton>().As<UIActionBase>() : nullptr;
      if (button && button->IsActiveAndEnabled()) return button;
    }
  }
  return {};
}

void PreloadAssets() { Job::Make(PreloadJob()); }

}  // namespace tavu::UILinker

/*
 * Keeps panel objects in step with tip counters and feature unlocks. For red dots, `Notify` passes
 * a change on to the keys that depend on it, then works out the count to show, checks the
 * feature's gate and updates the markers bound to the key. For locks, an unlock event redraws the
 * markers listed under that feature. Both sides hold a panel by its instance id, not by pointer,
 * and look the view up when they need it, so a closed panel does no harm. `OnStart` registers the
 * listeners; `OnEnd` removes them and empties the lists.
 */
#include "ui/features/common/root/markers.h"

#include <algorithm>
#include <cctype>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/text.h"
#include "game/events.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/equipment/wings.h"
#include "game/tips/tips_manager.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/notice_board.h"

namespace tavu {
namespace {

using UIFeatureTips::getTipsValue;

constexpr std::string_view kWingPrefix = "WingNewOrLevelUpKey_";
// 99 is still printed as a number; 100 becomes "99+".
constexpr int kLargestCount = 99;
constexpr int kSubKeyCount = 7;

struct Gate {
  /// One that ends in "_" stands for every key that begins so.
  std::string_view key;
  int unlock;
};

// The features that must be unlocked before a key's dot may show. "1016" matches that key alone,
// while "1036_" matches "1036_3" as well. The first match wins, and a key that matches nothing
// here has no gate.
constexpr Gate kGates[] = {
    {"1016", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET},
    {"1010", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SKILL},
    {"34", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_REBORN},
    {"1036_", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_JEWEL},
    {"1035_8", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP},
    {"1013", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK},
    {"29", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_BAG},
    {"1011", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHARARCTER},
    {"16_", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_AWAKEN},
    {"1017", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE},
    {"1025", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_LADDER},
    {"1022", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND},
    {"1019", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SHOP},
    {"1007", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TASK},
    {"1029", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD},
    {"25", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD},
    {"1014", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER},
    {"1037", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ROB},
    {"1003", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAIL},
    {"1040", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA},
    {"37_", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP},
    // The battle's state lights for every member, while a member below its level sees its tile locked.
    {"1061", ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE},
};

const Gate* GateOf(std::string_view key) {
  const auto gate = std::ranges::find_if(kGates, [&](const Gate& candidate) {
    return candidate.key.ends_with('_') ? key.starts_with(candidate.key) : key == candidate.key;
  });
  return gate == std::end(kGates) ? nullptr : gate;
}

// A key without a gate counts as open.
bool IsGateOpen(std::string_view key) {
  const Gate* gate = GateOf(key);
  return !gate || !SystemUnlockManager::IsLocked(gate->unlock);
}

// Reads 12 from "85_12" with the prefix "85_". Another prefix, or a tail that doesn't parse, gives
// nothing.
std::optional<int> NumberAfter(std::string_view prefix, std::string_view key) {
  return key.starts_with(prefix) ? TryParseInt(key.substr(prefix.size())) : std::nullopt;
}

/// For a key made of `prefix` and 1 to 7, the key of that number under `otherPrefix`.
std::optional<std::string> SiblingKey(std::string_view key, std::string_view prefix, std::string_view otherPrefix) {
  // A key that doesn't match becomes 0 and so falls out of the range with the rest. "114_3" with
  // "112_" gives "112_3"; "114_8" gives nothing.
  const int number = NumberAfter(prefix, key).value_or(0);
  if (number < 1 || number > kSubKeyCount) return std::nullopt;
  return std::string(otherPrefix) + ToText(number);
}

// A wing the player doesn't have can only be new. For one already got, the tip of its next level's
// config is added: 1 for new and 1 for that level make 2. Without a next config, only the first
// part counts.
int WingTipCount(int wingType) {
  const int isNew = getTipsValue("85_" + ToText(wingType));
  if (!UIFeatureChara_Equip::IsWingGot(wingType)) return isNew;
  const Ref<wing_config> next = UIFeatureChara_Equip::GetWingConfigByLevel(wingType, true);
  return isNew + (next ? getTipsValue("86_" + ToText(next->id)) : 0);
}

}  // namespace

int UIFeatureTips::getTipsValue(const std::string& key) { return TipsManager::Instance().getTipsValue(key); }

int UIFeatureTips::getTipsValue(int tipType, int arg1, int arg2) {
  return TipsManager::Instance().getTipsValue(tipType, arg1, arg2);
}

UIFeatureNew& UIFeatureNew::Instance() {
  static auto& instance = *new UIFeatureNew;  // Never freed: views still close as the program ends.
  return instance;
}

std::string UIFeatureNew::WingKey(int wingType) { return std::string(kWingPrefix) + ToText(wingType); }

void UIFeatureNew::OnStart() {
  UINotifyMgr::Register(this, &UIFeatureNew::Notify, Events::TipsUpdate);
  UINotifyMgr::Register(this, &UIFeatureNew::OnGateChanged, Events::SystemUnlockUpdate);
}

void UIFeatureNew::OnEnd() {
  UINotifyMgr::Remove(this, &UIFeatureNew::Notify);
  UINotifyMgr::Remove(this, &UIFeatureNew::OnGateChanged);
  // The two maps mirror each other, so they have to be emptied together.
  objDict_.clear();
  keyOf_.clear();
}

// `keyOf_` is erased only while it still names this key, so a newer binding survives. That erase
// destroys the string stored there, which is why `Add` passes a copy of it as `key`.
void UIFeatureNew::Unbind(const std::string& key, const Marker& marker) {
  auto list = objDict_.find(key);
  if (list == objDict_.end() || std::erase(list.value(), marker) == 0) return;
  if (const auto bound = keyOf_.find(marker); bound != keyOf_.end() && bound->second == key) keyOf_.erase(bound);
}

void UIFeatureNew::Add(const std::string& enumID, int holderInsID, int objID, bool isTxt) {
  const Marker marker{holderInsID, objID, isTxt};
  // An object is bound to one key at a time.
  if (const auto bound = keyOf_.find(marker); bound != keyOf_.end()) Unbind(std::string(bound->second), marker);
  // The old binding is gone by now, so binding an object again to the same key moves it to the end
  // of the list and makes no duplicate.
  objDict_[enumID].push_back(marker);
  keyOf_[marker] = enumID;
  // Draws the marker at once from the current counter, without waiting for the next change.
  Notify(enumID, getTipsValue(enumID));
}

void UIFeatureNew::Remove(const std::string& enumID, int holderInsID, int objID, bool isTxt) {
  if (!objDict_.contains(enumID)) return;
  UIUpdater(holderInsID).onUpdateState(objID, UIStateType::Hide);
  Unbind(enumID, Marker{holderInsID, objID, isTxt});
}

// Some keys don't show their own counter. "37" shows the sum of "37_1" to "37_7", and a wing key
// adds up its wing's tips; both ignore `value`. Others give way to a key that outranks them: with
// "1034_3" at 1, "1035_3" shows 0 even if its counter is 2.
int UIFeatureNew::ShownValue(const std::string& key, int value) {
  if (key == "37") {
    int sum = 0;
    for (int slot = 1; slot <= kSubKeyCount; ++slot) sum += getTipsValue("37_" + ToText(slot));
    return sum;
  }
  if (const auto wingType = NumberAfter(kWingPrefix, key)) return WingTipCount(*wingType);
  // While there is new equipment, "1011_NewEquip" is notified with 1 and this dot stays off.
  if (key == "1011") return TipsManager::Instance().hasNewEquip() ? 0 : value;

  std::optional<std::string> outranking = SiblingKey(key, "114_", "112_");
  if (!outranking) outranking = SiblingKey(key, "1035_", "1034_");
  if (key == "1053") outranking = "29";
  return outranking && getTipsValue(*outranking) > 0 ? 0 : value;
}

// Redraws keys whose shown count is derived from this one. It runs on each `Notify`, so a
// dependant must not lead back to the key it came from, or the calls would never end.
void UIFeatureNew::NotifyDependants(const std::string& key, int value) {
  if (key == "29" && value > 0) {
    // A full bag may make its guide due.
    if (const auto guide = Module_Guide::Instance())
      TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide->GetGuideNoLimitPanelCanGuideCount());
  } else if (key == "1011") {
    Notify("1011_NewEquip", TipsManager::Instance().hasNewEquip() ? 1 : 0);
  } else if (const auto wingType = NumberAfter("85_", key)) {
    // The 1 is only a trigger: `ShownValue` counts a wing key afresh from its tips.
    Notify(WingKey(*wingType), 1);
  } else if (const auto wingId = NumberAfter("86_", key)) {
    // The number in an "86_" key is a config id, not a wing type, so the type is looked up first.
    // An unknown id is ignored.
    if (const auto wing = PrototypeStorage::Instance().dict_wing_config.Get(*wingId)) Notify(WingKey(wing->type), 1);
  } else if (const auto outranked = SiblingKey(key, "1034_", "1035_"); outranked && getTipsValue(key) == 0) {
    // Once "1034_n" is at 0 it no longer holds "1035_n" back, so that one is drawn again with its
    // own counter.
    Notify(*outranked, getTipsValue(*outranked));
  }
}

void UIFeatureNew::OnGateChanged(int unlock, int /*subid*/) {
  // A counter that stood still while its feature opened has no change of its own to show it by.
  std::vector<std::string> gated;
  // The keys are collected first because `Notify` edits the marker lists, which should not happen
  // in the middle of this walk.
  for (const auto& [key, markers] : objDict_) {
    if (const Gate* gate = GateOf(key); gate && gate->unlock == unlock) gated.push_back(key);
  }
  for (const std::string& key : gated) Notify(key, getTipsValue(key));
}

void UIFeatureNew::Notify(const std::string& enumid, int newVal) {
  // Comes before the check for markers: a key with none of its own, such as "85_2", still has to
  // reach the wing key that depends on it.
  NotifyDependants(enumid, newVal);
  if (!objDict_.contains(enumid)) return;
  // Markers of panels that have gone are dropped here, the next time their key is notified, and
  // their entry in `keyOf_` goes with them.
  std::erase_if(objDict_[enumid], [&](const Marker& marker) {
    if (UIHub::GetHolder(marker.holderInsID)) return false;
    if (const auto bound = keyOf_.find(marker); bound != keyOf_.end() && bound->second == enumid) keyOf_.erase(bound);
    return true;
  });

  const int count = ShownValue(enumid, newVal);
  const UIStateType state = count >= 1 && IsGateOpen(enumid) ? UIStateType::Show : UIStateType::Hide;
  // Walks a copy, so a view update that binds or unbinds markers can't upset the loop.
  for (const Marker& marker : std::vector(objDict_[enumid])) {
    const UIUpdater view(marker.holderInsID);
    // The text is written only for a count of at least 1; a dot that goes out keeps its old number
    // while hidden.
    if (count >= 1 && marker.isTxt) view.onUpdateTxt(marker.objID, count > kLargestCount ? "99+" : ToText(count));
    view.onUpdateState(marker.objID, state);
  }
}

namespace UIFeatureUnlock {
namespace {

struct Marker {
  int holderInsID;
  int objID;
};

// Lock markers by feature id. A marker lasts until it is unbound, its panel unloads or `OnEnd`
// clears the lot.
std::map<int, std::vector<Marker>>& Markers() {
  static auto& markers = *new std::map<int, std::vector<Marker>>;  // Never freed, like the red dots.
  return markers;
}

Ref<SystemUnlockStatus> FindUnlock(int key, int subKey) {
  Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(key, subKey);
  // With no character in, the table is empty: a panel that starts only as the game signs out (one held back under a
  // window until it faded) finds nothing, and that is no missing row.
  if (!status && SystemUnlockManager::IsBuilt()) LogWarning("====== tesmaran ===> unlock manager has no key: {}", key);
  return status;
}

/// The markers follow the feature's first entry, whichever has changed.
void system_unlock_update(int key, int /*subKey*/) {
  const Ref<SystemUnlockStatus> status = FindUnlock(key, -1);
  if (!status) return;
  // A copy again, so that a view may change the bindings while it is being updated. Markers
  // without a live holder are passed over.
  for (const Marker& marker : std::vector(Markers()[key])) {
    const Handle<UIHolder> view = UIHub::GetHolder(marker.holderInsID);
    if (!view) continue;
    view->SetShow(marker.objID, status->show);
    // The lock is set only on a slot that is shown; a feature can be visible and still locked.
    if (status->show) view->SetLocker(marker.objID, !status->enable);
  }
}

void show_system_unlock(int key, int subKey) {
  // Asks the manager directly, not through `FindUnlock`, so a feature without an entry is skipped
  // with no warning.
  const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(key, subKey);
  if (!status || !status->show_unlock) return;
  if (const auto board = UIHudText_CacheTwo::Instance()) board->Show(status->unlocked_text);
}

}  // namespace

void OnStart() {
  if (!isEnable) return;
  UINotifyMgr::Register(system_unlock_update, Events::SystemUnlockUpdate);
  UINotifyMgr::Register(show_system_unlock, Events::ShowSystemUnlock);
  // This listener clears a closed panel's lock markers. The red dots don't use it: they drop
  // theirs in `Notify`.
  UINotifyMgr::Register(Remove, Events::UIUnloadUIPanel);
}

void OnEnd() {
  if (!isEnable) return;
  UINotifyMgr::Remove(system_unlock_update);
  UINotifyMgr::Remove(show_system_unlock);
  UINotifyMgr::Remove(Remove);
  Markers().clear();
}

void Add(int id, int holderInsID, int objID_Con, int objID_Txt, int optional) {
  if (!isEnable) return;
  // A panel binds its markers again whenever a battle starts; one entry for each is enough.
  std::vector<Marker>& markers = Markers()[id];
  const auto same = [&](const Marker& marker) {
    return marker.holderInsID == holderInsID && marker.objID == objID_Con;
  };
  if (std::ranges::none_of(markers, same)) markers.push_back({holderInsID, objID_Con});
  ShowUnlockInfo(id, optional, holderInsID, objID_Txt);
  ShowUnlockType(id, optional, holderInsID, objID_Con);
  // Sets the new marker's state by redrawing every marker of the feature. Text and mask come from
  // the entry `optional`, but shown or locked follows the first entry.
  system_unlock_update(id, optional);
}

void AddBesideName(int id, int holderInsID, int objID_Con, int objID_Txt) {
  if (!isEnable) return;
  Add(id, holderInsID, objID_Con, objID_Txt);
  // Must follow `Add`, which writes the full text into the same slot; this replaces it with the
  // shortened one.
  if (const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(id))
    UIUpdater(holderInsID).onUpdateTxt(objID_Txt, ConditionAfterName(status->locked_text));
}

void PlaceNamesBesideLocks(int holderInsID, std::initializer_list<std::pair<int, int>> names) {
  const UIUpdater view(holderInsID);
  for (const auto& [id, name] : names) {
    const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(id);
    // A feature that has no entry, or isn't shown at all, counts as not locked, so its name is
    // centred.
    const bool locked = status && status->show && !status->enable;
    view.onUpdateTxtAlign(name, locked ? gui::TextAnchor::MiddleRight : gui::TextAnchor::MiddleCenter);
  }
}

std::string ConditionAfterName(std::string_view locked) {
  const std::size_t named = locked.find(": ");
  // Text without ": ", or with nothing after it, is returned whole. This also ensures that `rest`
  // has a first character below.
  if (named == std::string_view::npos || named + 2 == locked.size()) return std::string(locked);
  std::string rest(locked.substr(named + 2));
  // The cast is needed because `std::toupper` is undefined for a negative `char`, as bytes of
  // non-ASCII text can be.
  rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
  return rest;
}

void ShowUnlockInfo(int key, int subKey, int holderInsID, int objID_Txt) {
  if (const auto status = FindUnlock(key, subKey)) UIUpdater(holderInsID).onUpdateTxt(objID_Txt, status->locked_text);
}

void ShowUnlockType(int key, int subKey, int holderInsID, int objID_Con) {
  const Ref<SystemUnlockStatus> status = FindUnlock(key, subKey);
  const Handle<UIHolder> view = UIHub::GetHolder(holderInsID);
  if (status && view) view->SetLockerTyp(objID_Con, status->mask_type);
}

// Uses `find`, not `[]`, so that asking about a feature doesn't create an empty list for it.
std::size_t Bound(int id) {
  const auto found = Markers().find(id);
  return found == Markers().end() ? 0 : found->second.size();
}

void Unbind(int id, int holderInsID, int objID_Con) {
  const auto found = Markers().find(id);
  if (found == Markers().end()) return;
  std::erase_if(found->second,
                [&](const Marker& marker) { return marker.holderInsID == holderInsID && marker.objID == objID_Con; });
}

// The event names only the panel, so the lists of all features are searched.
void Remove(int insID) {
  for (auto& [key, markers] : Markers()) {
    std::erase_if(markers, [&](const Marker& marker) { return marker.holderInsID == insID; });
  }
}

}  // namespace UIFeatureUnlock
}  // namespace tavu

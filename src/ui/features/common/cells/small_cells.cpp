// The one-line cells: ItemStar, ItemString, ItemText, ItemValsTxtWithColor, ItemPropValue, ItemComnCondition and
// ItemComnItemReward.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/stats/actor_stat.h"
#include "game/player/items/item.h"
#include "game/rules/common/colors.h"
#include "ui/features/common/cells/cells.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum PairSlot { Txt_Name = 1, Txt_Value = 2 };

std::string Times(int count) { return DataParserHelper::getMessage(Messages::kTimes) + ToText(count); }

class UIBinderItemStar final : public ItemBinder<int> {
  enum Slot { Img_ActiveStar = 1 };

  // Only 1 lights the star; another value hides it.
  void Refresh() override { onUpdateState_ShowOrHide(Img_ActiveStar, data == 1); }
  void OnBtnClose() override { Close(); }
};

class UIBinderItemString final : public ItemBinder<Ref<std::string>> {
  enum Slot { Txt_Str = 1 };

  // A null string empties the text, so a reused cell keeps nothing from before.
  void Refresh() override { onUpdateTxt(Txt_Str, data ? *data : ""); }
};

class UIBinderItemText final : public ItemBinder<Ref<ActorStat>> {
  // The stat must not be null.
  void Refresh() override {
    onUpdateTxt(Txt_Name, data->DisplayName() + ":");
    onUpdateTxt(Txt_Value, ToText(data->StatValue()));
  }
};

class UIBinderItemValsTxtWithColor final : public ItemBinder<Ref<Item>> {
  enum Slot { Txt_Value = 1 };

  void Refresh() override {
    onUpdateColor(Txt_Value, UIFeatureCommon::GetQualityColor(data->Quality.QualityType()));
    onUpdateTxt(Txt_Value, data->Name + Times(data->Stack));
  }
};

/// A name and a value, each wholly in the colour of its first tag.
class UIBinderItemPropValue final : public ItemBinder<std::pair<std::string, std::string>> {
  void Refresh() override {
    Show(Txt_Name, data.first);
    Show(Txt_Value, data.second);
  }

  void Show(PairSlot slot, const std::string& text) {
    // A list reuses its rows, so an untagged text must get the template's colour back.
    const Color own = ownColors_.try_emplace(slot, GetComponent<gui::Text>(slot)->GetColor()).first->second;
    // Black is read as "no tag", so a text that is tagged black also appears in the template's
    // colour.
    const Color tagged = UIFeatureColor::getRawColor(text);
    onUpdateColor(slot, tagged == Color::Black() ? own : tagged);
    onUpdateTxt(slot, UIFeatureColor::getRawText(text));
  }

  // The template's colour for a slot, taken when that slot is first shown and before onUpdateColor
  // changes it. try_emplace leaves a stored colour alone on later calls.
  std::map<PairSlot, Color> ownColors_;
};

/// Takes a condition expression, or a `WingsBuffDescAndState`.
class UIBinderItemComnCondition final : public ItemBinder<AnyValue> {
  // A condition expression fills the first two slots. A wing line fills the others, as an enabled
  // set or a disabled set.
  enum Slot {
    Txt_Desc = 1,
    Img_CompleteFlag = 2,
    Txt_enable = 3,
    Txt_disable = 4,
    Txt_disable_condition = 5,
    Txt_enable_Lv = 6,
    Txt_disable_Lv = 7
  };

  // A reused cell may still listen for its former condition, so that entry goes first. A wing line
  // returns early and never listens; an expression is checked once and then followed through its
  // event.
  void Refresh() override {
    StopListening();
    if (const auto line = data.Object<WingsBuffDescAndState>()) return ShowWingLine(*line);

    const auto condition = data.As<std::string>();
    const auto descriptions =
        DataParserHelper::getAllConditionsDesctription(condition, DataParserHelper::ConditionText::Base);
    // Several descriptions are logged as an error, and the first is still shown.
    if (descriptions.size() > 1) LogError("one story has more than one condition!!!");
    onUpdateTxt(Txt_Desc, descriptions.empty() ? "" : descriptions.front());
    UpdateState();
    // A condition already met is not listened for, so its flag stays as it is until the next
    // Refresh.
    if (isComplete_) return;
    const std::vector<std::string> events = DataGetHelper::getConditionNotifyStringList(condition);
    // Only the first event name is registered. With no name, the check made above stands.
    if (!events.empty())
      UINotifyMgr::Register(this, &UIBinderItemComnCondition::UpdateState, BusEvent<>{events.front()});
  }

  // A cell made later at the same address could not register while this one's entry stayed.
  void OnEnd() override { StopListening(); }

  // May be called with nothing registered, as after a wing line or a met condition, because it
  // looks for the entry before removing it.
  void StopListening() {
    if (UINotifyMgr::Contain(this, &UIBinderItemComnCondition::UpdateState))
      UINotifyMgr::Remove(this, &UIBinderItemComnCondition::UpdateState);
  }

  // Runs from Refresh and again on each event. It reads the expression from data, which is why a
  // wing line must never get registered.
  void UpdateState() {
    isComplete_ = DataGetHelper::CheckConditionString(data.As<std::string>());
    onUpdateState_ShowOrHide(Img_CompleteFlag, isComplete_);
  }

  void ShowWingLine(const WingsBuffDescAndState& line) const {
    for (const Slot slot : {Txt_enable, Txt_enable_Lv}) onUpdateState_ShowOrHide(slot, line.isEnable);
    // The condition for unlocking belongs to the disabled set, so an enabled line hides it.
    for (const Slot slot : {Txt_disable, Txt_disable_Lv, Txt_disable_condition})
      onUpdateState_ShowOrHide(slot, !line.isEnable);
    onUpdateTxt(line.isEnable ? Txt_enable : Txt_disable, line.buffDesc);
    onUpdateTxt(line.isEnable ? Txt_enable_Lv : Txt_disable_Lv, line.LvDesc);
    if (!line.isEnable) onUpdateTxt(Txt_disable_condition, line.condition);
  }

  // Set by UpdateState; Refresh reads it straight afterwards to decide whether to listen.
  bool isComplete_ = false;
};

class UIBinderItemComnItemReward final : public ItemBinder<id_and_num> {
  enum Slot { Img_Item = 2, Txt_Name = 3, Txt_Cost = 4, Img_ItemOverlay = 5 };

  void Refresh() override {
    const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(data.id);
    // An id without a row hides the picture, the name and the count together, and nothing below is
    // filled.
    for (const Slot slot : {Img_Item, Txt_Name, Txt_Cost}) onUpdateState_ShowOrHide(slot, static_cast<bool>(row));
    if (!row) return;
    onUpdateTxt(Txt_Name, row->name);
    onUpdateImg(Img_Item, row->icon);
    onUpdateImg(Img_ItemOverlay, row->icon_overlay);
    // An item without an overlay hides the image, so a reused cell doesn't show the overlay of the
    // item before.
    onUpdateState_ShowOrHide(Img_ItemOverlay, !row->icon_overlay.empty());
    onUpdateTxt(Txt_Cost, Times(data.num));
  }
};

}  // namespace

// Ties each cell class above to its panel type. None of them has a button event or a listener to
// register here; the condition cell registers its own listener in Refresh.
void RegisterSmallCells(UIHandler& handlers) {
  handlers.Panel<UIBinderItemStar>(UIPanelType::ItemStar);
  handlers.Panel<UIBinderItemString>(UIPanelType::ItemString);
  handlers.Panel<UIBinderItemText>(UIPanelType::ItemText);
  handlers.Panel<UIBinderItemValsTxtWithColor>(UIPanelType::ItemValsTxtWithColor);
  handlers.Panel<UIBinderItemPropValue>(UIPanelType::ItemPropValue);
  handlers.Panel<UIBinderItemComnCondition>(UIPanelType::ItemComnCondition);
  handlers.Panel<UIBinderItemComnItemReward>(UIPanelType::ItemComnItemReward);
}

}  // namespace tavu

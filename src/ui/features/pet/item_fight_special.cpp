// ItemFightSpecial: a pet's fight special, its level and what it does.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "game/rules/pet/pet_rules.h"
#include "ui/events.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// The level-1 row's text, with this row's numbers.
std::string Description(const pet_special_config& special) {
  std::string text = special.descripition;
  // Only a later level needs the lookup: a row at level 3 takes the level 1 text of the same
  // `skill_id` and fills in its own three values.
  if (special.skill_level != 1) {
    const Ref<pet_special_config> first = UIFeaturePet::GetPetFightSpecialSpecialIdAndSpecialLevel(special.skill_id, 1);
    // Without a level 1 row the description is left empty; the later row's own text isn't used in
    // its place.
    text = first ? first->descripition : std::string();
  }
  return DataParserHelper::getStrReplaceParams(text, special.param_value1, special.param_value2, special.param_value3,
                                               0);
}

class UIBinderItemFightSpecial final : public ItemBinder<Ref<pet_special_config>> {
 public:
  enum Slot { Img_Icon = 1, Txt_NameAndLevel = 2, Txt_Des = 3, Txt_Name = 4, Txt_Level = 5 };
  enum Event { ShowDetail_ItemFightSpecial = 1 };

  void Refresh() override {
    if (!data) return;
    const std::string level = DataParserHelper::getMessage(Messages::kLevel) + ToText(data->skill_level);
    onUpdateImg(Img_Icon, data->icon);
    // The level is shown twice, in brackets after the name and alone in `Txt_Level`; a special
    // named Claw with the level text Lv.3 reads Claw(Lv.3).
    onUpdateTxt(Txt_NameAndLevel, data->name + "(" + level + ")");
    onUpdateTxt(Txt_Des, Description(*data));
    onUpdateTxt(Txt_Name, data->name);
    onUpdateTxt(Txt_Level, level);
  }

  /// Held, it shows its detail in the card around it.
  void OnPress(Btn_EvtTyp kind) const {
    // Releasing and sliding off the button both send false, since a press can end either way and
    // the detail would otherwise stay open. Other kinds of press send nothing.
    if (kind == Btn_EvtTyp::Pressed_MouseDown) {
      UINotifyMgr::Broadcast(Events::ShowFightSpecialDeatilInPlunderPet, data, true);
    } else if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) {
      UINotifyMgr::Broadcast(Events::ShowFightSpecialDeatilInPlunderPet, data, false);
    }
  }
};

}  // namespace

void RegisterItemFightSpecial(UIHandler& handlers) {
  handlers.Panel<UIBinderItemFightSpecial>(UIPanelType::ItemFightSpecial)
      .On(UIBinderItemFightSpecial::ShowDetail_ItemFightSpecial, &UIBinderItemFightSpecial::OnPress);
}

}  // namespace tavu

// ItemPetBasicAttr: one basic attribute of a pet's card, with its score.
#include "engine/core/text.h"
#include "game/rules/pet/pet_rules.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

class UIBinderItemPetBasicAttr final : public ItemBinder<UIFeaturePet::PetBasicAttrResult> {
 public:
  enum Slot { Img_Score = 1, Txt_Name = 2, Txt_NameAndValue = 3 };

  void Refresh() override {
    onUpdateImg(Img_Score, data.ScoreLevelIcon);
    onUpdateTxt(Txt_Name, data.AttrName);
    onUpdateTxt(Txt_NameAndValue, data.AttrName + " " + ToText(data.AttrValue));
  }
};

}  // namespace

void RegisterItemPetBasicAttr(UIHandler& handlers) {
  handlers.Panel<UIBinderItemPetBasicAttr>(UIPanelType::ItemPetBasicAttr);
}

}  // namespace tavu

// ItemOtherPetInfo: a pet as its record stands, which need not be the player's own: a friend's or another player's.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/levels.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Fills a pet card from one pet_info record, handed in as the start parameter. OnStart writes the
// two fixed titles, keeps the record and makes a single pass over it; the card registers for no
// event, so it goes on showing the record as it stood until it is started again. Level, star and
// quality go through the shared pet rules to give the fight attribute, and the record as a whole
// picks the fight special.
constexpr MessageId kFightAttrTitle{4212};
constexpr MessageId kFightSpecialTitle{4216};
using Messages::kLevel;
constexpr MessageId kAttrValue{4535};

class UIBinderItemOtherPetInfo final : public UIBinder {
  enum Slot {
    Img_Quality = 1,
    Img_Star = 2,
    Img_Icon = 3,
    Txt_PetName = 4,
    Obj_Max = 5,
    Txt_FightAttrTitle = 6,
    Txt_FightAttr = 7,
    Son_FightSpecial = 8,
    Txt_FightSpecialTitle = 9,
    Txt_LevelAndLevelTitle = 10,
    Txt_SlotStatus = 11,
    Obj_Orange = 12,
    Obj_OrangeFrame = 13,
    Img_AwakenStar = 14,
  };

 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& param) override {
    onUpdateTxt(Txt_FightAttrTitle, kFightAttrTitle);
    onUpdateTxt(Txt_FightSpecialTitle, kFightSpecialTitle);
    // May come out null: then the titles are all that is written.
    pet_ = param.Object<pet_info>();
    if (pet_) UpdatePetInfo();
  }

 private:
  /// All from the record: the player's own pets don't come into it.
  void UpdatePetInfo() {
    const pet_info& pet = *pet_;
    onUpdateTxt(Txt_PetName, pet.name);
    onUpdateImg(Img_Quality, UIFeatureCommon::GetPetQualityImg(pet.rare));
    onUpdateState_ShowOrHide(Obj_Orange, pet.rare == kOrange);
    onUpdateState_ShowOrHide(Obj_OrangeFrame, pet.rare == kOrange);
    onUpdateImg(Img_Star, UIFeatureCommon::GetStarIcon(pet.big_star));
    onUpdateImg(Img_AwakenStar, UIFeatureCommon::GetWakeUpStarIcon(pet.big_awaken));
    // The picture goes by big_awaken but its visibility by awaken, so a pet with no awakening step
    // hides whatever was just set.
    onUpdateState_ShowOrHide(Img_AwakenStar, pet.awaken > 0);
    onUpdateImg(Img_Icon, UIFeaturePet::GetPetIcon(pet.pet_id));
    onUpdateTxt(Txt_LevelAndLevelTitle, DataParserHelper::getMessage(kLevel) + ToText(pet.level));
    // Any slot outside 1 to 5, such as 0, ends as kNotInSlot.
    const bool carried = pet.slot == 1 || pet.slot == 2 || pet.slot == 4 || pet.slot == 5;
    onUpdateTxt(Txt_SlotStatus, pet.slot == kFightSlot ? Messages::kFighting
                                : carried              ? Messages::kCarried
                                                       : Messages::kNotInSlot);
    onUpdateState_ShowOrHide(Obj_Max, pet.level >= UIFeaturePet::GetPetMaxLevel());
    std::string attr;
    // A kind without a row leaves attr empty, and the empty text is still written, so no earlier
    // value stays on the card.
    if (const Ref<pet_attrib_config> row = UIFeaturePet::GetPetFightAttrByPetid(pet.pet_id)) {
      // With no row for the star, rate and value both count as 0 and the attribute is worked out
      // from level and quality.
      const Ref<pet_star_upgrade_config> star = UIFeaturePet::GetPetUpStarUpgradeConfig(pet.star);
      const float value = UIFeaturePet::GetPetAttrValue(*row, pet.level, star ? star->attrib_rate : 0, pet.rare,
                                                        star ? star->attrib_value : 0);
      attr = ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(row->attrib_type)) +
             Replace(DataParserHelper::getMessage(kAttrValue), "%num%", ToText(value));
    }
    onUpdateTxt(Txt_FightAttr, attr);
    if (const Ref<pet_special_config> special = UIFeaturePet::GetPetFightSpecialByPetInfo(pet)) {
      onUpdateSonItem(Son_FightSpecial, special);
    }
  }

  // UpdatePetInfo dereferences this unchecked, so call it only once this is set.
  Ref<pet_info> pet_;
};

}  // namespace

void RegisterItemOtherPetInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderItemOtherPetInfo>(UIPanelType::ItemOtherPetInfo);
}

}  // namespace tavu

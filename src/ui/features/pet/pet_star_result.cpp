// PetRisingStarSuccess, ItemUpStarDes and PetRisingStarAddAttrNotify: what a new big star brought, and the notice
// of a star bonus that the own pets' big stars have just reached.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/features/pet/pet_star_up.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kUpToLevel{4084};
constexpr MessageId kNotifyTitle{9305};
constexpr MessageId kCurrentStar{9306};
constexpr MessageId kNoBonusBefore{9298};
constexpr int kStarContainers = 10;

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Bonus(const pet_star_buff_config& tier) {
  Pairs pairs;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(tier.attrib)) {
    pairs.emplace_back(ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(entry.id)) + ":",
                       ToText(entry.num));
  }
  return pairs;
}

class UIBinderPetRisingStarSuccess final : public UIBinder {
 public:
  enum Slot { Img_PetIcon = 1, Txt_UpToLevel = 2, Txt_MakeSure = 3, Lst_Des = 4, Con_Star1 = 5 };
  enum Event { Btn_Close = 1, Btn_MakeSure = 2 };

  void OnStart() override {
    onUpdateName(Txt_MakeSure, Messages::kConfirm);
    if (!TD::val.Contains(PetKeys::kRisingStarPet)) return;
    if (const Ref<pet_info> pet = UIFeaturePet::GetOwnPet(TD::val.Get(PetKeys::kRisingStarPet))) {
      onUpdateTxt(Txt_UpToLevel, Replace(DataParserHelper::getMessage(kUpToLevel), "%num%", ToText(pet->big_star)));
      SetStar(pet->big_star);
      onUpdateImg(Img_PetIcon, UIFeaturePet::GetPetIcon(pet->pet_id));
      onUpdateLst(Lst_Des, UIFeaturePet::GetPetAbilityChangeStarUped(*pet));
    }
    TD::obj.Remove(PetKeys::kRisingStarRecord);
    TD::val.Remove(PetKeys::kRisingStarPet);
  }

  /// One container for big stars 1 to 10, none otherwise.
  void SetStar(int star) {
    for (int k = 1; k <= kStarContainers; ++k) onUpdateState_ShowOrHide(Con_Star1 + k - 1, star == k);
  }

  void OnEnd() override { UIFeaturePet::CheckToLoadPetUpStarAddAttrNotify(); }

  void CloseAll() {
    UIHub::CloseUI(UIPanelType::PetRisingStarSuccess);
    UIHub::CloseUI(UIPanelType::PetRisingStar);
  }
};

/// "icon|text", or "icon|frame|text".
class UIBinderItemUpStarDes final : public ItemBinder<std::string> {
 public:
  enum Slot { Img_Icon = 1, Img_Frame = 2, Txt_Des = 3, Img_Line = 4 };

  void Refresh() override {
    const std::vector<std::string> parts = Split(data, '|');
    onUpdateState(Img_Frame, UIStateType::Hide);
    if (parts.size() == 3) {
      onUpdateImg(Img_Icon, parts[0]);
      onUpdateImg(Img_Frame, parts[1]);
      onUpdateTxt(Txt_Des, parts[2]);
      onUpdateState(Img_Frame, UIStateType::Show);
    } else if (parts.size() == 2) {
      onUpdateImg(Img_Icon, parts[0]);
      onUpdateTxt(Txt_Des, parts[1]);
    }
    onUpdateState(Img_Line, curIdxInList() == 2 ? UIStateType::Hide : UIStateType::Show);
  }
};

class UIBinderPetRisingStarAddAttrNotify final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_CurrentStar = 2,
    Btn_MakeSure = 3,
    Txt_PerferNoAttr = 4,
    Lst_PerferAttr = 5,
    Lst_CurrentAttr = 6
  };
  enum Event { Close = 1, MakeSure = 2 };

  void OnStart() override {
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_Title, kNotifyTitle);
    const int stars = UIFeaturePet::GetAllMyPetsStar();
    onUpdateTxt(Txt_CurrentStar, DataParserHelper::getMessage(kCurrentStar) + ToText(stars));
    onUpdateTxt(Txt_PerferNoAttr, kNoBonusBefore);
    Ref<pet_star_buff_config> reached, previous;
    for (const Ref<pet_star_buff_config>& tier : PrototypeStorage::Instance().dict_pet_star_buff_config) {
      if (tier->star == stars) {
        reached = tier;
        break;
      }
      previous = tier;
    }
    if (reached) onUpdateLst(Lst_CurrentAttr, Bonus(*reached));
    if (previous) onUpdateLst(Lst_PerferAttr, Bonus(*previous));
    onUpdateState_ShowOrHide(Txt_PerferNoAttr, !previous);
    onUpdateState_ShowOrHide(Lst_PerferAttr, previous != nullptr);
  }

  void CloseAll() { UIHub::CloseUI(UIPanelType::PetRisingStarAddAttrNotify); }
};

}  // namespace

void RegisterPetStarResult(UIHandler& handlers) {
  using Success = UIBinderPetRisingStarSuccess;
  handlers.Panel<Success>(UIPanelType::PetRisingStarSuccess)
      .On(Success::Btn_Close, &Success::CloseAll)
      .On(Success::Btn_MakeSure, &Success::CloseAll);
  handlers.Panel<UIBinderItemUpStarDes>(UIPanelType::ItemUpStarDes);
  using Notify = UIBinderPetRisingStarAddAttrNotify;
  handlers.Panel<Notify>(UIPanelType::PetRisingStarAddAttrNotify)
      .On(Notify::Close, &Notify::CloseAll)
      .On(Notify::MakeSure, &Notify::CloseAll);
}

}  // namespace tavu

// PetRisingStarSuccess, ItemUpStarDes, PetRisingStarAddAttrNotify and PetStarAttributeAward: what a new big star
// brought, the notice of a star bonus that the own pets' big stars have just reached, and every tier of that bonus.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "ui/events.h"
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
constexpr MessageId kAwardTitle{10565};
constexpr MessageId kActive{4515};
constexpr MessageId kTierTitle{10568};
constexpr MessageId kTierAhead{10569};
constexpr MessageId kTierMet{10570};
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

/// Every tier of the star bonus.
class UIBinderPetStarAttributeAward final : public UIBinder {
 public:
  enum Slot { Txt_Title = 1, Btn_Close = 2, Btn_MakeSure = 3, Lst_AwardDes = 4 };
  enum Event { Close = 1, MakeSure = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kAwardTitle);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateLst(Lst_AwardDes, UIFeaturePet::GetPetStarBuffConfigs());
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }
};

/// One tier: its first stat, and whether the own pets' big stars have met it.
class UIBinderItemPetStarAttributeAward final : public UIBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_Active = 2, Txt_AwardAttrDes = 3, Img_Active = 4, Txt_AwardAttrDesNotActive = 5 };

  using UIBinder::OnStart;
  void OnStart(const AnyValue& info) override {
    config = info.As<Ref<pet_star_buff_config>>();
    if (!config) return;
    onUpdateTxt(Txt_Active, kActive);
    onUpdateTxt(Txt_Title, Replace(DataParserHelper::getMessage(kTierTitle), "%num%", ToText(config->star)));
    if (const auto& stats = DataParserHelper::getIdAndNumsFromString(config->attrib); !stats.empty()) {
      const std::string name =
          ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(stats.front().id));
      const auto line = [&](MessageId id) {
        return Replace(Replace(DataParserHelper::getMessage(id), "%name%", name), "%num%", ToText(stats.front().num));
      };
      onUpdateTxt(Txt_AwardAttrDesNotActive, line(kTierAhead));
      onUpdateTxt(Txt_AwardAttrDes, line(kTierMet));
    }
    UpdateStatus();
  }

  void UpdateStatus() {
    if (!config) return;
    const bool met = UIFeaturePet::GetAllMyPetsStar() >= config->star;
    onUpdateState_ShowOrHide(Img_Active, met);
    onUpdateState_ShowOrHide(Txt_AwardAttrDesNotActive, !met);
  }

  Ref<pet_star_buff_config> config;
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
  using Award = UIBinderPetStarAttributeAward;
  handlers.Panel<Award>(UIPanelType::PetStarAttributeAward).OnClose(Award::Close).OnClose(Award::MakeSure);
  using Tier = UIBinderItemPetStarAttributeAward;
  handlers.Panel<Tier>(UIPanelType::ItemPetStarAttributeAward).Listen(Events::SkyTownerRefresh, &Tier::UpdateStatus);
}

}  // namespace tavu

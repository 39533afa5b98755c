// PetRisingStar, PetRisingStarSuccess, PetAwakenSuccess, ItemUpStarDes, PetRisingStarAddAttrNotify,
// PetStarAttributeAward and ItemPetStarAttributeAward: what a new big star brought, the notice of a star bonus that the
// own pets' big stars have just reached, and every tier of that bonus.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/features/pet/pet_star_up.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kUpToLevel{4084};
constexpr MessageId kNotifyTitle{9305};
constexpr MessageId kCurrentStar{9306};
constexpr MessageId kAwardTitle{10565};
constexpr MessageId kTierTitle{10568};
constexpr MessageId kTierAhead{10569};
constexpr MessageId kTierMet{10570};
constexpr MessageId kRisingTitle{13133};
constexpr MessageId kRisingCondition{4071};
constexpr MessageId kRisingUpTo{4072};
constexpr MessageId kUniversalPieces{4417};
constexpr MessageId kAwakenUpTo{10825};
// Both success panels have this many containers in consecutive slots, starting at their Con_Star1.
constexpr int kStarContainers = 10;
// The star images take slots 1 to 7 of the star-up panel, right before Txt_UpToLevel at 8, so
// raising this number means moving the slots behind them.
constexpr int kStarImages = 7;
constexpr int kStarUpDoneSound = 700402;

/// What the next star brings and costs, and the star-up itself.
class UIBinderPetRisingStar final : public UIBinder {
 public:
  enum Slot {
    Img_Star1 = 1,
    Txt_UpToLevel = 8,
    Lst_Des = 9,
    Txt_UpStarConDes = 10,
    Txt_PieceNeed = 11,
    Txt_CoinNeed = 12,
    Btn_UpStar = 13,
    Txt_GeneralPieceintr = 14,
    Txt_Title = 15,
  };
  enum Event { DisCharge_PetRisingStar = 1, UpStar_PetRisingStar = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kRisingTitle);
    onUpdateTxt(Txt_UpStarConDes, kRisingCondition);
    onUpdateName(Btn_UpStar, Messages::kStarUp);
    // The opener hands over a pet record, but only its id is used: the record is looked up again
    // and kept for the star-up and for OnEnd. Without a key or a matching pet, the panel keeps
    // just its fixed texts.
    const Ref<pet_info> opened = TD::obj.Take<pet_info>(PetKeys::kRisingStarOpen);
    if (!opened) return;
    pet_ = UIFeaturePet::GetPetInfoByPetId(opened->pet_id);
    if (!pet_) return;
    SetStar(pet_->big_star);
    // Names the next big star, so a pet at big star 3 reads 4 here, whichever step between the two
    // it stands on.
    onUpdateTxt(Txt_UpToLevel, Replace(DataParserHelper::getMessage(kRisingUpTo), "%num%", ToText(pet_->big_star + 1)));
    // Costs belong to the step being climbed to, hence star + 1. When there is no such step, as
    // past the last one, both costs read 0.
    const Ref<pet_star_upgrade_config> step = UIFeaturePet::GetPetUpStarUpgradeConfig(pet_->star + 1);
    onUpdateTxt(Txt_PieceNeed, step ? step->segment_need : 0);
    onUpdateTxt(Txt_CoinNeed, step ? step->gold : 0);
    onUpdateTxt(Txt_GeneralPieceintr, kUniversalPieces);
    onUpdateLst(Lst_Des, UIFeaturePet::GetPetAbilityChangeByUpStar(*pet_));
  }

  /// Big stars 2 to 7 have their own image; any other count shows the first.
  void SetStar(int star) {
    for (int k = 1; k <= kStarImages; ++k) onUpdateState(Img_Star1 + k - 1, UIStateType::Hide);
    // A pet at big star 4 shows slot 1 + 4 - 1 = 4. Counts of 0, 1 or 8 all fall back to 1 and
    // show slot 1, so the index never runs into the text slots.
    onUpdateState(Img_Star1 + (star >= 2 && star <= kStarImages ? star : 1) - 1, UIStateType::Show);
  }

  // Checking the cost, leaving the keys for the success panel and sending the request all happen
  // in DoPetUpStar; the answer comes back through the ServerPetAddStar event.
  void UpStar() {
    if (pet_) UIFeaturePet::DoPetUpStar(*pet_);
  }

  /// The pet card opens the same panel after a big-star step; the first opened has taken the step's keys, so a second
  /// would show none of them.
  void ShowPetUpStarSuccess(int errorCode) {
    if (errorCode == 0 && !UIHub::IsOpen(UIPanelType::PetRisingStarSuccess)) {
      UIHub::LoadUI(UIPanelType::PetRisingStarSuccess);
    }
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  // Closing the panel marks the tip for the pet's next star as read, if one is set. For pet 12 at
  // star 5 the value is looked up under "14_12_6", while the server is sent "12_6" along with
  // kStarTip.
  void OnEnd() override {
    if (!pet_) return;
    const std::string key = "14_" + ToText(pet_->pet_id) + "_" + ToText(pet_->star + 1);
    if (UIFeatureTips::getTipsValue(key) >= 1) {
      Protocol_character::TipsRead(kStarTip, ToText(pet_->pet_id) + "_" + ToText(pet_->star + 1));
    }
  }

 private:
  Ref<pet_info> pet_;
};

/// A new big awakening.
class UIBinderPetAwakenSuccess final : public UIBinder {
 public:
  // Con_Star1 must stay the last slot, since the ten containers run on from it, through slots 4 to
  // 13.
  enum Slot { Img_PetIcon = 1, Txt_UpToLevel = 2, Txt_MakeSure = 3, Con_Star1 = 4 };
  enum Event { UpStar_PetAwakenSuccess = 1 };

  void OnStart() override {
    onUpdateName(Txt_MakeSure, Messages::kConfirm);
    // Without the key only the button's text is set.
    if (!TD::val.Contains(PetKeys::kAwakenSuccessPet)) return;
    if (const Ref<pet_info> pet = UIFeaturePet::GetPetInfoByPetId(TD::val.Get(PetKeys::kAwakenSuccessPet))) {
      onUpdateTxt(Txt_UpToLevel, Replace(DataParserHelper::getMessage(kAwakenUpTo), "%num%", ToText(pet->big_awaken)));
      // Exactly one container shows for a big awakening of 1 to 10; any other value hides them
      // all.
      for (int k = 1; k <= kStarContainers; ++k) onUpdateState_ShowOrHide(Con_Star1 + k - 1, pet->big_awaken == k);
      onUpdateImg(Img_PetIcon, UIFeaturePet::GetPetIcon(pet->pet_id));
    }
    // Removed even when no pet was found, so a stale id cannot show up in a later opening.
    TD::val.Remove(PetKeys::kAwakenSuccessPet);
  }

  void CloseAll() { UIHub::CloseUI(UIPanelType::PetAwakenSuccess); }
};

// What the finished star-up brought. It lives on two keys that DoPetUpStar leaves before its
// request: the pet's id and a copy of the record as it was before the step.
class UIBinderPetRisingStarSuccess final : public UIBinder {
 public:
  // The ten containers run on from Con_Star1, through slots 5 to 14, so no slot may be added
  // behind it without leaving that room.
  enum Slot { Img_PetIcon = 1, Txt_UpToLevel = 2, Txt_MakeSure = 3, Lst_Des = 4, Con_Star1 = 5 };
  enum Event { DisCharge_PetRisingStarSuccess = 1, UpStar_PetRisingStarSuccess = 2 };

  void OnStart() override {
    onUpdateName(Txt_MakeSure, Messages::kConfirm);
    if (!TD::val.Contains(PetKeys::kRisingStarPet)) return;
    // The record is looked up by id, so the star shown is the one it holds now and not the one in
    // the stored copy.
    if (const Ref<pet_info> pet = UIFeaturePet::GetPetInfoByPetId(TD::val.Get(PetKeys::kRisingStarPet))) {
      onUpdateTxt(Txt_UpToLevel, Replace(DataParserHelper::getMessage(kUpToLevel), "%num%", ToText(pet->big_star)));
      SetStar(pet->big_star);
      onUpdateImg(Img_PetIcon, UIFeaturePet::GetPetIcon(pet->pet_id));
      onUpdateLst(Lst_Des, UIFeaturePet::GetPetAbilityChangeStarUped(*pet));
    }
    // Both keys go only after the list has been built, and they go even if no pet was found, so
    // the next star-up starts with a clean pair.
    TD::obj.Remove(PetKeys::kRisingStarRecord);
    TD::val.Remove(PetKeys::kRisingStarPet);
  }

  /// One container for big stars 1 to 10, none otherwise.
  void SetStar(int star) {
    for (int k = 1; k <= kStarContainers; ++k) onUpdateState_ShowOrHide(Con_Star1 + k - 1, star == k);
  }

  // The notice of a star bonus waits until this panel ends, so the two do not open on top of each
  // other.
  void OnEnd() override { UIFeaturePet::CheckToLoadPetUpStarAddAttrNotify(); }

  // Closes the star-up panel along with this one, since its costs and star were filled in at its
  // start for the step just made.
  void CloseAll() {
    UIHub::CloseUI(UIPanelType::PetRisingStarSuccess);
    UIHub::CloseUI(UIPanelType::PetRisingStar);
  }
};

/// "icon|text", or "icon|frame|text".
class UIBinderItemUpStarDes final : public ItemBinder<std::string> {
 public:
  enum Slot { Img_Icon = 1, Img_Frame = 2, Txt_Des = 3, Img_Line = 4 };

  // Only two or three parts are understood. With any other number, for example when the text
  // itself holds a '|', the icon and text stay as they were.
  void Refresh() override {
    const std::vector<std::string> parts = Split(data, '|');
    // Hidden first because a row may be refreshed with new data: a two-part entry must not keep
    // the frame of a three-part one before it.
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
    // The row at index 2 goes without the dividing line.
    onUpdateState(Img_Line, curIdxInList() == 2 ? UIStateType::Hide : UIStateType::Show);
  }
};

// Sets the bonus of the tier just reached beside that of the tier before it. It takes no keys:
// both are worked out from the present sum of the own pets' big stars.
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
  enum Event { DisCharge_PetRisingStarAddAttrNotify = 1, UpStar_PetRisingStarAddAttrNotify = 2 };

  void OnStart() override {
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_Title, kNotifyTitle);
    const int stars = UIFeaturePet::GetAllMyPetsStar();
    onUpdateTxt(Txt_CurrentStar, DataParserHelper::getMessage(kCurrentStar) + ToText(stars));
    onUpdateTxt(Txt_PerferNoAttr, Messages::kNothingYet);
    Ref<pet_star_buff_config> reached, previous;
    for (const Ref<pet_star_buff_config>& tier : PrototypeStorage::Instance().dict_pet_star_buff_config) {
      // Only an exact match counts as reached. With tiers at 10, 20 and 30 and a sum of 20, the
      // loop stops at 20 with 10 as the previous one. This relies on the table being walked from
      // the lowest star count up.
      if (tier->star == stars) {
        reached = tier;
        break;
      }
      previous = tier;
    }
    if (reached) onUpdateLst(Lst_CurrentAttr, UIFeaturePet::StarTierBonus(*reached));
    if (previous) onUpdateLst(Lst_PerferAttr, UIFeaturePet::StarTierBonus(*previous));
    // At the very first tier there is no previous one, so a text stands in for the empty list.
    onUpdateState_ShowOrHide(Txt_PerferNoAttr, !previous);
    onUpdateState_ShowOrHide(Lst_PerferAttr, previous != nullptr);
  }

  // The back key and a tap on the dimmed screen close it as its confirm does.
  void OnBtnClose() override { CloseAll(); }
  // Closes by type rather than by insID; the confirm, the discharge event and OnBtnClose all end
  // up here.
  void CloseAll() { UIHub::CloseUI(UIPanelType::PetRisingStarAddAttrNotify); }
};

/// Every tier of the star bonus.
class UIBinderPetStarAttributeAward final : public UIBinder {
 public:
  enum Slot { Txt_Title = 1, Btn_Close = 2, Btn_MakeSure = 3, Lst_AwardDes = 4 };
  enum Event { ClosePetStarAttributeAward = 1, Close1_PetStarAttributeAward = 2 };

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
  // The row keeps its tier, so that UpdateStatus can compare again later without being handed the
  // data a second time.
  void OnStart(const AnyValue& info) override {
    config = info.As<Ref<pet_star_buff_config>>();
    if (!config) return;
    onUpdateTxt(Txt_Active, Messages::kActivate);
    onUpdateTxt(Txt_Title, Replace(DataParserHelper::getMessage(kTierTitle), "%num%", ToText(config->star)));
    // The attribute string parses into pairs of id and number, of which only the first is shown.
    // An empty result leaves both lines unset, yet the status below is still brought up to date.
    if (const auto& stats = DataParserHelper::getIdAndNumsFromString(config->attrib); !stats.empty()) {
      const std::string name =
          ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(stats.front().id));
      // Fills the same name and number into either message, so the line for a tier ahead and the
      // one for a tier met differ only in their wording.
      const auto line = [&](MessageId id) {
        return Replace(Replace(DataParserHelper::getMessage(id), "%name%", name), "%num%", ToText(stats.front().num));
      };
      onUpdateTxt(Txt_AwardAttrDesNotActive, line(kTierAhead));
      onUpdateTxt(Txt_AwardAttrDes, line(kTierMet));
    }
    UpdateStatus();
  }

  // Also runs on an event, which may reach a row that got no tier, hence the check.
  void UpdateStatus() {
    if (!config) return;
    // Reaching the number is enough: a tier at 30 is met with a sum of 30 and not yet with 29.
    const bool met = UIFeaturePet::GetAllMyPetsStar() >= config->star;
    onUpdateState_ShowOrHide(Img_Active, met);
    onUpdateState_ShowOrHide(Txt_AwardAttrDesNotActive, !met);
  }

  Ref<pet_star_buff_config> config;
};

}  // namespace

// Two listeners share ServerPetAddStar and both act on code 0 alone: the member opens the success
// panel, the free function plays the sound. A failed star-up therefore does neither.
void RegisterPetStarResult(UIHandler& handlers) {
  using Rising = UIBinderPetRisingStar;
  handlers.Panel<Rising>(UIPanelType::PetRisingStar)
      .OnClose(Rising::DisCharge_PetRisingStar)
      .On(Rising::UpStar_PetRisingStar, &Rising::UpStar)
      .Listen(Events::ServerPetAddStar, &Rising::ShowPetUpStarSuccess)
      // The sound of a star reached, whether or not the panel is open.
      .Listen(Events::ServerPetAddStar, [](int code) {
        if (code == 0) AudioManager::Instance().PlayUISE(kStarUpDoneSound);
      });
  using Awaken = UIBinderPetAwakenSuccess;
  handlers.Panel<Awaken>(UIPanelType::PetAwakenSuccess).On(Awaken::UpStar_PetAwakenSuccess, &Awaken::CloseAll);
  using Success = UIBinderPetRisingStarSuccess;
  // Both events go through CloseAll, so either way of leaving takes the star-up panel away too.
  handlers.Panel<Success>(UIPanelType::PetRisingStarSuccess)
      .On(Success::DisCharge_PetRisingStarSuccess, &Success::CloseAll)
      .On(Success::UpStar_PetRisingStarSuccess, &Success::CloseAll);
  handlers.Panel<UIBinderItemUpStarDes>(UIPanelType::ItemUpStarDes);
  using Notify = UIBinderPetRisingStarAddAttrNotify;
  handlers.Panel<Notify>(UIPanelType::PetRisingStarAddAttrNotify)
      .On(Notify::DisCharge_PetRisingStarAddAttrNotify, &Notify::CloseAll)
      .On(Notify::UpStar_PetRisingStarAddAttrNotify, &Notify::CloseAll);
  using Award = UIBinderPetStarAttributeAward;
  handlers.Panel<Award>(UIPanelType::PetStarAttributeAward)
      .OnClose(Award::ClosePetStarAttributeAward)
      .OnClose(Award::Close1_PetStarAttributeAward);
  using Tier = UIBinderItemPetStarAttributeAward;
  handlers.Panel<Tier>(UIPanelType::ItemPetStarAttributeAward).Listen(Events::SkyTownerRefresh, &Tier::UpdateStatus);
}

}  // namespace tavu

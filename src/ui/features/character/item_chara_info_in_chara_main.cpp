// The character card of the main panel: its figure, stats, worn slots, suits and wings.
#include <array>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/actor.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/equipment/wings.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/chara_main.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

namespace Attributes = UIFeatureCharaAttributes;

// Fills the character card from the one player held in card_: OnStart takes that player by id,
// builds the two stat lists and calls one setter per part, and later events run the same setters
// again. The setters address the card's elements by the numbers in Slot. The 3D figure is reached
// through stage_, which SetStaticShowProps obtains by way of SetChar3DModule; the wing model is
// added to that stage, so the figure has to come first. RegisterItemCharaInfoInCharaMain ties
// presses, store changes and server replies to these methods.
enum Slot {
  RImg_Chara3DModule = 1,
  Lst_BasicProps = 2,
  Txt_BasicProps_Title = 3,
  Lst_EquipSlots = 4,
  Btn_EquipLevelUp = 5,
  Efx_Action = 6,
  Con_Equips = 7,
  Con_Suits = 8,
  Tabs_Menu = 9,
  Txt_EquipTxt = 10,
  Txt_SuitTxt = 11,
  Txt_SuitAttrTitle = 12,
  Lst_SuitsSlots = 13,
  Lst_SuitProps = 14,
  Btn_ShowElf = 15,
  Img_Wing_Icon = 16,
  Fx_Suit = 17,
  Con_UnLockElfCon = 18,
  Txt_UnLockElfDes = 19,
  Img_New = 20,
  Img_ElfNew = 21,
  Btn_SuitLevelUp = 22,
  Txt_SuitLevel = 23,
  Img_SuitStarbg = 24,
  // First of nine star pictures in a row. SetSuits reaches them as Img_SuitStarbg + k, so 25 to 33
  // belong to the stars and the next named element starts at 34; the run has to stay unbroken and
  // directly after Img_SuitStarbg.
  Img_SuitStar1 = 25,
  Txt_Title = 34,
  Txt_BattleProps_Title = 35,
  Lst_BattleProps = 36,
};
enum Event {
  EquipLevelUp_ItemCharaInfoInCharaMain = 1,
  SelectTabMenus_ItemCharaInfoInCharaMain = 2,
  SuitLevelUp_ItemCharaInfoInCharaMain = 3,
  ShowElf_ItemCharaInfoInCharaMain = 4,
};
enum Tab { kEquipTab = 0, kSuitTab = 1 };

constexpr MessageId kCardTitle{4030};
constexpr MessageId kLevelUpAll{13214};
constexpr MessageId kSuitLevelUp{13182};
constexpr MessageId kSuitEffects{10344};
constexpr MessageId kWings{3107};
constexpr int kSuitStars = 9;

constexpr std::string_view kNewKey = "1052";
constexpr std::string_view kElfNewKey = "1049";
constexpr int kSuitTip = 99;
constexpr int kWingTip = 97;
// Added to the worn wing's type to get its key in dict_item_config: type 3 looks up 2300003.
constexpr int kWingItems = 2300000;
constexpr std::array kSuitSlots{1, 2, 3, 4, 5, 6, 7};

// Sends the read request only while the stored value of the tip is above zero, so opening the same
// tab or panel again costs no request once that value has dropped.
void ReadTip(int id) {
  if (UIFeatureTips::getTipsValue(ToText(id)) > 0) Protocol_character::TipsRead(id, "");
}

// Moves a running guide on from the given button; without a guide module, or with no guide
// playing, the press has no effect on it.
void AdvanceGuide(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && guide->isPlaying()) guide->GoNext(panel, button);
}

class UIBinderItemCharaInfoInCharaMain final : public UIBinder {
 public:
  // May run more than once on the same card, so the setters below overwrite what they showed
  // before. The fixed captions are written before the player is taken, and without a player the
  // rest of the card is left untouched.
  void OnStart(const AnyValue& info) override {
    onUpdateTxt(Txt_BattleProps_Title, Messages::kBattleStats);
    onUpdateTxt(Txt_Title, kCardTitle);
    onUpdateTxt(Txt_BasicProps_Title, Messages::kAttributes);
    onUpdateName(Btn_EquipLevelUp, kLevelUpAll);
    onUpdateName(Btn_SuitLevelUp, kSuitLevelUp);
    // The host starts the card again after each change: bind the dots once.
    if (!dotsBound_) {
      UIFeatureNew::Instance().Add(std::string(kNewKey), insID, Img_New, false);
      UIFeatureNew::Instance().Add(std::string(kElfNewKey), insID, Img_ElfNew, false);
      dotsBound_ = true;
    }
    card_.Take(info.As<int>());
    if (!card_.player) return;
    basic_ = Attributes::BasicProps(*card_.player);
    onUpdateLst(Lst_BasicProps, basic_);
    battle_ = Attributes::BattleProps(*card_.player);
    onUpdateLst(Lst_BattleProps, battle_);
    onUpdateGroupNames(Tabs_Menu, {DataParserHelper::getMessage(Messages::kEquipment),
                                   DataParserHelper::getMessage(Messages::kSuits)});
    onUpdateTxt(Txt_EquipTxt, Messages::kEquipment);
    onUpdateTxt(Txt_SuitTxt, Messages::kSuits);
    onUpdateTxt(Txt_SuitAttrTitle, kSuitEffects);
    onUpdateGroupIdx(Tabs_Menu, kEquipTab);
    // Has to run before UpdateWinginfo: it obtains stage_, and without a stage the wing's picture
    // is shown but no model is added to the figure.
    SetStaticShowProps();
    SetEquips();
    SetEquipslotLevelUpButton();
    SetSuits();
    UpdateWinginfo();
    const Ref<SystemUnlockStatus> suits = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT, -1);
    // A missing unlock record counts as open: the tabs are hidden only by a record that exists and
    // is not enabled.
    onUpdateState_ShowOrHide(Tabs_Menu, !suits || suits->enable);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELF, insID, Con_UnLockElfCon, Txt_UnLockElfDes);
  }

  void OnEnd() override {
    card_.Release();
    UIFeatureNew::Instance().Remove(std::string(kNewKey), insID, Img_New, false);
    UIFeatureNew::Instance().Remove(std::string(kElfNewKey), insID, Img_ElfNew, false);
  }

  // Brings the stats, the figure and the level-up button up to date after a store change. Refresh
  // works on the lists that OnStart built, and the player check is enough to guarantee them,
  // because OnStart fills both as soon as it has a player. Worn slots, suits and wings are left to
  // their own events.
  void InitAllData() {
    if (!card_.player) return;
    Attributes::Refresh(basic_, *card_.player);
    onUpdateLst(Lst_BasicProps, basic_);
    Attributes::Refresh(battle_, *card_.player);
    onUpdateLst(Lst_BattleProps, battle_);
    SetStaticShowProps();
    SetEquipslotLevelUpButton();
  }

  void SetEquips() {
    if (!card_.player) return;
    equipList_.clear();
    // Slot types run from 1 to 7 and the list from 0, so type 1 lands at index 0 and type 7 at
    // index 6. Whatever GetSlot returns is pushed, which keeps these positions fixed.
    for (int type = 1; type <= 7; ++type) {
      equipList_.push_back(card_.player->equipmentSlots().GetSlot(static_cast<EquipmentSlotType>(type)));
    }
    onUpdateLst(Lst_EquipSlots, equipList_);
  }

  // Turns the single suit level into a grade and a star, and puts them into the message in place
  // of %num1% and %num2%. The grade's name is itself a message, found by adding the grade to
  // kGradeNames. The suit slots and effects are filled in either case, with or without suit info.
  void SetSuits() {
    if (!card_.player) return;
    const int level = UIFeatureSuit::GetSuitLevel();
    if (UIFeatureSuit::GetSuitInfoBySuitId(0)) {
      const int grade = UIFeatureSuit::GetSuitGradeByLevel(level);
      const int star = UIFeatureSuit::GetSuitStarByLevel(level);
      std::string text = Replace(DataParserHelper::getMessage(Messages::kSuitGrade), "%num1%",
                                 DataParserHelper::getMessage(grade + kGradeNames));
      onUpdateTxt(Txt_SuitLevel, Replace(text, "%num2%", ToText(star)));
      onUpdateState(Txt_SuitLevel, UIStateType::Show);
      onUpdateState(Img_SuitStarbg, UIStateType::Show);
      // Shows the one picture whose number equals the star: star 4 shows element 24 + 4 = 28 and
      // hides the other eight. A star of 0 hides all nine.
      for (int k = 1; k <= kSuitStars; ++k) onUpdateState_ShowOrHide(Img_SuitStarbg + k, star == k);
    } else {
      onUpdateState(Txt_SuitLevel, UIStateType::Hide);
      onUpdateState(Img_SuitStarbg, UIStateType::Hide);
    }
    onUpdateLst(Lst_SuitsSlots, kSuitSlots);
    const UIFeatureSuit::TextLines effects = UIFeatureSuit::GetEquipedSuitEffect(level, true, "", "");
    // The effect follows the same list as the text below it, so a level that grants nothing shows
    // neither lines nor glow.
    onUpdateState_ShowOrHide(Fx_Suit, !effects.empty());
    onUpdateLst(Lst_SuitProps, effects);
  }

  // Redraws the wing button and the wing model from the type now worn. A type of 0 or less, or one
  // without an item record, gives a null item: the icon is hidden and the button gets its caption.
  void UpdateWinginfo() {
    if (!card_.player) return;
    const int type = UIFeatureChara_Equip::GetEquippedWingType();
    const Ref<item_config> item =
        type > 0 ? PrototypeStorage::Instance().dict_item_config.Get(type + kWingItems) : nullptr;
    // Comes before the early returns, so that taking the wings off also removes the old model, and
    // changing them does not leave two on the figure.
    if (stage_) stage_->RemoveSideObjects();
    // Worn wings name themselves by their picture; while locked, the button is named under its lock, as its neighbours.
    const Ref<SystemUnlockStatus> lock = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELF, -1);
    const bool locked = lock && !lock->enable;
    onUpdateName(Btn_ShowElf, item && !locked ? std::string() : DataParserHelper::getMessage(kWings));
    onUpdateState_ShowOrHide(Img_Wing_Icon, static_cast<bool>(item));
    if (!item) return;
    onUpdateImg(Img_Wing_Icon, item->icon);
    if (!stage_) return;
    if (const Ref<wing_config> wing = UIFeatureChara_Equip::GetWingConfigByLevel(type, false)) {
      stage_->AddSideModelByID(wing->editor_model_id);
    }
    const Handle<Actor> main = stage_->actor();
    // The stage follows its actor: it is active only if there is an actor that is enabled and
    // active in the scene.
    stage_->SetActive(main && main->Object().ActiveInHierarchy() && main->IsActiveAndEnabled());
  }

  // Hides both pages and then shows the chosen one, so an index other than the two tabs leaves
  // both hidden. Choosing the current tab again does nothing, which also keeps the tip and the
  // guide step from being repeated.
  void SelectTabs(int index) {
    if (index == currentIndex_) return;
    currentIndex_ = index;
    onUpdateState(Con_Equips, UIStateType::Hide);
    onUpdateState(Con_Suits, UIStateType::Hide);
    if (index == kSuitTab) {
      ReadTip(kSuitTip);
      AdvanceGuide("CharaMain", "Btn_Suit");
      onUpdateState(Con_Suits, UIStateType::Show);
      UpdateCharaMainFeatureButtons(false);
    } else if (index == kEquipTab) {
      onUpdateState(Con_Equips, UIStateType::Show);
      UpdateCharaMainFeatureButtons(true);
    }
  }

  // The request is followed by SaveCharacterAttribute at once, while the attribute changes, the
  // effect and the broadcast wait for the callback. The callback captures a Ref to the card, as it
  // uses the card after this method has returned.
  void EquipSlotLevelUp() {
    Protocol_character::EquipSlotLevelup(0, 0, 0);
    AudioManager& audio = AudioManager::Instance();
    audio.PlayUISE(UISound::kLevelUp);
    UIFeatureCommon::SaveCharacterAttribute();
    ProtocolManager::SetHttpCallback([self = RefTo(this)] {
      self->SetEquipslotLevelUpButton();
      UIFeatureCommon::ShowModifiedAttributePairStrings();
      if (const auto effect = self->GetComponent<Efx_Particle>(Efx_Action)) effect->Play();
      UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
    });
    audio.Skip_Default_Button_Sound = true;
    audio.PlayUISE(UISound::kLevelUp);
  }

  void SuitLevelUp() {
    UIFeatureCommon::JumpTo(UIEnum_JumpType::MeltingShop, 3, true);
    Close();
  }

  void ShowOrHide3DModule(bool flag) {
    if (stage_ && stage_->actor()) stage_->actor()->ActiveModel(flag);
  }

  void PlayAnim3DModel() {
    if (stage_) stage_->TriggerAnimation();
  }

  void Rotate3DModel(float delta) {
    if (stage_) stage_->RotateActor(delta, true);
  }

 private:
  // Chooses the figure. The player's own card shows the character of the local player's actor, and
  // keeps the present figure while there is no such actor.
  void SetStaticShowProps() {
    const Ref<Player> local = PlayerManager::LocalPlayer();
    if (!card_.borrowed) {
      if (local && local->OwnerActor) SetChar3DModule(local->OwnerActor->Chara());
      return;
    }
    if (stage_) stage_->Release();
    // SetChar3DModule skips a character it already shows. Forgetting the last one makes it build
    // the figure anew, which is needed because the stage was just released.
    previewed_ = nullptr;
    SetChar3DModule(card_.player);
  }

  // Puts the character on the stage and remembers it, so repeated refreshes with the same
  // reference cost nothing. A null character on a fresh card equals the empty previewed_ and
  // returns here too.
  void SetChar3DModule(const Ref<Character>& chara) {
    if (chara == previewed_) return;
    previewed_ = chara;
    if ((stageObject_ = onUpdateRImgByT(RImg_Chara3DModule, chara, std::string(kStageAsset)))) {
      stage_ = stageObject_->GetComponent<CharacterStage>();
    }
  }

  void SetEquipslotLevelUpButton() {
    onUpdateState_ShowOrHide(Btn_EquipLevelUp, UIFeatureChara_Equip::CheckEquipCanLevelUp());
  }

  // Taken in OnStart and released in OnEnd; its borrowed flag decides which figure
  // SetStaticShowProps shows.
  CardPlayer card_;
  bool dotsBound_ = false;
  // Starts at -1, which matches no tab, so the first choice of tab 0 is not mistaken for a repeat.
  int currentIndex_ = -1;
  Attributes::PropList basic_;
  Attributes::PropList battle_;
  std::vector<Ref<EquipmentSlot>> equipList_;
  Ref<Character> previewed_;
  Handle<SceneObject> stageObject_;
  // Null until a figure has been staged; the methods that turn, animate or hide the figure do
  // nothing until then.
  Handle<CharacterStage> stage_;
};

// Reverses the horizontal movement: a drag of 12 to the right turns the figure by -12.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

void OpenWings() {
  ReadTip(kWingTip);
  UIFeatureCommon::OpenFeature(UIPanelType::WingsShow);
  AdvanceGuide("CharaMain", "Btn_ShowElf");
}

}  // namespace

// The wing button calls a free function, since opening the wings needs nothing from the card. Drag
// and drag end share one handler, so the movement reported with the release is applied as well.
void RegisterItemCharaInfoInCharaMain(UIHandler& handlers) {
  using Card = UIBinderItemCharaInfoInCharaMain;
  handlers.Panel<Card>(UIPanelType::ItemCharaInfoInCharaMain)
      .On(EquipLevelUp_ItemCharaInfoInCharaMain, &Card::EquipSlotLevelUp)
      .On(SelectTabMenus_ItemCharaInfoInCharaMain, &Card::SelectTabs)
      .On(SuitLevelUp_ItemCharaInfoInCharaMain, &Card::SuitLevelUp)
      .On(ShowElf_ItemCharaInfoInCharaMain, OpenWings)
      .Listen(Events::UpdateUIEquipedEquipment, &Card::SetEquips)
      .Listen(Events::StorageMyCharacterInfo, &Card::InitAllData)
      .Listen(Events::StorageMyProfessionInfo, &Card::InitAllData)
      // The page hears the stores before the hero has taken them: a new level's stats are ready only once it is
      // announced.
      .Listen(Events::GamePlayerLevelup, &Card::InitAllData)
      .Listen(Events::ShowOrHide3DModelInCharaMain, &Card::ShowOrHide3DModule)
      .Listen(Events::U2uHeroModelClick, [](Card& card, const gui::PointerEvent&) { card.PlayAnim3DModel(); })
      .Listen(Events::U2uHeroModelDrag,
              [](Card& card, const gui::PointerEvent& event) { card.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uHeroModelDragend,
              [](Card& card, const gui::PointerEvent& event) { card.Rotate3DModel(DragAmount(event)); })
      .OnSuccess(Events::ServerEquipSlotUseEnchant, &Card::SetSuits)
      .OnSuccess(Events::ServerWingEquip, &Card::UpdateWinginfo);
}

}  // namespace tavu

// ItemPetInfo: one pet, by its kind's id, as the pet panels show it; a preview of its pieces for a kind not owned.
#include <algorithm>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/levels.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "protocol/requests.h"
#include "shell/extensions.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/features/pet/pet_star_up.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

namespace Pet = UIFeaturePet;
// Draws the card of one pet kind and carries out the player's actions on it. OnStart takes the
// kind's id, writes the fixed texts and registers the red dots; UpdatePetInfo then draws the rest,
// through ShowOwned or ShowPiecesOnly depending on whether a record exists, and ShowStats last.
// Several templates share the code, so much of it first asks GetObj whether a slot is there.
// Actions send a request, or leave a value in TD for the panel they open, and storage events bring
// UpdatePetInfo round again. OnEnd has to take back the dots before it clears their keys, because
// a parked card is started anew.
constexpr MessageId kMaxLevel{208001};
constexpr MessageId kRecoveriesLeft{10418};
constexpr MessageId kAtCharacterCap{4998};
constexpr MessageId kSpecialUnlockHint{10572};
// Base of the message ids that name the big stars. SpecialHint adds the big star to it, so big
// star 3 reads message 3303, and that text goes into the hint.
constexpr int kBigStarNames = 3300;
constexpr MessageId kTopStar{10422};
constexpr MessageId kBigStarNeed{10423};
constexpr MessageId kBigStarReady{10424};
constexpr MessageId kNextAwaken{10821};
constexpr MessageId kAwakenOtherNeed{10820};
constexpr MessageId kAwakensAtStar{208010};
constexpr MessageId kStarNow{208011};
constexpr MessageId kStatGrades{208030};
// The awakening tip's type. The same 16 opens wakeUpKey_, so the tip that OnEnd reports as read is
// the one the key stands for; change both together.
constexpr int kAwakenTip = 16;
constexpr std::string_view kLevelUpSound = "event:/ui/ui_sound_2017_09_25/UI_23_cw_wycw_sj";

// Fixed texts by slot number. Some of these slots are also in Slot under a name, such as 109,
// Txt_NotAwakened: its words are set once from here, and ShowAwaken later decides just whether it
// is seen. One message may serve two slots, as 10824 does for 138 and 140.
constexpr std::pair<int, MessageId> kTexts[] = {
    {84, MessageId{13129}},  {27, MessageId{10425}},          {28, MessageId{10426}},      {29, MessageId{10427}},
    {127, MessageId{10817}}, {31, MessageId{10428}},          {33, MessageId{10429}},      {36, Messages::kBattleStats},
    {39, MessageId{10460}},  {42, Messages::kSeekAttributes}, {44, Messages::kSeekSkills}, {38, MessageId{10430}},
    {50, MessageId{4716}},   {51, MessageId{10431}},          {52, MessageId{10432}},      {54, MessageId{10433}},
    {68, MessageId{4218}},   {100, MessageId{9300}},          {94, MessageId{10571}},      {109, MessageId{10816}},
    {107, MessageId{10822}}, {129, MessageId{10823}},         {130, MessageId{10818}},     {133, MessageId{10819}},
    {138, MessageId{10824}}, {140, MessageId{10824}},         {141, MessageId{10118}},     {149, MessageId{208012}},
    {150, MessageId{10823}}, {151, MessageId{10818}},         {155, kStatGrades}};
// Captions, which go through onUpdateName rather than onUpdateTxt. Slots 73 and 74 are the pair
// that ShowOwned swaps, so an owned pet shows either the level-up caption or the highest-level
// one.
constexpr std::pair<int, MessageId> kCaptions[] = {
    {13, Messages::kChange},       {23, Messages::kStarUp}, {57, MessageId{4083}},  {58, Messages::kCombine},
    {12, MessageId{4079}},         {63, MessageId{4077}},   {72, MessageId{10437}}, {73, Messages::kLevelUp},
    {74, Messages::kHighestLevel}, {121, MessageId{4081}}};
constexpr int kMenu = 26;
// The page object behind each menu tab. SelectIndex uses the tab's index here and OnStart builds
// the menu from kMenuNames, so both arrays must keep the same order and length: index 1 is object
// 35, under message 10426.
constexpr int kMenuPages[] = {30, 35, 41, 125};
constexpr int kMenuNames[] = {10425, 10426, 10427, 10817};

// A card can be started more than once, for the same pet or another. Its members hold what must
// outlast a redraw: the kind's id, the level and experience last drawn, the open tab, the stat
// rows and the red dot keys. The pet's record is not among them; each method looks it up again by
// petId_, so that it works on what storage holds at that moment.
class UIBinderItemPetInfo final : public UIBinder {
 public:
  // Object numbers in the card's templates, grouped by use and not in numeric order. A template
  // may lack many of them. Some numbers are used without a name here, such as 75 in
  // ShowLevelNumber and those in kTexts, so look through the bare numbers too before giving out a
  // new one.
  enum Slot {
    Img_Quality = 1,
    Img_Icon = 2,
    Txt_Race = 3,
    Txt_Name = 4,
    Img_Star = 5,
    Txt_Power = 6,
    Txt_FreeRecoveries = 70,
    Con_Rested = 71,
    Btn_Recover = 72,
    Txt_SelfAttr = 7,
    Lst_BasicAttrs = 14,
    Lst_StaticBasicAttrs = 15,
    Lst_BattleProps = 47,
    Txt_LevelTitle = 8,
    Prog_Exp = 9,
    Txt_Exp = 10,
    Txt_LevelNote = 11,
    Btn_Change = 13,
    Prog_Stars = 16,
    Txt_BigStarNeed = 17,
    Txt_TopStar = 18,
    Img_PieceFrame = 19,
    Img_PieceIcon = 20,
    Img_PieceOverlay = 21,
    Txt_Pieces_StarUp = 22,
    Btn_UpStar = 23,
    Img_Gold = 24,
    Txt_Gold = 25,
    Lst_FightSkillSlots = 32,
    Lst_Potential = 34,
    Lst_SeekAttrSlot = 43,
    Lst_SeekSkillSlot = 45,
    Con_AttrDetail = 46,
    Lst_FightSkills = 53,
    Son_FightSkillDetail = 61,
    Son_LockedFightSkillDetail = 62,
    Lst_SeekSkill = 64,
    Lst_SeekAttr = 65,
    Lst_UnlockedFightSkills = 66,
    Son_SpecialDetail = 69,
    Con_PotentialDetail = 90,
    Txt_PotentialName = 91,
    Txt_PotentialLevel = 92,
    Txt_PotentialDes = 93,
    Con_SpecialLevelUp = 73,
    Con_SpecialAtTop = 74,
    Txt_FightAttr = 37,
    Son_FightSpecial = 40,
    Con_MaxLevel = 48,
    Txt_SlotStatus = 49,
    Prog_Pieces = 55,
    Txt_Pieces = 56,
    Btn_GetPiece = 57,
    Btn_Combine = 58,
    Img_CombineNew = 59,
    Img_UpStarNew = 60,
    Txt_Name2 = 67,
    Fx_UpStar = 76,
    Fx_LevelUp = 77,
    Img_SelfAttr = 78,
    Txt_ColoredName = 79,
    Txt_OwnPieces = 81,
    Txt_UniversalPieces = 82,
    Img_UniversalPiece = 83,
    Fx_Exp = 80,
    Img_SpecialNew = 85,
    Img_SpecialNew2 = 86,
    Img_FightSkillNew = 87,
    Img_Orange1 = 88,
    Img_Orange2 = 89,
    Con_Special2 = 95,
    Txt_Special2Hint = 96,
    Con_Special3 = 97,
    Txt_Special3Hint = 98,
    Lst_Specials = 99,
    Con_OneSpecial = 100,
    Img_AwakenStar = 101,
    Con_Awakened = 102,
    Con_StarUp = 103,
    Con_Awaken = 104,
    Prog_Awaken = 105,
    Fx_WakeUp = 106,
    Txt_OtherNeed = 108,
    Txt_NotAwakened = 109,
    Img_OtherIcon = 110,
    Img_OtherOverlay = 111,
    Txt_OtherHeld = 112,
    Img_AwakenPieceIcon = 113,
    Img_AwakenPieceOverlay = 114,
    Txt_AwakenPieces = 115,
    Img_AwakenUniversalIcon = 116,
    Img_AwakenUniversalOverlay = 117,
    Txt_AwakenUniversal = 118,
    Txt_AwakenPieceCount = 119,
    Txt_OtherCount = 120,
    Btn_WakeUp = 121,
    Img_WakeUpNew = 122,
    Txt_AwakenGold = 123,
    Img_AwakenGold = 124,
    Con_WakeUpEntry = 126,
    Con_WakeUpLocked = 128,
    Lst_CurrentSelf = 131,
    Lst_NextSelf = 132,
    Lst_CurrentOwner = 134,
    Lst_NextOwner = 135,
    Txt_NextAwaken = 136,
    Txt_NextAwaken2 = 137,
    Txt_FullyAwakened = 138,
    Con_FullyAwakened = 139,
    Con_AwakenTop = 140,
    Txt_NoneYetSelf = 142,
    Txt_NoneYetOwner = 143,
    // The cell of a kind's one special, in the row where another kind lists its several.
    Son_OneSpecial = 144,
    // Below the highest star: where awakening opens and what its first step gives.
    Con_AwakenPreview = 145,
    Img_PreviewStar = 146,
    Txt_PreviewOpens = 147,
    Txt_PreviewNow = 148,
    Lst_PreviewSelf = 152,
    Lst_PreviewOwner = 153,
    Txt_PreviewLocked = 154,
  };

  // Numbers for the card's own events. RegisterItemPetInfo ties each one to a method or a lambda,
  // so a new entry does nothing until it is added there.
  enum Event {
    DoFeed_ItemPetInfo = 1,
    DoUpStar_ItemPetInfo = 11,
    ToSources_ItemPetInfo = 2,
    ToChange_ItemPetInfo = 3,
    Recover_ItemPetInfo = 6,
    ShowPetAttrDetail_ItemPetInfo = 4,
    SelectMenu_ItemPetInfo = 5,
    ToGetPiece_ItemPetInfo = 7,
    DoCombine_ItemPetInfo = 8,
    Close_ItemPetInfo = 9,
    DoRefing_ItemPetInfo = 10,
    LevelUpSpecial_ItemPetInfo = 12,
    DoWakeUp_ItemPetInfo = 13,
    ToRisingStar_ItemPetInfo = 14,
  };

  using UIBinder::OnStart;
  // The id comes first, since everything after it reads petId_. The three keys made at the end
  // depend on the kind alone and last as long as the card does; the star-up and awakening keys
  // also hold the pet's progress, so ShowOwned makes those and renews them on each redraw.
  void OnStart(const AnyValue& param) override {
    // A card handed another pet, as a list is sorted again, shows no level-up: that one is for the pet shown.
    if (const int pet = param.As<int>(); pet != std::exchange(petId_, pet)) lastLevel_ = 0;
    // Kept for OnEnd, which reports the star-up and awakening tips as read just for a card that
    // had the button in question.
    hasUpStar_ = GetObj(Btn_UpStar) != nullptr;
    hasWakeUp_ = GetObj(Btn_WakeUp) != nullptr;
    // Most templates show a few of these: the others' texts are not even looked up.
    for (const auto& [slot, message] : kTexts) {
      if (GetObj(slot)) onUpdateTxt(slot, message);
    }
    for (const auto& [slot, message] : kCaptions) {
      if (GetObj(slot)) onUpdateName(slot, message);
    }
    if (GetObj(kMenu)) {
      std::vector<std::string> menu;
      for (const int message : kMenuNames) menu.push_back(DataParserHelper::getMessage(message));
      onUpdateGroupNames(kMenu, menu);
    }
    const Ref<pet_setting>& setting = PrototypeStorage::Instance().s_pet_setting;
    if (setting && GetObj(Txt_Special2Hint)) onUpdateTxt(Txt_Special2Hint, SpecialHint(setting->pet_unlock_special_2));
    if (setting && GetObj(Txt_Special3Hint)) onUpdateTxt(Txt_Special3Hint, SpecialHint(setting->pet_unlock_special_3));
    // The detail pop-ups start hidden: attributes (46), fight skill (61), locked fight skill (62),
    // special (69) and potential (90). Each has its own method below that shows it and hides it
    // again.
    for (const int slot : {46, 61, 62, 69, 90}) onUpdateState(slot, UIStateType::Hide);
    // Seeded before the first draw. Otherwise ShowLevel would compare the pet's experience with 0
    // and play the experience cue just because the card was opened.
    if (const Ref<pet_info> own = Pet::GetPetInfoByPetId(petId_)) lastExp_ = own->exp;
    UpdatePetInfo();
    // A number, an underscore and the kind's id: kind 7 gives "101_7". OnEnd must unmark with
    // exactly these strings, which is why they are kept in members.
    fightSkillKey_ = "101_" + ToText(petId_);
    specialKey_ = "109_" + ToText(petId_);
    combineKey_ = "13_" + ToText(petId_);
    Mark(fightSkillKey_, Img_FightSkillNew);
    Mark(specialKey_, Img_SpecialNew);
    Mark(specialKey_, Img_SpecialNew2);
    Mark(combineKey_, Img_CombineNew);
  }

  // Redraws the card from what storage holds now. It runs at the start and again on pet, item,
  // stat and guide events, so it must bear being repeated at any moment. Owned or not is decided
  // anew on each run, which lets a card turn from its pieces to the pet itself once the record
  // arrives. An id without a config leaves the card untouched.
  void UpdatePetInfo() {
    const Ref<pet_config> config = Pet::GetPetConfigByPetId(petId_);
    if (!config) return;
    const bool canWake = Pet::CheckPetCanWakeUp(config->id);
    // This settles the awakening slots for a kind that can't awaken. For an owned pet that can,
    // ShowStarUp or ShowAwaken sets them later in the same pass.
    if (!canWake) {
      for (const int slot : {Img_AwakenStar, Con_Awakened, Con_Awaken}) onUpdateState(slot, UIStateType::Hide);
    }
    onUpdateState_ShowOrHide(Btn_WakeUp, canWake);
    // Without a stored detail mode the change button stays as the template has it. A stored 1
    // hides it and any other value shows it.
    if (TD::val.Contains(PetKeys::kDetailMode)) {
      onUpdateState_ShowOrHide(Btn_Change, TD::val.Get(PetKeys::kDetailMode) != 1);
    }
    onUpdateImg(Img_Quality, UIFeatureCommon::GetPetQualityImg(config->rare));
    onUpdateState_ShowOrHide(Img_Orange1, config->rare == kOrange);
    onUpdateState_ShowOrHide(Img_Orange2, config->rare == kOrange);
    onUpdateImg(Img_Icon, config->icon);
    if (GetObj(Txt_Race)) onUpdateTxt(Txt_Race, Pet::GetPetRace(config->race));
    onUpdateTxt(Txt_Name, config->name);
    onUpdateTxt(Txt_Name2, config->name);
    if (GetObj(Txt_ColoredName)) onUpdateTxt(Txt_ColoredName, Pet::GetPetNameWithColor(config->name, config->rare));

    if (const Ref<pet_info> info = Pet::GetPetInfoByPetId(config->id)) {
      ShowOwned(*config, *info);
    } else {
      ShowPiecesOnly(*config);
    }
    const Ref<pet_self_attrib_config> self = Pet::GetPetSelfAttribConfigByModeId(config->model_id);
    if (self) {
      if (GetObj(Txt_SelfAttr)) onUpdateTxt(Txt_SelfAttr, self->name + "(" + Pet::GetPetRace(config->race) + ")");
      onUpdateImg(Img_SelfAttr, self->icon);
    }
    // Called even when self is null: a live pet's stats can be shown without the kind's scores,
    // and ShowStats checks self before it reads a score.
    ShowStats(*config, self);
  }

  // The change event carries the id of the pet it is about, so cards of other kinds skip the
  // redraw.
  void UpdatePetinfoByPetId(int petid) {
    if (petid == petId_) UpdatePetInfo();
  }

  // Passes the record to the feeding panel through TD. For a kind not owned the entry is removed,
  // so that the panel doesn't find the pet that an earlier card put there. The request for the
  // pets' data goes out before the panel is loaded.
  void DoFeed() {
    if (const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_)) {
      TD::obj.Set(PetKeys::kFeedPet, info);
    } else {
      TD::obj.Remove(PetKeys::kFeedPet);
    }
    Protocol_character::PetGetInfo();
    UIHub::LoadUI(UIPanelType::FeedPet);
  }

  // Opens the same panel as ToGetPiece, with the kind's id left in TD before it opens, and then
  // moves a playing guide on. There may be no guide at all, so the handle is tested before
  // isPlaying.
  void ToSources() {
    TD::val.Set(PetKeys::kSourcePet, petId_);
    UIFeatureCommon::OpenFeature(UIPanelType::PetSource);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("PetDetail", "Btn_Sources");
    }
  }

  void ToGetPiece() {
    TD::val.Set(PetKeys::kSourcePet, petId_);
    UIFeatureCommon::OpenFeature(UIPanelType::PetSource);
  }

  /// The picker fills the slot that the pet is in, or any, for a pet in none.
  void ToChange() {
    if (const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_)) TD::val.Set(PetKeys::kSlotIndex, info->slot);
    UIHub::CloseUI(UIPanelType::PetDetail);
    UIHub::LoadUI(UIPanelType::SelectPet);
  }

  // The config is stored before the request goes out, so it is already there when the answer
  // arrives. The request itself names the item id of the kind's pieces, not the kind's id.
  void DoCombine() {
    const Ref<pet_config> config = Pet::GetPetConfigByPetId(petId_);
    if (!config) return;
    TD::obj.Set(kPetToCelebrate, config);
    Protocol_character::PetCombine(Pet::GetPetPieceId(petId_));
  }

  // A missing row for star + 1 means the highest star, and no request is sent. The sound is an
  // answer to the press and plays either way; the visual effect waits for the server's success and
  // comes from PlayUpStarFx.
  void DoUpStar() {
    const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_);
    if (info && Pet::GetPetUpStarUpgradeConfig(info->star + 1)) Pet::DoPetUpStar(*info);
    AudioManager::Instance().PlayUISE(UISound::kLevelUp);
  }

  // Works as DoUpStar does, but awakening rows are found by step and kind together, and
  // DoAwakenPet gets the row of the next step instead of the pet's record.
  void DoWakeUp() {
    const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_);
    if (info) {
      if (const Ref<pet_awaken_upgrade_config> next = Pet::GetPetAwakenUpgradeConfig(info->awaken + 1, petId_)) {
        Pet::DoAwakenPet(*next);
      }
    }
    AudioManager::Instance().PlayUISE(UISound::kLevelUp);
  }

  /// A pet that fought a raid today rests until recovered.
  void UpdatePetSleepStatus() {
    // The slots are tested here and not by the caller, because this also runs on its own after a
    // successful recovery. A template with none of the three skips the raid lookup.
    if (!GetObj(Btn_Recover) && !GetObj(Con_Rested) && !GetObj(Txt_FreeRecoveries)) return;
    const bool rested = UIFeaturePlunder::CheckUnitHaveBattledByunitId(petId_);
    onUpdateState_ShowOrHide(Btn_Recover, rested);
    onUpdateState_ShowOrHide(Con_Rested, rested);
    if (!rested) return;
    // Held at 0 or above, so a result of -1 would show as 0 recoveries left and not as a negative
    // number.
    const int left = std::max(UIFeatureSysCost::GetLeftCanUseTime(ENUM_CONDITION_DAILY_MAZE_UNIT_RECOVER), 0);
    onUpdateTxt(Txt_FreeRecoveries, Replace(DataParserHelper::getMessage(kRecoveriesLeft), "%num%", ToText(left)));
  }

  void ToRecover() { Pet::PetToRecover(petId_); }

  /// What the next star brings, in a panel of its own.
  void ToRisingStar() {
    const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_);
    // At the highest star there is no next row and so nothing to preview: the panel stays closed.
    if (!info || !Pet::GetPetUpStarUpgradeConfig(info->star + 1)) return;
    TD::obj.Set(PetKeys::kRisingStarOpen, info);
    UIHub::LoadUI(UIPanelType::PetRisingStar);
  }

  void DoRefing() {
    TD::val.Set(PetKeys::kRefiningPet, petId_);
    UIHub::LoadUI(UIPanelType::PetRefining);
  }

  // Changes no level itself: it opens the detail panel on the special at the level the pet has
  // now. Without a record, or without a row for that level, it returns early, so the guide doesn't
  // move on for a panel that never opened.
  void LevelUpSpecial() {
    const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_);
    if (!info) return;
    const Ref<pet_special_config> special =
        Pet::GetPetFightSpecialByPetIdAndSpecialLevel(petId_, info->battle_special_level);
    if (!special) return;
    TD::obj.Set(PetKeys::kSpecialDetail, special);
    TD::val.Set(PetKeys::kSpecialDetailPet, petId_);
    UIHub::LoadUI(UIPanelType::FightSpecialDetail);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("PetDetail", "Btn_LevelUpSpecial");
    }
  }

  /// After an awakening step: the effect, and the success panel when the step completed a big awakening.
  void PlayWakeUpFx() {
    onUpdateState(Fx_WakeUp, UIStateType::Show);
    onPlayEfx(Fx_WakeUp);
    // The success panel belongs to the kind stored in kAwakenFx. A card of another kind leaves the
    // entry alone; the matching card removes it, so that one step can't open the panel twice.
    if (!TD::val.Contains(PetKeys::kAwakenFx) || TD::val.Get(PetKeys::kAwakenFx) != petId_) return;
    TD::val.Remove(PetKeys::kAwakenFx);
    // small_awaken back at 0 is the sign that a big awakening was just completed. The record must
    // already hold the new step when this runs, or the old small_awaken would be read and the
    // panel missed.
    if (const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_); info && info->small_awaken == 0) {
      TD::val.Set(PetKeys::kAwakenSuccessPet, petId_);
      UIHub::LoadUI(UIPanelType::PetAwakenSuccess);
    }
  }

  void ShowPetAttrDetail(bool show) { onUpdateState_ShowOrHide(Con_AttrDetail, show); }

  // Hiding leaves the content as it was; the next showing writes it afresh. The locked skill and
  // special details below work the same way.
  void ShowFightSkillDetail(const Ref<pet_battle_skill_config>& skill, bool show) {
    onUpdateState_ShowOrHide(Son_FightSkillDetail, show);
    if (show) onUpdateSonItem(Son_FightSkillDetail, skill);
  }

  void ShowLockedFightSkillDetail(const Pet::PetFightSkillResult& result, bool show) {
    onUpdateState_ShowOrHide(Son_LockedFightSkillDetail, show);
    if (show) onUpdateSonItem(Son_LockedFightSkillDetail, result);
  }

  void ShowFightSpecialDetail(const Ref<pet_special_config>& special, bool show) {
    onUpdateState_ShowOrHide(Son_SpecialDetail, show);
    if (show) onUpdateSonItem(Son_SpecialDetail, special);
  }

  void ShowPotentialDeatil(const Ref<pet_battle_buff_config>& buff, bool show) {
    onUpdateState_ShowOrHide(Con_PotentialDetail, show);
    if (!show || !buff) return;
    onUpdateTxt(Txt_PotentialName, buff->name);
    // "Lv.2", as the potential panels show it.
    onUpdateTxt(Txt_PotentialLevel, LevelText(buff->buff_level));
    // The wording comes from the level 1 row, while the numbers put into it come from the buff
    // that was passed in. A level 3 buff thus shows the level 1 sentence with its own three
    // parameters. Without a level 1 row the sentence is an empty string.
    const Ref<pet_battle_buff_config> first = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(buff->buff_id, 1);
    onUpdateTxt(Txt_PotentialDes,
                DataParserHelper::getStrReplaceParams(first ? first->descripition : std::string(), buff->param_value1,
                                                      buff->param_value2, buff->param_value3, 0));
  }

  /// After a star step: the effect, and the success panel when the step completed a big star.
  void PlayUpStarFx() {
    onUpdateState(Fx_UpStar, UIStateType::Show);
    onPlayEfx(Fx_UpStar);
    // The same hand-over as in PlayWakeUpFx, with kBigStarFx. The entry goes even when the step
    // completed no big star, so that it can't open the panel at some later step.
    if (!TD::val.Contains(PetKeys::kBigStarFx) || TD::val.Get(PetKeys::kBigStarFx) != petId_) return;
    TD::val.Remove(PetKeys::kBigStarFx);
    // Next Star opens the same panel after its own step; one celebrates it.
    const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_);
    // A record that went from big star 2 to big star 3 stands at small_star 0 here. Any other
    // value means a step in between, which gets the effect alone.
    if (info && info->small_star == 0 && !UIHub::IsOpen(UIPanelType::PetRisingStarSuccess)) {
      UIFeatureCommon::OpenFeature(UIPanelType::PetRisingStarSuccess);
    }
  }

  // Hides the four pages and then shows the chosen one, so two are never open together. An index
  // outside 0 to 3 leaves them all hidden. The index is kept in tabindex_, which ShowOwned hands
  // back to the menu after each redraw.
  void SelectIndex(int index) {
    tabindex_ = index;
    for (const int page : kMenuPages) onUpdateState(page, UIStateType::Hide);
    if (index >= 0 && index < std::ssize(kMenuPages)) onUpdateState(kMenuPages[index], UIStateType::Show);
    // The guide's step is about the first tab, so the other tabs don't move it on.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); index == 0 && guide && guide->isPlaying()) {
      guide->GoNext("PetDetail", "Btn_Menu1");
    }
  }

  // Takes back what OnStart and ShowOwned registered. The order counts: the tip values are looked
  // up by upStarKey_ and wakeUpKey_, and the dots are removed by all five keys, so the keys can be
  // cleared only after both are done.
  void OnEnd() override {
    // Leaving a card that showed the star-up or the awakening reads their tips.
    if (const Ref<pet_info> info = Pet::GetPetInfoByPetId(petId_)) {
      // Reports the tip for the next star, the same one that upStarKey_ was made for: kind 7 at
      // star 3 has the key "14_7_4" and sends "7_4". A tip value of 0 sends nothing.
      if (hasUpStar_ && UIFeatureTips::getTipsValue(upStarKey_) > 0) {
        Protocol_character::TipsRead(kStarTip, ToText(petId_) + "_" + ToText(info->star + 1));
      }
      if (hasWakeUp_ && UIFeatureTips::getTipsValue(wakeUpKey_) > 0) {
        Protocol_character::TipsRead(kAwakenTip, ToText(petId_) + "_" + ToText(info->awaken + 1));
      }
    }
    Unmark(combineKey_, Img_CombineNew);
    Unmark(upStarKey_, Img_UpStarNew);
    Unmark(specialKey_, Img_SpecialNew);
    Unmark(specialKey_, Img_SpecialNew2);
    Unmark(fightSkillKey_, Img_FightSkillNew);
    Unmark(wakeUpKey_, Img_WakeUpNew);
    // A card parked with its cell starts again as a new one.
    combineKey_.clear();
    upStarKey_.clear();
    specialKey_.clear();
    fightSkillKey_.clear();
    wakeUpKey_.clear();
    // Back to the values of a new card. A lastLevel_ of 0 stands for no level drawn yet, which
    // keeps the next start from playing the level-up cue.
    tabindex_ = 1;
    lastLevel_ = lastExp_ = 0;
    // Must be emptied along with the rest: ShowStats updates these rows by name and drops none, so
    // rows of the old pet could otherwise turn up under the next one.
    battleProps_.clear();
    basicLst_.clear();
  }

 private:
  static UIFeatureNew& Dots() { return UIFeatureNew::Instance(); }
  /// Red dots, on the slots that the template has.
  void Mark(const std::string& key, int slot) {
    // A dot is registered under the key, this card's insID and the slot together, so Unmark has to
    // be given the same key and slot as Mark was.
    if (GetObj(slot)) Dots().Add(key, insID, slot, false);
  }
  void Unmark(const std::string& key, int slot) {
    if (GetObj(slot)) Dots().Remove(key, insID, slot, false);
  }

  /// What the star-up and the awakening set, and the specials.
  static constexpr int kStarUpSlots[] = {Con_StarUp,
                                         Prog_Stars,
                                         Txt_TopStar,
                                         Con_WakeUpEntry,
                                         Img_AwakenStar,
                                         Con_WakeUpLocked,
                                         Con_Awakened,
                                         Con_Awaken,
                                         Txt_OwnPieces,
                                         Txt_UniversalPieces,
                                         Img_UniversalPiece,
                                         Txt_BigStarNeed,
                                         Img_PieceFrame,
                                         Img_PieceIcon,
                                         Img_PieceOverlay,
                                         Txt_Pieces_StarUp,
                                         Btn_UpStar,
                                         Img_Gold,
                                         Txt_Gold,
                                         Txt_NotAwakened,
                                         Lst_CurrentSelf,
                                         Lst_CurrentOwner,
                                         Prog_Awaken,
                                         Con_AwakenTop,
                                         Txt_NextAwaken,
                                         Txt_NextAwaken2,
                                         Con_FullyAwakened,
                                         Txt_FullyAwakened,
                                         Lst_NextSelf,
                                         Lst_NextOwner,
                                         Img_AwakenPieceIcon,
                                         Img_AwakenPieceOverlay,
                                         Txt_AwakenPieces,
                                         Img_AwakenUniversalIcon,
                                         Img_AwakenUniversalOverlay,
                                         Txt_AwakenUniversal,
                                         Txt_AwakenPieceCount,
                                         Img_AwakenGold,
                                         Txt_AwakenGold,
                                         Img_OtherIcon,
                                         Img_OtherOverlay,
                                         Txt_OtherNeed,
                                         Txt_OtherHeld,
                                         Txt_OtherCount,
                                         Btn_WakeUp};
  // ShowOwned calls ShowSpecials if the template has at least one of these. Son_OneSpecial isn't
  // in the list: it gets filled in a template that has one of these four as well.
  static constexpr int kSpecialSlots[] = {Con_Special2, Con_Special3, Con_OneSpecial, Lst_Specials};
  // Without any of these ShowLevel skips the experience bar for the pet's own level. The preview
  // while feeding doesn't ask.
  static constexpr int kExpSlots[] = {Prog_Exp, Txt_Exp, Txt_LevelNote, Con_MaxLevel};

  template <std::size_t N>
  bool ShowsAny(const int (&slots)[N]) const {
    // Stops at the first slot found. The parameter is a reference to an array, so the length comes
    // from the list itself and can't fall out of step with it.
    return std::ranges::any_of(slots, [this](int slot) { return GetObj(slot) != nullptr; });
  }

  // Display name and value text. It lives in the card and not in ShowStats, because updating in
  // place needs the rows of the pass before. The name is the key: two stats with the same display
  // name would share one row.
  std::vector<std::pair<std::string, std::string>> battleProps_;
  // Unlike battleProps_ this is emptied and built again on each pass that fills it.
  std::vector<Pet::PetBasicAttrResult> basicLst_;

  static std::string SpecialHint(int bigStar) {
    return Replace(DataParserHelper::getMessage(kSpecialUnlockHint), "%num%",
                   DataParserHelper::getMessage(bigStar + kBigStarNames));
  }

  static std::string LevelText(int level) { return DataParserHelper::getMessage(Messages::kLevel) + ToText(level); }

  /// The live pet's stats, updated in place by name so that the cells keep their order; without a live pet, or in a
  /// template that shows no stats, the kind's own scores.
  void ShowStats(const pet_config& config, const Ref<pet_self_attrib_config>& self) {
    // The stats that have a score of their own. The score lambda below sends whatever it has no
    // case for to mdef, so a type added here needs a case there too, or it would show the magical
    // defence score.
    static constexpr ActorStatType kBasic[] = {ActorStatType::Health, ActorStatType::AttackPower,
                                               ActorStatType::ArmorClass, ActorStatType::SpellPower,
                                               ActorStatType::MagicalDefense};
    // Reads self without a check. Both places that call it have tested self first; any new call
    // must do the same.
    const auto score = [&](ActorStatType type) {
      switch (type) {
        case ActorStatType::Health:
          return self->mhp;
        case ActorStatType::AttackPower:
          return self->ap;
        case ActorStatType::ArmorClass:
          return self->ac;
        case ActorStatType::SpellPower:
          return self->sp;
        default:
          return self->mdef;
      }
    };
    const auto name = [](ActorStatType type) { return ActorStatTypeDatabase::Instance().GetStatDisplayName(type); };
    // The pet manager is asked only when there is a local player; without one the card falls back
    // to the scores.
    const Ref<tavu::Pet> pet =
        PlayerManager::LocalPlayer() ? PetManager::Instance().Pets().GetPetById(config.id) : nullptr;
    if (!pet || (!GetObj(Lst_BattleProps) && !GetObj(Lst_BasicAttrs))) {
      // The fallback needs both its list slot and the scores. Its rows carry icon and name but
      // leave AttrValue at its default, since a kind without a live pet has no value to give.
      if (!GetObj(Lst_StaticBasicAttrs) || !self) return;
      basicLst_.clear();
      for (const ActorStatType type : kBasic) {
        basicLst_.push_back({.ScoreLevelIcon = Pet::GetBasicAttrScoreIcon(score(type)), .AttrName = name(type)});
      }
      onUpdateLst(Lst_StaticBasicAttrs, basicLst_);
      return;
    }
    // On a card's first pass this is also the order of the rows, as each new name is appended at
    // the end.
    static constexpr ActorStatType kShown[] = {
        ActorStatType::Health,           ActorStatType::ParryPower,     ActorStatType::AttackPower,
        ActorStatType::ArmorClass,       ActorStatType::SpellPower,     ActorStatType::MagicalDefense,
        ActorStatType::CriticalHitPower, ActorStatType::ToughnessPower, ActorStatType::HitPower,
        ActorStatType::DodgePower,       ActorStatType::SkillHitPower,  ActorStatType::ResistencePower,
        ActorStatType::AttackSpeedPower, ActorStatType::MoveSpeed};
    basicLst_.clear();
    for (const ActorStatType type : kShown) {
      const Ref<ActorAttribute>& stat = pet->Stats().GetStat(type);
      if (!stat) continue;
      const float value = stat->StatValue();
      // A basic stat goes into both lists: here with its score icon, and below as a plain row of
      // battleProps_. Without scores basicLst_ stays empty and the plain rows are still made.
      if (self && std::ranges::find(kBasic, type) != std::end(kBasic)) {
        basicLst_.push_back({.ScoreLevelIcon = Pet::GetBasicAttrScoreIcon(score(type)),
                             .AttrName = name(type),
                             .AttrValue = static_cast<float>(Extensions::ShowInt(value))});
      }
      // The two speeds keep their decimals; the other stats are shown as whole numbers.
      const bool decimal = type == ActorStatType::AttackSpeedPower || type == ActorStatType::MoveSpeed;
      const std::string text = decimal ? ToText(Extensions::ShowFloat(value)) : ToText(Extensions::ShowInt(value));
      const std::string label = name(type);
      // The search looks at the name alone, through the projection to first, so a changed value
      // still finds its old row and replaces the text there.
      const auto at = std::ranges::find(battleProps_, label, &std::pair<std::string, std::string>::first);
      if (at != battleProps_.end()) {
        at->second = text;
      } else {
        battleProps_.emplace_back(label, text);
      }
    }
    onUpdateLst(Lst_BattleProps, battleProps_);
    onUpdateLst(Lst_BasicAttrs, basicLst_);
    onUpdateTxt(Txt_Power, pet->Power());
  }

  // Draws what needs a record. The red dots come first, since their keys follow the pet's
  // progress. The list blocks ask for their slot before they call the pet rules, so a small
  // template doesn't pay for lists that it can't show.
  void ShowOwned(const pet_config& config, const pet_info& info) {
    // The last pass may have marked an earlier step. Its key is taken off before the new one
    // replaces it, because once the string is overwritten that dot could no longer be found. A pet
    // at awaken 2 of kind 7 gets "16_7_3".
    if (!wakeUpKey_.empty()) Unmark(wakeUpKey_, Img_WakeUpNew);
    wakeUpKey_ = "16_" + ToText(info.pet_id) + "_" + ToText(info.awaken + 1);
    Mark(wakeUpKey_, Img_WakeUpNew);
    // Here the old key is built again from the record: kind 7, now at star 4, drops "14_7_4", the
    // key marked while it stood at star 3, and goes on to mark "14_7_5". On a first draw this card
    // has marked no such key yet, and the removal is called all the same.
    Unmark("14_" + ToText(info.pet_id) + "_" + ToText(info.star), Img_UpStarNew);
    upStarKey_ = "14_" + ToText(info.pet_id) + "_" + ToText(info.star + 1);
    Mark(upStarKey_, Img_UpStarNew);
    UpdatePetSleepStatus();

    const int slot = info.slot;
    if (GetObj(Txt_SlotStatus)) {
      onUpdateTxt(Txt_SlotStatus, slot == 3                                          ? Messages::kFighting
                                  : slot == 1 || slot == 2 || slot == 4 || slot == 5 ? Messages::kCarried
                                                                                     : Messages::kNotInSlot);
    }
    if (ShowsAny(kSpecialSlots)) ShowSpecials(config, info.battle_special_level);
    onUpdateImg(Img_Star, UIFeatureCommon::GetStarIcon(info.big_star));
    ShowLevel(info);
    if (ShowsAny(kStarUpSlots)) {
      ShowStarUp(config, info);
    } else if (const Ref<pet_star_upgrade_config> next = Pet::GetPetUpStarUpgradeConfig(info.star + 1);
               next && GuideStepPlaying(kFirstStarUpStep)) {
      // The guide hears of the next star's gold whether or not the card shows it.
      UINotifyMgr::Broadcast(Events::UpdateGoldCountByGuide, next->gold);
    }
    if (GetObj(Lst_FightSkillSlots)) onUpdateLst(Lst_FightSkillSlots, Pet::GetPetFightSkillResult(petId_));
    if (GetObj(Lst_Potential)) onUpdateLst(Lst_Potential, Pet::GetPetPotentialResult(petId_));
    if (const Ref<pet_special_config> special =
            GetObj(Son_FightSpecial) ? Pet::GetPetFightSpecialByPetIdAndSpecialLevel(petId_, info.battle_special_level)
                                     : nullptr) {
      onUpdateSonItem(Son_FightSpecial, special);
    }
    if (GetObj(Con_SpecialLevelUp) || GetObj(Con_SpecialAtTop)) {
      // Whether a row exists for the next level decides it. A pet at special level 4 with no row
      // for 5 is at the top, and no highest level needs to be written down in the code.
      const bool higher =
          Pet::GetPetFightSpecialByPetIdAndSpecialLevel(petId_, info.battle_special_level + 1) != nullptr;
      onUpdateState_ShowOrHide(Con_SpecialLevelUp, higher);
      onUpdateState_ShowOrHide(Con_SpecialAtTop, !higher);
    }
    if (GetObj(Txt_FightAttr)) ShowFightAttr(info.level, info.star, info.rare);
    if (GetObj(Lst_SeekAttrSlot)) onUpdateLst(Lst_SeekAttrSlot, Pet::GetPetSeekAttrResult(petId_));
    if (GetObj(Lst_SeekSkillSlot)) onUpdateLst(Lst_SeekSkillSlot, Pet::GetPetSeekSkillResult(petId_));
    if (GetObj(Lst_SeekAttr)) onUpdateLst(Lst_SeekAttr, Pet::GetPetAdventureAttrs(info));
    if (GetObj(Lst_SeekSkill)) onUpdateLst(Lst_SeekSkill, Pet::GetPetAdventureSkills(info));
    if (GetObj(Lst_UnlockedFightSkills)) onUpdateLst(Lst_UnlockedFightSkills, Pet::GetPetUnLockedFightSkill(petId_));
    // A redraw can come at any time from storage; this keeps the menu on the tab that the player
    // had chosen.
    onUpdateGroupIdx(kMenu, tabindex_);
  }

  // Three cases. No next star and a kind that can awaken: ShowAwaken takes over. No next star
  // otherwise: a text stands in place of the progress. With a next star: the progress, the pieces,
  // the gold and the preview of awakening are drawn, and the awakening slots themselves are
  // hidden.
  void ShowStarUp(const pet_config& config, const pet_info& info) {
    const bool canWake = Pet::CheckPetCanWakeUp(config.id);
    const Ref<pet_star_upgrade_config> next = Pet::GetPetUpStarUpgradeConfig(info.star + 1);
    if (!next && canWake) return ShowAwaken(config, info);
    if (!next) {
      onUpdateState(Con_StarUp, UIStateType::Show);
      onUpdateState(Prog_Stars, UIStateType::Hide);
      onUpdateState(Txt_TopStar, UIStateType::Show);
      onUpdateTxt(Txt_TopStar, kTopStar);
      onUpdateState(Con_WakeUpEntry, UIStateType::Hide);
      onUpdateState(Img_AwakenStar, UIStateType::Hide);
      if (GetObj(Con_AwakenPreview)) onUpdateState(Con_AwakenPreview, UIStateType::Hide);
      return;
    }
    onUpdateState_ShowOrHide(Con_WakeUpEntry, canWake);
    // Shown first and then disabled, so below the highest star the entry can be seen but not used.
    if (canWake) onUpdateState(Con_WakeUpEntry, UIStateType::Disable);
    onUpdateState(Con_WakeUpLocked, UIStateType::Show);
    for (const int slot : {Img_AwakenStar, Con_Awakened, Con_Awaken}) onUpdateState(slot, UIStateType::Hide);
    ShowAwakenPreview(info);
    onUpdateState(Con_StarUp, UIStateType::Show);
    onUpdateState(Prog_Stars, UIStateType::Show);
    onUpdateState(Txt_TopStar, UIStateType::Hide);
    // The bar is one longer than the count of small stars. With a count of 4, a pet at small star
    // 2 fills 2 of 5; the last part is the step that completes the big star, after which
    // small_star starts from 0 again.
    onUpdateProgress(Prog_Stars, info.small_star, Pet::GetBigStarsSmallStarCount(info.big_star) + 1);
    const int own = UIFeatureCommon::GetItemCount(Pet::GetPetPieceId(petId_));
    const int need = next->segment_need;
    const bool guided = GuideStepPlaying(kFirstStarUpStep);
    // There is a universal piece for each quality, and its item id is the base plus the kind's
    // quality number.
    const int universalId = Pet::kUniversalPieceItemBase + config.rare;
    // While the guide plays its first star-up step, the whole need is added to the universal
    // pieces. With none held and a need of 10, total is 10, the text reads 10/10 and the button is
    // enabled, so the step can go on.
    const int universal = UIFeatureCommon::GetItemCount(universalId) + (guided ? need : 0);
    const int total = own + universal;
    onUpdateTxt(Txt_OwnPieces, own);
    onUpdateTxt(Txt_UniversalPieces, universal);
    onUpdateImg(Img_UniversalPiece, UIFeatureCommon::GetItemIcon(universalId));
    // Two thresholds are in play. With a need of 10, a bigNeed of 60 and 25 pieces in total, the
    // button is enabled for the next step while the hint still asks for 60.
    const int bigNeed = Pet::GetUpBigStarNeed(info.big_star, info.small_star);
    // At the highest big star small steps may still remain, but there is no further big star for
    // the hint to name, so it is hidden.
    if (info.big_star < Pet::GetMaxBigStar()) {
      onUpdateState(Txt_BigStarNeed, UIStateType::Show);
      onUpdateTxt(Txt_BigStarNeed, total < bigNeed ? Replace(Replace(DataParserHelper::getMessage(kBigStarNeed),
                                                                     "%num1%", ToText(info.big_star + 1)),
                                                             "%num2%", ToText(bigNeed))
                                                   : DataParserHelper::getMessage(kBigStarReady));
    } else {
      onUpdateState(Txt_BigStarNeed, UIStateType::Hide);
    }
    // The item is made just to read its frame and icons. It is handed back with Recycle, which has
    // to stay after the last use of piece.
    if (const Ref<Item> piece = ItemManager::CreateItem(Pet::GetPetPieceId(petId_))) {
      onUpdateImg(Img_PieceFrame, UIFeatureCommon::GetQualityImg(piece->Quality.QualityType()));
      onUpdateImg(Img_PieceIcon, piece->IconName);
      if (!piece->IconOverlayName.empty()) onUpdateImg(Img_PieceOverlay, piece->IconOverlayName);
      const std::string count = ToText(total) + "/" + ToText(need);
      onUpdateTxt(Txt_Pieces_StarUp, total < need ? UIFeatureColor::NotEnoughItems(count) : count);
      onUpdateState(Btn_UpStar, total < need ? UIStateType::Disable : UIStateType::Enable);
      piece->Recycle();
    }
    onUpdateImg(Img_Gold, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_GOLD));
    // In the guided step the price is shown plainly, without the colour for too little gold, and
    // is also broadcast for the guide to use.
    if (guided) {
      onUpdateTxt(Txt_Gold, next->gold);
      UINotifyMgr::Broadcast(Events::UpdateGoldCountByGuide, next->gold);
    } else {
      const std::string gold = ToText(next->gold);
      onUpdateTxt(Txt_Gold, UIFeatureCommon::GetItemCount(ENUM_CONDITION_GOLD) < next->gold
                                ? UIFeatureColor::NotEnoughItems(gold)
                                : gold);
    }
  }

  /// At the highest star: the awakening reached, what it gives, and the next step's pieces and costs.
  void ShowAwaken(const pet_config& config, const pet_info& info) {
    if (GetObj(Con_AwakenPreview)) onUpdateState(Con_AwakenPreview, UIStateType::Hide);
    onUpdateState(Con_WakeUpEntry, UIStateType::Show);
    onUpdateImg(Img_AwakenStar, UIFeatureCommon::GetWakeUpStarIcon(info.big_awaken));
    onUpdateState_ShowOrHide(Img_AwakenStar, info.big_awaken > 0);
    onUpdateState_ShowOrHide(Con_Awakened, info.awaken > 0);
    onUpdateState_ShowOrHide(Txt_NotAwakened, info.awaken == 0);
    // Before the first awakening the lists of what it gives now are empty: they say so.
    for (const int slot : {Txt_NoneYetSelf, Txt_NoneYetOwner}) {
      if (GetObj(slot)) onUpdateState_ShowOrHide(slot, info.awaken < 1);
    }
    // The first awakening step opens the entry. At awaken 0 it is visible but disabled, with the
    // lock shown, and there is no row yet whose gains could be listed as current.
    if (info.awaken < 1) {
      onUpdateState(Con_WakeUpEntry, UIStateType::Disable);
      onUpdateState(Con_WakeUpLocked, UIStateType::Show);
    } else {
      onUpdateState(Con_WakeUpEntry, UIStateType::Enable);
      onUpdateState(Con_WakeUpLocked, UIStateType::Hide);
      if (const Ref<pet_awaken_upgrade_config> cur = Pet::GetPetAwakenUpgradeConfig(info.awaken, info.pet_id)) {
        onUpdateLst(Lst_CurrentSelf, AttributePairs(cur->self_attrib));
        onUpdateLst(Lst_CurrentOwner, AttributePairs(cur->owner_attrib));
      }
    }
    onUpdateState(Con_Awaken, UIStateType::Show);
    onUpdateState(Con_StarUp, UIStateType::Hide);
    // The current gains come from the row of the step reached and the next ones from the row after
    // it: at awaken 3 these are rows 3 and 4.
    const Ref<pet_awaken_upgrade_config> nxt = Pet::GetPetAwakenUpgradeConfig(info.awaken + 1, info.pet_id);
    // No further row means fully awakened. The progress and the next gains give way to the texts
    // for the top, and the return keeps the code below from reading costs out of a null row.
    if (!nxt) {
      onUpdateState(Prog_Awaken, UIStateType::Hide);
      onUpdateState(Con_AwakenTop, UIStateType::Show);
      onUpdateState(Txt_NextAwaken, UIStateType::Hide);
      onUpdateState(Txt_NextAwaken2, UIStateType::Hide);
      onUpdateState(Con_FullyAwakened, UIStateType::Show);
      onUpdateState(Txt_FullyAwakened, UIStateType::Show);
      onUpdateState(Lst_NextSelf, UIStateType::Hide);
      onUpdateState(Lst_NextOwner, UIStateType::Hide);
      return;
    }
    const std::string next = Replace(DataParserHelper::getMessage(kNextAwaken), "%num%", ToText(nxt->big_awaken));
    for (const int slot : {Txt_NextAwaken, Txt_NextAwaken2}) {
      onUpdateState(slot, UIStateType::Show);
      onUpdateTxt(slot, next);
    }
    onUpdateLst(Lst_NextSelf, AttributePairs(nxt->self_attrib));
    onUpdateState(Lst_NextSelf, UIStateType::Show);
    onUpdateState(Lst_NextOwner, UIStateType::Show);
    // These undo what the fully awakened case sets. The same card may have drawn such a pet
    // before, and the states stay until something changes them.
    onUpdateState(Txt_FullyAwakened, UIStateType::Hide);
    onUpdateState(Con_FullyAwakened, UIStateType::Hide);
    onUpdateLst(Lst_NextOwner, AttributePairs(nxt->owner_attrib));
    onUpdateProgress(Prog_Awaken, info.small_awaken,
                     Pet::GetBigWakeUpStarsSmallStarCount(info.big_awaken, info.pet_id) + 1);
    onUpdateState(Prog_Awaken, UIStateType::Show);
    onUpdateState(Con_AwakenTop, UIStateType::Hide);
    // ShowHeld both draws the icon and count and returns the count, so these two calls also supply
    // the sum that is compared with the need below.
    const int own = ShowHeld(Pet::GetPetPieceId(petId_), Img_AwakenPieceIcon, Img_AwakenPieceOverlay, Txt_AwakenPieces);
    const int universal = ShowHeld(Pet::kUniversalPieceItemBase + config.rare, Img_AwakenUniversalIcon,
                                   Img_AwakenUniversalOverlay, Txt_AwakenUniversal);
    const std::string count = ToText(own + universal) + "/" + ToText(nxt->segment_need);
    // Starts from the pieces, and each cost item that falls short turns it to false further down.
    // Nothing sets it back to true. Gold is displayed but has no part in it.
    bool ok = own + universal >= nxt->segment_need;
    onUpdateTxt(Txt_AwakenPieceCount, ok ? count : UIFeatureColor::NotEnoughItems(count));
    // The cost is a string of item ids with amounts. Gold goes to slots of its own, and any other
    // item to the Img_Other and Txt_Other slots.
    for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(nxt->cost)) {
      if (id == ENUM_CONDITION_GOLD) {
        onUpdateImg(Img_AwakenGold, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_GOLD));
        onUpdateTxt(Txt_AwakenGold, num);
      } else {
        if (const Ref<Item> item = ItemManager::CreateItem(id)) {
          onUpdateImg(Img_OtherIcon, item->IconName);
          ShowOverlay(Img_OtherOverlay, item->IconOverlayName);
          onUpdateTxt(
              Txt_OtherNeed,
              Replace(Replace(Replace(DataParserHelper::getMessage(kAwakenOtherNeed), "%num1%",
                                      ToText(Pet::GetUpBigAwakenOtherNeed(info.big_awaken, info.small_awaken,
                                                                          info.pet_id))),
                              "%name%", item->Name),
                      "%num2%", ToText(Pet::GetUpBigAwakenPieceNeed(info.big_awaken, info.small_awaken, info.pet_id))));
          item->Recycle();
        }
        const int have = UIFeatureCommon::GetItemCount(id);
        onUpdateTxt(Txt_OtherHeld, have);
        const std::string needed = ToText(have) + "/" + ToText(num);
        onUpdateTxt(Txt_OtherCount, have < num ? UIFeatureColor::NotEnoughItems(needed) : needed);
        if (have < num) ok = false;
      }
      // Set again after each pair. Since ok can go only from true to false, the last round leaves
      // the state that takes all the pairs into account.
      onUpdateState(Btn_WakeUp, ok ? UIStateType::Enable : UIStateType::Disable);
    }
  }

  /// Below the highest star the awakening page tells where awakening opens, the pet's own big star and what the
  /// first step gives, where at the highest star its costs stand. A kind with no awakening shows none of it.
  void ShowAwakenPreview(const pet_info& info) {
    if (!GetObj(Con_AwakenPreview)) return;
    const Ref<pet_awaken_upgrade_config> first = Pet::GetPetAwakenUpgradeConfig(1, info.pet_id);
    onUpdateState_ShowOrHide(Con_AwakenPreview, first != nullptr);
    if (!first) return;
    onUpdateImg(Img_PreviewStar, UIFeatureCommon::GetWakeUpStarIcon(1));
    onUpdateTxt(Txt_PreviewOpens,
                Replace(DataParserHelper::getMessage(kAwakensAtStar), "%num%", ToText(Pet::GetMaxBigStar())));
    onUpdateTxt(Txt_PreviewNow, Replace(DataParserHelper::getMessage(kStarNow), "%num%", ToText(info.big_star)));
    onUpdateLst(Lst_PreviewSelf, AttributePairs(first->self_attrib));
    onUpdateLst(Lst_PreviewOwner, AttributePairs(first->owner_attrib));
    // Awakening is a system of its own too: while it is shut, the page says what opens it.
    const Ref<SystemUnlockStatus> shut =
        SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_AWAKEN)
            ? SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_AWAKEN)
            : nullptr;
    if (!GetObj(Txt_PreviewLocked)) return;
    // shut is null while awakening is open, and also when no unlock status is found for it; the
    // line is hidden in both cases.
    onUpdateState_ShowOrHide(Txt_PreviewLocked, shut != nullptr);
    if (shut) onUpdateTxt(Txt_PreviewLocked, shut->locked_text);
  }

  /// The icon, overlay and held count of an item; gives the count.
  int ShowHeld(int id, int icon, int overlay, int text) {
    // The item is needed for the pictures alone. The count is read by id, so it is written and
    // returned even when no item could be made, and ShowAwaken's sum still includes it.
    if (const Ref<Item> item = ItemManager::CreateItem(id)) {
      onUpdateImg(icon, item->IconName);
      ShowOverlay(overlay, item->IconOverlayName);
      item->Recycle();
    }
    const int held = UIFeatureCommon::GetItemCount(id);
    onUpdateTxt(text, held);
    return held;
  }

  void ShowOverlay(int slot, const std::string& overlay) {
    // Both an empty name and "0" stand for no overlay. The slot is then hidden and not just
    // skipped, or the overlay of the item drawn before would stay over the new icon.
    const bool shown = !overlay.empty() && overlay != "0";
    onUpdateState_ShowOrHide(slot, shown);
    if (shown) onUpdateImg(slot, overlay);
  }

  /// "Attack" and "+25" for each attribute of an awakening step.
  static std::vector<std::pair<std::string, std::string>> AttributePairs(const std::string& attributes) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The value stays text, so it appears just as the data writes it, with a plus sign in front.
    for (const auto& [id, value] : DataParserHelper::GetIdAndNumStrFromString(attributes)) {
      pairs.emplace_back(UIFeatureChara_Equip::GetPaperAttrName(id), "+" + value);
    }
    return pairs;
  }

  // False without a guide, without a running step and for a step with another id, so callers need
  // no checks of their own.
  static bool GuideStepPlaying(int id) {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    const Ref<guide_config> step = guide ? guide->RunningStep() : nullptr;
    return step && step->id == id;
  }

  // special_2_id picks the layout. At 0 the kind has one special, and Con_OneSpecial shows with
  // the cell inside it; from 1 up the list takes its place, so the two are never seen together.
  // Con_Special3 follows special_3_id alone. The level is the one the pet's specials have now.
  void ShowSpecials(const pet_config& config, int level) {
    onUpdateState_ShowOrHide(Con_Special2, config.special_2_id > 0);
    onUpdateState_ShowOrHide(Con_Special3, config.special_3_id > 0);
    onUpdateState_ShowOrHide(Con_OneSpecial, config.special_2_id < 1);
    onUpdateState_ShowOrHide(Lst_Specials, config.special_2_id >= 1);
    if (config.special_2_id >= 1 && GetObj(Lst_Specials)) {
      onUpdateLst(Lst_Specials, Pet::GetPetFightSpecialsByPetIdAndSpecialLevel(config.id, level));
    } else if (config.special_2_id < 1 && GetObj(Son_OneSpecial)) {
      if (const Ref<pet_special_config> special = Pet::GetPetFightSpecialByPetIdAndSpecialLevel(config.id, level)) {
        onUpdateSonItem(Son_OneSpecial, special);
      }
    }
  }

  // Draws one of two things. While TD holds kFeedExp, the level and the bar are a preview of what
  // that experience would bring, and the record stays as it is; otherwise they are the record's
  // own. Both ways end in the same comparison with the level drawn last.
  void ShowLevel(const pet_info& info) {
    int level = info.level;
    if (TD::val.Contains(PetKeys::kFeedExp)) {
      const int maxLevel = Pet::GetPetMaxLevel();
      // newLevel is the level that the food would reach, and rest is what would then stand in the
      // bar towards the level after it.
      const auto [newLevel, rest] = Pet::CheckPetUpToLevelByFeedFood(info.pet_id, TD::val.Get(PetKeys::kFeedExp));
      ReplayExpCue();
      level = newLevel;
      if (newLevel < maxLevel) {
        onUpdateState(Con_MaxLevel, UIStateType::Hide);
        const auto& me = DataStorage::Instance().my_character_info;
        // This applies to a character with reborn at 0. For a character at level 30 and a preview
        // of 31, the card shows level 30 with the note about the cap, and the bar is hidden.
        if (me && me->reborn == 0 && newLevel >= me->level + 1 && rest >= 0) {
          // Food beyond the character's level is wasted until the character catches up.
          onUpdateState(Prog_Exp, UIStateType::Hide);
          ShowLevelNumber(newLevel - 1);
          onUpdateState(Txt_LevelNote, UIStateType::Show);
          onUpdateTxt(Txt_LevelNote, kAtCharacterCap);
        } else {
          ShowLevelNumber(newLevel);
          ShowExp(rest, Pet::GetPetLevelUpExpByLevel(newLevel));
        }
      } else {
        onUpdateTxt(Txt_LevelNote, kMaxLevel);
        ShowLevelNumber(newLevel);
        ShowAtMax();
      }
    } else {
      if (!ShowsAny(kExpSlots)) {
        // Nothing here to show the experience with.
      } else if (level < Pet::GetPetMaxLevel()) {
        ShowExp(info.exp, Pet::GetPetLevelUpExpByLevel(level));
        onUpdateState(Con_MaxLevel, UIStateType::Hide);
      } else {
        ShowAtMax();
        onUpdateTxt(Txt_LevelNote, kMaxLevel);
      }
      ShowLevelNumber(level);
      // Many redraws have nothing to do with experience, such as those for a changed item.
      // Comparing with the last pass keeps the cue for a real change.
      if (lastExp_ != info.exp) ReplayExpCue();
    }
    // A lastLevel_ of 0 keeps the first draw quiet. During a preview the level compared is the
    // previewed one, so choosing enough food for a new level sets off the cue before anything is
    // fed.
    if (lastLevel_ != 0 && lastLevel_ != level) {
      onUpdateState(Fx_LevelUp, UIStateType::Action1);
      // The cue's sparkles play once and hide again: a state alone doesn't start them.
      onPlayEfx(Fx_LevelUp);
      AudioManager::Instance().PlaySE(kLevelUpSound);
    }
    // Stored last, because the comparisons above need the old values. The experience kept is the
    // record's, even during a preview.
    lastLevel_ = level;
    lastExp_ = info.exp;
  }

  void ShowLevelNumber(int level) {
    onUpdateTxt(Txt_LevelTitle, LevelText(level));
    // Object 75 takes the bare number, for templates that show the level without its title.
    onUpdateTxt(75, level);
  }

  // The counterpart of ShowAtMax for the bar and the note. It doesn't touch Con_MaxLevel, which
  // ShowAtMax may have shown earlier, so a caller has to hide that itself, as both calls in
  // ShowLevel do.
  void ShowExp(int exp, int need) {
    onUpdateState(Prog_Exp, UIStateType::Show);
    onUpdateProgress(Prog_Exp, exp, need);
    onUpdateState(Txt_LevelNote, UIStateType::Hide);
    onUpdateTxt(Txt_Exp, ToText(exp) + "/" + ToText(need));
  }

  void ShowAtMax() {
    onUpdateState(Prog_Exp, UIStateType::Hide);
    onUpdateState(Txt_LevelNote, UIStateType::Show);
    onUpdateState(Con_MaxLevel, UIStateType::Show);
  }

  // The cue may still be in the shown state from the last time. Hiding it first makes the showing
  // a change of state, and onPlayEfx then starts it from the code.
  void ReplayExpCue() {
    onUpdateState(Fx_Exp, UIStateType::Hide);
    onUpdateState(Fx_Exp, UIStateType::Show);
    onPlayEfx(Fx_Exp);
  }

  // Takes plain numbers and not a record, so that ShowPiecesOnly can ask for a kind not owned, at
  // level 1 and star 1 with the kind's own quality. A star without a row adds a rate and a value
  // of 0; a kind without a fight attribute leaves the text as it was.
  void ShowFightAttr(int level, int star, int rare) {
    const Ref<pet_attrib_config> attr = Pet::GetPetFightAttrByPetid(petId_);
    if (!attr) return;
    const Ref<pet_star_upgrade_config> step = Pet::GetPetUpStarUpgradeConfig(star);
    const float value =
        Pet::GetPetAttrValue(*attr, level, step ? step->attrib_rate : 0, rare, step ? step->attrib_value : 0);
    onUpdateTxt(Txt_FightAttr,
                ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(attr->attrib_type)) +
                    "+" + ToText(value));
  }

  // Shows a kind not owned at its starting point: level 1, star 1 and its special at level 1,
  // together with the pieces gathered so far. The marks hidden first are ones that belong to an
  // owned pet.
  void ShowPiecesOnly(const pet_config& config) {
    for (const int slot : {Img_AwakenStar, Con_MaxLevel, Img_UpStarNew, Img_WakeUpNew}) {
      onUpdateState(slot, UIStateType::Hide);
    }
    ShowLevelNumber(1);
    onUpdateImg(Img_Star, UIFeatureCommon::GetStarIcon(1));
    if (GetObj(Lst_FightSkills)) onUpdateLst(Lst_FightSkills, Pet::GetPetFightSkill(petId_));
    if (const Ref<pet_special_config> special =
            GetObj(Son_FightSpecial) ? Pet::GetPetFightSpecialByPetIdAndSpecialLevel(petId_, 1) : nullptr) {
      onUpdateSonItem(Son_FightSpecial, special);
    }
    if (GetObj(Txt_FightAttr)) ShowFightAttr(1, 1, config.rare);
    const int pieces = UIFeatureCommon::GetItemCount(Pet::GetPetPieceId(petId_));
    const int needed = Pet::GetPetPieceCombineCount(petId_);
    onUpdateTxt(Txt_Pieces, ToText(pieces) + "/" + ToText(needed));
    // Decides between the two buttons, so exactly one is offered: get more pieces, or combine
    // them. Holding just the number needed is enough to combine.
    const bool short_ = pieces < needed;
    if (short_) {
      onUpdateProgress(Prog_Pieces, pieces, needed);
    } else {
      // A fixed full bar, so 35 pieces of 30 don't run past its end, while the text still reads
      // 35/30. It also keeps a need of 0 from becoming the length of the bar.
      onUpdateProgress(Prog_Pieces, 100, 100);
    }
    onUpdateState_ShowOrHide(Btn_GetPiece, short_);
    onUpdateState_ShowOrHide(Btn_Combine, !short_);
  }

  // The kind's id from the start parameter. Lookups, keys and requests all go by it, so a change
  // in mid-life would leave dots registered under the old kind's keys.
  int petId_ = 0;
  bool hasUpStar_ = false;
  bool hasWakeUp_ = false;
  // Counted as in SelectIndex, where 0 is the first page. A new card holds 1, which is object 35
  // in kMenuPages.
  int tabindex_ = 1;
  int lastLevel_ = 0;
  int lastExp_ = 0;
  // The red dot keys now in use. An empty wakeUpKey_ tells ShowOwned that this card has marked no
  // awakening step yet and there is nothing to take off.
  std::string combineKey_, upStarKey_, specialKey_, fightSkillKey_, wakeUpKey_;
};

}  // namespace

// Connects the card's own events, the server's answers and the storage changes to the methods
// above. Pet and item storage both lead to UpdatePetInfo, because the piece and gold counts on the
// card come from the items and not from the pet's record.
void RegisterItemPetInfo(UIHandler& handlers) {
  using Card = UIBinderItemPetInfo;
  handlers.Panel<Card>(UIPanelType::ItemPetInfo)
      .On(Card::DoFeed_ItemPetInfo, &Card::DoFeed)
      .On(Card::ToSources_ItemPetInfo, &Card::ToSources)
      .On(Card::ToChange_ItemPetInfo, &Card::ToChange)
      .On(Card::SelectMenu_ItemPetInfo, &Card::SelectIndex)
      .On(Card::ToGetPiece_ItemPetInfo, &Card::ToGetPiece)
      .On(Card::DoCombine_ItemPetInfo, &Card::DoCombine)
      .On(Card::DoUpStar_ItemPetInfo, &Card::DoUpStar)
      .On(Card::DoWakeUp_ItemPetInfo, &Card::DoWakeUp)
      .On(Card::ToRisingStar_ItemPetInfo, &Card::ToRisingStar)
      .On(Card::Recover_ItemPetInfo, &Card::ToRecover)
      .OnSuccess(Events::ServerRobUnitRecover, &Card::UpdatePetSleepStatus)
      .On(Card::DoRefing_ItemPetInfo, &Card::DoRefing)
      .On(Card::LevelUpSpecial_ItemPetInfo, &Card::LevelUpSpecial)
      .On(Card::ShowPetAttrDetail_ItemPetInfo,
          [](Card& card, Btn_EvtTyp kind) {
            // The attribute detail is shown for as long as the button is held down.
            if (kind == Btn_EvtTyp::Pressed_MouseDown) card.ShowPetAttrDetail(true);
            // Both kinds of release are needed: a finger that slides off the button before it
            // lifts would otherwise leave the detail open.
            if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) {
              card.ShowPetAttrDetail(false);
            }
          })
      .OnSuccess(Events::ServerPetAwake, &Card::PlayWakeUpFx)
      .Listen(Events::ServerPetAwake,
              [](int code) {
                // A step that failed has nothing to celebrate. Without this the entry would wait
                // in TD, and a later success for the same kind could take it for its own.
                if (code != 0) TD::val.Remove(PetKeys::kAwakenFx);
              })
      .Listen(Events::ShowFightSkillDeatilInPlunderPet, &Card::ShowFightSkillDetail)
      .Listen(Events::ShowFightSpecialDeatilInPlunderPet, &Card::ShowFightSpecialDetail)
      .Listen(Events::ShowPotentialDetailInPetDetail, &Card::ShowPotentialDeatil)
      .Listen(Events::ShowLockedFightSkillDetailInPetDetail, &Card::ShowLockedFightSkillDetail)
      .Listen(Events::UpdatePetInfoByGuide, &Card::UpdatePetInfo)
      .Listen(Events::GamePlayerPetChange,
              [](Card& card, const CharacterStatsChangeArg& change) { card.UpdatePetinfoByPetId(change.ChangeId); })
      .OnSuccess(Events::ServerPetAddStar, &Card::PlayUpStarFx)
      .Listen(Events::ServerPetAddStar,
              [](int code) {
                // The same clearing for the star-up, whose entry PlayUpStarFx removes when the
                // step succeeds.
                if (code != 0) TD::val.Remove(PetKeys::kBigStarFx);
              })
      .On(Card::Close_ItemPetInfo, [] { UIHub::CloseUI(UIPanelType::PetDetail); })
      .Listen(Events::StorageMyPetInfoArr, &Card::UpdatePetInfo)
      .Listen(Events::StorageMyItemInfoArr, &Card::UpdatePetInfo);
}

}  // namespace tavu

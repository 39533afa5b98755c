// ItemPetMission, ItemMissionAward and ItemMonster: a treasure-hunt mission on offer, under way or finished, with
// its monsters and what it may bring; collecting it, finishing it at once and opening its detail.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/adventure.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;
using Awards = std::vector<PetAdventure_Award>;

// Draws one mission cell in either of two shapes, chosen by whether its mission has been started,
// and repeats the work for each award and monster inside it. A started mission shows its team,
// time left and the diamond price of ending it now; one not started shows its hours, its condition
// and the best it may bring. While a mission runs, the per-frame update rewrites time and price
// and turns the cell to its finished state once. The awards computed when a started mission is
// drawn are kept, because both ways of collecting hand that same list over through TD::obj before
// they send their request. Opening the detail passes the mission on in the same way.
constexpr int kTutorialGroup = 4;
// One list for each possible count of monsters, in the consecutive slots 28 to 30.
constexpr int kMonsterLayouts = 3;
constexpr MessageId kMonsters{4338};
constexpr MessageId kTimeLeft{4021};
constexpr MessageId kHours{4018};
constexpr MessageId kExp{4019};
constexpr MessageId kFinishNow{208020};
constexpr MessageId kFinishNowAsk{4022};
constexpr MessageId kSure{4509};
constexpr MessageId kChance{4510};
constexpr MessageId kPaidRefresh{10282};
/// A chance in the awards' gold, and one of nothing in the labels' muted blue: an award that this team can't bring yet,
/// though a stronger team or the bought chance may.
constexpr Color kChanceColour{1, 0.9137255f, 0.6509804f, 1};
constexpr Color kNoChanceColour{0.6235294f, 0.6901961f, 0.8156863f, 1};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderItemPetMission final : public ItemBinder<Ref<pet_adventure_info>> {
 public:
  // Some slots stand for a run of consecutive numbers, reached by adding an index to the first:
  // Img_Pet1 covers 13 to 15, Img_PetFrame1 16 to 18, Img_Monster1 19 to 21, Lst_Monsters1 28 to
  // 30 and Img_MonsterFrame1 36 to 38. The two sets of background layers, from 7 and from 10, are
  // indexed likewise. Renumbering one of them means moving its whole run.
  enum Slot {
    Txt_Monsters = 1,
    Txt_Awards = 2,
    Btn_Collect = 3,
    Txt_TimeLeftTitle = 4,
    Txt_Name = 5,
    Img_Double = 6,
    Img_BgFar = 7,
    Img_BgMiddle = 8,
    Img_BgNear = 9,
    Img_BgFar2 = 10,
    Img_BgMiddle2 = 11,
    Img_BgNear2 = 12,
    Img_Pet1 = 13,
    Img_PetFrame1 = 16,
    Img_Monster1 = 19,
    Txt_TimeLeft = 22,
    Txt_Exp = 23,
    Txt_Hours = 24,
    Fx_Liuguang = 25,
    Con_Condition = 26,
    Txt_Condition = 27,
    Lst_Monsters1 = 28,
    Lst_Award = 31,
    Con_Running = 32,
    Con_Finished = 33,
    Btn_QuickFinish = 34,
    Img_MonsterFrame1 = 36,
    Txt_QuickPrice = 39,
  };
  enum Event { ToMissionDetail_ItemPetMission = 1, ToGetAward_ItemPetMission = 2, QuickFinished_ItemPetMission = 3 };

  // A null mission leaves the last drawing in place, but adventure_info is null by then, so the
  // cell's actions and its update do nothing. A started value other than 1 is drawn as an offer.
  void Refresh() override {
    adventure_info = data;
    if (!adventure_info) return;
    onUpdateTxt(Txt_Monsters, kMonsters);
    onUpdateTxt(Txt_Awards, Messages::kHuntAwards);
    const pet_adventure_info& info = *adventure_info;
    return info.started == 1 ? ShowStarted(info) : ShowOffered(info);
  }

  void OnUpdate() override {
    // missionStatus alone isn't enough: ShowOffered doesn't reset it, so a cell that showed a
    // running mission before may still hold 1. The started test keeps such a cell from writing a
    // time left.
    if (missionStatus != 1 || !adventure_info || adventure_info->started != 1) return;
    // Moving to status 2 also ends these updates, since the test above lets only status 1 through.
    if (CheckAdventureHaveFinished(*adventure_info)) return SetMissionStatus(2);
    onUpdateTxt(Txt_TimeLeft, GetLeftTimeString(adventure_info->start_time, adventure_info->final_duration));
    // The price falls with each hour that passes.
    onUpdateTxt(Txt_QuickPrice, QuickFinishPrice(*adventure_info));
  }

  void ToMissionDetail() {
    if (!adventure_info) return;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // During this tutorial group only the mission of the configured first stage opens; a press on
    // another one is ignored. With no guide, or one that isn't playing, each mission opens.
    if (guide && guide->isPlaying() && guide->curGroupId() == kTutorialGroup &&
        adventure_info->adventure_stage != HuntPanels::Setting().first_adventure_stage_id) {
      return;
    }
    // The mission has to be stored before the detail is loaded, because that panel reads it from
    // this key as it starts. The main panel is only hidden here; the detail shows it again when it
    // ends.
    TD::obj.Set(HuntPanels::kMission, adventure_info);
    UIHub::LoadUI(UIPanelType::PetTreasureHuntDetail);
    UIHub::HidePanel(UIPanelType::PetTreasureHuntingMain);
    if (guide) guide->GoNext();
  }

  void ToGetAward() {
    if (!adventure_info) return;
    // The stored list is a new copy, so a later redraw of this cell can't change what was handed
    // over. The 0 in the request marks an ordinary collection; the paid finish sends 1.
    TD::obj.Set(HuntPanels::kAwardList, MakeRef<Awards>(finalListAward));
    Protocol_character::PetAdventureCommit(adventure_info->id, 0);
  }

  /// The price is the one shown when the dialog opened.
  void DoQuickFinished() {
    if (!adventure_info) return;
    NeedDiamond = QuickFinishPrice(*adventure_info);
    // The callback runs after this method has returned, so it takes its own copy of the price and
    // doesn't read NeedDiamond again.
    const auto answer = [self = RefTo(this), price = NeedDiamond](UIEnum_CheckDlgBtnType button) {
      // Set before the answer is looked at, so it holds for a cancel too, which then plays no
      // sound from here.
      AudioManager::Instance().Skip_Default_Button_Sound = true;
      if (button != UIEnum_CheckDlgBtnType::Confirm) return;
      // The diamonds are counted when the player confirms, not when the dialog opens, so what was
      // spent or gained in between counts.
      if (DataGetHelper::GetConditionValue(ENUM_CONDITION_DIAMOND) < price) {
        AudioManager::Instance().PlayUISE(UISound::kRefuse);
        return HuntPanels::Tip(Messages::kNotEnoughDiamonds);
      }
      if (!self || !self->adventure_info) return;
      TD::obj.Set(HuntPanels::kAwardList, MakeRef<Awards>(self->finalListAward));
      Protocol_character::PetAdventureCommit(self->adventure_info->id, 1);
      AudioManager::Instance().PlayUISE(UISound::kConfirm);
    };
    UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND),
                                 NeedDiamond, Message(kFinishNowAsk), UIHub::ConfirmAndCancelButtons(), answer);
  }

  // The mission last drawn, null if the cell was given none; the actions test it first.
  Ref<pet_adventure_info> adventure_info;
  // Filled only by ShowStarted, doubling included. An offer doesn't touch it.
  Awards finalListAward;
  // 0 until a started mission is drawn, then 1 while it runs and 2 once it has finished.
  int missionStatus = 0;
  // What was last sent to Fx_Liuguang, kept so that SetLiuguang sends changes only.
  bool ShowLiuguang = false;
  int NeedDiamond = 0;

 private:
  // Hours left times the price of one hour: with 3 hours left and a setting of 10, the price is
  // 30.
  static int QuickFinishPrice(const pet_adventure_info& info) {
    return GetLeftAboutHour(info.start_time, info.final_duration) * HuntPanels::Setting().quiick_finish_price;
  }

  void ShowStarted(const pet_adventure_info& info) {
    onUpdateName(Btn_Collect, Messages::kClaimReward);
    onUpdateName(Btn_QuickFinish, kFinishNow);
    onUpdateTxt(Txt_TimeLeftTitle, kTimeLeft);
    onUpdateTxt(Txt_Name, GetAdvantureName(info));
    onUpdateState_ShowOrHide(Img_Double, info.is_double == 1);
    const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(info);
    if (stage) ShowBackground(*stage);
    // The effect is worked out for the three pets that were sent, but only its experience is used
    // here.
    const PetAdventure_effect effect = GetPetAdventureEffect(info.id, info.pet_1, info.pet_2, info.pet_3, false);
    const int pets[] = {info.pet_1, info.pet_2, info.pet_3};
    for (int place = 0; place < 3; ++place) {
      // A place that yields no icon hides its frame along with its picture, so a team of two shows
      // no empty third frame.
      const std::string icon = getPetItemIcon(pets[place]);
      onUpdateState_ShowOrHide(Img_Pet1 + place, !icon.empty());
      onUpdateState_ShowOrHide(Img_PetFrame1 + place, !icon.empty());
      if (!icon.empty()) onUpdateImg(Img_Pet1 + place, icon);
    }
    // Without a stage the list is empty, and the loop below then hides the three monster places
    // instead of leaving those of a mission drawn earlier.
    const std::vector<Ref<monster_config>> monsters =
        stage ? GetAdvantureMonsters(*stage) : std::vector<Ref<monster_config>>{};
    for (int place = 0; place < 3; ++place) {
      // The order of the tests matters: the index is checked against the count before the monster
      // is read.
      const bool shown = place < std::ssize(monsters) && !monsters[place]->icon.empty();
      onUpdateState_ShowOrHide(Img_Monster1 + place, shown);
      onUpdateState_ShowOrHide(Img_MonsterFrame1 + place, shown);
      if (shown) onUpdateImg(Img_Monster1 + place, monsters[place]->icon);
    }
    // A mission may have ended before the cell is drawn; it then goes straight to the finished
    // state, and no time or price is written.
    if (CheckAdventureHaveFinished(info)) {
      SetMissionStatus(2);
    } else {
      SetMissionStatus(1);
      onUpdateTxt(Txt_TimeLeft, GetLeftTimeString(info.start_time, info.final_duration));
      onUpdateTxt(Txt_QuickPrice, QuickFinishPrice(info));
    }
    // The doubling comes before the tech bonus, so the bonus is taken from the doubled amount.
    // With 100 experience, a doubled mission and a rate of 0.25, base is 200 and bonus 50. The
    // cast drops fractions: a base of 30 gives 7, not 7.5.
    const int base = effect.display_pet_exp * (info.is_double == 1 ? 2 : 1);
    const int bonus = static_cast<int>(info.tech_add_rate * static_cast<float>(base));
    onUpdateTxt(Txt_Exp, Replace(Message(kExp), "%num%", HuntPanels::ExpText(base, bonus, info.tech_add_rate > 0)));
    Awards awards = GetDoingAdventureAwardLst(info);
    // Kept in the member, not just drawn, since ToGetAward and the paid finish pass it on.
    finalListAward = GetFinalAward(awards, info.is_double == 1 ? 1 : 0);
    onUpdateLst(Lst_Award, finalListAward);
  }

  // Draws an offer. The pets and monsters of the started shape are hidden first, as the same cell
  // may have shown a running mission.
  void ShowOffered(const pet_adventure_info& info) {
    for (int place = 0; place < 3; ++place) {
      onUpdateState(Img_Pet1 + place, UIStateType::Hide);
      onUpdateState(Img_PetFrame1 + place, UIStateType::Hide);
      onUpdateState(Img_Monster1 + place, UIStateType::Hide);
      onUpdateState(Img_MonsterFrame1 + place, UIStateType::Hide);
    }
    const std::optional<float> percent = HuntPanels::TechExpPercent();
    // Here the tech bonus comes as a percentage, while a started mission carries it as a fraction,
    // so 25 becomes 0.25. No value counts as no bonus.
    const float rate = percent ? *percent / 100.0f : 0.0f;
    onUpdateTxt(Txt_Name, GetAdvantureName(info));
    // Whole hours only: a duration of 150 gives 2.
    onUpdateTxt(Txt_Hours, Replace(Message(kHours), "%num%", ToText(info.duration / 60)));
    // Three zeros mean that no place has a pet, so this is the experience before a team is chosen.
    const int exp = GetPetAdventureEffect(info.id, 0, 0, 0, false).display_pet_exp;
    const int bonus = static_cast<int>(static_cast<float>(exp) * rate);
    onUpdateTxt(Txt_Exp, Replace(Message(kExp), "%num%", HuntPanels::ExpText(exp, bonus, rate > 0)));
    // Done before the stage is tested, so that a reused cell drops the effect even when its new
    // mission has no stage.
    SetLiuguang(info.rare == 6);
    const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(info);
    if (!stage) return;
    onUpdateState_ShowOrHide(Con_Condition, !stage->rare_condition.empty());
    if (!stage->rare_condition.empty())
      onUpdateTxt(Txt_Condition, HuntPanels::RareConditionText(stage->rare_condition));
    ShowBackground(*stage);
    const std::vector<Ref<monster_config>> monsters = GetAdvantureMonsters(*stage);
    // Each layout is hidden before one is chosen, or a reused cell could show the lists for two
    // different counts at once.
    for (int layout = 0; layout < kMonsterLayouts; ++layout) onUpdateState(Lst_Monsters1 + layout, UIStateType::Hide);
    // The count picks the slot: two monsters give 28 + 2 - 1 = 29. With none, or more than three,
    // no list is shown.
    if (!monsters.empty() && std::ssize(monsters) <= kMonsterLayouts) {
      const int layout = Lst_Monsters1 + static_cast<int>(monsters.size()) - 1;
      onUpdateState(layout, UIStateType::Show);
      onUpdateLst(layout, monsters);
    }
    onUpdateLst(Lst_Award, GetAdventureBestAwardLst(info));
  }

  // Each layer's picture goes to two images, one in each set: the far layer to slots 7 and 10, the
  // middle to 8 and 11, the near to 9 and 12. A layer without a name leaves both of its images as
  // they were.
  void ShowBackground(const pet_adventure_stage_config& stage) {
    const std::string* layers[] = {&stage.bg_far, &stage.bg_middle, &stage.bg_near};
    for (int layer = 0; layer < 3; ++layer) {
      if (layers[layer]->empty()) continue;
      onUpdateImg(Img_BgFar + layer, *layers[layer]);
      onUpdateImg(Img_BgFar2 + layer, *layers[layer]);
    }
  }

  // Status 1 shows the running part and 2 the finished part; another value would hide both. The
  // stored value also decides whether OnUpdate works.
  void SetMissionStatus(int status) {
    missionStatus = status;
    // Each set once: one hidden under a player's press loses the tap, and every adventure reply draws the cell again.
    onUpdateState(Con_Running, status == 1 ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Con_Finished, status == 2 ? UIStateType::Show : UIStateType::Hide);
  }

  void SetLiuguang(bool shown) {
    // The field starts false, so a first call with false sends nothing: the view has to start with
    // the effect hidden.
    if (shown == ShowLiuguang) return;
    ShowLiuguang = shown;
    onUpdateState_ShowOrHide(Fx_Liuguang, shown);
  }
};

// One award in a mission's list. The item made for drawing is kept until the next refresh, because
// a press needs its id to open the detail.
class UIBinderItemMissionAward final : public ItemBinder<PetAdventure_Award> {
 public:
  enum Slot {
    Img_Icon = 1,
    Img_Overlay = 2,
    Txt_Name = 3,
    Img_Quality = 4,
    Img_NumberBg = 5,
    Txt_Count = 6,
    Txt_Rate = 7,
    Txt_Diamond = 8,
  };
  enum Event { ToDetail_ItemMissionAward = 1 };

  void Refresh() override {
    const PetAdventure_Award& Award = data;
    newItem = ItemManager::CreateItem(Award.Awardid);
    // Without an item the picture, name and count stay as they were, while the chance below is
    // still written.
    if (newItem) {
      onUpdateImg(Img_Icon, newItem->IconName);
      onUpdateState_ShowOrHide(Img_Overlay, !newItem->IconOverlayName.empty());
      if (!newItem->IconOverlayName.empty()) onUpdateImg(Img_Overlay, newItem->IconOverlayName);
      onUpdateTxt(Txt_Name, newItem->Name);
      onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(newItem->Quality.QualityType()));
      UIFeatureCommon::ReSizeNumberBg(insID, Img_NumberBg, Award.AwardCount);
      onUpdateTxt(Txt_Count, Award.AwardCount);
    }
    // From 100 up the word for a sure award replaces the number; 99 still shows as a number. A
    // chance of 0 is written too, in the muted colour.
    onUpdateTxt(Txt_Rate, Award.AwardRate > 99 ? Message(kSure) : ToText(Award.AwardRate) + Message(kChance));
    onUpdateColor(Txt_Rate, Award.AwardRate > 0 ? kChanceColour : kNoChanceColour);
    // The empty text is needed as well: it clears the line in a cell that showed a diamond award
    // before.
    onUpdateTxt(Txt_Diamond, Award.IsDiamond ? Replace(Message(kPaidRefresh), "%num%",
                                                       ToText(HuntPanels::Setting().diamond_refresh_success_rate_add)) +
                                                   "%"
                                             : std::string());
  }

  void ToDetail() {
    if (!newItem) return;
    // The id is stored before the panel is loaded, so that it's there when the panel looks for it.
    TD::val.Set(kItemDetailKey, newItem->Id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  Ref<Item> newItem;
};

// Draws only the monster's icon; null data leaves the picture unchanged.
class UIBinderItemMonster final : public ItemBinder<Ref<monster_config>> {
 public:
  enum Slot { Img_Icon = 1 };

  void Refresh() override {
    if (data) onUpdateImg(Img_Icon, data->icon);
  }
};

}  // namespace

// Ties each cell's events to its methods. The monster cell has none, so a press on it does nothing
// here.
void RegisterItemPetMission(UIHandler& handlers) {
  using Mission = UIBinderItemPetMission;
  handlers.Panel<Mission>(UIPanelType::ItemPetMission)
      .On(Mission::ToMissionDetail_ItemPetMission, &Mission::ToMissionDetail)
      .On(Mission::ToGetAward_ItemPetMission, &Mission::ToGetAward)
      .On(Mission::QuickFinished_ItemPetMission, &Mission::DoQuickFinished);
  handlers.Panel<UIBinderItemMissionAward>(UIPanelType::ItemMissionAward)
      .On(UIBinderItemMissionAward::ToDetail_ItemMissionAward, &UIBinderItemMissionAward::ToDetail);
  handlers.Panel<UIBinderItemMonster>(UIPanelType::ItemMonster);
}

}  // namespace tavu

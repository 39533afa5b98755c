// WishFluore, PetDetailInWishFluore and ItemPetInfoInWishFluore: gold and diamond wishes, the wishes left and bought,
// the wish bar and its tokens, the open wish boxes counting down; and the card of a pet that the exchange offers.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/adventure/wish_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {

// Storage is asked at each call, so a setting loaded later replaces the defaults without further
// steps. Callers get a usable object even while none is loaded.
const pet_setting& WishPanels::Setting() {
  static const pet_setting defaults;
  const Ref<pet_setting>& setting = PrototypeStorage::Instance().s_pet_setting;
  return setting ? *setting : defaults;
}

namespace {

using namespace UIFeatureSysCost;
using WishPanels::Setting;

constexpr int kFreeWishes = ENUM_CONDITION_DAILY_PET_WISH;
constexpr int kBoughtWishes = ENUM_DAILY_BUY_DAILY_BUY_PET_WISH;
// The kinds of wish, sent as the first argument of PetWish. A diamond wish goes out as kFree or
// kPaid, depending on DiamondCost.
constexpr int kFree = 0, kGold = 1, kPaid = 2;
constexpr int kWishTech = 11;
constexpr int kWishGuideGroup = 44;
constexpr int kDiamondWishSound = 910017;
constexpr MessageId kTitle{13149};
constexpr MessageId kEachWishAdds{9265};
constexpr MessageId kWishesTitle{13198};
constexpr MessageId kGoldWish{9233};
constexpr MessageId kDiamondWish{9234};
constexpr MessageId kTokens{10325};
constexpr MessageId kFillTheBar{208008};
constexpr MessageId kWishesLeft{10301};
constexpr MessageId kGain{10603};
constexpr MessageId kProgress{9266};
constexpr MessageId kNoWishLeft{10306};
constexpr MessageId kNoPurchaseLeft{208007};
constexpr MessageId kPetTitle{13148};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

int Condition(int id) { return DataGetHelper::GetConditionValue(id); }

/// No purchase left today; -1 is a list without end.
bool NoPurchaseLeft() {
  // 0 left means none and 3 left means some; kUnlimited is below zero too, so it has to be told
  // apart from an empty allowance.
  const int left = GetLeftCanBuyTime(kBoughtWishes);
  return left <= 0 && left != UIFeatureSysCost::kUnlimited;
}

// The wish panel. A wish notes the tokens held and sends the request; the reply runs UpdateWish,
// which works out price, boxes, wishes left and progress again from storage and shows the gain
// against the noted values. OnUpdate serves the box countdown and does nothing while no box is
// open.
class UIBinderWishFluore final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_EachWish1 = 2,
    Txt_EachWish2 = 3,
    Txt_Free = 4,
    Fx_GoldWish = 5,
    Fx_DiamondWish = 6,
    Txt_WishesTitle = 7,
    Txt_GoldWish = 8,
    Txt_DiamondWish = 9,
    Txt_WishBox = 10,
    Txt_Tokens = 11,
    Txt_FillTheBar = 12,
    Txt_BoxCount = 13,
    Txt_Gain = 14,
    Txt_TokenName = 15,
    Img_Token = 16,
    Txt_DiamondPrice = 17,
    Img_DiamondPrice = 18,
    Txt_DiamondProgress = 19,
    Txt_WishesLeft = 20,
    Txt_TokenCount = 21,
    Txt_Progress = 22,
    Img_ProgressFull = 23,
    Prog_Progress = 24,
    Con_WishBox = 25,
    Txt_OpenBoxes = 26,
    Txt_BoxTime = 27,
    Txt_GoldPrice = 28,
    Img_GoldPrice = 29,
  };
  enum Event {
    Close = 1,
    ShowRule = 2,
    DoGoldWish = 3,
    DoDiamondWish = 4,
    AddWishTimes = 5,
    LookCanChangePets = 6,
    FluoreBox = 7,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // The setting's number takes the place of %num%, and the same line serves both wish buttons.
    const std::string eachWish = Replace(Message(kEachWishAdds), "%num%", ToText(Setting().pet_wish_progress));
    onUpdateTxt(Txt_EachWish1, eachWish);
    onUpdateTxt(Txt_EachWish2, eachWish);
    onUpdateTxt(Txt_Free, Messages::kFree);
    constexpr std::pair<int, MessageId> kLabels[] = {{Txt_WishesTitle, kWishesTitle}, {Txt_GoldWish, kGoldWish},
                                                     {Txt_DiamondWish, kDiamondWish}, {Txt_WishBox, Messages::kWishBox},
                                                     {Txt_Tokens, kTokens},           {Txt_FillTheBar, kFillTheBar}};
    for (const auto& [slot, message] : kLabels) onUpdateTxt(slot, message);
    onUpdateTxt(Txt_BoxCount, Condition(ENUM_CONDITION_PET_WISH_BOX));
    // Stays hidden until UpdateProp finds that the progress has risen.
    onUpdateState(Txt_Gain, UIStateType::Hide);
    onUpdateTxt(Txt_TokenName, UIFeatureCommon::GetItemName(Setting().pet_wish_token));
    onUpdateImg(Img_Token, UIFeatureCommon::GetItemIcon(Setting().pet_wish_token));
    ShowGoldPrice();
    // Must be read before UpdateWish runs: with lastPoint still at 0, a progress of 30 would be
    // announced as a gain of 30 on opening.
    lastPoint = Condition(ENUM_CONDITION_PET_WISH_PROGRESS);
    remainTimes = 0;
    UpdateWishCost();
    ShowDiamondProgress();
    UpdateWish();
  }

  void OnUpdate() override {
    if (needCoolDown) UpdateWishBox();
  }

  // The full refresh, run on opening and after a wish or an exchange succeeds. The boxes are
  // filtered again here, so a box that a wish has just opened joins the countdown.
  void UpdateWish() {
    UpdateWishCost();
    GetMyPetWishBoxInfo();
    UpdateLeftTimes();
    UpdateProp();
  }

  void UpdateWishCost() {
    // Free wishes come back at the day's turn with the panel open, so yesterday's price must not stay beside them:
    // they show as the template starts, free.
    const bool freeWishLeft = GetLeftCanUseTime(kFreeWishes) > 0;
    // The price of one more bought wish, or 0 while a free one is left. DiamondWish reads the same
    // field, so the price shown and the kind of wish sent agree.
    DiamondCost = freeWishLeft ? 0 : GetAllCostBuySeveralTimes(kBoughtWishes, 1);
    const bool free = DiamondCost < 1;
    onUpdateState_ShowOrHide(Txt_DiamondPrice, !free);
    onUpdateState_ShowOrHide(Img_DiamondPrice, !free);
    onUpdateState_ShowOrHide(Txt_Free, free);
    // The price widgets are hidden by now, so their old text and icon may stay.
    if (free) return;
    onUpdateTxt(Txt_DiamondPrice, DiamondCost);
    onUpdateImg(Img_DiamondPrice, UIFeatureCommon::GetItemIcon(GetBuyCurrencyType(kBoughtWishes)));
  }

  // At the day's turn the allowance and the price change; boxes and progress are left alone.
  void UpdateDailyWishes() {
    UpdateWishCost();
    UpdateLeftTimes();
  }

  void UpdateLeftTimes() {
    // Free wishes and tickets count together: 2 free and 3 tickets show 5. GoldWish refuses when
    // the sum is below 1.
    remainTimes = GetLeftCanUseTime(kFreeWishes) + Condition(ENUM_CONDITION_PET_WISH_TICKET);
    onUpdateTxt(Txt_WishesLeft, Message(kWishesLeft) + ToText(remainTimes));
  }

  // Stands apart from UpdateProp so that a shop purchase can refresh the token count without
  // touching the progress or the gain text.
  void UpdateCostCount() { onUpdateTxt(Txt_TokenCount, Condition(Setting().pet_wish_token)); }

  void UpdateProp() {
    const int point = Condition(ENUM_CONDITION_PET_WISH_PROGRESS);
    // A gain is announced only when the progress has risen: from 40 to 50 shows +10, while a fall
    // or no change shows nothing. The tokens gained are counted from lastCoin, noted just before
    // the wish was sent.
    if (point - lastPoint > 0) {
      const std::string tokens = ToText(Condition(Setting().pet_wish_token) - lastCoin);
      onUpdateTxt(Txt_Gain, Message(kGain) + "+" + ToText(point - lastPoint) + "\n" +
                                UIFeatureCommon::GetItemName(Setting().pet_wish_token) + "+" + tokens);
      // Hidden first and then shown, so a gain text still on display from the last wish is
      // switched on anew.
      onUpdateState(Txt_Gain, UIStateType::Hide);
      onUpdateState(Txt_Gain, UIStateType::Show);
    }
    // Taken over after a fall as well, so the next gain is counted from the lower value.
    lastPoint = point;
    const int most = Setting().pet_wish_progress_max;
    onUpdateTxt(Txt_Progress, Replace(Message(kProgress), "%num%", ToText(point)) + "/" + ToText(most));
    onUpdateState_ShowOrHide(Img_ProgressFull, point >= most);
    // The bar is capped while the text is not: at 120 points of 100 the text reads 120/100, the
    // bar stands at 100 and the full image shows.
    onUpdateProgress(Prog_Progress, std::min(point, most), most);
    onUpdateImg(Img_Token, UIFeatureCommon::GetItemIcon(Setting().pet_wish_token));
    UpdateCostCount();
  }

  /// The open boxes by position, the same list object that the wish box reads.
  const Ref<WishPanels::Boxes>& GetMyPetWishBoxInfo() {
    // Emptied in place and not replaced, because the wish box holds a reference to this very
    // object.
    wish_box_info_arr->clear();
    const DateTime now = TimeManager::Now();
    for (const Ref<pet_wish_box_info>& box : DataStorage::Instance().my_pet_wish_box_info_arr) {
      // A box ending exactly now counts as closed.
      if (DateTime::Parse(box->end_time) > now) wish_box_info_arr->push_back(box);
    }
    WishPanels::Boxes& boxes = *wish_box_info_arr;
    // Sorts by pos in place: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. The bound is written i + 1
    // < size() because size() - 1 would wrap round to a huge number on an empty list.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        if (boxes[j]->pos < boxes[i]->pos) std::swap(boxes[i], boxes[j]);
      }
    }
    // OnUpdate calls UpdateWishBox only while this is true, so with no box left the countdown
    // rests until a refresh finds one.
    needCoolDown = !boxes.empty();
    if (boxes.empty()) onUpdateState(Con_WishBox, UIStateType::Hide);
    // The count follows the boxes as wishes open them and time closes them, not the store's count of the last reply.
    onUpdateTxt(Txt_BoxCount, static_cast<int>(boxes.size()));
    return wish_box_info_arr;
  }

  // One step of the countdown, run from OnUpdate while boxes are open. It also brings Con_WishBox
  // back into view, which GetMyPetWishBoxInfo can only hide.
  void UpdateWishBox() {
    if (wish_box_info_arr->empty()) {
      needCoolDown = false;
      onUpdateState(Con_WishBox, UIStateType::Hide);
      return;
    }
    onUpdateState(Con_WishBox, UIStateType::Show);
    onUpdateTxt(Txt_OpenBoxes, static_cast<int>(wish_box_info_arr->size()));
    // The list is sorted by pos, so the time shown is that of the box with the lowest pos.
    const TimeSpan left = DateTime::Parse(wish_box_info_arr->front()->end_time) - TimeManager::Now();
    const int seconds = UIFeatureCommon::WholeSeconds(left);
    if (seconds > 0) {
      onUpdateTxt(Txt_BoxTime, UIFeatureCommon::GetTimeString(seconds));
    } else {
      // The first box has run out, so the list is filtered again; the next update counts down the
      // box that is now first, or finds the countdown switched off.
      GetMyPetWishBoxInfo();
    }
  }

  // Needs a free wish or a ticket, as summed in remainTimes. That count changes with the reply and
  // not here, because UpdateWish reads it from storage again.
  void GoldWish() {
    bool sent = false;
    if (remainTimes < 1) {
      HuntPanels::Tip(kNoWishLeft);
    } else {
      // The gold is the server's to check: it refuses a wish that the player can't pay for, and says so.
      onPlayEfx(Fx_GoldWish);
      // Noted before the request goes out, so that UpdateProp can tell how many tokens the wish
      // brought.
      lastCoin = Condition(Setting().pet_wish_token);
      Protocol_character::PetWish(kGold, 0);
      sent = true;
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, sent);
  }

  // Ends in one of four ways: no purchase left, a guided wish, a free or affordable wish, or too
  // few diamonds. The last sends nothing and falls through to the refuse sound.
  void DiamondWish() {
    lastCoin = Condition(Setting().pet_wish_token);
    bool sent = false;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (NoPurchaseLeft()) {
      HuntPanels::Tip(kNoWishLeft);
    } else if (guide && guide->isPlaying() && guide->curGroupId() == kWishGuideGroup &&
               !guide->CheckHasComplete(kWishGuideGroup)) {
      onPlayEfx(Fx_DiamondWish);
      Protocol_character::PetWish(DiamondCost < 1 ? kFree : kPaid, 1);
      guide->GoNext("WishFluore", "Btn_DiamondWish");
      sent = true;
    } else if (DiamondCost < 1 || UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, DiamondCost, true)) {
      onPlayEfx(Fx_DiamondWish);
      Protocol_character::PetWish(DiamondCost < 1 ? kFree : kPaid, 0);
      sent = true;
    }
    // The button's own sound is dropped, because a sent wish and a refused one are told apart by
    // the sound played next.
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    AudioManager::Instance().PlayUISE(sent ? kDiamondWishSound : UISound::kRefuse);
  }

  // The count dialog learns what is being bought from kBuyKindKey, so the key is set before the
  // load. Success comes back as ServerBuyDailyLimit, which refreshes the wishes left.
  void BuyWishes() {
    if (NoPurchaseLeft()) {
      UIHub::LoadCheckDialog_Notify(Message(kNoPurchaseLeft), UIHub::ConfirmButton());
      return;
    }
    TD::val.Set(kBuyKindKey, kBoughtWishes);
    UIHub::LoadUI(UIPanelType::SelectBuyCount);
  }

  void ToRule() {
    TD::val.Set("WishRule_InWishFluore", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  // Hides the panel instead of closing it, so its state is kept while the exchange is open. The
  // guide step is reported when a guide exists.
  void ToPetShop() {
    UIHub::HidePanel(insID);
    UIHub::LoadUI(UIPanelType::PetExchange);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext("WishFluore", "Btn_PetShop");
  }

  // Passes on the list object itself, not a copy. The panel is only hidden, and WishBox shows it
  // again from its OnEnd.
  void ToWishBox() {
    UIHub::HidePanel(insID);
    TD::obj.Set(WishPanels::kBoxes, wish_box_info_arr);
    UIHub::LoadUI(UIPanelType::WishBox);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  int remainTimes = 0;
  // Diamonds for the next diamond wish; below 1 it is free.
  int DiamondCost = 0;
  // Progress at the last refresh, from which the next gain is measured.
  int lastPoint = 0;
  // Tokens held when the last wish was asked for; used only for the gain text.
  int lastCoin = 0;
  bool needCoolDown = false;
  // Made with the panel and never replaced, only refilled, so it is used without a null test.
  Ref<WishPanels::Boxes> wish_box_info_arr = MakeRef<WishPanels::Boxes>();

 private:
  /// The gold wish's price; none when the setting names none.
  static std::optional<id_and_num> GoldPrice() {
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(Setting().pet_wish_normal_cost);
    if (costs.empty()) return std::nullopt;
    return costs.front();
  }

  // Text and icon appear or vanish together, so a missing price doesn't leave a lone currency
  // icon.
  void ShowGoldPrice() {
    const std::optional<id_and_num> price = GoldPrice();
    onUpdateState_ShowOrHide(Txt_GoldPrice, price.has_value());
    onUpdateState_ShowOrHide(Img_GoldPrice, price.has_value());
    if (!price) return;
    onUpdateTxt(Txt_GoldPrice, price->num);
    onUpdateImg(Img_GoldPrice, UIFeatureCommon::GetItemIcon(price->id));
  }

  /// "10(+5%)~20(+5%)": what a diamond wish adds, with the wish tech's bonus.
  void ShowDiamondProgress() {
    // Stays empty when the player lacks the tech or its level has no row, and the plain numbers
    // are shown.
    std::string bonus;
    if (const Ref<tech_info> tech = UIFeaturePersonalScience::GetTechInfoById(kWishTech)) {
      if (const auto row = UIFeaturePersonalScience::GetTechLevelConfigById(tech->tech_id, tech->level)) {
        bonus = "(+" + ToText(row->delta_effect) + "%)";
      }
    }
    const std::vector<std::string> parts = Split(Setting().pet_wish_diamond_add, ',');
    // Both ends of the range are needed, as in "10,20"; with fewer parts the text is left alone.
    // Equal ends such as "10,10" with a bonus of 5 shrink to "10(+5%)".
    if (parts.size() < 2) return;
    const int least = ParseInt(parts[0]);
    const int most = ParseInt(parts[1]);
    onUpdateTxt(Txt_DiamondProgress,
                least == most ? ToText(least) + bonus : ToText(least) + bonus + "~" + ToText(most) + bonus);
  }
};

// A frame around the pet card: the opener leaves the pet's id under kDetailPet, and this panel
// passes it to the son item. Without an id only the title is filled.
class UIBinderPetDetailInWishFluore final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Son_Pet = 2 };
  enum Event { Close = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kPetTitle);
    if (!TD::val.Contains(WishPanels::kDetailPet)) return;
    onUpdateSonItem(Son_Pet, TD::val.Take(WishPanels::kDetailPet));
  }
};

// The card of one pet, built from configuration by pet id and not from a pet the player owns. The
// sections look up their own rows, so one missing row leaves the others intact.
class UIBinderItemPetInfoInWishFluore final : public ItemBinder<int> {
 public:
  enum Slot {
    Txt_FightSkills = 1,
    Txt_BattleStats = 2,
    Txt_Specials = 3,
    Txt_Stars = 4,
    Txt_Level = 5,
    Img_Icon = 6,
    Txt_Name = 7,
    Txt_SelfAttr = 8,
    Lst_BasicAttrs = 9,
    Son_Special = 10,
    Txt_FightAttr = 11,
    Lst_FightSkills = 12,
    Son_SkillDetail = 13,
  };

  void Refresh() override {
    pet_id = data;
    constexpr std::pair<int, MessageId> kCaptions[] = {{Txt_FightSkills, MessageId{10428}},
                                                       {Txt_BattleStats, Messages::kBattleStats},
                                                       {Txt_Specials, MessageId{10460}},
                                                       {Txt_Stars, MessageId{10432}},
                                                       {Txt_Level, MessageId{10431}}};
    for (const auto& [slot, message] : kCaptions) onUpdateTxt(slot, message);
    petcf = UIFeaturePet::GetPetConfigByPetId(pet_id);
    // Without a configuration row just the captions are set, as the lookups below need its model,
    // race and rarity.
    if (!petcf) return;
    onUpdateImg(Img_Icon, petcf->icon);
    onUpdateTxt(Txt_Name, UIFeaturePet::GetPetNameWithColor(petcf->name, petcf->rare));
    // The basic stats hang on the model, while the special, the fight stat and the skills are
    // looked up by pet id.
    const Ref<pet_self_attrib_config> self = UIFeaturePet::GetPetSelfAttribConfigByModeId(petcf->model_id);
    if (self) {
      onUpdateTxt(Txt_SelfAttr, self->name + "(" + UIFeaturePet::GetPetRace(petcf->race) + ")");
      // Each grade is named by the stat it grades, as on the pet's own card: spell power and magic defence, not
      // focus and resistance.
      const std::pair<float, ActorStatType> kBasic[] = {{self->mhp, ActorStatType::Health},
                                                        {self->ap, ActorStatType::AttackPower},
                                                        {self->ac, ActorStatType::ArmorClass},
                                                        {self->sp, ActorStatType::SpellPower},
                                                        {self->mdef, ActorStatType::MagicalDefense}};
      // The card can be refreshed for another pet; without this the five rows would grow to ten.
      basicLst.clear();
      for (const auto& [value, type] : kBasic) {
        basicLst.push_back({.ScoreLevelIcon = UIFeaturePet::GetBasicAttrScoreIcon(value),
                            .AttrName = ActorStatTypeDatabase::Instance().GetStatDisplayName(type)});
      }
      onUpdateLst(Lst_BasicAttrs, basicLst);
    }
    // Looked up at special level 1, since the card's data is a bare pet id with no level of its
    // own.
    if (const Ref<pet_special_config> special = UIFeaturePet::GetPetFightSpecialByPetIdAndSpecialLevel(pet_id, 1)) {
      onUpdateSonItem(Son_Special, special);
    }
    if (const Ref<pet_attrib_config> attr = UIFeaturePet::GetPetFightAttrByPetid(pet_id)) {
      // The fight stat uses star row 1 as well. If that row is missing, its rate and value go into
      // the calculation as 0.
      const Ref<pet_star_upgrade_config> step = PrototypeStorage::Instance().dict_pet_star_upgrade_config.Get(1);
      const float value = UIFeaturePet::GetPetAttrValue(*attr, 1, step ? step->attrib_rate : 0, petcf->rare,
                                                        step ? step->attrib_value : 0);
      onUpdateTxt(Txt_FightAttr,
                  ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(attr->attrib_type)) +
                      "+" + ToText(value));
    }
    onUpdateLst(Lst_FightSkills, UIFeaturePet::GetPetFightSkill(pet_id));
    // A refresh closes any skill detail still open from the pet shown before.
    onUpdateState(Son_SkillDetail, UIStateType::Hide);
  }

  // Driven by the event, which carries the skill and whether to show it. On hiding, the skill
  // isn't read and the old content stays in the hidden item.
  void ShowFightSkillDetail(const Ref<pet_battle_skill_config>& skill, bool show) {
    onUpdateState_ShowOrHide(Son_SkillDetail, show);
    if (show) onUpdateSonItem(Son_SkillDetail, skill);
  }

  int pet_id = 0;
  Ref<pet_config> petcf;
  // A member and not a local, which is why Refresh has to empty it before filling it.
  std::vector<UIFeaturePet::PetBasicAttrResult> basicLst;
};

}  // namespace

// Replies refresh no more than they touch: bought wishes change the count, a shop purchase the
// tokens, and a wish or an exchange runs the full UpdateWish.
void RegisterWishFluore(UIHandler& handlers) {
  using Panel = UIBinderWishFluore;
  handlers.Panel<Panel>(UIPanelType::WishFluore)
      .OnClose(Panel::Close)
      .On(Panel::ShowRule, &Panel::ToRule)
      .On(Panel::DoGoldWish, &Panel::GoldWish)
      .On(Panel::DoDiamondWish, &Panel::DiamondWish)
      .On(Panel::AddWishTimes, &Panel::BuyWishes)
      .On(Panel::LookCanChangePets, &Panel::ToPetShop)
      .On(Panel::FluoreBox, &Panel::ToWishBox)
      .OnSuccess(Events::ServerBuyDailyLimit, &Panel::UpdateLeftTimes)
      .OnSuccess(Events::ServerPetWish, &Panel::UpdateWish)
      .OnSuccess(Events::ServerPetWishExchange, &Panel::UpdateWish)
      .OnSuccess(Events::ServerShopBuy, &Panel::UpdateCostCount)
      // The day's turn renews the free wishes and the paid wishes' prices.
      .Listen(Events::StorageMyCharacterDailyInfo, &Panel::UpdateDailyWishes);
  handlers.Panel<UIBinderPetDetailInWishFluore>(UIPanelType::PetDetailInWishFluore)
      .OnClose(UIBinderPetDetailInWishFluore::Close);
  using Card = UIBinderItemPetInfoInWishFluore;
  // The card hears of a chosen skill by event, so the skill cells need no reference to it.
  handlers.Panel<Card>(UIPanelType::ItemPetInfoInWishFluore)
      .Listen(Events::ShowFightSkillDeatilInPlunderPet, &Card::ShowFightSkillDetail);
}

}  // namespace tavu

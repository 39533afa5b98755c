// PetTreasureHuntDetail: a mission on offer with the team set against its monsters, what the team would bring, the two
// paid options, and starting it, or starting and finishing it at once.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/adventure.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;
using HuntPanels::PetTeam;
using Awards = std::vector<PetAdventure_Award>;

// Lets the player set a team against a mission's monsters and start the hunt, with two options
// paid in diamonds. The mission and the team live in TD::obj, and one method redraws the panel
// from them and from the two option flags; whatever changes one of these has to call it
// afterwards. The opening stores an empty team before the first redraw, and the end of the panel
// removes the shared keys. An ordinary start sends one request, while starting and finishing at
// once sends two after a confirmation. The panel closes when the start has succeeded.
constexpr int kTopRarity = 6;
/// Between a held tip and what it keeps clear of.
constexpr float kTipRoom = 4;
/// Between the awards' tip and their box's rim or their words.
constexpr float kInsetRoom = 12;
constexpr MessageId kMission{9354};
constexpr MessageId kUsedFeature{4104};
constexpr MessageId kDoubleAward{4103};
constexpr MessageId kStartSeek{4105};
constexpr MessageId kLineUp{4106};
constexpr MessageId kDuration{10280};
constexpr MessageId kTeamTitle{10281};
constexpr MessageId kVipExp{4980};
constexpr MessageId kBoughtRate{10283};
constexpr MessageId kPetExp{4102};
constexpr MessageId kTooManyRunning{4108};
constexpr MessageId kTeamTooSmall{4110};
constexpr MessageId kStartAndFinish{4107};
constexpr MessageId kStartAndFinishAsk{4340};
constexpr MessageId kTooFewForTop{10536};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Read afresh on each call, so each check uses the current amount.
int Diamonds() { return DataGetHelper::GetConditionValue(ENUM_CONDITION_DIAMOND); }

// Moves the guide on only while it's playing, so lining up or starting outside the tutorial
// doesn't touch it.
void GuideNext() {
  if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) guide->GoNext();
}

class UIBinderPetTreasureHuntDetail final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_Mission = 2,
    Con_TreasureInfo = 4,
    Con_AwardInfo = 5,
    Txt_UsedFeature = 6,
    Txt_DoubleAward = 7,
    Btn_StartSeek = 8,
    Btn_LineUp = 9,
    Btn_QuickFinished = 10,
    Txt_AwardTitle = 11,
    Txt_DurationTitle = 12,
    Txt_TeamTitle = 13,
    Txt_VipExp = 14,
    Tog_Double = 15,
    Txt_DoublePrice = 16,
    Txt_BoughtRate = 17,
    Tog_BoughtRate = 18,
    Txt_BoughtRatePrice = 19,
    Txt_LevelName = 20,
    Txt_PetExp = 21,
    Txt_LeftTime = 22,
    Txt_QuickPrice = 23,
    Con_Condition = 24,
    Txt_Condition = 25,
    Img_Stage = 26,
    Lst_Rows = 27,
    Lst_Awards = 28,
    Lst_Skills = 29,
    Con_NoSkill = 30,
    Txt_TeamHint = 31,
  };
  enum Event {
    Close_PetTreasureHuntDetail = 1,
    ToFeatureDetail_PetTreasureHuntDetail = 2,
    QuickFinished_PetTreasureHuntDetail = 3,
    StartSeek_PetTreasureHuntDetail = 4,
    LineUp_PetTreasureHuntDetail = 5,
    SelectDouble_PetTreasureHuntDetail = 6,
    ShowTreasureInfo_PetTreasureHuntDetail = 7,
    ShowAwardInfo_PetTreasureHuntDetail = 8,
    AddSuccessRate_PetTreasureHuntDetail = 9,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kTreasureHunt);
    onUpdateTxt(Txt_Mission, kMission);
    // Both tips start hidden and show only while their help is held.
    onUpdateState(Con_TreasureInfo, UIStateType::Hide);
    onUpdateState(Con_AwardInfo, UIStateType::Hide);
    onUpdateTxt(Txt_UsedFeature, kUsedFeature);
    onUpdateTxt(Txt_DoubleAward, kDoubleAward);
    onUpdateName(Btn_StartSeek, kStartSeek);
    onUpdateName(Btn_LineUp, kLineUp);
    onUpdateName(Btn_QuickFinished, kStartAndFinish);
    onUpdateTxt(Txt_AwardTitle, Messages::kHuntAwards);
    onUpdateTxt(Txt_DurationTitle, kDuration);
    onUpdateTxt(Txt_TeamTitle, kTeamTitle);
    onUpdateTxt(Txt_TeamHint, kTeamTooSmall);
    const auto& character = DataStorage::Instance().my_character_info;
    // Without character data the row of VIP level 0 is used; if the table has no such row, the
    // text is emptied.
    const Ref<vip_config> vip = PrototypeStorage::Instance().dict_vip_config.Get(character ? character->is_vip : 0);
    onUpdateTxt(Txt_VipExp, vip ? Replace(Message(kVipExp), "%num%", ToText(vip->pet_adventure_exp)) : std::string());
    SetUsedDouble(false);
    // Needed before the first UpdateHuntDetail: a new empty team means that the panel opens with
    // no pets placed, whatever an earlier one left under this key.
    TD::obj.Set(HuntPanels::kTeam, MakeRef<PetTeam>());
    const pet_adventure_setting& setting = HuntPanels::Setting();
    // The price of doubling has two settings, and a character whose reborn value isn't 0 gets the
    // second. It's fixed here for as long as the panel is open.
    DoubleAwardDiamod =
        character && character->reborn != 0 ? setting.double_income_price_reborn : setting.double_income_price;
    onUpdateTxt(Txt_DoublePrice, DoubleAwardDiamod);
    onUpdateTxt(Txt_BoughtRate,
                Replace(Message(kBoughtRate), "%num%", ToText(setting.diamond_buy_success_rate_add)) + "%");
    SetAddSuccessRate(false);
    onUpdateTxt(Txt_BoughtRatePrice, setting.diamond_buy_success_rate_cost);
    // Comes last, because it reads the team and both options set above.
    UpdateHuntDetail();
  }

  // Redraws what depends on the mission, the team or the options. It also refreshes the members
  // that the other methods rely on, among them QuickFinishedDiamond and awardLst, so those are
  // only as current as the last call.
  void UpdateHuntDetail() {
    adventure_info = TD::obj.Get<pet_adventure_info>(HuntPanels::kMission);
    if (!adventure_info) return;
    // Three pet ids, with 0 for an empty place.
    const auto [pet_1, pet_2, pet_3] = Places();
    const pet_adventure_info& info = *adventure_info;
    onUpdateTxt(Txt_LevelName, GetAdvantureName(info));
    const PetAdventure_effect effect = GetPetAdventureEffect(info.id, pet_1, pet_2, pet_3, false);
    // Hours are rounded up, so a part of an hour is paid for as a whole one: 120 gives 2, and 125
    // gives 2 + 1 = 3.
    Time = effect.final_duration / 60 + (effect.final_duration % 60 > 0 ? 1 : 0);
    // GetFinalExp on the next line reads this member, so it has to be set first.
    BasicExp = effect.display_pet_exp;
    onUpdateTxt(Txt_PetExp, Replace(Message(kPetExp), "%num%", GetFinalExp()));
    onUpdateTxt(Txt_LeftTime, UIFeatureCommon::GetTimeString(effect.final_duration * 60));
    // With 3 hours and a setting of 10 this is 30. It leaves out the two options, whose price
    // QuickFinished adds.
    QuickFinishedDiamond = Time * HuntPanels::Setting().quiick_finish_price;
    onUpdateTxt(Txt_QuickPrice, QuickFinishedDiamond);
    stage_ = GetAdvanturestage(info);
    if (!stage_) return;
    const pet_adventure_stage_config& stage = *stage_;
    onUpdateState_ShowOrHide(Con_Condition, !stage.rare_condition.empty());
    if (!stage.rare_condition.empty()) {
      condition = DataParserHelper::getIdAndNumsFromString(stage.rare_condition);
      onUpdateTxt(Txt_Condition, HuntPanels::RareConditionText(stage.rare_condition));
    }
    if (!stage.icon.empty()) onUpdateImg(Img_Stage, stage.icon);
    const std::vector<Ref<monster_config>> monsters = GetAdvantureMonsters(stage);
    const int places[] = {pet_1, pet_2, pet_3};
    std::vector<AdventurePetAndMonsterAttrib_result> rows;
    // One row for each monster, at most three. A pet in a place beyond the last monster gets no
    // row.
    for (int place = 0; place < 3 && place < std::ssize(monsters); ++place) {
      AdventurePetAndMonsterAttrib_result& row = rows.emplace_back();
      // An empty place leaves the row's pet unset, so the monster stands there alone.
      if (places[place] != 0) {
        row.pet = GetPetConfigByPetId(places[place]);
        // The attributes are copied into the row, because the list they're found in belongs to the
        // local effect. If none are found, the row keeps its default values.
        if (const auto* attribs = HuntPanels::Find(effect.pet_attribs, places[place])) row.pet_attribs = *attribs;
      }
      row.monster = monsters[place];
      if (const auto* attribs = HuntPanels::Find(effect.monster_attribs, monsters[place]->id)) {
        row.monster_attribs = *attribs;
      }
    }
    onUpdateLst(Lst_Rows, rows);
    // The word asks for what is missing: it shows while some monster has no pet against it, the team's nth pet standing
    // against the nth monster, as the start counts them.
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    // A mission that gives no rows counts as unmatched from the start.
    bool unmatched = rows.empty();
    for (std::size_t monster = 0; monster < monsters.size(); ++monster) {
      // With three monsters and a team of two, the third monster has index 2, which isn't below
      // the size 2, so the hint shows. A 0 in the team counts as missing too. The size is tested
      // before the element is read.
      unmatched = unmatched || !team || monster >= team->size() || (*team)[monster] == 0;
    }
    onUpdateState_ShowOrHide(Txt_TeamHint, unmatched);
    // The two options enter at different steps: the bought chance when the awards are worked out,
    // the doubling when the final list is made from them.
    Awards awards = GetAdventurAwardLst(info, pet_1, pet_2, pet_3, addSuccessRate);
    awardLst = GetFinalAward(awards, UsedDouble ? 1 : 0);
    onUpdateLst(Lst_Awards, awardLst);
    activeSkills = effect.active_skills;
    // Cleared on each redraw, or the skills of the last team would stay in the list.
    SkillIdList.clear();
    // The skills grouped by pet are flattened into one list. A skill that two pets bring appears
    // twice, and an id without a row in the table is left out.
    for (const auto& [pet, skills] : activeSkills) {
      for (const int skill : skills) {
        if (const auto row = PrototypeStorage::Instance().dict_pet_adventure_skill_config.Get(skill)) {
          SkillIdList.push_back(row);
        }
      }
    }
    onUpdateLst(Lst_Skills, SkillIdList);
    onUpdateState_ShowOrHide(Con_NoSkill, SkillIdList.empty());
  }

  // Doubles first and then takes the tech percentage from the result: a BasicExp of 100, doubled,
  // with 15 percent, gives 200 and a bonus of 200 * 15 / 100 = 30. Without a percentage the bonus
  // is 0, and ExpText is told that there is none.
  std::string GetFinalExp() const {
    const int exp = BasicExp * (UsedDouble ? 2 : 1);
    const std::optional<float> percent = HuntPanels::TechExpPercent();
    const int bonus = percent ? static_cast<int>(*percent * static_cast<float>(exp) / 100.0f) : 0;
    return HuntPanels::ExpText(exp, bonus, percent.has_value());
  }

  void ToActiveSeekSkillDetail() {
    // Hands over a copy still grouped by pet, not the flattened list drawn here, and stores it
    // before the panel is loaded.
    TD::obj.Set(HuntPanels::kActiveSkills, MakeRef<Keyed<std::vector<int>>>(activeSkills));
    UIHub::LoadUI(UIPanelType::UsedSeekSkillDetail);
  }

  // Replaces the team with the best pets found for the mission. It refuses when there are too few,
  // and otherwise stores the new team and redraws.
  void LineUp() {
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    if (!adventure_info) return;
    const Keyed<PetAdventure_effect> best = GetBestPetForAdventure(adventure_info->id);
    const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(*adventure_info);
    const std::size_t monsters = stage ? GetAdvantureMonsters(*stage).size() : 0;
    // A mission of the top rarity needs a pet for each monster, while others accept a partial
    // team. With three monsters and two pets found, rarity 6 is refused and rarity 5 gets a team
    // of two.
    if (stage && stage->rare == kTopRarity && best.size() < monsters) return HuntPanels::Tip(kTooFewForTop, 680);
    // A mission without a stage is judged like an ordinary one here: it's refused only when no pet
    // was found.
    if ((!stage || stage->rare != kTopRarity) && best.empty()) {
      HuntPanels::Tip(Messages::kNoIdlePet);
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    AudioManager::Instance().PlayUISE(UISound::kConfirm);
    if (!stage) return;
    // A new team is built and not added to the stored one, so pressing the button again can't make
    // it longer.
    const Ref<PetTeam> team = MakeRef<PetTeam>();
    // Takes no more pets than there are found, than there are monsters, or than the three places:
    // five pets against two monsters give a team of two. It relies on the order in which
    // GetBestPetForAdventure returns them.
    for (std::size_t at = 0; at < best.size() && at < std::min<std::size_t>(monsters, 3); ++at) {
      team->push_back(best[at].first);
    }
    TD::obj.Set(HuntPanels::kTeam, team);
    // The team has to be stored before this, as the redraw reads it back from the key.
    UpdateHuntDetail();
    GuideNext();
  }

  // Checks the number of running missions, then the team, then the diamonds, and stops at the
  // first that fails. Nothing is sent and the guide doesn't move until the three have passed.
  void StartSeek() {
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    if (!adventure_info) return;
    int running = 0;
    for (const Ref<pet_adventure_info>& mission : DataStorage::Instance().my_pet_adventure_info_arr) {
      // Missions merely on offer are in the same array, so only those with started equal to 1 are
      // counted.
      running += mission->started == 1 ? 1 : 0;
    }
    // Reaching the limit is enough to refuse: with a limit of 2 and two running, a third can't
    // start.
    if (running >= HuntPanels::RunningLimit()) return Refuse(kTooManyRunning);
    const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(*adventure_info);
    if (!stage) return;
    // The team needs at least as many entries as the stage has monsters.
    if (TeamSize() < std::ssize(GetAdvantureMonsters(*stage))) return Refuse(kTeamTooSmall);
    const int price = OptionsPrice();
    // Without an option there's nothing to pay, so the diamonds aren't looked at.
    if ((UsedDouble || addSuccessRate) && Diamonds() < price) {
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, price, true);
      return;
    }
    AudioManager::Instance().PlayUISE(UISound::kConfirm);
    GuideNext();
    const auto [pet_1, pet_2, pet_3] = Places();
    // The panel isn't closed here: it stays open until the start is reported as successful, so a
    // failed request leaves the team and options in place.
    Protocol_character::PetAdventureStart(adventure_info->id, pet_1, pet_2, pet_3, UsedDouble ? 1 : 0,
                                          addSuccessRate ? 1 : 0);
  }

  /// The confirmation keeps the options chosen when it opened.
  void QuickFinished() {
    if (!adventure_info) return;
    const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(*adventure_info);
    if (!stage) return;
    if (TeamSize() < std::ssize(GetAdvantureMonsters(*stage))) {
      UIHub::LoadCheckDialog_Notify(Message(kTeamTooSmall), UIHub::ConfirmAndCancelButtons());
      return;
    }
    // The whole price is checked and shown as one sum: 30 for the hours, 20 for doubling and 15
    // for the chance would make 65.
    const int price = QuickFinishedDiamond + OptionsPrice();
    if (Diamonds() < price) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, price, true);
      return;
    }
    // Read now and copied into the callback, so that the confirmed request carries the same team
    // the price and awards were worked out for.
    const auto [pet_1, pet_2, pet_3] = Places();
    UIHub::LoadCheckCostDialogUI(
        Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND), price,
        Message(kStartAndFinishAsk), UIHub::ConfirmAndCancelButtons(),
        UIHub::OnConfirm([id = adventure_info->id, pet_1, pet_2, pet_3, isDouble = UsedDouble ? 1 : 0,
                          rate = addSuccessRate ? 1 : 0, awards = awardLst] {
          // The order matters: the mission has to be started before it can be committed. The 1 in
          // the commit asks for the paid finish.
          Protocol_character::PetAdventureStart(id, pet_1, pet_2, pet_3, isDouble, rate);
          // This key isn't among those that OnEnd removes, so the awards outlast this panel, which
          // closes once the start succeeds.
          TD::obj.Set(HuntPanels::kAwardList, MakeRef<Awards>(awards));
          Protocol_character::PetAdventureCommit(id, 1);
        }));
  }

  // Flips the option and redraws, because the experience and the awards shown both depend on it.
  void SelectDouble() {
    SetUsedDouble(!UsedDouble);
    UpdateHuntDetail();
  }

  // Redraws because the bought chance changes the awards' rates.
  void AddSuccessRate() {
    SetAddSuccessRate(!addSuccessRate);
    UpdateHuntDetail();
  }

  void ShowTreasureInfo(Btn_EvtTyp kind) {
    // The tip is placed at the press and before it's shown, since its place depends on what the
    // panel shows at that moment. A release only hides it.
    if (kind == Btn_EvtTyp::Pressed_MouseDown) PlaceTreasureTip();
    ShowPopUp(Con_TreasureInfo, kind);
  }
  void ShowAwardInfo(Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown) PlaceAwardTip();
    ShowPopUp(Con_AwardInfo, kind);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  void OnEnd() override {
    // Removed so that the next opening can't pick up this mission, team or skills. The main panel,
    // hidden when the detail opened, is then shown again.
    for (const std::string_view key : {HuntPanels::kActiveSkills, HuntPanels::kTeam, HuntPanels::kMission}) {
      TD::obj.Remove(key);
    }
    UIHub::ShowPanel(UIPanelType::PetTreasureHuntingMain);
  }

  Ref<pet_adventure_info> adventure_info;
  // The mission's experience with this team, before doubling and tech bonus.
  int BasicExp = 0;
  // The duration in hours, rounded up, used for the price of finishing at once.
  int Time = 0;
  std::vector<Ref<pet_adventure_skill_config>> SkillIdList;
  Keyed<std::vector<int>> activeSkills;
  // The awards as drawn, options included; QuickFinished hands on a copy.
  Awards awardLst;
  std::vector<id_and_num> condition;
  bool UsedDouble = false;
  bool addSuccessRate = false;
  int DoubleAwardDiamod = 0;
  // The price for the hours alone, without the options.
  int QuickFinishedDiamond = 0;

 private:
  // With no team stored, the empty braces give three zeros, which is three empty places.
  std::array<int, 3> Places() const {
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    return team ? HuntPanels::Places(*team) : std::array<int, 3>{};
  }
  int TeamSize() const {
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    return team ? static_cast<int>(team->size()) : 0;
  }
  // An option that's off adds nothing: with prices of 20 and 15, both on give 35 and neither gives
  // 0.
  int OptionsPrice() const {
    return (UsedDouble ? DoubleAwardDiamod : 0) +
           (addSuccessRate ? HuntPanels::Setting().diamond_buy_success_rate_cost : 0);
  }

  void Refuse(MessageId message) {
    AudioManager::Instance().PlayUISE(UISound::kRefuse);
    UIHub::LoadCheckDialog_Notify(Message(message), UIHub::ConfirmAndCancelButtons());
  }

  /// The tip's parent, in whose space it is placed; null while the view is gone.
  const gui::RectTransform* TipSpace(int tip) const {
    const Handle<SceneObject> object = GetObj(tip);
    const Handle<SceneObject> parent = object ? object->Parent() : nullptr;
    return parent ? gui::RectTransform::Of(*parent) : nullptr;
  }

  /// The treasure's tip hangs under the hunt's card at its right, by the help held, clear of the team's title as it
  /// measures; past a title too long to leave it room beside it, under the title.
  void PlaceTreasureTip() {
    const gui::RectTransform* space = TipSpace(Con_TreasureInfo);
    const Handle<gui::RectTransform> tip = GetRect(Con_TreasureInfo);
    const Handle<SceneObject> card = space ? space->Object().FindInTree("HuntCard") : nullptr;
    const Handle<gui::Text> title = GetComponent<gui::Text>(Txt_TeamTitle);
    // If one of the parts can't be found, the tip stays where it was.
    if (!space || !tip || !card || !title) return;
    const Vec2 size = tip->Size();
    const Rect under = HuntPanels::BoxIn(*card, *space);
    const Rect words = HuntPanels::LettersIn(*title, *space);
    // Lines up the tip's right edge with the card's. Heights grow upwards here, so the card's
    // lower edge is min.y and the tip extends down from top.
    const float left = under.max.x - size.x;
    float top = under.min.y - kTipRoom;
    // Both tests must hold for an overlap. Take a tip of 200 by 100 with left at 100 and top at
    // -4, and a title ending at 120 and lying between -80 and -60. Then 124 is past 100 and -104
    // is below -56, so the tip moves under the title, to -80 - 4 = -84.
    if (words.max.x + kTipRoom > left && top - size.y < words.max.y + kTipRoom) top = words.min.y - kTipRoom;
    onUpdatePos(Con_TreasureInfo, HuntPanels::TopLeftPlace({left, top}, *space));
  }

  /// The awards' tip stands in the room that the awards leave in their box, under the help held, clear of the box's
  /// rim and of the awards' words; where they leave too little, over the Awards row, clear of the box.
  void PlaceAwardTip() {
    const gui::RectTransform* space = TipSpace(Con_AwardInfo);
    const Handle<gui::RectTransform> tip = GetRect(Con_AwardInfo);
    const Handle<SceneObject> box = space ? space->Object().FindInTree("AwardsBox") : nullptr;
    const Handle<SceneObject> awards = GetObj(Lst_Awards);
    const Handle<gui::RectTransform> caption = GetRect(Txt_AwardTitle);
    if (!space || !tip || !box || !awards || !caption) return;
    const Vec2 size = tip->Size();
    const Rect inset = HuntPanels::BoxIn(*box, *space);
    // Starts at the box's left rim, so with no award cells the whole width counts as free.
    float used = inset.min.x;
    for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemMissionAward)) {
      const SceneObject& object = cell->Object();
      // The holders are asked for by cell type and not by list, so hidden cells and those outside
      // this panel's list have to be skipped.
      if (!object.ActiveInHierarchy() || !object.IsChildOf(*awards)) continue;
      used = std::max(used, HuntPanels::BoxIn(object, *space).max.x);
    }
    Vec2 corner{inset.max.x - kInsetRoom - size.x, inset.max.y - kInsetRoom};
    // In a box reaching from 0 to 500 and 120 high, a tip of 150 by 90 has its corner at 500 - 12
    // - 150 = 338. It stays inside if the awards end at 326 or before; its height fits, as 90 + 24
    // = 114.
    if (corner.x < used + kInsetRoom || size.y + 2 * kInsetRoom > inset.Height()) {
      // The corner is the tip's upper left, so its height is added to keep its lower edge above
      // the caption: a caption ending at 140 puts the top at 140 + 4 + 90 = 234.
      corner = {inset.max.x - size.x, HuntPanels::BoxIn(caption->Object(), *space).max.y + kTipRoom + size.y};
    }
    onUpdatePos(Con_AwardInfo, HuntPanels::TopLeftPlace(corner, *space));
  }

  // Shown at the press and hidden at the release, whether that comes over the button or outside
  // it. Without the second case a finger sliding off would leave the tip open. Other kinds of
  // event change nothing.
  void ShowPopUp(int slot, Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown) onUpdateState(slot, UIStateType::Show);
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) {
      onUpdateState(slot, UIStateType::Hide);
    }
  }

  // The flag and its toggle are set together here, so the view can't disagree with what will be
  // sent and charged.
  void SetUsedDouble(bool on) {
    UsedDouble = on;
    onUpdateToggle(Tog_Double, on);
  }
  void SetAddSuccessRate(bool on) {
    addSuccessRate = on;
    onUpdateToggle(Tog_BoughtRate, on);
  }

  Ref<pet_adventure_stage_config> stage_;
};

// Closes the panel by its type and needs no binder, so the same function serves both events below.
void CloseAll() { UIHub::CloseUI(UIPanelType::PetTreasureHuntDetail); }

}  // namespace

// Ties the buttons to their methods and sets two ways of reacting to events: one redraws the panel
// from the shared mission and team, while a successful start or the award event closes it.
void RegisterPetTreasureHuntDetail(UIHandler& handlers) {
  using Panel = UIBinderPetTreasureHuntDetail;
  handlers.Panel<Panel>(UIPanelType::PetTreasureHuntDetail)
      .OnClose(Panel::Close_PetTreasureHuntDetail)
      .On(Panel::ToFeatureDetail_PetTreasureHuntDetail, &Panel::ToActiveSeekSkillDetail)
      .On(Panel::QuickFinished_PetTreasureHuntDetail, &Panel::QuickFinished)
      .On(Panel::StartSeek_PetTreasureHuntDetail, &Panel::StartSeek)
      .On(Panel::LineUp_PetTreasureHuntDetail, &Panel::LineUp)
      .On(Panel::SelectDouble_PetTreasureHuntDetail, &Panel::SelectDouble)
      .On(Panel::ShowTreasureInfo_PetTreasureHuntDetail, &Panel::ShowTreasureInfo)
      .On(Panel::ShowAwardInfo_PetTreasureHuntDetail, &Panel::ShowAwardInfo)
      .On(Panel::AddSuccessRate_PetTreasureHuntDetail, &Panel::AddSuccessRate)
      .Listen(Events::U2UUpdatePetHuntingDetail, &Panel::UpdateHuntDetail)
      .Listen(Events::UIAwardNormalSuccAdventure, CloseAll)
      .OnSuccess(Events::ServerPetAdventureStart, CloseAll);
}

}  // namespace tavu

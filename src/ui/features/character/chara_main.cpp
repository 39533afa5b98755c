/*
 * Runs the character hub page: it binds locks and new markers to their slots, shows the one growth
 * step open to the player, and routes presses to the feature pages. Tables drive the repeated
 * bindings, so that opening and closing walk the same entries. The page is redrawn from the
 * character record, from equipment changes and from the replies to growth steps. Other code can
 * switch three of its feature buttons through UpdateCharaMainFeatureButtons.
 */
#include "ui/features/character/chara_main.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "data/records/records.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/bag/constellations.h"
#include "game/rules/character/chara_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

enum Slot {
  Txt_BtnNameProps = 1,
  Txt_BtnNameSkill = 2,
  Txt_BtnNameJobChange = 3,
  Txt_BtnNameReborn = 4,
  SonItem_CharaInfo = 5,
  Btn_CareerUp = 6,
  Btn_Reborn = 7,
  Img_SkillNew = 8,
  Img_JobUpNew = 9,
  Img_RebornNew = 10,
  Unlock_Skill_Con = 11,
  Unlock_Skill_Desc = 12,
  Unlock_StarArr_Con = 13,
  Unlock_StarArr_Desc = 14,
  Unlock_Reborn_Con = 15,
  Unlock_Reborn_Desc = 16,
  Unlock_ProfUp_Con = 17,
  Unlock_ProfUp_Desc = 18,
  Btn_StarArray = 19,
  Img_StarArrayNew = 20,
  Txt_MaxProfess = 21,
  Unlock_JuNeng_Con = 22,
  Unlock_JuNeng_Desc = 23,
  Img_JuNengNew = 24,
  Btn_JuNeng = 25,
  Btn_Emblem = 26,
  Unlock_Emblem_Con = 27,
  Unlock_Emblem_Desc = 28,
  Img_EmblemNew = 29,
  Btn_Stamp = 30,
  Unlock_Stamp_Con = 31,
  Unlock_Stamp_Desc = 32,
  Img_StampNew = 33,
  Btn_Close = 34,
  Con_JuNeng = 35,
  Con_Emblem = 36,
  Con_Stamp = 37,
  // Everything over the backdrop.
  Obj_Content = 38,
};
enum Event {
  Props4CharaMain = 1,
  Skill4CharaMain = 2,
  ChangeJob4CharaMain = 3,
  Reborn4CharaMain = 4,
  StarArray_CharaMain = 5,
  JuNeng_CharaMain = 6,
  CharaEmblem = 7,
  Close_CharaMain = 8,
  Stamp_CharaMain = 9,
};

constexpr MessageId kProps{4741};
constexpr MessageId kSkills{4742};
constexpr MessageId kConstellation{4437};
constexpr MessageId kMaxProfession{10050};

// The first two match the dot keys "33" and "34" below. The constellation differs: its dot has the
// key "1051", while its tip is read as 94.
constexpr int kProfessionTip = 33;
constexpr int kRebirthTip = 34;
constexpr int kConstellationTip = 94;

// One locked feature: the unlock id, the slot that covers the button and the slot for the text.
struct Lock {
  int id;
  Slot cover, text;
};
// The order in which they are bound.
constexpr std::array kLocks{
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SKILL, Unlock_Skill_Con, Unlock_Skill_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CONSTELLATION, Unlock_StarArr_Con, Unlock_StarArr_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_REBORN, Unlock_Reborn_Con, Unlock_Reborn_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHANGE_PROFESSION, Unlock_ProfUp_Con, Unlock_ProfUp_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_POTION, Unlock_JuNeng_Con, Unlock_JuNeng_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EMBLEM, Unlock_Emblem_Con, Unlock_Emblem_Desc},
    Lock{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP, Unlock_Stamp_Con, Unlock_Stamp_Desc},
};

// Ties a marker key to the image slot that shows it. OnStart adds and OnEnd removes from this one
// table, so a new dot needs just a new entry.
struct Dot {
  std::string_view key;
  Slot slot;
};
constexpr std::array kDots{Dot{"1010", Img_SkillNew},     Dot{"33", Img_JobUpNew},   Dot{"34", Img_RebornNew},
                           Dot{"1051", Img_StarArrayNew}, Dot{"117", Img_JuNengNew}, Dot{"1058", Img_EmblemNew},
                           Dot{"1060", Img_StampNew}};

// Each is hidden by the box that holds it with its lock, so that a locked one goes whole, padlock and plate too.
struct FeatureButton {
  Slot holder;
  int unlock;
};
constexpr std::array kFeatureButtons{FeatureButton{Con_Emblem, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EMBLEM},
                                     FeatureButton{Con_JuNeng, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_POTION},
                                     FeatureButton{Con_Stamp, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP}};

// Sends the read request only while the tip has a value above zero, which spares a request on each
// later visit.
void ReadTip(int id) {
  if (UIFeatureTips::getTipsValue(ToText(id)) > 0) Protocol_character::TipsRead(id, "");
}

// Moves a running guide on from the named button; without a guide, or with one that is not
// playing, nothing happens.
void AdvanceGuide(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && guide->isPlaying()) guide->GoNext(panel, button);
}

/// The hub of the player's own character: the card, and the ways to its attributes, skills and growth.
class UIBinderCharaMain final : public UIBinder {
 public:
  void OnStart() override {
    for (const Lock& lock : kLocks) UIFeatureUnlock::AddBesideName(lock.id, insID, lock.cover, lock.text);
    for (const Dot& dot : kDots) UIFeatureNew::Instance().Add(std::string(dot.key), insID, dot.slot, false);
    onUpdateTxt(Txt_BtnNameProps, kProps);
    onUpdateTxt(Txt_BtnNameSkill, kSkills);
    onUpdateTxt(Txt_BtnNameJobChange, Messages::kAdvance);
    onUpdateTxt(Txt_BtnNameReborn, Messages::kRebirth);
    onUpdateTxt(Txt_MaxProfess, kMaxProfession);
    onUpdateName(Btn_StarArray, kConstellation);
    onUpdateName(Btn_JuNeng, Messages::kPotions);
    onUpdateName(Btn_Emblem, Messages::kEmblem);
    onUpdateName(Btn_Stamp, Messages::kStamps);
    // Shown under the same condition that OnClose tests, so the button is on view just where it
    // works.
    onUpdateState_ShowOrHide(Btn_Close, GameManager::IsMajia());
    UpdateCharaInfo();
    UpdateCharaRebirthOrUpgradeStatus();
    // Comes last, when the page's texts, locks and buttons have been set, so the guide's next step
    // finds them in place.
    AdvanceGuide("CommonBottom", "Btn_Chara");
  }

  void OnEnd() override {
    // Has to mirror the adding in OnStart, with the same key, instance, slot and flag.
    for (const Dot& dot : kDots) UIFeatureNew::Instance().Remove(std::string(dot.key), insID, dot.slot, false);
  }

  /// The page is hidden while a growth step is celebrated, but for its backdrop, which the celebration stands over
  /// in place of the bare town; it comes back once the celebration has gone.
  void OnUpdate() override {
    const bool celebrating = UIHub::AnyHolder(UIPanelType::CelebrateChara, [](const UIHolder&) { return true; });
    // The check runs on each update, but the content is touched only when the answer changes. As
    // celebrating_ starts out false, a page opened during a celebration hides its content on its
    // first update.
    if (celebrating == celebrating_) return;
    celebrating_ = celebrating;
    onUpdateState_ShowOrHide(Obj_Content, !celebrating);
  }

  void UpdateCharaRebirthOrUpgradeStatus() {
    // Exactly one of the three slots is shown. Before the last profession of this birth it is the
    // career button; at the last one it is the rebirth button, or the maximum text if no birth is
    // left.
    const bool birthMax = UIFeatureChara::CheckBirthMax();
    const bool lastOfBirth = UIFeatureChara::CheckCurProfessionTheLastOfBirth();
    onUpdateState_ShowOrHide(Btn_CareerUp, !lastOfBirth);
    onUpdateState_ShowOrHide(Btn_Reborn, !birthMax && lastOfBirth);
    onUpdateState_ShowOrHide(Txt_MaxProfess, birthMax && lastOfBirth);
  }

  void UpdateCharaInfo() { onUpdateSonItem(SonItem_CharaInfo, UIFeatureCharaAttributes::LocalPlayerUid()); }

  /// The page hears the character record before the hero has taken it, so the buttons are settled again once the
  /// growth step's reply is announced, without waiting for another record.
  void UpdateAfterGrowth() {
    UpdateCharaInfo();
    UpdateCharaRebirthOrUpgradeStatus();
  }

  void ToPropUp() {
    // The tip is marked as read when the player goes to the page, whether or not the step is then
    // taken. ToReborn does the same with its own tip.
    ReadTip(kProfessionTip);
    UIFeatureCommon::OpenFeature(UIPanelType::CharaProfUp);
  }

  void ToReborn() {
    ReadTip(kRebirthTip);
    UIFeatureCommon::OpenFeature(UIPanelType::CharaReborn);
  }

  void ToJuNeng() { UIFeatureCommon::OpenFeature(UIPanelType::JuNeng); }
  void ToStamp() { UIFeatureCommon::OpenFeature(UIPanelType::StampMain); }

  /// Only the alternate skin's page can be closed; elsewhere the bottom bar leaves it.
  void OnClose() {
    if (!GameManager::IsMajia()) return;
    Close();
    // Closing this page does not by itself return to the battle page, so that page and its camera
    // are switched on explicitly.
    UIHub::ShowPanel(UIPanelType::BattleMain);
    UIScene_Lobby::ToggleBattleCamera(true);
  }

  // Sets all three entries of kFeatureButtons, not just the one it is named after. A button needs
  // both the caller's wish and its own unlock status: show as false hides all three, while show as
  // true still leaves out one whose status says not to show it. A missing status does not hide a
  // button.
  void UpdateJuNengBtn(bool show) {
    for (const FeatureButton& button : kFeatureButtons) {
      const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(button.unlock, -1);
      onUpdateState_ShowOrHide(button.holder, (!status || status->show) && show);
    }
  }

 private:
  // What OnUpdate saw last time, kept so that it acts on changes alone.
  bool celebrating_ = false;
};

// Opens the constellation page at the one after the current: a current value of 4 opens 5, and no
// record opens 1. The result is capped at kLastConstellation, so a player who has reached the last
// stays on it. The id is stored before the page opens, and the guide moves on after that.
void OpenConstellation() {
  const Ref<constellation_info>& record = DataStorage::Instance().my_constellation_info;
  const int next = record ? record->current_constellation + 1 : 1;
  TD::val.Set(kConstellationIdKey, std::min(next, kLastConstellation));
  ReadTip(kConstellationTip);
  UIFeatureCommon::OpenFeature(UIPanelType::Constellation);
  AdvanceGuide("CharaMain", "Btn_StarArr");
}

}  // namespace

// Passes the wish on to each main page binder that the hub returns; with none open it does
// nothing, and the wish is not remembered for a page opened later.
void UpdateCharaMainFeatureButtons(bool show) {
  for (const Ref<UIBinderCharaMain>& panel : UIHub::GetBinders<UIBinderCharaMain>(UIPanelType::CharaMain))
    panel->UpdateJuNengBtn(show);
}

// The growth buttons are settled from two sides: by the character record as it is stored, and once
// more by the profession and rebirth replies when they succeed. An equipment change redraws just
// the card, as it has no bearing on the growth step.
void RegisterCharaMain(UIHandler& handlers) {
  handlers.Panel<UIBinderCharaMain>(UIPanelType::CharaMain)
      .On(Props4CharaMain, [] { UIFeatureCommon::OpenFeature(UIPanelType::CharaProps); })
      .On(Skill4CharaMain, [] { UIFeatureCommon::OpenFeature(UIPanelType::CharaSkills); })
      .On(ChangeJob4CharaMain, &UIBinderCharaMain::ToPropUp)
      .On(Reborn4CharaMain, &UIBinderCharaMain::ToReborn)
      .On(StarArray_CharaMain, OpenConstellation)
      .On(JuNeng_CharaMain, &UIBinderCharaMain::ToJuNeng)
      .On(CharaEmblem, [] { UIFeatureCommon::OpenFeature(UIPanelType::CharaEmblem); })
      .On(Close_CharaMain, &UIBinderCharaMain::OnClose)
      .On(Stamp_CharaMain, &UIBinderCharaMain::ToStamp)
      .Listen(Events::StorageMyCharacterInfo, &UIBinderCharaMain::UpdateCharaRebirthOrUpgradeStatus)
      .Listen(Events::UIUpdateEquipmentDetail, &UIBinderCharaMain::UpdateCharaInfo)
      .OnSuccess(Events::ServerProfessionChange, &UIBinderCharaMain::UpdateAfterGrowth)
      .OnSuccess(Events::ServerReborn, &UIBinderCharaMain::UpdateAfterGrowth);
}

}  // namespace tavu

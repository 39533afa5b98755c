// Profession advancement: CharaProfUp (the present profession, what the next asks, and the advance), its card
// ItemCharaInfo_ProfUp (a character's profession and the next one's award) and ItemCharaProfInfo (one profession of
// the birth, marked if it is the present one).
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/actor.h"
#include "game/character/evolve.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/character/chara_rules.h"
#include "ui/events.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/character/growth_steps.h"
#include "ui/framework/panel.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

constexpr std::string_view kRuleKey = "CharaProfUpRule_CharaProfUp";
// Ids are laid out in blocks of a hundred per career, so taking career * 100 from a profession's
// id leaves its step within that career: profession 203 of career 2 is step 3.
constexpr int kCareerSteps = 100;
// A career's step N of a birth opens with the unlock 404 + N.
constexpr int kStepUnlocks = 404;

// The sign is turned round so that a delta.x of 12 becomes a rotation of -12. The panel and its
// card both pass their drags through here, so their figures turn the same way.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

/// The objectives of the step after the local player's profession; none without one.
std::vector<Ref<CommonObjective>> NextStepObjectives() {
  // Each link may be absent (no player yet, no profession, no further step, a step without a
  // quest), so each is tested before the next is followed. The empty list that results is what
  // UpdateProfession reads as "no conditions".
  const Ref<Player> me = PlayerManager::LocalPlayer();
  const Ref<Profession> profession = me ? me->profession() : nullptr;
  const Ref<Evolve> next = profession ? profession->NextEvolve : nullptr;
  if (!next || !next->UpgradeQuest) return {};
  return next->UpgradeQuest->Objectives().Objectives();
}

/// A figure on a stage of its own that turns with a drag and plays its flourishes when tapped.
class FigureStage {
 public:
  // Asking again for the character already on show returns at once, so a refresh of the panel
  // doesn't load the stage a second time. For the same reason a null character on a fresh stage
  // does nothing, since previewed_ starts null.
  void Show(UIBinder& panel, int slot, const Ref<Character>& character) {
    if (character == previewed_) return;
    previewed_ = character;
    if ((object_ = panel.onUpdateRImgByT(slot, character, std::string(kStageAsset)))) {
      stage_ = object_->GetComponent<CharacterStage>();
    }
  }
  // Forgetting previewed_ matters as much as releasing the stage: without it, a later Show of the
  // same character would return early and leave the slot without a live figure.
  void Release() {
    if (stage_) stage_->Release();
    previewed_ = nullptr;
  }
  void PlayAnim() {
    // Taps and drags can arrive before a stage exists, for instance when there was no character to
    // show, so these calls quietly do nothing then.
    if (stage_) stage_->TriggerAnimation();
  }
  void Rotate(float delta) {
    if (stage_) stage_->RotateActor(delta, true);
  }
  void ShowModel(bool flag) {
    // The stage can be there before its actor is, so both are tested.
    if (stage_ && stage_->actor()) stage_->actor()->ActiveModel(flag);
  }

 private:
  Ref<Character> previewed_;
  Handle<SceneObject> object_;
  Handle<CharacterStage> stage_;
};

// Every refresh goes through UpdateProfession and settles in one of three ways: the step is
// locked, it has no conditions, or its conditions are listed beside the advance button. ShowClosed
// serves the first two.
class UIBinderCharaProfUp final : public ClosableBinder {
  enum Slot {
    Txt_title = 1,
    Txt_Career = 4,
    Txt_ConditionTitle = 5,
    Txt_CareerTitle = 6,
    Txt_Describe = 7,
    Img_Weapon = 9,
    Btn_Up = 10,
    RImg_Chara3DModule = 11,
    Lst_UpCondition = 12,
    Txt_NotOpen = 13,
    Scroll_UpCondition = 14,
    Img_NextCareerIcon = 15,
    Con_Card = 16,
    Lst_Professions = 17,
    Txt_NextCareer = 18,
  };
  static constexpr MessageId kConditions{10607};
  static constexpr MessageId kProfession{10608};
  static constexpr MessageId kClosed{10811};
  static constexpr MessageId kNoConditions{10812};

 public:
  enum Event { Close_CharaProfUp = 1, Up_CharaProfUp = 2, Introduce_CharaProfUp = 3 };

  // Fixed texts are written once here and what depends on the profession is left to
  // UpdateProfession, which runs again after an advance. The closed text is only a first value,
  // for ShowClosed writes its own reason over it.
  void OnStart() override {
    onUpdateTxt(Txt_title, Messages::kAdvance);
    onUpdateName(Btn_Up, Messages::kAdvance);
    onUpdateTxt(Txt_NotOpen, kClosed);
    onUpdateTxt(Txt_ConditionTitle, kConditions);
    onUpdateTxt(Txt_CareerTitle, kProfession);
    UpdateProfession();
  }

  void UpdateProfession() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    // The figure is the character of the player's actor in the world, so without an actor the
    // stage stays as it is and the rest of the panel is still filled.
    if (player && player->OwnerActor) figure_.Show(*this, RImg_Chara3DModule, player->OwnerActor->Chara());
    // The card tells the main attribute and the next profession's award; the cells, the birth's professions.
    onUpdateSonItem(Con_Card, UIFeatureCharaAttributes::LocalPlayerUid());
    std::vector<Ref<Profession>> professions;
    for (const Ref<Evolve>& step : UIFeatureChara::GetCurBirthProfessions()) {
      // The birth's steps come as Evolve, and those that aren't professions drop out here, because
      // the cells read their info as a Profession.
      if (const Ref<Profession> profession = step.As<Profession>()) professions.push_back(profession);
    }
    onUpdateLst(Lst_Professions, professions);
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // What follows is worked out from the stored record, so without it neither the texts nor the
    // lock can be decided.
    if (!me) return;
    if (const Ref<profession_config> row = UIFeatureChara::GetProfessionConfigByProfressionId(me->profession)) {
      onUpdateImg(Img_Weapon, row->icon);
      onUpdateTxt(Txt_Career, row->name);
      onUpdateTxt(Txt_Describe, row->description);
    }
    // Named beside its picture, which alone wouldn't say where the arrow leads.
    if (const Ref<profession_config> next = UIFeatureChara::GetProfessionConfigByProfressionId(me->profession + 1)) {
      // The next profession is looked up as the id right after the present one, 203 leading to
      // 204, and a missing row means there is nothing to name.
      onUpdateImg(Img_NextCareerIcon, next->award_icon);
      onUpdateTxt(Txt_NextCareer, next->name);
    }
    // Traced for profession 203 of career 2: 203 - 2 * 100 + 404 = 407, the unlock of step 3.
    // Careers share these unlocks, since the career's own part of the id is taken away.
    const int unlock = me->profession - me->career * kCareerSteps + kStepUnlocks;
    const Ref<SystemUnlockStatus> gate = SystemUnlockManager::GetUnlock(unlock, -1);
    // A missing status doesn't block the advance: only one that exists and is not enabled closes
    // the step. This comes before the conditions are fetched, so a locked step says it is closed
    // even if it has a quest.
    if (gate && !gate->enable) return ShowClosed(kClosed);
    const std::vector<Ref<CommonObjective>> conditions = NextStepObjectives();
    if (conditions.empty()) return ShowClosed(kNoConditions);
    // These three states undo exactly what ShowClosed sets. They must be set each time, because
    // the same open panel can go from closed to open on a refresh.
    onUpdateState(Txt_NotOpen, UIStateType::Hide);
    onUpdateState(Btn_Up, UIStateType::Show);
    onUpdateState(Scroll_UpCondition, UIStateType::Show);
    onUpdateLst(Lst_UpCondition, conditions);
  }

  void Rule() {
    // The key is set before the panel is loaded, so that it is already in place when the rule
    // panel starts.
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void PlayAnim3DModel() { figure_.PlayAnim(); }
  void Rotate3DModel(float delta) { figure_.Rotate(delta); }

 private:
  // Both reasons share the one text slot, and the button goes away with the conditions, so no
  // advance can be asked for from here while the step is closed.
  void ShowClosed(MessageId why) {
    onUpdateTxt(Txt_NotOpen, why);
    onUpdateState(Txt_NotOpen, UIStateType::Show);
    onUpdateState(Btn_Up, UIStateType::Hide);
    onUpdateState(Scroll_UpCondition, UIStateType::Hide);
  }

  FigureStage figure_;
};

// Shows one character, named by the uid its opener passes. CardPlayer turns the uid into a player
// and tells by borrowed which figure to put on the stage.
class UIBinderItemCharaInfo_ProfUp final : public UIBinder {
  enum Slot {
    RImg_Chara3DModule = 1,
    Img_Career = 2,
    Txt_MajorProp = 3,
    Txt_MajorProp_Title = 4,
    Txt_CareerUpRewardSkill = 5,
    Txt_CareerUpRewardSkill_Title = 6,
    Txt_CareerDesc = 7,
    Txt_Name_Txt = 8,
    Img_CareerUpAwardicon = 9,
  };
  static constexpr MessageId kMainAttribute{4647};
  static constexpr MessageId kAward{4648};

 public:
  void OnStart(const AnyValue& info) override {
    onUpdateTxt(Txt_MajorProp_Title, kMainAttribute);
    card_.Take(info.As<int>());
    // With no player behind the uid the card keeps just its title; SetStaticShowProps reads
    // card_.player without testing it, so this check has to come first.
    if (card_.player) SetStaticShowProps();
  }

  void OnEnd() override {
    // The figure goes before the player, because for a borrowed player the stage is showing that
    // very object.
    figure_.Release();
    card_.Release();
  }

  void ShowOrHide3DModule(bool flag) { figure_.ShowModel(flag); }
  void PlayAnim3DModel() { figure_.PlayAnim(); }
  void Rotate3DModel(float delta) { figure_.Rotate(delta); }

 private:
  void SetStaticShowProps() {
    if (card_.borrowed) {
      // A borrowed player is itself the character to show, and the stage is released first so that
      // Show can't take it for the one already there and skip the load.
      figure_.Release();
      figure_.Show(*this, RImg_Chara3DModule, card_.player);
    } else if (card_.player->OwnerActor) {
      figure_.Show(*this, RImg_Chara3DModule, card_.player->OwnerActor->Chara());
    }
    if (const Ref<profession_config> row =
            UIFeatureChara::GetProfessionConfigByProfressionId(card_.player->ProfessionId())) {
      onUpdateImg(Img_Career, row->icon);
      onUpdateTxt(Txt_Name_Txt, row->name);
      // The main attribute is worked out from the player, while the other texts come from the
      // profession's row, so both are needed here.
      onUpdateTxt(Txt_MajorProp, UIFeatureChara::GetProfMainPropName(card_.player));
      onUpdateTxt(Txt_CareerDesc, row->description);
    }
    // At the last profession there is no next row, and the award's title, text and picture are not
    // written.
    if (const Ref<profession_config> next = UIFeatureChara::GetNextProf(card_.player)) {
      onUpdateTxt(Txt_CareerUpRewardSkill_Title, DataParserHelper::getMessage(kAward) + next->award_type);
      // The award brings the space that the celebration's bare ":" leaves out; here it would start the line.
      onUpdateTxt(Txt_CareerUpRewardSkill, TrimStart(next->award_desc));
      onUpdateImg(Img_CareerUpAwardicon, next->award_icon);
    }
  }

  CardPlayer card_;
  FigureStage figure_;
};

class UIBinderItemCharaProfInfo final : public UIBinder {
  enum Slot { Txt_Name = 1, Img_Icon = 3, Img_CurJobLvFlag = 7 };

 public:
  enum Event { Check_ItemCareerInfo = 1 };

  void OnStart(const AnyValue& info) override {
    const Ref<Profession> profession = info.Object<Profession>();
    // The cell's info must carry a Profession object, as the list filled by UpdateProfession does.
    // Anything else leaves the cell unwritten.
    if (!profession) return;
    onUpdateImg(Img_Icon, profession->IconName);
    onUpdateTxt(Txt_Name, profession->Name);
    // The mark is decided by id and set either way, so it is hidden on the cells of the other
    // professions.
    onUpdateState_ShowOrHide(Img_CurJobLvFlag, UIFeatureChara::CheckIsCurProf(profession->ProfessionId));
  }
};

}  // namespace

// The end of a drag is bound like the drag itself, so the last bit of movement still turns the
// figure. A successful advance reruns UpdateProfession on the open panel instead of loading it
// again, which is why that method has to set every state it depends on.
void RegisterCharaProfUp(UIHandler& handlers) {
  using Panel = UIBinderCharaProfUp;
  handlers.Panel<Panel>(UIPanelType::CharaProfUp)
      .OnClose(Panel::Close_CharaProfUp)
      .On(Panel::Up_CharaProfUp, UIFeatureChara::ProfessionChange)
      .On(Panel::Introduce_CharaProfUp, &Panel::Rule)
      .Listen(Events::U2uHeroModelClick, [](Panel& panel, const gui::PointerEvent&) { panel.PlayAnim3DModel(); })
      .Listen(Events::U2uHeroModelDrag,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uHeroModelDragend,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .OnSuccess(Events::ServerProfessionChange, &Panel::UpdateProfession);
  using Card = UIBinderItemCharaInfo_ProfUp;
  // The card binds the same gestures as the panel but turns its own figure_. It also obeys an
  // event that hides or shows its model, so other screens can clear it out of the way.
  handlers.Panel<Card>(UIPanelType::ItemCharaInfo_ProfUp)
      .Listen(Events::ShowOrHide3DModelInPropUp, &Card::ShowOrHide3DModule)
      .Listen(Events::U2uHeroModelClick, [](Card& card, const gui::PointerEvent&) { card.PlayAnim3DModel(); })
      .Listen(Events::U2uHeroModelDrag,
              [](Card& card, const gui::PointerEvent& event) { card.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uHeroModelDragend,
              [](Card& card, const gui::PointerEvent& event) { card.Rotate3DModel(DragAmount(event)); });
  using Cell = UIBinderItemCharaProfInfo;
  handlers.Panel<Cell>(UIPanelType::ItemCharaProfInfo).On(Cell::Check_ItemCareerInfo, [] {});
}

}  // namespace tavu

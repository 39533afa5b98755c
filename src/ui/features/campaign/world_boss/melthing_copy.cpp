// MelthingCopy, the time-rush vaults, with the strip's cell ItemMelthingCopyStage.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/common/costs.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/world_boss/boss_preview.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Title = 1,
  Lst_Stages = 2,
  RImg_Boss = 3,
  Txt_StageName = 4,
  Txt_Power = 5,
  Txt_LootTitle = 6,
  Lst_Loot = 7,
  Btn_Challenge = 8,
  Txt_Difficult = 9,
  Txt_LeftTimes = 10,
  Txt_Rule = 11,
  Btn_Back = 12,
};
enum Event { Close_MelthingCopy = 1, ToLeft_MelthingCopy = 2, ToRight_MelthingCopy = 3, DoChallenge_MelthingCopy = 4 };

enum CellSlot { Img_Selected = 1, Img_Icon = 2, Txt_Name = 3, Con_Lock = 4, Txt_LockReason = 5 };
enum CellEvent { DoSelected_ItemMelthingCopyStage = 1 };

constexpr MessageId kTitle{9301};
constexpr MessageId kLeftTimes{9302};
constexpr MessageId kRule{9303};
constexpr MessageId kPower{9304};
constexpr MessageId kNoRunsLeft{10541};
constexpr MessageId kNeedsStage{10601};

constexpr std::string_view kSelectedKey = "MelthingCopySelectedStageId";
constexpr std::string_view kLastChallengeKey = "MelthingCopy_LastChallengeStageId";
constexpr std::string_view kStageAsset = "CharacterStageMelthingCopy";
constexpr std::string_view kGuidePanel = "MelthingCopy";
constexpr std::string_view kGuideButton = "Btn_Challenge";
constexpr int ENUM_DAILY_LIMIT_MELTING_STAGE_COUNT = ENUM_CONDITION_MELTING_STAGE_COUNT;
/// The strip moves a fixed step at a time inside a window of this width.
constexpr float kViewportWidth = 580;
constexpr float kStep = 130;

// Kept per character, with 0 for the id while there is no character info.
std::string LastChallengeKey() {
  const auto& info = DataStorage::Instance().my_character_info;
  return std::string(kLastChallengeKey) + ToText(info ? info->id : 0);
}

/// The furthest vault cleared, by its id.
int Progress() { return EnumConditionHelper::getValueFromEnum(ENUM_CONDITION_MELTING_STAGE_PROGRESS); }

int RunsLeft() { return UIFeatureSysCost::GetLeftCanUseTime(ENUM_DAILY_LIMIT_MELTING_STAGE_COUNT); }

// Null when nothing is selected or the stored id is not in the table, so callers must check it.
Ref<melting_stage_config> SelectedStage() {
  if (!TD::val.Contains(kSelectedKey)) return nullptr;
  return PrototypeStorage::Instance().dict_melting_stage_config.Find(&melting_stage_config::id,
                                                                     TD::val.Get(kSelectedKey));
}

void Tip(const std::string& text) {
  UIHudText_ValsChangeTip::Instance().Show(text);
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

/// The vaults, fought against the clock a few times a day and swept once cleared.
class UIBinderMelthingCopy final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Challenge, Messages::kChallengeMonster);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateTxt(Txt_Rule, kRule);
    onUpdateTxt(Txt_LootTitle, Messages::kRewards);
    // Emptied first, so that another start does not list the vaults twice.
    mel_stage_cfs.clear();
    for (const Ref<melting_stage_config>& row : PrototypeStorage::Instance().dict_melting_stage_config) {
      mel_stage_cfs.push_back(row);
    }
    // The vault shown is chosen before the strip is filled, so that its cell is marked from the first frame.
    if (!mel_stage_cfs.empty()) {
      const std::string key = LastChallengeKey();
      // The vault last challenged is selected again. Without one, the first in the table is
      // selected and also remembered.
      if (LD::Has(key)) {
        TD::val.Set(kSelectedKey, LD::GetInt(key));
      } else {
        LD::Set(key, mel_stage_cfs.front()->id);
        TD::val.Set(kSelectedKey, mel_stage_cfs.front()->id);
      }
    }
    onUpdateLst(Lst_Stages, mel_stage_cfs);
    UpdateStageInfo();
    UpdateLeftChallengeTimes();
  }

  void OnEnd() override { TD::val.Remove(kSelectedKey); }

  // Runs at the start and after each selection. If the selected row cannot be found, the panel
  // keeps what it shows.
  void UpdateStageInfo() {
    const Ref<melting_stage_config> row = SelectedStage();
    if (!row) return;
    // Set before the label is updated, because `UpdateButtonLabel` reads it without a null check.
    mel_stage_cf = row;
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    // The row names a monster, and the preview takes that monster's template id. Without the
    // monster the texts and loot are still filled.
    if (const Ref<monster_config> monster = tables.dict_monster_config.Get(row->model)) {
      _ui3DModle.Show(*this, monster->template_);
    }
    onUpdateTxt(Txt_Power, Replace(DataParserHelper::getMessage(kPower), "%num%", ToText(row->power)));
    onUpdateTxt(Txt_Difficult, row->difficult);
    onUpdateLst(Lst_Loot, UIFeaturePlunder::GetItemsByIdAndNumString(row->loot));
    if (const Ref<stage_config> stage = tables.dict_stage_config.Get(row->id)) {
      onUpdateTxt(Txt_StageName, stage->name);
      UpdateButtonLabel();
    }
  }

  void UpdateLeftChallengeTimes() {
    const int left = RunsLeft();
    onUpdateTxt(Txt_LeftTimes, Replace(DataParserHelper::getMessage(kLeftTimes), "%num%", ToText(left)));
    // The button works from one run up, for sweeps as well as fights; `DoChallenge` tests the same
    // count again.
    onUpdateState(Btn_Challenge, left < 1 ? UIStateType::Disable : UIStateType::Enable);
    // Daily info can arrive with no vault chosen, and the label needs one.
    if (mel_stage_cf) UpdateButtonLabel();
  }

  // Refusals come in a fixed order: no runs left, condition not met, fight already under way. Only
  // then is anything stored or sent.
  void DoChallenge() {
    if (!mel_stage_cf) return;
    if (RunsLeft() < 1) return Tip(DataParserHelper::getMessage(kNoRunsLeft));
    if (!DataGetHelper::CheckConditionString(mel_stage_cf->condition)) {
      const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(mel_stage_cf->condition);
      // Only the first condition of the row is told to the player; if the list is empty, the
      // refusal is silent.
      if (!conditions.empty()) {
        Tip(DataParserHelper::getConditionDescription(conditions.front(), DataParserHelper::ConditionText::Base));
      }
      return;
    }
    if (TD::val.Contains(kMeltingChallengeKey)) return Tip(DataParserHelper::getMessage(Messages::kFightUnderWay));
    const int id = mel_stage_cf->id;
    // Saved ahead of the split, so that a swept vault is selected at the next opening just as a
    // fought one is.
    LD::Set(LastChallengeKey(), id);
    // A cleared vault sends its request and the panel stays open; the steps below are for a real
    // fight.
    if (Progress() >= id) return Protocol_character::FarmBoss(id, 1);
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    // The key marks a fight under way and blocks a second challenge above. If the mode does not
    // start it is removed at once, or the next press would be refused.
    TD::val.Set(kMeltingChallengeKey, id);
    if (!UIFeatureCommon::StartMode(GameModeType::TimeRushDungeon, id)) return TD::val.Remove(kMeltingChallengeKey);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
    // What follows the closing uses only the guide and constants, no member of this panel.
    UIHub::CloseUI(UIPanelType::MelthingCopy);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext(kGuidePanel, kGuideButton);
    }
  }

  /// Moves the strip a cell on, no further than its last cell at the window's right edge.
  void ToRight() {
    const Handle<gui::RectTransform> strip = GetRect(Lst_Stages);
    if (!strip) return;
    const float width = strip->Width();
    // The strip's leftmost x: a strip 1000 wide in the window of 580 may go to -420. One that fits
    // has limit 0 and does not move right.
    const float limit = width > kViewportWidth ? kViewportWidth - width : 0;
    const Vec2 at = strip->AnchoredPosition();
    // From -390 a full step would reach -520, so the strip stops at -420.
    if (at.x > limit) strip->SetAnchoredPosition({std::max(at.x - kStep, limit), at.y});
  }

  void ToLeft() {
    const Handle<gui::RectTransform> strip = GetRect(Lst_Stages);
    if (!strip) return;
    const Vec2 at = strip->AnchoredPosition();
    // The mirror of `ToRight`, with 0 as its end: from -100 a step would give 30, so the strip
    // stops at 0.
    if (at.x < 0) strip->SetAnchoredPosition({std::min(at.x + kStep, 0.0F), at.y});
  }

  int char3DModule() const { return _ui3DModle.Shown(); }

  std::vector<Ref<melting_stage_config>> mel_stage_cfs;
  Ref<melting_stage_config> mel_stage_cf;

 private:
  /// Challenged until cleared, then swept.
  void UpdateButtonLabel() {
    // Ids are compared by size, so every vault up to the progress counts as cleared: with progress
    // 5, vault 5 is swept and vault 6 is challenged.
    onUpdateName(Btn_Challenge, Progress() < mel_stage_cf->id ? Messages::kChallengeFloor : Messages::kSweep);
  }

  BossPreview _ui3DModle{RImg_Boss, std::string(kStageAsset)};
};

/// One vault of the strip: its picture and name, marked while selected, covered while locked.
class UIBinderItemMelthingCopyStage final : public ItemBinder<Ref<melting_stage_config>> {
 public:
  void Refresh() override {
    // Kept before the checks, since the event handlers work from `cf` and may run at any time
    // after this.
    cf = data;
    if (!cf) return;
    const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Get(cf->id);
    if (!stage) return;
    onUpdateTxt(Txt_Name, stage->name);
    onUpdateImg(Img_Icon, cf->icon);
    UpdateSelectedStatus();
    UpdateLockStatus();
  }

  // Each cell hears the selection event and compares its own id, so the former choice loses its
  // mark as the new one gains it.
  void UpdateSelectedStatus() {
    if (!TD::val.Contains(kSelectedKey)) return;
    onUpdateState_ShowOrHide(Img_Selected, cf && cf->id == TD::val.Get(kSelectedKey));
  }

  // Also runs when the character's info changes, so a vault can open while the panel is on show.
  void UpdateLockStatus() {
    if (!cf) return;
    if (DataGetHelper::CheckConditionString(cf->condition)) return onUpdateState(Con_Lock, UIStateType::Hide);
    onUpdateState(Con_Lock, UIStateType::Show);
    onUpdateTxt(Txt_LockReason, LockReason(*cf));
  }

  // A locked vault can be selected and looked at; its condition is tested in `DoChallenge`.
  // Pressing the vault already selected sends nothing.
  void DoSelected() {
    if (!cf) return;
    if (TD::val.Contains(kSelectedKey) && TD::val.Get(kSelectedKey) == cf->id) return;
    // Stored before the broadcast, because both the panel and the cells read the selection from
    // `TD::val` when it arrives.
    TD::val.Set(kSelectedKey, cf->id);
    NotifyMgr::Broadcast(Events::UpdateSelectedStatusMelthingCopy);
  }

  Ref<melting_stage_config> cf;

 private:
  // Only the first condition is worded. A VIP condition has its value added at the end, a stage
  // condition has it put in place of `%num%`, and others use the general description. No
  // conditions give an empty text.
  static std::string LockReason(const melting_stage_config& row) {
    const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(row.condition);
    if (conditions.empty()) return {};
    const condition& first = conditions.front();
    switch (first.id) {
      case ENUM_CONDITION_IS_VIP:
        return DataParserHelper::getMessage(Messages::kNeedsVip) + ToText(first.value);
      case ENUM_CONDITION_STAGE_PROGRESS:
        return Replace(DataParserHelper::getMessage(kNeedsStage), "%num%", ToText(first.value));
      default:
        return DataParserHelper::getConditionDescription(first, DataParserHelper::ConditionText::Base);
    }
  }
};

}  // namespace

// The panel and its cells share the selection event: the panel refills its details and each cell
// updates its mark. Daily info renews the runs left, and character info renews the locks.
void RegisterMelthingCopy(UIHandler& handlers) {
  handlers.Panel<UIBinderMelthingCopy>(UIPanelType::MelthingCopy)
      .OnClose(Close_MelthingCopy)
      .On(ToLeft_MelthingCopy, &UIBinderMelthingCopy::ToLeft)
      .On(ToRight_MelthingCopy, &UIBinderMelthingCopy::ToRight)
      .On(DoChallenge_MelthingCopy, &UIBinderMelthingCopy::DoChallenge)
      .Listen(Events::UpdateSelectedStatusMelthingCopy, &UIBinderMelthingCopy::UpdateStageInfo)
      .Listen(Events::StorageMyCharacterDailyInfo, &UIBinderMelthingCopy::UpdateLeftChallengeTimes);
  handlers.Panel<UIBinderItemMelthingCopyStage>(UIPanelType::ItemMelthingCopyStage)
      .On(DoSelected_ItemMelthingCopyStage, &UIBinderItemMelthingCopyStage::DoSelected)
      .Listen(Events::UpdateSelectedStatusMelthingCopy, &UIBinderItemMelthingCopyStage::UpdateSelectedStatus)
      .Listen(Events::StorageMyCharacterInfo, &UIBinderItemMelthingCopyStage::UpdateLockStatus);
}

}  // namespace tavu

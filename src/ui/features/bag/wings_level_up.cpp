/*
 * Runs the panel that raises the selected wing by one step, from the first fill to the server's
 * answer. Opening it loads the wing's present and next rows, and the difference between them
 * decides whether a level step or a buff step is shown. Each row's model stands on its own stage,
 * and the cost bar decides whether the button can be pressed. Confirming leaves two values in
 * TD::val before the request goes out; on success the reply handler takes the tip from there,
 * shows it and closes the open panels. The wing type is shared through Wings::currSelectWingsType.
 */
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/equipment/wings.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/wings.h"
#include "ui/features/common/helpers/guild_resources.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

namespace Wings = UIFeatureChara_Equip;

// The onUpdate calls address the panel's elements by these numbers. They are written out and skip
// 3 and 13, so a new slot must not shift the others.
enum Slot {
  RImg_Curr = 1,
  RImg_Next = 2,
  Txt_Kind = 4,
  Txt_Levels = 5,
  Con_LevelStep = 6,
  Txt_AttribStep = 7,
  Txt_SpecialStep = 8,
  Con_BuffStep = 9,
  Txt_BuffStep = 10,
  Txt_BuffDescStep = 11,
  Btn_LevelUp = 12,
  Txt_CostTitle = 14,
  Img_CostItem = 15,
  Txt_CostHeld = 16,
  Txt_CurrTitle = 17,
  Txt_NextTitle = 18,
};
enum Event { CloseWingsLevelUp = 1, LevelupWingsLevelUp = 2, ToResourcWingsLevelUp = 3 };

constexpr MessageId kCurrTitle{13023};
constexpr MessageId kNextTitle{13024};
constexpr MessageId kLevels{3097};
constexpr MessageId kAttribStep{3098};
constexpr MessageId kSpecialStep{3099};
constexpr MessageId kBuffStep{3100};
constexpr MessageId kBuffDescStep{3101};
constexpr MessageId kCostTitle{3096};
constexpr MessageId kConfirmStep{3104};
constexpr MessageId kBuffRaised{207007};

constexpr const char* kStageAsset = "CharacterStageNear";
// The two previews stand apart from their stages' own places, model and camera together.
constexpr Vec3 kCurrStagePosition{0, 7, 0};
constexpr Vec3 kNextStagePosition{0, -5, 0};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// Raises the selected wing by a step: its present and next look side by side, what the step brings and what it costs.
class UIBinderWingsLevelUp final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_CurrTitle, kCurrTitle);
    onUpdateTxt(Txt_NextTitle, kNextTitle);
    InitWings();
  }

  // The order matters: the rows are loaded first, then the models and the cost are set, then
  // SetIsLevelUp sets the flag that picks the branch below. The cost bar comes last because it
  // reads _cost.
  void InitWings() {
    const int type = Wings::currSelectWingsType;
    wing_prototype_config = Wings::GetWingConfigPrototype(type);
    curr_level_config = Wings::GetWingConfigByLevel(type, false);
    next_level_config = Wings::GetWingConfigByLevel(type, true);
    // The button starts disabled and only updateLevelUpBar enables it, so a next row with an empty
    // cost leaves it disabled.
    onUpdateState(Btn_LevelUp, UIStateType::Disable);
    // Without a next row there is no step to show, so the panel closes at once. Everything below
    // relies on both rows being present.
    if (!curr_level_config || !next_level_config) return OnBtnClose();

    SetModel(_ui3DModle_curr, _char3DModule_curr, curr_level_config->editor_model_id, RImg_Curr, kCurrStagePosition);
    SetModel(_ui3DModle_next, _char3DModule_next, next_level_config->editor_model_id, RImg_Next, kNextStagePosition);
    PlayModels();
    _cost = DataParserHelper::getIdAndNumsFromString(next_level_config->cost);
    // A change of level makes a level step, such as 3 to 4. Rows of equal level make a buff step,
    // such as level 3 with its buff going from 1 to 2.
    SetIsLevelUp(next_level_config->level != curr_level_config->level);
    onUpdateTxt(Txt_Levels, Replace(Replace(Message(kLevels), "%level1%", ToText(curr_level_config->level)), "%level2%",
                                    ToText(next_level_config->level)));
    // A missing prototype only empties the two descriptions; the rest of the step is still shown.
    const std::string specialDesc = wing_prototype_config ? wing_prototype_config->special_desc : std::string();
    const std::string buffDesc = wing_prototype_config ? wing_prototype_config->buff_desc : std::string();
    if (_isLevelUp) {
      onUpdateName(Btn_LevelUp, Messages::kLevelUp);
      // A row without a stat leaves the stat's line empty.
      const auto [statName, currValue] = Wings::GetWingFirstStat(*curr_level_config);
      // Only the value is taken from the next row; the stat's name comes from the current one.
      const std::string nextValue = Wings::GetWingFirstStat(*next_level_config).second;
      onUpdateTxt(Txt_AttribStep,
                  statName.empty() || nextValue.empty()
                      ? std::string()
                      : Replace(Replace(Replace(Message(kAttribStep), "%attrib%", statName), "%num1%", currValue),
                                "%num2%", nextValue));
      // The present figure goes into the description, the description into the message, and the
      // next figure comes last, so a %delta% is filled whether it stands in the message or in the
      // description. With figures 10 and 12, %num% becomes 10 and %delta% becomes 12.
      const std::string special =
          Replace(Message(kSpecialStep), "%desc%", Replace(specialDesc, "%num%", curr_level_config->speical_delta));
      onUpdateTxt(Txt_SpecialStep, Replace(special, "%delta%", next_level_config->speical_delta));
    } else {
      onUpdateName(Btn_LevelUp, Messages::kGradeUp);
      // The buff's name is looked up from the current row, while the two levels come from the two
      // rows. An unknown buff leaves the name blank.
      const Ref<buff_config> buff = PrototypeStorage::Instance().dict_buff_config.Get(curr_level_config->buff_id);
      onUpdateTxt(Txt_BuffStep,
                  Replace(Replace(Replace(Message(kBuffStep), "%name%", buff ? buff->name : std::string()), "%level1%",
                                  ToText(curr_level_config->buff_level)),
                          "%level2%", ToText(next_level_config->buff_level)));
      const std::string desc =
          Replace(Message(kBuffDescStep), "%desc%", Replace(buffDesc, "%num%", curr_level_config->buff_level_delta));
      onUpdateTxt(Txt_BuffDescStep, Replace(desc, "%delta%", next_level_config->buff_level_delta));
    }
    updateLevelUpBar();
  }

  /// The button can be pressed only while the first cost is covered.
  void updateLevelUpBar() {
    // Events call this too, so it must cope with an empty cost before front() is used.
    if (_cost.empty()) return;
    onUpdateTxt(Txt_CostTitle, kCostTitle);
    const auto [item, need] = _cost.front();
    if (const Ref<item_config> material = PrototypeStorage::Instance().dict_item_config.Get(item)) {
      onUpdateImg(Img_CostItem, material->icon);
    }
    // The held amount is asked for anew on each call, which is why the listeners need no data of
    // their own. With 20 needed, 12 held gives "12/20" and a disabled button; 20 held enables it.
    const int owned = DataGetHelper::GetConditionValue(item);
    onUpdateTxt(Txt_CostHeld, ToText(owned) + "/" + ToText(need));
    onUpdateState(Btn_LevelUp, owned < need ? UIStateType::Disable : UIStateType::Enable);
  }

  // Nothing is sent from here directly: the request waits for the dialog's Confirm.
  void OnLevelUp() {
    if (!next_level_config || !curr_level_config || _cost.empty()) return;
    const bool sameLevel = curr_level_config->level == next_level_config->level;
    const std::string description =
        Replace(Message(kConfirmStep), "%str%", Message(sameLevel ? Messages::kGradeUp : Messages::kLevelUp));
    const DialogButtons buttons{{UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kCancel)},
                                {UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)}};
    // The models are compared, not the levels, because a step of either kind may keep the look.
    const bool lookChanges = next_level_config->editor_model_id != curr_level_config->editor_model_id;
    // The callback captures plain values and not the panel, so it does not depend on the panel
    // still being open. The wing type is fixed when the dialog opens, whatever is selected later.
    UIHub::LoadCheckCostDialogUI(
        Message(Messages::kCost), UIFeatureCommon::GetItemIcon(_cost.front().id), _cost.front().num, description,
        buttons, [type = Wings::currSelectWingsType, lookChanges, sameLevel](UIEnum_CheckDlgBtnType answer) {
          if (answer != UIEnum_CheckDlgBtnType::Confirm) return;
          // Both values are stored before the request is sent, so they are in place whenever the
          // reply is handled.
          TD::val.Set(kWingModelChangeKey, lookChanges);
          TD::val.Set(kWingUpgradeTipsKey, static_cast<int>(sameLevel ? kBuffRaised : Messages::kLevelledUp));
          Protocol_character::WingUpgrade(type);
          UIFeatureCommon::SaveCharacterAttribute();
          AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
        });
  }

  void ToResourc() {
    if (next_level_config && !_cost.empty()) UIFeatureGuild::ShowGuildShopItemResources(_cost.front().id);
  }

  void Rotate3DModel(float deltaRotate, bool isCurr) {
    if (const Handle<CharacterStage>& stage = isCurr ? _ui3DModle_curr : _ui3DModle_next) {
      stage->RotateActor(deltaRotate, true);
    }
  }

  // Restarts both animations when the panel is enabled; PlayModels skips a side that has no stage
  // or no row.
  void OnEnable() override { PlayModels(); }

  // InitWings and OnUpgradeWings leave through here as well, so the stages are released before the
  // panel closes on those paths too.
  void OnBtnClose() override {
    if (_ui3DModle_curr) _ui3DModle_curr->Release();
    if (_ui3DModle_next) _ui3DModle_next->Release();
    Close();
  }

  Ref<wing_config> wing_prototype_config;
  Ref<wing_config> curr_level_config;
  Ref<wing_config> next_level_config;
  std::vector<id_and_num> _cost;
  Handle<CharacterStage> _ui3DModle_curr, _ui3DModle_next;
  // Model ids last given to the stages. They start at 0, so SetModel does nothing for an id of 0
  // until another has been set.
  int _char3DModule_curr = 0, _char3DModule_next = 0;
  bool _isLevelUp = false;

 private:
  // Creates the stage on first use and afterwards only swaps its model. Both the handle and the id
  // are references to the fields of one side, so the two sides stay independent.
  void SetModel(Handle<CharacterStage>& stage, int& shown, int value, int slot, Vec3 position) {
    if (value == shown) return;
    shown = value;
    if (stage) return stage->UpdateModel(value);
    const Handle<SceneObject> object = onUpdateRImgByID(slot, value, kStageAsset);
    if (!object) return;
    stage = object->GetComponent<CharacterStage>();
    // The offset is added to the stage's own position, and only at creation. Adding it at each
    // model change would push the stage further away, from 7 to 14 and so on.
    object->GetTransform().SetLocalPosition(object->GetTransform().LocalPosition() + position);
  }

  void PlayModels() {
    if (_ui3DModle_curr && curr_level_config) _ui3DModle_curr->PlayAnimation(curr_level_config->model);
    if (_ui3DModle_next && next_level_config) _ui3DModle_next->PlayAnimation(next_level_config->model);
  }

  // The level block and the buff block exclude each other, so one value drives both, along with
  // the button's name and the kind line.
  void SetIsLevelUp(bool value) {
    const MessageId kind = value ? Messages::kLevelUp : Messages::kGradeUp;
    onUpdateName(Btn_LevelUp, kind);
    onUpdateTxt(Txt_Kind, kind);
    onUpdateState_ShowOrHide(Con_LevelStep, value);
    onUpdateState_ShowOrHide(Con_BuffStep, !value);
    _isLevelUp = value;
  }
};

void OnUpgradeWings(int code) {
  if (code != 0) return;
  if (TD::val.Contains(kWingUpgradeTipsKey)) {
    // Take removes the stored message id, so a later reply without a new confirmation does not
    // repeat the tip.
    UIHudText_ValsChangeTip::Instance().Show(Message(MessageId{TD::val.Take<int>(kWingUpgradeTipsKey)}));
  }
  UIFeatureCommon::ShowModifiedAttributePairStrings();
  for (const Ref<UIBinderWingsLevelUp>& panel : UIHub::GetBinders<UIBinderWingsLevelUp>(UIPanelType::WingsLevelUp)) {
    panel->OnBtnClose();
  }
}

// The sign is turned: a drag of 12 along x rotates by -12.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

}  // namespace

void RegisterWingsLevelUp(UIHandler& handlers) {
  using Panel = UIBinderWingsLevelUp;
  handlers.Panel<Panel>(UIPanelType::WingsLevelUp)
      .OnClose(CloseWingsLevelUp)
      .On(LevelupWingsLevelUp, &Panel::OnLevelUp)
      .On(ToResourcWingsLevelUp, &Panel::ToResourc)
      .Listen(Events::ServerGuildShopBuy, &Panel::updateLevelUpBar)
      // The held feathers are the bag's, whatever reply or gift changed it.
      .Listen(Events::StorageMyItemInfoArr, &Panel::updateLevelUpBar)
      .Listen(Events::U2uElfModelDragCurr,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event), true); })
      .Listen(Events::U2uElfModelDragendCurr,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event), true); })
      .Listen(Events::U2uElfModelDragNext,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event), false); })
      .Listen(Events::U2uElfModelDragendNext,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event), false); });
  // Listened to outside the panel's chain, as the handler finds the open panels itself.
  handlers.Listen(Events::ServerWingUpgrade, OnUpgradeWings);
}

}  // namespace tavu

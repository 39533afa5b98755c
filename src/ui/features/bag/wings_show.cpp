/*
 * Runs the wings page, where a wing type is chosen, its looks are browsed, and it is worn, taken
 * off or sent on to the upgrade panel. InitWings is the centre: it reads the rows of
 * Wings::currSelectWingsType and fills the model, the texts, the lists and the cost bar from them.
 * Selecting a type sets that shared value first and then refills the open panels. Server replies
 * refill them too, and move the previewed look only when TD::val says that the upgrade changed it.
 * Bag changes redo the cost bar alone. Tips for new wings and possible upgrades are marked as read
 * when a wing or the page is left.
 */
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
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
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/guild_resources.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

namespace Wings = UIFeatureChara_Equip;

// The numbers jump from 8 to 16 and are used to address the panel's elements, so they must be kept
// when slots are added.
enum Slot {
  RImg_Model = 1,
  Txt_LookCaption = 2,
  Lst_Wings = 3,
  Txt_NameLevel = 4,
  Txt_Attrib = 5,
  Txt_Special = 6,
  Txt_Buff = 7,
  Img_Buff = 8,
  Txt_NextStep = 16,
  Prog_Cost = 17,
  Img_CostItem = 18,
  Btn_LevelUp = 19,
  Txt_CostHeld = 20,
  Txt_CostCaption = 21,
  Btn_Sources = 22,
  Btn_Wear = 23,
  Con_LevelUp = 24,
  Lst_Buffs = 25,
  Txt_BuffAtTop = 26,
  Con_NotOwned = 27,
  Btn_Get = 28,
  Con_Highest = 29,
  Txt_Highest = 30,
  Txt_NotOwned = 31,
  Btn_LowLevel = 32,
  Btn_HighLevel = 33,
  Img_LevelUpNew = 34,
  Txt_Title = 35,
};
enum Event {
  WingsShowLowLevel = 1,
  WingsShowHighLevel = 2,
  WingsShowToResource = 3,
  WingsLevelUp = 4,
  WingsShowBack = 5,
  WingsShowEquiped = 6,
  WingsShowGotoe = 7,
};

constexpr MessageId kTitle{13151};
constexpr MessageId kNameAndLevel{3086};
constexpr MessageId kAttrib{3087};
constexpr MessageId kSpecial{3088};
constexpr MessageId kBuff{3102};
constexpr MessageId kBuffNeeds{3091};
constexpr MessageId kSources{207003};
constexpr MessageId kTakeOff{207008};
constexpr MessageId kWear{207004};
constexpr MessageId kLookWorn{3083};
constexpr MessageId kLookAhead{3084};
constexpr MessageId kLookFirst{3105};
constexpr MessageId kLookPassed{3806};
constexpr MessageId kNotOwned{3108};
constexpr MessageId kGet{207005};
constexpr MessageId kHighest{207006};
constexpr MessageId kNextStep{3092};
constexpr MessageId kBuffCaption{3094};
constexpr MessageId kLevelCaption{3093};
constexpr MessageId kCostCaption{3095};

constexpr int kNewElfTip = 85, kElfLevelUpTip = 86;
constexpr const char* kStageAsset = "CharacterStageNear";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Joins the tip's number and its argument into one key: tip 86 with row 205 gives "86_205". The
// same key serves the marker and the check of the tip's value.
std::string TipKey(int tip, int argument) { return ToText(tip) + "_" + ToText(argument); }

void ReadTip(int tip, int argument) { Protocol_character::TipsRead(tip, ToText(argument)); }

std::string BuffName(int buffId) {
  const Ref<buff_config> buff = PrototypeStorage::Instance().dict_buff_config.Get(buffId);
  return buff ? buff->name : std::string();
}

/// The wings: each type's looks, stats, buff and next step, wearing one and the way to raise it.
class UIBinderWingsShow final : public UIBinder {
 public:
  // Picks the wing to open with: the worn one, else the lowest owned type, else type 1. The choice
  // must be stored in currSelectWingsType before InitWings, which reads it from there.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    int type = Wings::GetEquippedWingType();
    if (type == 0) {
      const auto& owned = DataStorage::Instance().my_wing_info_arr;
      for (const Ref<wing_info>& wing : owned) {
        // A type of 0 still means that none was found, so the first owned wing is taken whatever
        // its type. With types 3 and 2 owned, 3 is taken first and then gives way to 2.
        if (type == 0 || wing->wing_type < type) type = wing->wing_type;
      }
      if (type == 0) type = 1;
    }
    Wings::currSelectWingsType = type;
    InitWings(1);
  }

  // Passing 1 moves the preview to the wing's present look; any other value keeps the look being
  // browsed.
  void InitWings(int updateModle) {
    const int type = Wings::currSelectWingsType;
    const auto& store = DataStorage::Instance();
    // Members are requested only for a character in a guild whose member list is still empty, so
    // refills do not ask again once the list has arrived.
    if (store.my_character_info && store.my_character_info->guild_id > 0 && store.my_guild_member_info_arr.empty()) {
      Protocol_guild::GuildMemberGetList();
    }
    const Ref<wing_config> prototype = Wings::GetWingConfigPrototype(type);
    const Ref<wing_config> current = Wings::GetWingConfigByLevel(type, false);
    // The rows are held in locals until this check, so a type without rows leaves the panel's
    // earlier rows in place as a matching set.
    if (!prototype || !current) return;
    wing_prototype_config = prototype;
    curr_level_config = current;
    // Null here means that the wing has no further step; updateLevelUpBar shows the highest-level
    // block for an owned wing in that case.
    next_level_config = Wings::GetWingConfigByLevel(type, true);
    model_change_configs = Wings::GetWingModelChangeConfig(type);
    buff_change_configs = Wings::GetWingBuffChangeConfig(type);
    const bool got = Wings::IsWingGot(type);

    if (updateModle == 1) {
      // Finds the first look with the current model. If there is none the index becomes -1, which
      // _Change3DModel treats as nothing to show.
      const auto look =
          std::ranges::find(model_change_configs, current->editor_model_id, &wing_config::editor_model_id);
      _curr_modle_index =
          look == model_change_configs.end() ? -1 : static_cast<int>(look - model_change_configs.begin());
    }
    _Change3DModel();

    std::vector<Ref<wing_config>> types;
    for (const Ref<wing_config>& row : PrototypeStorage::Instance().dict_wing_config) {
      // Keeps the rows whose id is a whole multiple of kRowsPerWing, which gives the list one
      // entry for each block of that many ids.
      if (row->id % kRowsPerWing == 0) types.push_back(row);
    }
    onUpdateLst(Lst_Wings, types);

    // A wing that is not owned gets no "+level" behind its name, although its row carries a level.
    const std::string level = got ? "+" + ToText(current->level) : std::string();
    onUpdateTxt(Txt_NameLevel, Replace(Replace(Message(kNameAndLevel), "%level%", level), "%name%", prototype->name));
    // A row without a stat shows no stat line at all, not a lone "+", nor an empty line heading the card.
    const auto [statName, statValue] = Wings::GetWingFirstStat(*current);
    onUpdateTxt(Txt_Attrib, statName.empty()
                                ? std::string()
                                : Replace(Replace(Message(kAttrib), "%attrib%", statName), "%num%", statValue));
    onUpdateState_ShowOrHide(Txt_Attrib, !statName.empty());
    onUpdateTxt(Txt_Special, Replace(Message(kSpecial), "%desc%",
                                     Replace(prototype->special_desc, "%num%", current->speical_delta)));
    // A buff level below 1 leaves the level out instead of showing "Lv0".
    const std::string buffLevel = current->buff_level >= 1 ? "Lv" + ToText(current->buff_level) : std::string();
    onUpdateTxt(Txt_Buff, Replace(Replace(Message(kBuff), "%name%", BuffName(current->buff_id)), "%level%", buffLevel));
    const auto& buffs = PrototypeStorage::Instance().dict_buff_config;
    // A row without a buff borrows the icon of the first buff the wing will gain, so the picture
    // is not left over from the wing selected before.
    if (current->buff_id > 0) {
      if (const Ref<buff_config> buff = buffs.Get(current->buff_id)) onUpdateImg(Img_Buff, buff->icon);
    } else if (!buff_change_configs.empty()) {
      if (const Ref<buff_config> buff = buffs.Get(buff_change_configs.front()->buff_id)) {
        onUpdateImg(Img_Buff, buff->icon);
      }
    }

    // The list is a field reused by each refill, so it must be emptied first or the lines of the
    // last wing would stay.
    desc_state_list.clear();
    for (const Ref<wing_config>& row : buff_change_configs) {
      WingsBuffDescAndState& line = desc_state_list.emplace_back();
      // Inner levels are compared, as they order the rows across both kinds of step. At inner
      // level 15, a buff row of 11 is active and one of 21 is not.
      line.isEnable = current->inner_level >= row->inner_level;
      line.buffDesc = Replace(prototype->buff_desc, "%num%", row->buff_level_delta);
      line.LvDesc = Message(Messages::kLevelWord) + ToText(row->buff_level);
      // An inactive line also says what it takes. The needs text is appended first and its two
      // placeholders are filled afterwards, from the row's own level and buff level.
      if (!line.isEnable) {
        line.buffDesc += Replace(Message(kBuffNeeds), "%level1%", ToText(row->level));
        line.buffDesc = Replace(line.buffDesc, "%level2%", ToText(row->buff_level));
      }
    }
    onUpdateLst(Lst_Buffs, desc_state_list);
    // The extra line appears only for a wing with exactly one buff row.
    const bool atTop = desc_state_list.size() == 1;
    onUpdateState_ShowOrHide(Txt_BuffAtTop, atTop);
    if (atTop) onUpdateTxt(Txt_BuffAtTop, Messages::kAtHighestLevel);

    updateLevelUpBar();
    onUpdateName(Btn_Sources, kSources);
    // The button's name follows the same test that EquipedWings uses, so it says what a press will
    // do.
    onUpdateName(Btn_Wear, Wings::GetEquippedWingType() == type ? kTakeOff : kWear);
  }

  /// Shows the look at the index, or none when the index is no look's.
  void _Change3DModel() {
    // The index can be -1, and the list can be empty, so both ends are checked; std::ssize keeps
    // the comparison signed.
    const bool valid = _curr_modle_index >= 0 && _curr_modle_index < std::ssize(model_change_configs);
    // With three looks, index 0 offers only the higher arrow, index 1 both, and index 2 only the
    // lower one.
    onUpdateState_ShowOrHide(Btn_LowLevel, valid && _curr_modle_index != 0);
    onUpdateState_ShowOrHide(Btn_HighLevel, valid && _curr_modle_index < std::ssize(model_change_configs) - 1);
    if (!valid) {
      onUpdateTxt(Txt_LookCaption, std::string());
      if (_ui3DModle) _ui3DModle->Release();
      // Forgetting the shown id lets the next look through Set3DModule even when it is the same
      // model as before.
      _char3DModule = 0;
      return;
    }
    const wing_config& look = *model_change_configs[_curr_modle_index];
    Set3DModule(look.editor_model_id);
    // The order of the tests decides the caption. With looks at inner levels 1, 11 and 31 and the
    // wing at 35 using the last, look 31 is the present one, 1 is the first and 11 is passed. At
    // 15, look 31 is still ahead. Whether the wing is equipped plays no part.
    if (curr_level_config->editor_model_id == look.editor_model_id) {
      onUpdateTxt(Txt_LookCaption, kLookWorn);
    } else if (curr_level_config->inner_level < look.inner_level) {
      onUpdateTxt(Txt_LookCaption, Replace(Message(kLookAhead), "%num%", ToText(look.level)));
    } else if (look.inner_level == 1) {
      onUpdateTxt(Txt_LookCaption, kLookFirst);
    } else {
      onUpdateTxt(Txt_LookCaption, Replace(Message(kLookPassed), "%num%", ToText(look.level)));
    }
    if (_ui3DModle && !look.model.empty()) _ui3DModle->PlayAnimation(look.model);
  }

  // Steps one look up for 1 and one down otherwise, and stops at the ends without wrapping round.
  // An empty list returns in both directions.
  void Change3DModel(int isHighLevel) {
    if (isHighLevel == 1) {
      if (_curr_modle_index + 1 >= std::ssize(model_change_configs)) return;
      ++_curr_modle_index;
    } else {
      if (_curr_modle_index - 1 < 0) return;
      --_curr_modle_index;
    }
    _Change3DModel();
  }

  // Chooses one of three blocks: not owned, at the highest step, or ready for a next step. Each
  // branch must hide the other two and set _cost, because ToResource works from whatever is left
  // there.
  void updateLevelUpBar() {
    if (!curr_level_config) return;
    const int type = Wings::currSelectWingsType;
    // The marker's key depends on the next row, so the old marker is removed before a new key can
    // replace it.
    if (!LevelUpNew.empty()) UIFeatureNew::Instance().Remove(LevelUpNew, insID, Img_LevelUpNew);
    if (!Wings::IsWingGot(type)) {
      for (const Slot slot : {Con_LevelUp, Con_Highest}) onUpdateState_ShowOrHide(slot, false);
      onUpdateState_ShowOrHide(Con_NotOwned, true);
      onUpdateTxt(Txt_NotOwned, kNotOwned);
      onUpdateName(Btn_Get, kGet);
      onUpdateState(Btn_Wear, UIStateType::Disable);
      // For a wing not yet owned the cost comes from its current row, so the get button leads to
      // the sources of that item.
      _cost = DataParserHelper::getIdAndNumsFromString(curr_level_config->cost);
      return;
    }
    if (!next_level_config) {
      onUpdateState(Btn_Wear, UIStateType::Enable);
      for (const Slot slot : {Con_LevelUp, Con_NotOwned}) onUpdateState_ShowOrHide(slot, false);
      onUpdateState_ShowOrHide(Con_Highest, true);
      onUpdateTxt(Txt_Highest, kHighest);
      // No step is left, so the cost is emptied and ToResource does nothing.
      _cost.clear();
      return;
    }
    LevelUpNew = TipKey(kElfLevelUpTip, next_level_config->id);
    UIFeatureNew::Instance().Add(LevelUpNew, insID, Img_LevelUpNew);
    onUpdateState(Btn_Wear, UIStateType::Enable);
    for (const Slot slot : {Con_LevelUp, Btn_LevelUp}) onUpdateState_ShowOrHide(slot, true);
    for (const Slot slot : {Con_NotOwned, Con_Highest}) onUpdateState_ShowOrHide(slot, false);
    onUpdateTxt(Txt_NextStep, kNextStep);
    _cost = DataParserHelper::getIdAndNumsFromString(next_level_config->cost);
    if (_cost.empty()) return;

    const auto [item, need] = _cost.front();
    const int owned = DataGetHelper::GetConditionValue(item);
    const Ref<item_config> material = PrototypeStorage::Instance().dict_item_config.Get(item);
    if (material) onUpdateImg(Img_CostItem, material->icon);
    // A step that costs none of its item has no share to show.
    onUpdateProgress(Prog_Cost, need > 0 ? std::min(owned * 100 / need, 100) : 0, 100);
    std::string caption;
    // Equal levels mean that only the buff rises, so the caption names one level; otherwise it
    // names both.
    if (next_level_config->level == curr_level_config->level) {
      caption = Replace(Message(kBuffCaption), "%level%", ToText(curr_level_config->level));
      onUpdateName(Btn_LevelUp, Messages::kGradeUp);
    } else {
      caption = Replace(Replace(Message(kLevelCaption), "%level1%", ToText(curr_level_config->level)), "%level2%",
                        ToText(next_level_config->level));
      onUpdateName(Btn_LevelUp, Messages::kLevelUp);
    }
    const std::string costText =
        Replace(Replace(Message(kCostCaption), "%num%", ToText(need)), "%name%", material ? material->name : "");
    onUpdateTxt(Txt_CostCaption, caption + costText);
    onUpdateTxt(Txt_CostHeld, ToText(owned) + "/" + ToText(need));
  }

  void EquipedWings() {
    const int type = Wings::currSelectWingsType;
    UIFeatureCommon::SaveCharacterAttribute();
    // Type 0 asks to wear none, so pressing the button on the worn wing takes it off.
    Protocol_character::WingEquip(Wings::GetEquippedWingType() == type ? 0 : type);
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
  }

  // The cost is not tested here; the upgrade panel disables its own button while too little is
  // held.
  void LevelUpWings() { UIHub::LoadUI(UIPanelType::WingsLevelUp); }

  void ToResource() {
    if (!_cost.empty()) UIFeatureGuild::ShowGuildShopItemResources(_cost.front().id);
  }

  void Rotate3DModel(float deltaRotate) {
    if (_ui3DModle) _ui3DModle->RotateActor(deltaRotate, true);
  }

  void OnEnable() override {
    // The index starts at 0 while the list is still empty, so the bounds are checked before the
    // look is read.
    if (!_ui3DModle || _curr_modle_index < 0 || _curr_modle_index >= std::ssize(model_change_configs)) return;
    const std::string& model = model_change_configs[_curr_modle_index]->model;
    if (!model.empty()) _ui3DModle->PlayAnimation(model);
  }

  // Leaving the page counts as having seen the selected wing: its marker goes, and a tip is
  // reported as read only while it still has a value.
  void OnEnd() override {
    const int type = Wings::currSelectWingsType;
    if (!LevelUpNew.empty()) UIFeatureNew::Instance().Remove(LevelUpNew, insID, Img_LevelUpNew);
    if (next_level_config && UIFeatureTips::getTipsValue(LevelUpNew) > 0) {
      ReadTip(kElfLevelUpTip, next_level_config->id);
    }
    if (UIFeatureTips::getTipsValue(TipKey(kNewElfTip, type)) > 0) ReadTip(kNewElfTip, type);
  }

  void OnBtnClose() override {
    if (_ui3DModle) _ui3DModle->Release();
    Close();
  }

  Ref<wing_config> wing_prototype_config;
  Ref<wing_config> curr_level_config;
  Ref<wing_config> next_level_config;
  std::vector<Ref<wing_config>> model_change_configs;
  std::vector<Ref<wing_config>> buff_change_configs;
  std::vector<WingsBuffDescAndState> desc_state_list;
  std::vector<id_and_num> _cost;
  // Place in model_change_configs of the look on show, or -1 when none of them matches.
  int _curr_modle_index = 0;
  // Key of the marker last added for the upgrade button; empty until an owned wing with a next
  // step has been shown.
  std::string LevelUpNew;
  Handle<CharacterStage> _ui3DModle;
  int _char3DModule = 0;

 private:
  // The first model creates the stage, later ones are swapped on it, and a repeated id changes
  // nothing.
  void Set3DModule(int value) {
    if (value == _char3DModule) return;
    _char3DModule = value;
    if (_ui3DModle) {
      _ui3DModle->UpdateModel(value);
    } else if (const Handle<SceneObject> stage = onUpdateRImgByID(RImg_Model, value, kStageAsset)) {
      _ui3DModle = stage->GetComponent<CharacterStage>();
    }
  }
};

/// A new selection marks the tips of the one left as read.
void OnSelectWings(int type) {
  // Types start at 1, so 0 and below leave the selection as it is.
  if (type < 1) return;
  const int left = Wings::currSelectWingsType;
  // Choosing the same wing again reads no tips, but the panels are still refilled and their
  // preview returns to the present look.
  if (type != left) {
    if (UIFeatureTips::getTipsValue(TipKey(kNewElfTip, left)) > 0) ReadTip(kNewElfTip, left);
    if (Wings::IsWingGot(left)) {
      const Ref<wing_config> next = Wings::GetWingConfigByLevel(left, true);
      if (next && UIFeatureTips::getTipsValue(TipKey(kElfLevelUpTip, next->id)) > 0) ReadTip(kElfLevelUpTip, next->id);
    }
  }
  // Must be set before the loop, because InitWings takes the type from here.
  Wings::currSelectWingsType = type;
  for (const Ref<UIBinderWingsShow>& panel : UIHub::GetBinders<UIBinderWingsShow>(UIPanelType::WingsShow)) {
    panel->InitWings(1);
  }
}

/// After a change the look moves on only when the step changed it.
void OnUpdateWings(int code) {
  if (code != 0) return;
  // Without a stored value the answer is false, and the look being browsed stays.
  const bool moved = TD::val.Get<bool>(kWingModelChangeKey, false);
  for (const Ref<UIBinderWingsShow>& panel : UIHub::GetBinders<UIBinderWingsShow>(UIPanelType::WingsShow)) {
    panel->InitWings(moved ? 1 : 0);
  }
}

float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

}  // namespace

void RegisterWingsShow(UIHandler& handlers) {
  using Panel = UIBinderWingsShow;
  handlers.Panel<Panel>(UIPanelType::WingsShow)
      .OnClose(WingsShowBack)
      .On(WingsShowLowLevel, &Panel::Change3DModel, 0)
      .On(WingsShowHighLevel, &Panel::Change3DModel, 1)
      .On(WingsShowEquiped, &Panel::EquipedWings)
      .On(WingsShowToResource, &Panel::ToResource)
      .On(WingsShowGotoe, &Panel::ToResource)
      .On(WingsLevelUp, &Panel::LevelUpWings)
      .Listen(Events::U2uElfModelDrag,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uElfModelDragend,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      // The held feathers are the bag's, whatever reply or gift changed it.
      .Listen(Events::StorageMyItemInfoArr, &Panel::updateLevelUpBar);
  // These listeners stand apart from the panel's chain because their handlers go through the open
  // panels themselves.
  handlers.Listen(Events::UiSelectWingsType, OnSelectWings);
  handlers.Listen(Events::ServerWingEquip, [](int code) {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    OnUpdateWings(code);
  });
  // The upgrade panel's code listens to the same reply; each handler reads its own key in TD::val,
  // so neither takes the other's value.
  handlers.Listen(Events::ServerWingUpgrade, OnUpdateWings);
  handlers.Listen(Events::ServerGuildShopBuy, OnUpdateWings);
}

}  // namespace tavu

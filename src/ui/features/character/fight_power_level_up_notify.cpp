// The advice after a lost battle: FightPowerLevelUpNotify (ways to grow in three groups, and a switch that keeps it
// away for the rest of the day) and its cells ItemBattlePowerUp.
#include <string>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "protocol/requests.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// The name that OnEnd sends the switch's state to the server under.
constexpr std::string_view kSetting = "battle_power_panel_off";

// The switch's state makes a round trip: OnStart reads it from the day's condition, Tog_Notice
// flips it in memory, and OnEnd sends it. Nothing is sent at the moment of the flip.
class UIBinderFightPowerLevelUpNotify final : public ClosableBinder {
  enum Slot {
    Txt_Notify1 = 1,
    Txt_EquipName = 3,
    Txt_SkillName = 5,
    Txt_PetName = 7,
    Lst_EquipUpList = 8,
    Lst_SkillUpList = 9,
    Lst_PetUpList = 10,
    Tog_NoticeSwitch = 11,
    Label_Notice = 12,
    Txt_Title = 13,
  };
  static constexpr MessageId kWords{4438};
  static constexpr MessageId kEquipment{4439};
  static constexpr MessageId kSkills{4440};
  static constexpr MessageId kPets{4441};
  static constexpr MessageId kNotToday{4442};
  static constexpr MessageId kTitle{13034};

 public:
  enum Event { Close_FightPowerLevelUpNotify = 1, Tog_Notice_FightPowerLevelUpNotify = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Notify1, kWords);
    onUpdateTxt(Label_Notice, kNotToday);
    onUpdateTxt(Txt_EquipName, kEquipment);
    onUpdateTxt(Txt_SkillName, kSkills);
    onUpdateTxt(Txt_PetName, kPets);
    onUpdateTxt(Txt_Title, kTitle);
    // The number picks the group of advice and has to agree with the heading set above: 1 for
    // equipment, 2 for skills, 3 for pets.
    onUpdateLst(Lst_EquipUpList, UIFeatureCommon::GetBattlePowerUpListByCatelog(1));
    onUpdateLst(Lst_SkillUpList, UIFeatureCommon::GetBattlePowerUpListByCatelog(2));
    onUpdateLst(Lst_PetUpList, UIFeatureCommon::GetBattlePowerUpListByCatelog(3));
    // A condition value of -1 counts as 0, so the switch then starts off. Any other value is kept
    // as it came.
    const int off = DataGetHelper::GetConditionValue(ENUM_CONDITION_DAILY_BATTLE_POWER_UP_PANEL_OFF);
    SetTodayShowFlag(off == -1 ? 0 : off);
  }

  // Every close tells the server, switched or not.
  void OnEnd() override {
    TD::val.Remove(kAdviceShownKey);
    Protocol_character::SyncSetting(std::string(kSetting), todayShowFlag_, 0, 0, 0, 0);
  }

  void Tog_Notice() {
    // 1 - flag swaps 0 and 1. Any other value that the condition gave is left alone and goes back
    // to the server unchanged on close.
    if (todayShowFlag_ == 0 || todayShowFlag_ == 1) todayShowFlag_ = 1 - todayShowFlag_;
  }

 private:
  // Only exactly 1 draws the switch as on.
  void SetTodayShowFlag(int flag) {
    todayShowFlag_ = flag;
    onUpdateToggle(Tog_NoticeSwitch, flag == 1);
  }

  int todayShowFlag_ = 0;
};

// One way to grow. The config row gives the icon and the jump, while kKinds gives the name, the
// red dots and the lock for the row's type.
class UIBinderItemBattlePowerUp final : public UIBinder {
  enum Slot { Img_Icon = 1, Txt_Name = 2, Img_New = 3, Img_New1 = 4, Img_Lock = 5, Txt_Lock = 6 };

  // What a row's type decides. An empty key means no dot in that place, and an unlock of 0 means
  // that no lock is attached.
  struct Kind {
    int type;
    int name;
    std::string_view newKey, newKey1;
    int unlock;
    bool hidesLock;
  };
  // Types 3 and 10 share the name 4445 but differ in dot key and unlock, so a row can't be told by
  // its name.
  static constexpr Kind kKinds[] = {
      {1, 4443, "37", "", 21, false},    {2, 4444, "1036", "", 22, false}, {3, 4445, "40", "", 18, false},
      {4, 4446, "", "", 0, true},        {5, 4447, "8", "", 15, true},     {6, 4448, "9", "10", 15, true},
      {7, 4449, "", "", 3, false},       {8, 4450, "", "", 24, false},     {9, 4451, "", "", 3, false},
      {10, 4445, "1051", "", 48, false}, {11, 10835, "", "", 54, false}};

 public:
  enum Event { Jump_ItemBattlePowerUp = 1 };

  void OnStart(const AnyValue& info) override {
    row_ = info.Object<battlepower_up_config>();
    if (!row_) return;
    onUpdateImg(Img_Icon, row_->icon);
    // A type that isn't in the table leaves both keys empty, so both dots end up hidden below.
    for (const Kind& kind : kKinds) {
      if (kind.type != row_->type) continue;
      newKey_ = kind.newKey;
      newKey1_ = kind.newKey1;
      onUpdateTxt(Txt_Name, MessageId{kind.name});
      if (kind.unlock != 0) UIFeatureUnlock::AddBesideName(kind.unlock, insID, Img_Lock, Txt_Lock);
      // This has to follow AddBesideName: types 5 and 6 have an unlock and hide the lock image as
      // well, and the later update is the one meant to hold.
      if (kind.hidesLock) onUpdateState(Img_Lock, UIStateType::Hide);
    }
    const bool dots = row_->has_new_flag != 0;
    if (dots && !newKey_.empty()) {
      UIFeatureNew::Instance().Add(newKey_, insID, Img_New, false);
    } else {
      onUpdateState(Img_New, UIStateType::Hide);
    }
    // Only type 6 fills the second dot, with key "10" beside its first key "9".
    if (dots && !newKey1_.empty()) {
      UIFeatureNew::Instance().Add(newKey1_, insID, Img_New1, false);
    } else {
      onUpdateState(Img_New1, UIStateType::Hide);
    }
  }

  void OnEnd() override {
    // Key, instance, slot and flag repeat those given to Add in OnStart, so that the same entry is
    // taken out.
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
    if (!newKey1_.empty()) UIFeatureNew::Instance().Remove(newKey1_, insID, Img_New1, false);
  }

  // The notice closes first, so a row with a negative argument still closes it and goes nowhere.
  // Otherwise the argument counts from 1, with 0 for none: 3 jumps with 2, while 1 and 0 both jump
  // with 0.
  void ToJump() {
    UIHub::CloseUI(UIPanelType::FightPowerLevelUpNotify);
    if (!row_ || row_->ui_panel_arg < 0) return;
    UIFeatureCommon::JumpTo(row_->ui_panel, row_->ui_panel_arg > 0 ? row_->ui_panel_arg - 1 : 0, true);
  }

 private:
  // Null when the cell was started without a config row; OnStart and ToJump both stop then.
  Ref<battlepower_up_config> row_;
  std::string newKey_, newKey1_;
};

}  // namespace

void RegisterFightPowerLevelUpNotify(UIHandler& handlers) {
  using Notice = UIBinderFightPowerLevelUpNotify;
  handlers.Panel<Notice>(UIPanelType::FightPowerLevelUpNotify)
      .OnClose(Notice::Close_FightPowerLevelUpNotify)
      .On(Notice::Tog_Notice_FightPowerLevelUpNotify, &Notice::Tog_Notice);
  using Cell = UIBinderItemBattlePowerUp;
  handlers.Panel<Cell>(UIPanelType::ItemBattlePowerUp).On(Cell::Jump_ItemBattlePowerUp, &Cell::ToJump);
}

}  // namespace tavu

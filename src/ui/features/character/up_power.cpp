// The power-up guide: UpPower (the power against its level's standard, an overall grade, and four tabs of ratings and
// advice), its cells ItemUpPower1 (a rated module) and ItemUpPower2 (an advice row), and the equipment and jewel
// advice of EquipUpPower and JewelUpPower with their cells ItemUpPower3.
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/evaluation.h"
#include "game/character/player.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/character/up_power.h"
#include "ui/events.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Rules = UIFeatureUpPower;
using Module = ENUM_ATTRIB_MODULE;

constexpr std::string_view kOpenSound = "event:/ui/ui_sound_2017_09_25/UI_25_wybq_jdt";
// 4004 holds the bag's "Open Bag", where the guide's buttons mean any target.
constexpr MessageId kGo{205003};
constexpr int kGradedModules = 4;

/// Locked while its system is: a jump to it would only say so.
bool Locked(int system) {
  const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(system, -1);
  return status && !status->enable;
}

/// The system that a row's target waits for; 0 for none. Every cell greys its Go by the same table, so a row reads
/// alike in whichever tab or list it stands.
int SystemOf(const stronger_jump_config& row) {
  switch (row.jump_panel) {
    case 1:  // The smelter's shop: the forge's and the suits' rows.
      return row.id == 2 ? 6 : row.id == 5 ? 23 : 0;
    case 4:  // The hero's page: the slot upgrades' rows.
      return row.id == 3 || row.id == 4 ? 21 : 0;
    case 6:  // The sky tower.
      return 12;
    case 9:
      return 24;
    case 10:  // The arena.
      return 9;
    case 11:  // Quick battles.
      return 38;
    case 21:  // The market.
      return 10;
    case 22:  // The pets' storage.
      return 3;
    case 28:  // The star array, with the formations.
      return 18;
    case 35:  // The maze.
      return 52;
    case 36:  // The elite stages.
      return 50;
    case 39:  // The constellations.
      return 48;
    default:
      return 0;
  }
}

UIStateType GoState(const stronger_jump_config& row) {
  const int system = SystemOf(row);
  return system != 0 && Locked(system) ? UIStateType::Disable : UIStateType::Enable;
}

/// The row's target tab is stored one past the jump's argument.
void Follow(const stronger_jump_config& row) {
  const int argument = row.jump_panel_label > 0 ? row.jump_panel_label - 1 : row.jump_panel_label;
  UIFeatureCommon::JumpTo(row.jump_panel, argument, true);
}

std::optional<EvaluationModule> ModuleOf(int module) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player ? player->EvaluationMgr().GetModule(module) : std::nullopt;
}

class UIBinderUpPower final : public ClosableBinder {
  enum Slot {
    Txt_CurrentPowerTitle = 1,
    Txt_CurrentPower = 2,
    Txt_SuggestPowerTitle = 3,
    Txt_SuggestPower = 4,
    Txt_ScoreTitle = 5,
    Img_Score = 6,
    Tab_Menus = 7,
    Scorll_Item1 = 8,
    Lst_UpPowerItems1 = 9,
    Scorll_Item2 = 10,
    Lst_UpPowerItems2 = 11,
    Scorll_Item3 = 12,
    Lst_UpPowerItems3 = 13,
    Scorll_Item4 = 14,
    Lst_UpPowerItems4 = 15,
    Txt_Title = 16,
  };
  static constexpr MessageId kPowerTitle{10336};
  static constexpr MessageId kSuggestTitle{10337};
  static constexpr MessageId kScoreTitle{10338};
  static constexpr MessageId kTabs[] = {MessageId{10339}, MessageId{10340}, MessageId{10341}, MessageId{10342}};
  static constexpr MessageId kTitle{13168};
  // The advice groups of the last three tabs.
  static constexpr int kTabGroups[] = {13, 12, 11};

 public:
  enum Event { Close_UpPower = 1, SelectTapsMenus_UpPower = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    AudioManager::Instance().PlayUISESkipDef(kOpenSound);
    TD::val.Set(kUpPowerShownKey, 1);
    onUpdateTxt(Txt_CurrentPowerTitle, kPowerTitle);
    onUpdateTxt(Txt_SuggestPowerTitle, kSuggestTitle);
    onUpdateTxt(Txt_ScoreTitle, kScoreTitle);
    if (Rules::GetBattlePowerAttribScoreConfig()) {
      const Ref<character_info>& me = DataStorage::Instance().my_character_info;
      const Ref<character_info> record = me ? DataStorage::Instance().dict_character_info.Get(me->id) : nullptr;
      onUpdateTxt(Txt_CurrentPower, record ? record->battle_power : 0);
      const std::optional<EvaluationModule> whole =
          ModuleOf(static_cast<int>(Module::ENUM_ATTRIB_MODULE_ATTRIB_MODULE_BP));
      onUpdateTxt(Txt_SuggestPower, whole ? static_cast<int>(whole->StandardScore()) : 0);
      float sum = 0;
      for (const Module graded :
           {Module::ENUM_ATTRIB_MODULE_ATTRIB_MODULE_EQUIP, Module::ENUM_ATTRIB_MODULE_ATTRIB_MODULE_JEWEL,
            Module::ENUM_ATTRIB_MODULE_ATTRIB_MODULE_CONSTELLATION, Module::ENUM_ATTRIB_MODULE_ATTRIB_MODULE_PET}) {
        if (const auto module = ModuleOf(static_cast<int>(graded))) {
          sum += Rules::GetScoreLevelFloat(module->StandardScore(), module->Score());
        }
      }
      onUpdateImg(Img_Score, Rules::GetScoreLevelIcon(kGradedModules, sum));
    }
    std::vector<std::string> names;
    for (const MessageId tab : kTabs) names.push_back(DataParserHelper::getMessage(tab));
    onUpdateGroupNames(Tab_Menus, names);
    onUpdateGroupIdx(Tab_Menus, 0);
  }

  void OnEnd() override {
    TD::val.Remove(kUpPowerShownKey);
    // Back on the battle tab in the maze, its lessons go on.
    if (UIScene_Lobby::Instance().bottomMenu == UIEnum_MainMenu::Battle &&
        GameRoot::CurrentModeType() == GameModeType::MazeAdventure) {
      UINotifyMgr::Broadcast(Events::StartMazeGuideInBattleMain);
    }
  }

  void SelectTab(int index) {
    if (index == currentIndex_) return;
    currentIndex_ = index;
    for (const Slot hidden : {Scorll_Item1, Scorll_Item2, Scorll_Item3, Scorll_Item4})
      onUpdateState(hidden, UIStateType::Hide);
    if (index == 0) {
      onUpdateState(Scorll_Item1, UIStateType::Show);
      onUpdateLst(Lst_UpPowerItems1, Rules::GetAttribScoreConfig());
      return;
    }
    if (index < 1 || index > 3) return;
    constexpr Slot kScrolls[] = {Scorll_Item2, Scorll_Item3, Scorll_Item4};
    constexpr Slot kLists[] = {Lst_UpPowerItems2, Lst_UpPowerItems3, Lst_UpPowerItems4};
    onUpdateState(kScrolls[index - 1], UIStateType::Show);
    onUpdateLst(kLists[index - 1], Rules::GetStrongJumpConfigByType(kTabGroups[index - 1]));
  }

 private:
  int currentIndex_ = -1;
};

class UIBinderItemUpPower1 final : public ItemBinder<Ref<attrib_score_config>> {
  enum Slot { Img_Icon = 1, Txt_Title = 2, Pro_pro = 3, Btn_Go = 4, Txt_ScoreTitle = 5, Img_ProIn = 6, Img_Score = 7 };

 public:
  enum Event { Go_ItemUpPower1 = 1 };

  void Refresh() override {
    if (!data) return;
    onUpdateImg(Img_Icon, data->icon);
    sjcf_ = Rules::GetFatherStrongJumpConfigByType(data->module);
    if (sjcf_) {
      onUpdateState_ShowOrHide(Btn_Go, sjcf_->jump_panel != 0);
      if (sjcf_->jump_panel != 0) onUpdateName(Btn_Go, kGo);
      onUpdateTxt(Txt_Title, sjcf_->sub_module_desc);
    } else {
      onUpdateTxt(Txt_Title, std::string());
      onUpdateState(Btn_Go, UIStateType::Hide);
    }
    // A row with no rating of its own (the level) shows no bar, rather than one that stays empty.
    const auto module = ModuleOf(data->module);
    for (const int slot : {Pro_pro, Txt_ScoreTitle, Img_Score}) onUpdateState_ShowOrHide(slot, module.has_value());
    if (module) {
      const float standard = module->StandardScore(), score = module->Score();
      onUpdateImg(Img_ProIn, Rules::GetProInImg(standard, score));
      onUpdateTxt(Txt_ScoreTitle, Messages::kGrade);
      onUpdateImg(Img_Score, Rules::GetScoreLevelIcon(standard, score));
      onUpdateProgress(Pro_pro, score, standard);
    }
    if (sjcf_) onUpdateState(Btn_Go, GoState(*sjcf_));
  }

  void Go() {
    if (sjcf_) Follow(*sjcf_);
  }

 private:
  Ref<stronger_jump_config> sjcf_;
};

class UIBinderItemUpPower2 final : public ItemBinder<Ref<stronger_jump_config>> {
  enum Slot { Img_Icon = 1, Txt_Title = 2, Txt_Des = 3, Btn_Go = 4 };

 public:
  enum Event { Go_ItemUpPower2 = 1 };

  void Refresh() override {
    onUpdateName(Btn_Go, kGo);
    if (!data) return;
    onUpdateImg(Img_Icon, data->icon);
    onUpdateTxt(Txt_Title, data->sub_module);
    onUpdateTxt(Txt_Des, data->sub_module_desc);
    onUpdateState(Btn_Go, GoState(*data));
  }

  void Go() {
    if (!data) return;
    UIHub::CloseUI(UIPanelType::UpPower);
    Follow(*data);
  }
};

class UIBinderItemUpPower3 final : public ItemBinder<Ref<stronger_jump_config>> {
  enum Slot { Txt_Des = 1, Btn_Go = 2 };

 public:
  enum Event { Go_ItemUpPower3 = 1 };

  void Refresh() override {
    onUpdateName(Btn_Go, kGo);
    if (!data) return;
    onUpdateTxt(Txt_Des, data->sub_module_desc);
    onUpdateState(Btn_Go, GoState(*data));
  }

  void Go() {
    if (!data) return;
    for (const UIPanelType open : {UIPanelType::EquipUpPower, UIPanelType::JewelUpPower, UIPanelType::UpPower})
      UIHub::CloseUI(open);
    Follow(*data);
  }
};

/// The advice of one group, equipment's or jewels'.
template <int kGroup, int kTitle>
class AdviceList final : public ClosableBinder {
  enum Slot { Lst_Items = 1, Btn_MakeSure = 2, Txt_Title = 3 };

 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{kTitle});
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateLst(Lst_Items, Rules::GetStrongJumpConfigByType(kGroup));
  }
};
using UIBinderEquipUpPower = AdviceList<2, 13145>;
using UIBinderJewelUpPower = AdviceList<3, 13146>;

}  // namespace

void RegisterUpPower(UIHandler& handlers) {
  using Panel = UIBinderUpPower;
  handlers.Panel<Panel>(UIPanelType::UpPower)
      .OnClose(Panel::Close_UpPower)
      .On(Panel::SelectTapsMenus_UpPower, &Panel::SelectTab);
  handlers.Panel<UIBinderItemUpPower1>(UIPanelType::ItemUpPower1)
      .On(UIBinderItemUpPower1::Go_ItemUpPower1, &UIBinderItemUpPower1::Go);
  handlers.Panel<UIBinderItemUpPower2>(UIPanelType::ItemUpPower2)
      .On(UIBinderItemUpPower2::Go_ItemUpPower2, &UIBinderItemUpPower2::Go);
  handlers.Panel<UIBinderItemUpPower3>(UIPanelType::ItemUpPower3)
      .On(UIBinderItemUpPower3::Go_ItemUpPower3, &UIBinderItemUpPower3::Go);
  enum EquipEvent { Close_EquipUpPower = 1, MakeSure_EquipUpPower = 2 };
  enum JewelEvent { Close_JewelUpPower = 1, MakeSure_JewelUpPower = 2 };
  handlers.Panel<UIBinderEquipUpPower>(UIPanelType::EquipUpPower)
      .OnClose(Close_EquipUpPower)
      .OnClose(MakeSure_EquipUpPower);
  handlers.Panel<UIBinderJewelUpPower>(UIPanelType::JewelUpPower)
      .OnClose(Close_JewelUpPower)
      .OnClose(MakeSure_JewelUpPower);
}

}  // namespace tavu

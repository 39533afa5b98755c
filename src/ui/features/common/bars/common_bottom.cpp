/*
 * Switches the lobby between its five main tabs and keeps the battle view, the open panels and the
 * guide in step with the choice. A switch made in code sets the tab group's index through
 * SimulateClickTabs; the group's event then carries that index to CheckMainMenu, where locks are
 * checked and panels opened. Jumps arrive as broadcasts and take the same path, so a lock refuses
 * them just as it refuses a tap. The accepted tab is kept in current_ and mirrored in the lobby
 * scene's bottomMenu. Apart from this, the frame update starts guides once the battle leaves room
 * for them.
 */
#include <algorithm>

#include "data/game_variant.h"
#include "data/wire/system_unlock.h"
#include "game/modes/game_root.h"
#include "game/player/system_unlock_manager.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/features/lobby/main_town.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hooks.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/module_bubble.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_group.h"

namespace tavu {
namespace {

using Menu = UIEnum_MainMenu;

// Txt_SelectedMenu1 opens a run of five text slots, 15 to 19, reached by adding the tab's index;
// the slots between 15 and 20 must stay free for it.
enum Slot {
  Obj_BagFullTip = 1,
  Tabs_Menu = 2,
  Img_MajorNew = 3,
  Img_CharaNew = 4,
  Img_PetNew = 5,
  Unlock_Bag_Con = 6,
  Unlock_Bag_Desc = 7,
  Unlock_Chara_Con = 8,
  Unlock_Chara_Desc = 9,
  Unlock_Pet_Con = 10,
  Unlock_Pet_Desc = 11,
  Lst_MainMenu = 12,
  Img_CharaEquipNew = 13,
  Img_BagNew = 14,
  Txt_SelectedMenu1 = 15,
  Txt_SelectedMenu21 = 20,
  Unlock_Major_Con = 21,
  Unlock_Major_Desc = 22,
};
enum Event { CheckCommonBottom = 1 };

// Indexed by the value of Menu, so the order here must follow that enum.
constexpr MessageId kTabNames[] = {MessageId{13172}, MessageId{13173}, MessageId{13174}, MessageId{13175},
                                   MessageId{13176}};
struct Lock {
  int unlock;
  Slot cover;
  Slot text;
  Menu tab;
};
// Battle has no row, so it can't be locked and is always there to fall back on.
constexpr Lock kLocks[] = {
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_BAG, Unlock_Bag_Con, Unlock_Bag_Desc, Menu::Bag},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHARARCTER, Unlock_Chara_Con, Unlock_Chara_Desc, Menu::Chara},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET, Unlock_Pet_Con, Unlock_Pet_Desc, Menu::Pet},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAIN_TOWN, Unlock_Major_Con, Unlock_Major_Desc, Menu::Major},
};

/// The unlock that keeps a tab closed, or 0 when the tab is open.
int LockOf(Menu tab) {
  // For Battle the search ends at std::end and the lock is never read, which gives 0. For Bag the
  // row is found, and its unlock is returned only while that system is locked.
  const auto lock = std::ranges::find(kLocks, tab, &Lock::tab);
  return lock != std::end(kLocks) && SystemUnlockManager::IsLocked(lock->unlock) ? lock->unlock : 0;
}

// OnStart adds these and OnEnd removes them by the same key and slot, so a dot listed here needs
// no other code.
constexpr std::pair<const char*, Slot> kRedDots[] = {
    {"29", Obj_BagFullTip}, {"1004", Img_MajorNew}, {"1011", Img_CharaNew}, {"1011_NewEquip", Img_CharaEquipNew},
    {"1016", Img_PetNew},   {"1053", Img_BagNew},
};

/// These groups go on by themselves once the town's camera has moved.
constexpr int kGroupsWithoutTownReport[] = {44, 59, 60};
constexpr std::uint32_t kTownReportDelay = 100;

// Several screens share one tab: a Map_Tower or GuildShop panel belongs to Major, a MeltShop to
// Bag. None means that the panel has no tab of its own and the selection should stay as it is.
Menu TabOf(UIPanelClass panelClass) {
  using enum UIPanelClass;
  // clang-format off
  switch (panelClass) {
    case Major: case MajorMain: case Sign: case Rank: case Activity: case Settings: case Map_Plunder: case Map_Tower:
    case Map_Arena: case Mission: case Macket: case Guild: case GuildPray: case GuildTraining: case GuildScience:
    case GuildCopy: case GuildShop: case GuildPet: case Friend: case RMBShop: case Mail: case Map_PVE: case Story:
      return Menu::Major;
    case Bag: case BagMain: case MeltShop:
      return Menu::Bag;
    case Battle:
      return Menu::Battle;
    case Chara: case CharaMain: case CharaProf: case CharaReborn: case CharaEquip: case CharaSkill: case StarArray:
      return Menu::Chara;
    case Pet: case PetMain:
      return Menu::Pet;
    default:
      return Menu::None;
  }
  // clang-format on
}

/// Empty unless a guide is playing.
Handle<Module_Guide> PlayingGuide() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying() ? guide : nullptr;
}

void ReportToGuide(const std::string& button) {
  if (const auto guide = PlayingGuide()) guide->GoNext("CommonBottom", button);
}

// Places the town camera first, then reports the tap after a delay, except for the groups that go
// on without it. The timer's callback looks the guide up again, so a guide that has stopped by
// then gets no report.
void Module_GuideMajoryMainGoNext() {
  const Handle<Module_Guide> guide = PlayingGuide();
  if (!guide) return;
  guide->SetMajoryCamPos();
  if (std::ranges::count(kGroupsWithoutTownReport, guide->curGroupId()) > 0) return;
  TimeWatcher::Instance().AddWatcher(
      "MajorCityDelayMove", kTownReportDelay, false, [] { ReportToGuide("Btn_Major"); }, true);
}

// Clears the open panels before opening the tab's own, and tells the guide about the tap after
// that. Battle opens nothing here because ShowBattleView shows its panel, and Chara makes no
// report.
void ReloadMainMenuDefaultUI(Menu tab) {
  UIHub::ClearExceptSceneDefault();
  switch (tab) {
    case Menu::Major:
      UIHub::CloseUI(UIPanelType::CheckDialog_OneBtn);
      UIFeatureCommon::OpenFeature(UIPanelType::MajorMain);
      return Module_GuideMajoryMainGoNext();
    case Menu::Bag:
      UIFeatureCommon::OpenFeature(UIPanelType::BagMain);
      return ReportToGuide("Btn_Bag");
    case Menu::Battle:
      ReportToGuide("Btn_Battle");
      if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure || PlayingGuide()) return;
      return UINotifyMgr::Broadcast(Events::StartMazeGuideInBattleMain);
    case Menu::Chara:
      UIFeatureCommon::OpenFeature(UIPanelType::CharaMain);
      return;
    case Menu::Pet:
      UIFeatureCommon::OpenFeature(UIPanelType::PetMain);
      return ReportToGuide("Btn_Pet");
    case Menu::None:
      return;
  }
}

// The panel is hidden before the camera is switched off and shown after it is switched on, so it
// is never up without its camera.
void ShowBattleView(bool show) {
  if (!show) UIHub::HidePanel(UIPanelType::BattleMain);
  TD::val.Set(kLeftTownKey, !show);
  UIScene_Lobby::ToggleBattleCamera(show);
  if (show) UIHub::ShowPanel(UIPanelType::BattleMain);
  if (const auto bubbles = Module_Bubble::Instance()) {
    bubbles->SetEnable(show);
    // A fighter's line, or one still waiting for its delay, would stand over the town's signs with no fighter there.
    if (!show) bubbles->ClearAll();
  }
}

// A holder can exist while its panel is hidden, so its presence alone doesn't count.
bool IsBagShown() {
  const auto bags = UIHub::GetHolders(UIPanelType::BagMain);
  return !bags.empty() && bags.front()->isLogicShow;
}

bool BattleAllowsGuide() {
  using enum GameModeType;
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  if (!mode || mode->IsFightBoss() || !mode->LevelStarted()) return false;
  const GameModeType type = mode->ModeType();
  return type != MazeAdventure && type != LadderArena && type != TimeRushDungeon;
}

class UIBinderCommonBottom final : public UIBinder {
 public:
  void OnStart() override {
    // A locked tab keeps its name under its picture, as its open neighbours do.
    for (const auto& [unlock, cover, text, tab] : kLocks) {
      UIFeatureUnlock::AddBesideName(unlock, insID, cover, text);
      TakeTapsWhileLocked(tab);
    }
    for (const auto& [key, slot] : kRedDots) UIFeatureNew::Instance().Add(key, insID, slot);

    std::vector<std::string> names;
    for (const MessageId name : kTabNames) names.push_back(DataParserHelper::getMessage(name));
    onUpdateGroupNames(Tabs_Menu, names);
    // With five names this fills slots 15 to 19; the bag's name is then written once more to slot
    // 20.
    for (int tab = 0; tab < std::ssize(names); ++tab) onUpdateTxt(Txt_SelectedMenu1 + tab, names[tab]);
    onUpdateTxt(Txt_SelectedMenu21, names[static_cast<int>(Menu::Bag)]);

    UIScene_Lobby::Instance().OnEnter();
    // With current_ still None, this counts as a real change, so the battle view is shown and the
    // change is broadcast.
    SimulateClickTabs(Menu::Battle);
  }

  void OnOpen() override {
    UIScene_Lobby::Instance().bottomUIHasOpen = true;
    UIScene_Lobby::Instance().CheckGuide4EquipSkill();
  }

  void OnEnd() override {
    // Makes the next selection after a reopening a full change, not a second tap on the same tab.
    current_ = Menu::None;
    UIScene_Lobby::Instance().bottomUIHasOpen = false;
    for (const auto& [key, slot] : kRedDots) UIFeatureNew::Instance().Remove(key, insID, slot);
  }

  /// Starts a guide that needs no panel, as soon as nothing is in its way.
  void OnUpdate() override {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    const auto& isCutscenePlaying = UIHooks::Get().isCutscenePlaying;
    if (!guide || guide->isPlaying() || (isCutscenePlaying && isCutscenePlaying()) ||
        TD::val.Contains(UIFeatureModule_Guide::kStartedGroupKey))
      return;
    // The count is taken once and kept under its key; later frames reuse it until the key is
    // removed.
    if (!TD::val.Contains(UIFeatureModule_Guide::kDueCountKey))
      TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide->GetGuideNoLimitPanelCanGuideCount());
    if (BattleAllowsGuide() && TD::val.Get(UIFeatureModule_Guide::kDueCountKey) >= 1 &&
        UIFeatureModule_Guide::CheckCommonBottomCanClick()) {
      guide->StartGuide();
    } else {
      UIFeatureModule_Guide::ShowDelayShowUI();
    }
  }

  void SimulateClickTabs(Menu tab) {
    if (tab != Menu::Battle) UIHub::CloseUI(UIPanelType::ChatMain);
    onUpdateGroupIdx(Tabs_Menu, static_cast<int>(tab));
  }

  void CheckMainMenu(int index) {
    // Set while RefuseLocked puts the old index back; that event must not be handled as a tap.
    if (restoring_) return;
    const auto tab = static_cast<Menu>(index);
    // Comes before any state is written, so a refused tab leaves bottomMenu and current_
    // untouched.
    if (const int unlock = LockOf(tab); unlock != 0) return RefuseLocked(unlock);
    UIScene_Lobby::Instance().bottomMenu = tab;
    // A second tap returns the tab to its default panel, except that a bag already on show is left
    // alone.
    if (current_ != Menu::None && tab == current_) {
      if (tab != Menu::Bag || !IsBagShown()) ReloadMainMenuDefaultUI(tab);
      return;
    }
    // Runs only on entering or leaving Battle: Battle to Pet hides the view, Pet to Bag doesn't
    // touch it. The tabs differ here, so the new one alone gives the direction.
    if (current_ == Menu::Battle || tab == Menu::Battle) ShowBattleView(tab == Menu::Battle);
    ReloadMainMenuDefaultUI(tab);
    current_ = tab;
    UINotifyMgr::Broadcast(Events::U2uChangeMainMenu, tab);
  }

  /// Selects the tab of a panel that a jump is about to open.
  void AdaptUIPanel(UIPanelType panel) {
    // Global, special and scene default panels open over whichever tab is selected.
    if (UIHub::CheckGlobalPanels(panel) || UIHub::CheckSpecialPanel(panel) || UIScene::IsSceneDefaultUI(panel)) return;
    const Menu tab = TabOf(UICatalogue::GetPrefabClass(panel));
    if (tab == Menu::None || (tab == Menu::Major && GameManager::IsMajia())) return;
    SimulateClickTabs(tab);
  }

  void CreateTitle4MainTown() {
    using enum UIEnum_MajorMenu;
    onUpdateLst(Lst_MainMenu, std::array{Mission, Map_Tower, Map_Arena, Market, Guild, Friend, Shop, Mail, Melt,
                                         PersonalScience, EliteStage});
  }

 private:
  /// A locked tab stays grey under its cover, yet a tap on it is heard, so that the tap can say what opens it.
  void TakeTapsWhileLocked(Menu tab) const {
    // The row, its group or the button may be absent, and the index may lie past the group's list;
    // the tab then keeps its usual behaviour.
    const Handle<SceneObject> row = GetObj(Tabs_Menu);
    const Handle<UIGroup> tabs = row ? row->GetComponent<UIGroup>() : nullptr;
    const auto at = static_cast<std::size_t>(tab);
    if (!tabs || at >= tabs->actionObjList.size() || !tabs->actionObjList[at]) return;
    if (const auto button = tabs->actionObjList[at]->GetComponent<UIButton>()) button->pressesWhenDisabled = true;
  }

  /// The tapped tab is not taken: the one shown stays selected, without being opened again, and the player is told
  /// what opens the other.
  void RefuseLocked(int unlock) {
    // Before the first accepted tab there is no selection to put back, but the player is still
    // told about the lock.
    if (current_ != Menu::None) {
      restoring_ = true;
      // Setting the index raises the tab event again. Without the flag, CheckMainMenu would take
      // it for a second tap on current_ and reload that tab's panels.
      onUpdateGroupIdx(Tabs_Menu, static_cast<int>(current_));
      restoring_ = false;
    }
    UIFeatureCommon::CheckUnlocked(unlock);
  }

  Menu current_ = Menu::None;
  bool restoring_ = false;
};

}  // namespace

// Reaches SimulateClickTabs through the listener registered below, so it has no effect while no
// bottom bar is listening.
void JumpToMainMenu(UIEnum_MainMenu tab) { UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, tab); }

void RegisterCommonBottom(UIHandler& handlers) {
  handlers.Panel<UIBinderCommonBottom>(UIPanelType::CommonBottom)
      .On(CheckCommonBottom, &UIBinderCommonBottom::CheckMainMenu)
      .Listen(Events::U2uJumpToMainmenu, &UIBinderCommonBottom::SimulateClickTabs)
      .Listen(Events::UIMainTownSpawn, &UIBinderCommonBottom::CreateTitle4MainTown)
      .Listen(Events::UILoadUIPanel4LobbyMainMenu, &UIBinderCommonBottom::AdaptUIPanel);
}

}  // namespace tavu

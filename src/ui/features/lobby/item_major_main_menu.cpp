/*
 * Draws the labels over the town's buildings and opens a building's panel on a tap. A constant
 * table links each menu entry to its name, unlock condition, tip and panel; a label looks up its
 * row on refresh and works from it afterwards. The refresh also registers the lock cover and the
 * notification dots, which are removed again when the label ends. A tap passes the lock and
 * availability checks, sends the requests that go with the visit, opens the panel and may move the
 * guide on.
 */
#include <array>

#include "data/wire/market_type.h"
#include "game/actors/camera/camera_control.h"
#include "game/events.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_panels.h"
#include "ui/features/lobby/main_town.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Name = 1,
  Obj_CountDot = 3,
  Txt_Count = 4,
  Obj_Dot = 5,
  Obj_SecondDot = 6,
  Obj_Lock = 7,
  Txt_Locked = 8,
  Txt_LockedName = 9,
  Btn_Check = 10,
};
enum Event { Check_ItemMajorMainMenu = 1 };

using Menu = UIEnum_MajorMenu;
using Panel = UIPanelType;

struct Building {
  Menu type;
  MessageId name;
  int unlockId;
  std::string_view tipKey;
  Panel panel;
  /// The tip that a visit marks as read; 0 for none.
  int readTip = 0;
};

// Looked up by type, so the order of rows is free. A row with Panel::None can still be locked and
// carry a dot, but a tap on it once unlocked says that it isn't open yet.
constexpr std::array kBuildings{
    Building{Menu::Map_Plunder, MessageId{4676}, 13, "1037", Panel::None},
    Building{Menu::Mission, MessageId{4680}, 7, "1007", Panel::MissionMain},
    Building{Menu::Map_Tower, MessageId{4679}, 12, "1014", Panel::TowerMain},
    Building{Menu::Map_Arena, MessageId{4677}, 9, "1040", Panel::Map_ArenaMain, 68},
    Building{Menu::Market, MessageId{4681}, 10, "1038", Panel::MarketMain, 60},
    Building{Menu::Guild, MessageId{4682}, 8, "1029", Panel::GuildNo_Main, 59},
    Building{Menu::Friend, MessageId{4683}, 4, "1022", Panel::FriendMain},
    Building{Menu::Shop, MessageId{4684}, 5, "1019", Panel::RMBShop},
    Building{Menu::Mail, MessageId{4685}, 14, "1003", Panel::MailMain},
    Building{Menu::Melt, MessageId{4686}, 6, "1046", Panel::MeltingShop},
    Building{Menu::PersonalScience, MessageId{10360}, 49, "1047", Panel::PersonalScience, 95},
    Building{Menu::EliteStage, MessageId{3807}, 50, "1050", Panel::EliteStageMapMain, 96},
};
// The guild has two tips, 59 in its row and this one. This one drives the second dot, and a visit
// marks both as read.
constexpr int kSecondGuildTip = 25;
constexpr int kMailsPerPage = 20;

void ReadTip(int id) {
  // Sends nothing for a tip whose value is 0, which spares a request on visits with nothing new.
  if (UIFeatureTips::getTipsValue(ToText(id)) > 0) Protocol_character::TipsRead(id, "");
}

/// Sends what the building's panel expects to be on its way.
void PrepareVisit(const Building& building) {
  if (building.readTip != 0) ReadTip(building.readTip);
  if (building.type == Menu::Guild) ReadTip(kSecondGuildTip);
  if (building.type == Menu::Market) Protocol_utility::MarketRefresh(0, ENUM_MARKET_TYPE_MARKET_NORMAL, 0);
  if (building.type == Menu::Mail) {
    NotifyMgr::Broadcast(Events::UpdateTipsManager, "");
    Protocol_utility::GetAllEmail(0, kMailsPerPage);
  }
}

// For these four panels a visit leaves the guide at its step. The guild counts on both sides:
// GuildMain holds the guide back, while GuildNo_Main, for players without a guild, moves it on.
bool AdvancesGuide(Panel panel) {
  return panel != Panel::MissionMain && panel != Panel::TowerMain && panel != Panel::MailMain &&
         panel != Panel::GuildMain;
}

class UIBinderItemMajorMainMenu : public ItemBinder<Menu> {
 public:
  void Refresh() override {
    SetInfo();
    const Handle<UIMainTown> town = UIMainTown::Instance();
    // Without the town there is nothing to place the label over, but its texts and dots are
    // already set.
    if (!town) return;
    town->SetUIGo(data, insID);
    // The bottom bar's list lays a label it fills anew back in its row; the town puts it over its building again.
    town->UpdatePosition();
  }

  // Takes off the same dots that SetInfo added, since both go through ForEachDot with the same
  // row.
  void OnEnd() override { ForEachDot(&UIFeatureNew::Remove); }

  void CheckMainMenu() {
    // Done before the checks, so the camera can move again even when the visit is refused.
    if (const Handle<UIMainTown> town = UIMainTown::Instance()) town->camController->canMove = true;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (guide && guide->isPlaying()) guide->HideAllGuideUI();

    // A label without a row skips the lock check and falls through to the "not open yet" message;
    // the order keeps `building_` from being read when null.
    if (building_ && !UIFeatureCommon::CheckUnlocked(building_->unlockId)) return;
    if (!building_ || building_->panel == Panel::None) return ShowNotOpenYet();
    // The table holds the panel for players without a guild; members are sent to GuildMain
    // instead.
    const Panel panel = data == Menu::Guild && UIFeatureGuild::HasJoinedGuild() ? Panel::GuildMain : building_->panel;
    if (!UIFeatureCommon::CheckAvailable(panel)) return;
    // Follows the last check, so a refused visit marks no tip as read and asks the server for
    // nothing.
    PrepareVisit(*building_);
    UIHub::LoadUI(panel);
    if (guide && guide->isPlaying() && AdvancesGuide(panel)) guide->GoNext();
  }

  /// A cover disables its label whenever its lock changes; the label stays tappable, so that a tap can say what
  /// opens it.
  void EnableUnderLock() {
    if (building_) onUpdateState(Btn_Check, UIStateType::Enable);
  }

 private:
  void SetInfo() {
    const auto found = std::ranges::find(kBuildings, data, &Building::type);
    // The table lasts for the whole run, so a pointer to one of its rows stays valid.
    building_ = found == kBuildings.end() ? nullptr : &*found;
    if (!building_) return;
    onUpdateTxt(Txt_Name, building_->name);
    onUpdateTxt(Txt_LockedName, building_->name);
    UIFeatureUnlock::Add(building_->unlockId, insID, Obj_Lock, Txt_Locked);
    // Has to follow the adding of the cover, which may just have disabled the label.
    EnableUnderLock();
    ForEachDot(&UIFeatureNew::Add);
  }

  // Takes the add or the remove method as a pointer, so both work on the same dots. Mail puts
  // "1003" on the count dot and on its text; the guild puts "1029" on the plain dot and "25" on
  // the second.
  void ForEachDot(void (UIFeatureNew::*change)(const std::string&, int, int, bool)) const {
    if (!building_) return;
    const auto apply = std::bind_front(change, &UIFeatureNew::Instance());
    const std::string key(building_->tipKey);
    const bool counts = building_->type == Menu::Mission || building_->type == Menu::Mail;
    apply(key, insID, counts ? Obj_CountDot : Obj_Dot, false);
    if (counts) apply(key, insID, Txt_Count, true);
    if (building_->type == Menu::Guild) apply(ToText(kSecondGuildTip), insID, Obj_SecondDot, false);
  }

  // Null until SetInfo finds a row, and null again if a refresh brings a type that has none.
  const Building* building_ = nullptr;
};

}  // namespace

void RegisterItemMajorMainMenu(UIHandler& handlers) {
  handlers.Panel<UIBinderItemMajorMainMenu>(Panel::ItemMajorMainMenu)
      .On(Check_ItemMajorMainMenu, &UIBinderItemMajorMainMenu::CheckMainMenu)
      .Listen(Events::SystemUnlockUpdate, &UIBinderItemMajorMainMenu::EnableUnderLock);
}

}  // namespace tavu

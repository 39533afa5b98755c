/*
 * Opens dialogs, tips, HUD texts and loading screens with sample content, each picked by name, and
 * signs in a new character without going through the login screens. The samples call the game's
 * own UI entry points and return at once, so what they open stays for the script's next lines to
 * look at. The sign-in instead sends its requests one by one and waits for each reply, because
 * later steps read what earlier ones brought.
 */
#include <map>

#include "data/data_manager.h"
#include "data/databases/database_manager.h"
#include "game/player/items/item_manager.h"
#include "game/player/mail.h"
#include "game/player/system_unlock_manager.h"
#include "net/http_manager.h"
#include "protocol/config_sync.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/common/root/loading.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/damage_text.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"

namespace tavu::playtest {
namespace {

constexpr int kWhetstone = 310001;
constexpr int kSword = 111102;

// Switches the tips on at each use, so a sample doesn't depend on whether something enabled them
// before.
UIHudText_ValsChangeTip& Tips() {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  return UIHudText_ValsChangeTip::Instance();
}

// Fetches the prototypes, readies the databases, then makes an account and a character and enters
// with it. The order is fixed: UpdateByPrototype needs both the prototypes and the opened
// databases, CreateCharacter the token from the account's reply, and EnterCharacter the id from
// the character's.
void EnterNewCharacter(Driver& driver) {
  // Both conditions count: the link may be idle while the data is still being synchronised, and
  // the next step would then read it too early.
  const auto await = [&] {
    driver.WaitUntil([] { return !HttpManager::Instance().IsBusy() && !DataManager::IsSynchronising(); }, "the server");
  };
  Protocol_prototype::GetPrototypeEntry(Deployment::Current().appVersion, Deployment::Current().packageName);
  await();
  DataManager::initPrototype(true);
  await();
  DatabaseManager::Instance().InitDatabases();
  // The databases have a readiness flag of their own, which the wait for the server doesn't look
  // at.
  driver.WaitUntil([] { return DatabaseManager::Instance().Inited(); }, "the databases");
  DatabaseManager::Instance().UpdateByPrototype();
  Protocol_login::CreateAccount("[auto]", "246810", 0, "", "", "");
  await();
  Protocol_login::CreateCharacter(DataManager::my_account_token(), "Tester", "", 1);
  await();
  Protocol_login::EnterCharacter(DataManager::my_account_token(),
                                 DataStorage::Instance().dict_character_info.Last()->id);
  await();
  SystemUnlockManager::initial();
  Feature_Settings::Init();
}

void ShowNotices() {
  std::vector<Ref<SystemNotice>> notices;
  for (const char* title : {"Welcome, hero", "Harvest festival"}) {
    notices.push_back(MakeRef<SystemNotice>());
    notices.back()->Title = title;
    notices.back()->ContentDetail = "The gates are open.\n\nSign in every day this week for a gift from the town.";
  }
  // The notices reach the panel through TD::obj and not as an argument, so they have to be stored
  // before it is loaded.
  TD::obj.Set("StartUpHaveSystemNoticeToShow", notices);
  UIHub::LoadUI(UIPanelType::NoticeDetail);
}

// Nothing waits between these calls, so three tips of different forms and a system notice are
// asked for in the same moment.
void ShowStrips() {
  Tips().Show("Your bag is full.");
  Tips().Show("The boss was too strong.", "", 500);
  Tips().Show("A trap!", "Poison Mist", "You lose health for ten seconds.", "Icon_Warning", 3000);
  UIHub::LoadSysNotifyUI("The server restarts in five minutes.", 2);
}

void ShowHud() {
  UIHudText_CacheTwo::Instance()->SetEnable(true);
  for (const char* text : {"The arena is open", "Pets are unlocked"}) UIHudText_CacheTwo::Instance()->Show(text);
  const auto bubble = UIHudText::Instance()->SetBubble_New("UI_UText_Bubble");
  UIHudText::SetConPos(*bubble, 200, 300);
  bubble->GetComponent<UText>()->Init_Bubble("Who dares to wake me from my sleep?");
  UIHudText_Damage::Instance()->SetHpInfo(Vec3(0), 1280, {1, true});
  // Moves whatever is the first child of root_HP, so it has to follow SetHpInfo, which puts the
  // number there.
  UIHudText::SetConPos(*UIHudText::Instance()->root_HP->Child(0), 540, 300);
}

/// The sample bubble has no speaker to end it, so it ends here as a spoken line does.
void EndHudBubbles() {
  // Without a bubble root the loop's condition is false from the start and nothing is done.
  // Children that aren't active are passed over.
  const Handle<SceneObject> bubbles = UIHudText::Instance()->root_Bubble;
  for (int i = 0; bubbles && i < bubbles->ChildCount(); ++i) {
    const Handle<SceneObject> bubble = bubbles->Child(i);
    if (bubble->ActiveSelf()) bubble->GetComponent<UText>()->HideBubble();
  }
}

// Building the map runs none of the samples; only the one looked up is called. The name must match
// a key exactly, and one that isn't there makes at() throw std::out_of_range, which fails the
// step.
void ShowSample(const std::string& name) {
  // The "pairs" sample captures this by reference, which holds because it is called before the
  // function returns; keeping the samples for later would leave it dangling.
  const TipPairs gains{{"Power", "+120"}, {"Attack", "+35"}, {"Armour", "-7"}};
  const std::map<std::string, std::function<void()>> samples{
      {"question", [] { UIHub::LoadCheckDialogUI("", "Melt these five pieces?", UIHub::ConfirmAndCancelButtons()); }},
      {"notice", [] { UIFeatureCommon::OpenDialog("The arena opens at level 12."); }},
      {"text", [] { UIHub::LoadCheckDialogUI_OneBtn("Well done", "Your guild has been founded."); }},
      {"text-item", [] { UIHub::LoadCheckDialogUI_OneBtn("New sword", ItemManager::CreateItem(kSword)); }},
      {"web", [] { UIHub::LoadWebViewUI("Help", "https://example.com/help"); }},
      {"payment",
       [] {
         UIHub::LoadCheckDialog_Shop("Royal Card", "30 days", "First purchase: 300 diamonds", 2,
                                     UIHub::ConfirmButton());
       }},
      {"item", [] { UIFeatureCommon::OpenItemDetail(kWhetstone, true); }},
      {"notices", ShowNotices},
      {"lines", [] { Tips().Show({"Gold +500", "Experience +80"}, gui::TextAnchor::MiddleCenter); }},
      {"pairs", [&] { Tips().Show(gains, "Level up", 0); }},
      {"items",
       [] { Tips().Show(std::vector{ItemManager::CreateItem(kWhetstone, 3), ItemManager::CreateItem(2, 50)}); }},
      {"strips", ShowStrips},
      {"hud", ShowHud},
      {"hud-bubbles-end", EndHudBubbles},
      {"start-up", [] { UIFeatureLoading::LoadingServerResource(0.37f); }},
      {"map", [] { UIFeatureLoading::LoadingMapResource(0.45f); }},
      {"cancel-loading", UIFeatureLoading::CancelLoading},
  };
  // Two names undo others: "cancel-loading" is for the "start-up" and "map" screens, and
  // "hud-bubbles-end" for the bubble of "hud".
  samples.at(name)();
}

}  // namespace

void AddDialogCommands(CommandTable& commands) {
  commands.Add("sample NAME", [](Driver&, const Step& step) { ShowSample(step.Rest(0)); });
  commands.Add("practice-character", [](Driver& driver, const Step&) { EnterNewCharacter(driver); });
}

}  // namespace tavu::playtest

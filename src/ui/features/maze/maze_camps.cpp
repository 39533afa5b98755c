// The maze's camps: MazeCampHelp, the maze's story, rules and questions; and MazeCampShop, its wares in three tabs.
#include "ui/features/maze/maze_camps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/room_rules.h"
#include "ui/events.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kStory{10240}, kRules{10241}, kQuestions{10242};
constexpr MessageId kShopTitle{13090};
constexpr MessageId kTabs[] = {Messages::kWaresTab, Messages::kKeysTab, Messages::kPotionsTab};
// The shop type each tab asks for, in the order of kTabs. The types do not simply count up: the
// third tab, index 2, asks for type 4.
constexpr int kTabShops[] = {1, 2, 4};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// The key is set before the panel is loaded, so that it is already there when the panel starts.
void OpenRule(std::string_view key) {
  TD::val.Set(key, 1);
  UIHub::LoadUI(UIPanelType::Rule);
}

class UIBinderMazeCampHelp final : public ClosableBinder {
 public:
  enum Slot {
    Txt_MazeCampHelpDes = 1,
    Btn_MazeStory = 2,
    Btn_MazeRule = 3,
    Btn_MazeNormalQuestion = 4,
    Btn_Close1 = 5,
    Txt_Title = 6,
  };
  enum Event {
    Close_MazeCampHelp = 1,
    Close1_MazeCampHelp = 2,
    ShowMazeStory_MazeCampHelp = 3,
    ShowMazeRule_MazeCampHelp = 4,
    ShowMazeNormalQuestion_MazeCampHelp = 5
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kInTheMaze);
    // The type comes through TD::val under kObjectKey, so whoever opens this panel must set it
    // first. A type without a config leaves the description unset.
    if (const auto object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(TD::val.Take(kObjectKey)))
      onUpdateTxt(Txt_MazeCampHelpDes, object->title);
    onUpdateName(Btn_MazeStory, kStory);
    onUpdateName(Btn_MazeRule, kRules);
    onUpdateName(Btn_MazeNormalQuestion, kQuestions);
    onUpdateName(Btn_Close1, Messages::kOk);
  }

  void ShowMazeStory() { OpenRule("MazeStory_InMaze"); }
  void ShowMazeRule() { OpenRule("MazeRule_InMaze"); }
  void ShowMazeNormalQuestion() { OpenRule("MazeNormalQuestion_InMaze"); }
};

class UIBinderMazeCampShop final : public ClosableBinder {
 public:
  enum Slot {
    Btn_Close1 = 1,
    Tab_Menus = 2,
    Con_Mode1 = 3,
    Lst_Goods1 = 4,
    Txt_Own = 5,
    Img_MoneyIcon = 6,
    Txt_OwnMoney = 7,
    Txt_Title = 8,
  };
  enum Event { Close_MazeCampShop = 1, Close1_MazeCampShop = 2, SelectMenu_MazeCampShop = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kShopTitle);
    onUpdateName(Btn_Close1, Messages::kOk);
    std::vector<std::string> names;
    for (const MessageId tab : kTabs) names.push_back(Message(tab));
    onUpdateGroupNames(Tab_Menus, names);
    onUpdateTxt(Txt_Own, Messages::kHeldLabel);
    // No tab is open yet. With -1 here SelectMenu(0) is not taken for a repeat of the open tab,
    // even if this binder has shown tab 0 before.
    tabindex = -1;
    onUpdateGroupIdx(Tab_Menus, 0);
    UpdateStarCount();
  }

  // Fills the goods list for the tab and settles which currency the held count is about.
  void SelectMenu(int tab) {
    if (tab == tabindex) return;
    tabindex = tab;
    // A tab outside kTabShops leaves the list as it was and only has the held count redrawn.
    if (tab >= 0 && tab < std::ssize(kTabShops)) {
      const std::vector<Ref<maze_shop_config>> rows = UIFeaturePlunder::GetMazeShopByMazeShopType(kTabShops[tab]);
      if (!rows.empty()) {
        // The first row speaks for the whole tab: the first id in its cost becomes CostId. A cost
        // that lists nothing leaves CostId alone.
        const auto& costs = DataParserHelper::getIdAndNumsFromString(rows.front()->cost);
        if (!costs.empty()) CostId = costs.front().id;
      }
      onUpdateLst(Lst_Goods1, rows);
    }
    UpdateStarCount();
  }

  // Runs on start, on a change of tab and after a purchase. While CostId is 0 no currency is
  // known, so there is no icon to name and the count is 0; a negative count is also shown as 0.
  void UpdateStarCount() {
    onUpdateImg(Img_MoneyIcon, CostId != 0 ? UIFeatureCommon::GetItemIcon(CostId) : std::string());
    onUpdateTxt(Txt_OwnMoney, std::max(0, CostId != 0 ? UIFeatureCommon::GetItemCount(CostId) : 0));
  }

  int tabindex = -1;
  int CostId = 0;
};

}  // namespace

void RegisterMazeCamps(UIHandler& handlers) {
  using Help = UIBinderMazeCampHelp;
  using Shop = UIBinderMazeCampShop;
  handlers.Panel<Help>(UIPanelType::MazeCampHelp)
      .OnClose(Help::Close_MazeCampHelp)
      .OnClose(Help::Close1_MazeCampHelp)
      .On(Help::ShowMazeStory_MazeCampHelp, &Help::ShowMazeStory)
      .On(Help::ShowMazeRule_MazeCampHelp, &Help::ShowMazeRule)
      .On(Help::ShowMazeNormalQuestion_MazeCampHelp, &Help::ShowMazeNormalQuestion);
  // A successful purchase changes what the player holds, so the count is read again without
  // touching the list.
  handlers.Panel<Shop>(UIPanelType::MazeCampShop)
      .OnClose(Shop::Close_MazeCampShop)
      .OnClose(Shop::Close1_MazeCampShop)
      .On(Shop::SelectMenu_MazeCampShop, &Shop::SelectMenu)
      .OnSuccess(Events::ServerMazeShopBuy, &Shop::UpdateStarCount);
}

}  // namespace tavu
